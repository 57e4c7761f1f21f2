/*
 * Tests BuildRecordViewContent, which turns a record, a category's switches and the view settings
 * into named labels with a shown flag, a caption and a value text, plus the tab and window
 * captions. They also test StepInView, which walks a chain of linked records. Each test fills a
 * TDaten by hand, builds the content and reads labels by name through the label helper. Several
 * tests rebuild the content after changing one switch, setting or field, so each expectation rests
 * on that single change.
 */
#include "DataFileHost.h"
#include "DayNumbers.h"
#include "RecordViewContent.h"
#include "RecordViewNavigation.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace FieldSwitch;

namespace {

// Query mode defaults to 3, the only mode in which every field the tests look at is shown. EUR
// makes every money text end in " EUR".
RecordViewSettings euroSettings(qint32 queryMode = 3)
{
    RecordViewSettings s;
    s.QueryMode = queryMode;
    s.Currency = QStringLiteral("EUR");
    return s;
}

// Switches every index from 0 below Count on, so a test starts with everything visible and turns
// off only the fields it is about. The name feeds the "(Lastwagen)" caption.
TKategorie allSwitchesOn()
{
    TKategorie k;
    k.Name = "Lastwagen";
    for (int i = 0; i < Count; ++i)
        k.SetSwitch(i, true);
    return k;
}

// Throws with the label's name when no label of that name exists, so a misspelt or missing name
// fails the test with that name instead of dereferencing null.
const RecordViewLabel &label(const RecordViewContent &c, const char *name)
{
    const RecordViewLabel *l = c.label(QString::fromLatin1(name));
    if (!l)
        throw std::runtime_error(name);
    return *l;
}

} // namespace

TEST(RecordViewContent, SwitchedOffFieldsAndTheirCompanionsAreHidden)
{
    TKategorie k = allSwitchesOn();
    // The int() casts give the braced list one element type. KZZusatz1 + 2 is the third extra
    // field, so AZ3 is hidden while AZ2 and AZ4 stay.
    for (int off : {int(KAnzahl), int(KKaufpreis), int(KLieferbarAb), int(KZDach), int(KZZusatz1) + 2})
        k.SetSwitch(off, false);
    TDaten r;
    // Scope 1 shows both the vehicle and the trailer tab (see the tab table below), so trailer
    // labels such as AADach can show.
    r.Modellumfang = 1;
    const RecordViewContent c = BuildRecordViewContent(r, &k, euroSettings());

    for (const char *hidden : {"AAnzahl", "AGesamtpreis", "AKaufpreis", "AGesamtkaufpreis", "AGesamtschaetzwert",
                               "AWertsteigerung", "ALieferbarSeit", "AZDach", "AZ3"})
        EXPECT_FALSE(label(c, hidden).Shown) << hidden;
    for (const char *shown : {"APreis", "ASchaetzwert", "ALieferbarBis", "AZKarosserie", "AZ2", "AZ4", "AADach",
                              "AAnlage", "AAenderung"})
        EXPECT_TRUE(label(c, shown).Shown) << shown;

    // A body-coloured roof needs no line of its own.
    r.ADachKarosserie = 1;
    EXPECT_FALSE(label(BuildRecordViewContent(r, &k, euroSettings()), "AADach").Shown);

    // Switches off: the stamps remain.
    TKategorie none;
    // With every switch off, only the two stamps (AAnlage and AAenderung in the list above) stay
    // shown. Summing the bool Shown over all pages counts them.
    for (int i = 0; i < Count; ++i)
        none.SetSwitch(i, false);
    const RecordViewContent empty = BuildRecordViewContent(r, &none, euroSettings());
    int shown = 0;
    for (const auto &page : empty.Pages)
        for (const RecordViewLabel &l : page)
            shown += l.Shown;
    EXPECT_EQ(shown, 2);
}

TEST(RecordViewContent, QueryModeHidesTheFinerFields)
{
    const TKategorie k = allSwitchesOn();
    TDaten r;
    // Scope 2 also has both tabs, so the trailer fields AARaddurchmesser, AAPraegeart and the like
    // are present in every mode.
    r.Modellumfang = 2;
    const char *notStandard[] = {"ASeriennummer", "AZRaddurchmesser", "AARaddurchmesser", "AZBemalung", "AZLenkrad",
                                 "AZSattelpfanne", "AZPraegung", "AAPraegeart", "AAKoenigsbolzen"};
    const char *fullOnly[] = {"ASammel", "AZToenungFarbe", "AAToenungFarbe", "AZSpiegel", "AZSchlepploch"};
    // Mode 1 hides both groups. Mode 2 adds notStandard. Only mode 3 also shows fullOnly.
    // AZChassis shows in every mode.
    for (qint32 qm : {1, 2, 3}) {
        const RecordViewContent c = BuildRecordViewContent(r, &k, euroSettings(qm));
        for (const char *name : notStandard)
            EXPECT_EQ(label(c, name).Shown, qm != 1) << name << " mode " << qm;
        for (const char *name : fullOnly)
            EXPECT_EQ(label(c, name).Shown, qm == 3) << name << " mode " << qm;
        EXPECT_TRUE(label(c, "AZChassis").Shown);
    }
}

TEST(RecordViewContent, TextsOfDatesFlagsLengthsAndMoney)
{
    const TKategorie k = allSwitchesOn();
    TDaten r;
    r.Kaufdatum = DayNumbers::NoDate;
    r.Erstellt = DayNumbers::NoDate;
    // Adding half a day to the day number gives the time 12:00 in "05.03.2024 12:00". NoDate
    // prints as "?".
    r.Geaendert = DayNumbers::fromDate(QDate(2024, 3, 5)) + 0.5;
    r.OVP = 1;
    r.Gealtert = 0;
    r.ZSchlepploch = 1;
    r.ZLaenge = 112.5;
    r.ALaenge = 80.25;
    r.SetZRaddurchmesser("12");
    // Worked totals: 3 pieces × 1234,50 = 3.703,50 EUR and 3 × 12,50 = 37,50 EUR. The increase is
    // (1234,50 − 10) / 10 × 100 = 12.245 %, taken from the price. The lengths add up to 112,50 +
    // 80,25 = 192,75 mm.
    r.Stueck = 3;
    r.Preis = 1234.5;
    r.Kaufpreis = 10;
    r.Schaetzwert = 12.5;
    r.Zustand = 4;
    r.Modellumfang = 1;
    r.Lieferbar = 0;
    r.SetLieferbarBis("1999");
    r.SetNummerPrae("");
    r.SetNummer("4711");
    r.SetNummerSuff1("B");
    r.ZUnterfahrSeite = 1;
    r.AUnterfahrHeck = 1;
    r.AUnterfahrSeite = 1;
    const RecordViewContent c = BuildRecordViewContent(r, &k, euroSettings());

    struct Case { const char *name; QString text; };
    const Case cases[] = {
        {"AKaufdatum", u"?"_qs},
        {"AAnlage", u"?"_qs},
        {"AAenderung", u"05.03.2024 12:00"_qs},
        {"AOVP", u"Ja"_qs},
        {"AGealtert", u"Nein"_qs},
        {"AZSchlepploch", u"Ja"_qs},
        {"AZLaenge", u"112,50 mm"_qs},
        {"AALaenge", u"80,25 mm"_qs},
        {"AnzLaenge", u"192,75 mm"_qs},
        {"AZRaddurchmesser", u"12 mm"_qs},
        {"APreis", u"1.234,50 EUR"_qs},
        {"AGesamtpreis", u"3.703,50 EUR"_qs},
        {"AKaufpreis", u"10,00 EUR"_qs},
        {"AGesamtschaetzwert", u"37,50 EUR"_qs},
        {"AWertsteigerung", u"12.245,00 %"_qs},
        {"AZustand", u"Geh. Durchschnitt"_qs},
        {"AUmfang", u"Fahrzeug mit Anhänger"_qs},
        {"ALieferbarBis", u"1999"_qs},
        {"ANummer", u"4711 B "_qs},
        {"AZUnterfahr", u"Seite"_qs},
        {"AAUnterfahr", u"Heck + Seite"_qs},
    };
    for (const Case &cs : cases)
        EXPECT_EQ(label(c, cs.name).Value, cs.text) << cs.name;
    // The sum of the lengths borrows the caption of the ALaengeT label. AZEinrichtung has no
    // caption of its own.
    EXPECT_EQ(label(c, "AnzLaenge").CaptionName, u"ALaengeT"_qs);
    EXPECT_TRUE(label(c, "AZEinrichtung").CaptionName.isEmpty());

    // With WertsteigerungSchaetzwert the increase uses the estimate instead: (12,50 − 10) / 10 ×
    // 100 = 25 %.
    RecordViewSettings estimate = euroSettings();
    estimate.WertsteigerungSchaetzwert = true;
    EXPECT_EQ(label(BuildRecordViewContent(r, &k, estimate), "AWertsteigerung").Value, u"25,00 %"_qs);
    // A purchase price of 0 turns the increase into "./.". Lieferbar = 1 replaces the year with
    // "Noch lieferbar". Zustand 9 gives an empty text.
    r.Kaufpreis = 0;
    r.Lieferbar = 1;
    r.Zustand = 9;
    const RecordViewContent d = BuildRecordViewContent(r, &k, euroSettings());
    EXPECT_EQ(label(d, "AWertsteigerung").Value, u"./."_qs);
    EXPECT_EQ(label(d, "ALieferbarBis").Value, u"Noch lieferbar"_qs);
    EXPECT_EQ(label(d, "AZustand").Value, QString());
}

TEST(RecordViewContent, CaptionTintsAndTabsFollowTheCategoryAndScope)
{
    TKategorie k = allSwitchesOn();
    TDaten r;
    r.SetHersteller("Bergmann");
    r.SetModell("Kipper");
    r.ZToenungen = 1;
    r.ZFarbumkehrungen = 1;
    r.AFarbumkehrungen = 1;
    // Extra name index 0 is the caption of AZ1, and the record's extra field 0 is its value.
    k.Zusatzname[0] = "Aufbau";
    r.SetZZusatz(0, "Pritsche");
    RecordViewContent c = BuildRecordViewContent(r, &k, euroSettings());
    EXPECT_EQ(c.Caption, u"Bergmann Kipper (Lastwagen)"_qs);
    EXPECT_EQ(label(c, "AZToenungFarbe").Value, u"Tönungen und Farbumkehrungen vorh."_qs);
    EXPECT_EQ(label(c, "AAToenungFarbe").Value, u"Farbumkehrungen vorhanden"_qs);
    EXPECT_EQ(label(c, "AZ1").Caption, u"Aufbau"_qs);
    EXPECT_EQ(label(c, "AZ1").Value, u"Pritsche"_qs);

    // Switching off maker and model leaves only the category in parentheses. Switching off
    // KZFarbumkehrungen drops that half of the vehicle's tint text.
    k.SetSwitch(KAutoMarke, false);
    k.SetSwitch(KModell, false);
    k.SetSwitch(KZFarbumkehrungen, false);
    k.SetSwitch(KAFarbumkehrung, false);
    c = BuildRecordViewContent(r, &k, euroSettings());
    EXPECT_EQ(c.Caption, u"(Lastwagen)"_qs);
    EXPECT_EQ(label(c, "AZToenungFarbe").Value, u"Tönungen vorhanden"_qs);
    // The trailer's text reads its flags alone.
    EXPECT_EQ(label(c, "AAToenungFarbe").Value, u"Farbumkehrungen vorhanden"_qs);

    // Scope 0 shows only the vehicle tab, and scopes 3 and 4 show only the trailer tab. Scope 2
    // renames both tabs to Zugmaschine and Auflieger, while scope 4 renames only the trailer tab.
    struct Tabs { qint32 scope; bool vehicle; bool trailer; QString vehicleCaption; QString trailerCaption; };
    const Tabs tabs[] = {
        {0, true, false, u"Fahrzeug"_qs, u"Anhänger"_qs},
        {1, true, true, u"Fahrzeug"_qs, u"Anhänger"_qs},
        {2, true, true, u"Zugmaschine"_qs, u"Auflieger"_qs},
        {3, false, true, u"Fahrzeug"_qs, u"Anhänger"_qs},
        {4, false, true, u"Fahrzeug"_qs, u"Auflieger"_qs},
    };
    for (const Tabs &t : tabs) {
        r.Modellumfang = t.scope;
        c = BuildRecordViewContent(r, &k, euroSettings());
        EXPECT_EQ(c.VehicleTabVisible, t.vehicle) << t.scope;
        EXPECT_EQ(c.TrailerTabVisible, t.trailer) << t.scope;
        EXPECT_EQ(c.VehicleTabCaption, t.vehicleCaption) << t.scope;
        EXPECT_EQ(c.TrailerTabCaption, t.trailerCaption) << t.scope;
    }
}

TEST(RecordViewNavigation, StepsOverOtherCategoriesAndFilteredArticles)
{
    // The vector owns the records, and LinkRecordAfter chains each new one after the one before,
    // giving the order 0→1→2→3→4.
    std::vector<std::unique_ptr<TDaten>> records;
    const qint32 categories[] = {1, 2, 1, 1, 1};
    for (qint32 category : categories) {
        records.push_back(std::make_unique<TDaten>());
        records.back()->Kategorie = category;
        if (records.size() > 1)
            LinkRecordAfter(records[records.size() - 2].get(), records.back().get());
    }
    records[3]->SetArt("hidden");
    const RecordFilter filter = [](const TDaten &r) { return r.Art() != "hidden"; };

    // From 0, record 1 is skipped for its category 2, so the step lands on 2. From 2, record 3
    // fails the filter, so it lands on 4. With an empty filter record 3 counts again.
    EXPECT_EQ(StepInView(records[0].get(), true, 1, filter), records[2].get());
    EXPECT_EQ(StepInView(records[2].get(), true, 1, filter), records[4].get());
    EXPECT_EQ(StepInView(records[2].get(), true, 1, {}), records[3].get());
    EXPECT_EQ(StepInView(records[4].get(), false, 1, filter), records[2].get());
    // ViewAllArticles ignores the category, so record 1 is the next one. Past either end the step
    // returns nullptr.
    EXPECT_EQ(StepInView(records[0].get(), true, ViewAllArticles, filter), records[1].get());
    EXPECT_EQ(StepInView(records[4].get(), true, 1, filter), nullptr);
    EXPECT_EQ(StepInView(records[0].get(), false, 1, filter), nullptr);
}
