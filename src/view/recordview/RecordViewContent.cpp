/*
 * Turns one article and its category into the texts and show flags of the record view, page by
 * page. BuildRecordViewContent picks the category, or a built-in one with a cleared name, and
 * builds the window caption and the inventory line. It then hands each of the three page lists to
 * its fill function, which appends caption/value pairs through a PageBuilder in the order the view
 * lays them out. setupTabs runs last and decides which article tabs appear and what they are
 * called. Whether a pair shows depends on the category's switches and, for some pairs, the query
 * mode, which CurrentRecordViewSettings reads from the open collection and the options.
 */
#include "RecordViewContent.h"

#include "ArticleTexts.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "ProgramTexts.h"
#include "Formatting.h"
#include "TOptionen.h"

using namespace FieldSwitch;
namespace AT = ArticleTexts;

namespace {

// Collects the pairs of one page.
class PageBuilder
{
public:
    // Appends straight into the caller's list, which must outlive the builder; each fill function
    // makes one on a single page of the content it is filling.
    explicit PageBuilder(QList<RecordViewLabel> &page) : m_page(page) {}

    // Example: AFirmaKurz gets the caption label AFirmaKurzT. Pairs keep the order of the calls,
    // and that is the order fillPage places them in.
    void add(const QString &name, const QString &caption, const QString &value, bool shown)
    {
        m_page.append({name, name + QLatin1Char('T'), caption, value, shown});
    }
    // An empty caption name tells fillPage to make no caption label, so the value stands alone in
    // its grid cell.
    void addUncaptioned(const QString &name, const QString &value, bool shown)
    {
        m_page.append({name, QString(), QString(), value, shown});
    }
    // For a value whose caption label does not follow the name-plus-T rule, such as AnzLaenge
    // captioned by ALaengeT.
    void addNamedCaption(const QString &name, const QString &captionName, const QString &caption,
                         const QString &value, bool shown)
    {
        m_page.append({name, captionName, caption, value, shown});
    }

private:
    QList<RecordViewLabel> &m_page;
};

// A length the article stores as text.
QString withLengthUnit(QByteArrayView text)
{
    return Cp1252Text(text) + QLatin1Char(' ') + ProgramTexts::LengthUnit;
}

// Built once, on the first call, and kept for the rest of the run; its cleared name makes the
// window caption end in "()".
const TKategorie &defaultCategory()
{
    static const TKategorie category = [] {
        TKategorie c;
        c.Name.clear();
        return c;
    }();
    return category;
}

// Each part appears only when it is non-empty and its switch is set, and each is followed by a
// space. With manufacturer M and model X switched on, no description and category N, the caption
// is "M X (N)".
QString windowCaption(const TDaten &r, const TKategorie &k)
{
    QByteArray caption;
    if (!r.Hersteller().isEmpty() && k.Switch(KAutoMarke))
        caption.append(r.Hersteller()).append(' ');
    if (!r.Modell().isEmpty() && k.Switch(KModell))
        caption.append(r.Modell()).append(' ');
    if (!r.Beschreibung().isEmpty() && k.Switch(KKurzbeschreibung))
        caption.append(r.Beschreibung()).append(' ');
    return Cp1252Text(caption + '(' + k.Name + ')');
}

// The totals multiply the single amounts by the piece count, so 3 pieces at 12.50 give
// money(37.5). A total shows only when both its own switch and the count switch are set.
void fillGeneral(QList<RecordViewLabel> &page, const TDaten &r, const TKategorie &k, const RecordViewSettings &s)
{
    namespace T = RecordViewTexts;
    const auto sw = [&k](int index) { return k.Switch(index); };
    const qint32 qm = s.QueryMode;
    const qint32 scope = r.Modellumfang;
    const double count = r.Stueck;

    PageBuilder p(page);
    p.add(u"AFirmaKurz"_qs, u"Herstellerkürzel:"_qs, Cp1252Text(r.Firma()), sw(KFirma));
    p.add(u"AFirmaLang"_qs, u"Hersteller:"_qs, Cp1252Text(r.FirmaLang()), sw(KFirma));
    p.add(u"ANummer"_qs, u"Nummer:"_qs, Cp1252Text(AT::CatalogueNumber(r)), sw(KNummer));
    // Shown only in query mode 3; pairs tested with qm != 1 show in modes 2 and 3.
    p.add(u"ASammel"_qs, u"Sammelnummer:"_qs, Cp1252Text(AT::CollectorNumber(r)), sw(KSammelnummer) && qm == 3);
    p.add(u"AAnzahl"_qs, u"Anzahl:"_qs, QString::number(r.Stueck), sw(KAnzahl));
    p.add(u"AMassstab"_qs, u"Maßstab:"_qs, Cp1252Text(r.Massstab()), sw(KMassstab));
    p.add(u"AHaendler"_qs, u"Händler:"_qs, Cp1252Text(r.Haendler()), sw(KHaendler));
    p.add(u"AArt"_qs, u"Art:"_qs, Cp1252Text(r.Art()), sw(KArt));
    p.add(u"APreis"_qs, u"Einzelpreis:"_qs, T::money(r.Preis, s), sw(KPreis));
    p.add(u"AGesamtpreis"_qs, u"Gesamtpreis:"_qs, T::money(count * r.Preis, s), sw(KPreis) && sw(KAnzahl));
    p.add(u"AKaufpreis"_qs, u"Kaufpreis:"_qs, T::money(r.Kaufpreis, s), sw(KKaufpreis));
    p.add(u"AGesamtkaufpreis"_qs, u"Gesamtkaufpreis:"_qs, T::money(count * r.Kaufpreis, s),
          sw(KKaufpreis) && sw(KAnzahl));
    p.add(u"ASchaetzwert"_qs, u"Schätzwert:"_qs, T::money(r.Schaetzwert, s), sw(KSchaetzwert));
    p.add(u"AGesamtschaetzwert"_qs, u"Gesamtschätzw.:"_qs, T::money(count * r.Schaetzwert, s),
          sw(KSchaetzwert) && sw(KAnzahl));
    // The option in the settings picks whether the estimate or the unit price is measured against
    // the purchase price; see valueIncrease below.
    p.add(u"AWertsteigerung"_qs, u"Wertsteigerung:"_qs, T::valueIncrease(r, s.WertsteigerungSchaetzwert),
          sw(KPreis) && sw(KKaufpreis));
    p.add(u"AKaufdatum"_qs, u"Kaufdatum:"_qs, T::date(r.Kaufdatum), sw(KKaufdatum));
    p.add(u"ALieferbarSeit"_qs, u"Lieferbar seit:"_qs, Cp1252Text(r.LieferbarSeit()),
          sw(KLieferbarkeit) && sw(KLieferbarAb));
    p.add(u"ALieferbarBis"_qs, u"Lieferbar bis:"_qs,
          r.Lieferbar ? QStringLiteral("Noch lieferbar") : Cp1252Text(r.LieferbarBis()), sw(KLieferbarkeit));
    p.add(u"AAusfuehrung"_qs, u"Ausführung:"_qs, Cp1252Text(r.Ausfuehrung()), sw(KAusfuehrung));
    p.add(u"ASeriennummer"_qs, u"Seriennummer:"_qs, Cp1252Text(r.Seriennummer()), sw(KSeriennummer) && qm != 1);
    p.add(u"AOVP"_qs, u"Originalverpackung:"_qs, T::yesNo(r.OVP), sw(KOVP));
    p.add(u"AGealtert"_qs, u"Modell gealtert:"_qs, T::yesNo(r.Gealtert), sw(KGealtert));
    p.add(u"ABausatz"_qs, u"Bausatz:"_qs, T::yesNo(r.Bausatz), sw(KBausatz));
    p.add(u"AOrt"_qs, u"Aufbewahrungsort:"_qs, Cp1252Text(r.Aufbewahrungsort()), sw(KOrt));
    p.add(u"AZustand"_qs, u"Modellzustand:"_qs, AT::Condition(r.Zustand), sw(KZustand));
    p.add(u"AVerpackung"_qs, u"Verpackung:"_qs, Cp1252Text(r.Verpackung()), sw(KVerpackung));
    p.add(u"AUmfang"_qs, u"Umfang:"_qs, AT::Scope(scope), sw(KUmfang));
    // The value adds the vehicle and trailer lengths, and its caption label is named ALaengeT
    // rather than AnzLaengeT.
    p.addNamedCaption(u"AnzLaenge"_qs, u"ALaengeT"_qs, u"Modell-Länge:"_qs, AT::Length(r.ZLaenge + r.ALaenge),
                      (sw(KALaenge) && scope < 3) || (sw(KZLaenge) && scope > 0));
    // The creation and last-change stamps are shown whatever the category's switches say.
    p.add(u"AAnlage"_qs, u"Modell angelegt:"_qs, T::stamp(r.Erstellt), true);
    p.add(u"AAenderung"_qs, u"Letzte Änderung:"_qs, T::stamp(r.Geaendert), true);
}

// Fills the vehicle page from the record's Z-prefixed fields and the category's vehicle switches;
// some pairs also need a query mode.
void fillVehicle(QList<RecordViewLabel> &page, const TDaten &r, const TKategorie &k, const RecordViewSettings &s)
{
    namespace T = RecordViewTexts;
    const auto sw = [&k](int index) { return k.Switch(index); };
    const qint32 qm = s.QueryMode;
    PageBuilder p(page);
    p.add(u"AZAchsart"_qs, u"Achsart:"_qs, Cp1252Text(r.ZAchsart()), sw(KZAchsart));
    p.add(u"AZRaddurchmesser"_qs, u"Raddurchmesser:"_qs, withLengthUnit(r.ZRaddurchmesser()),
          sw(KZRaddurchmesser) && qm != 1);
    p.add(u"AZBemalung"_qs, u"Bemalung:"_qs, Cp1252Text(r.ZBemalung()), sw(KZBemalung) && qm != 1);
    p.add(u"AZChassis"_qs, u"Farbe Chassis:"_qs, Cp1252Text(r.ZChassis()), sw(KZChassis));
    p.add(u"AZKarosserie"_qs, u"Farbe Karosserie:"_qs, Cp1252Text(r.ZKarosserie()), sw(KZKarosserie));
    // When the roof takes the body's colour the pair is hidden, and its value is the body colour.
    p.add(u"AZDach"_qs, u"Farbe Dach:"_qs, Cp1252Text(r.ZDachKarosserie ? r.ZKarosserie() : r.ZDach()),
          sw(KZDach) && !r.ZDachKarosserie);
    p.addUncaptioned(u"AZEinrichtung"_qs, Cp1252Text(r.ZEinrichtung()), sw(KZEinrichtung));
    p.add(u"AZFelgen"_qs, u"Farbe Felgen:"_qs, Cp1252Text(r.ZFelgen()), sw(KZFelgen));
    // Each colour special counts only when its own switch is set as well, and the pair needs query
    // mode 3.
    p.addUncaptioned(u"AZToenungFarbe"_qs,
                     AT::ColourSpecials(r.ZToenungen && sw(KZToenungen), r.ZFarbumkehrungen && sw(KZFarbumkehrungen)),
                     (sw(KZToenungen) || sw(KZFarbumkehrungen)) && qm == 3);
    p.add(u"AZLaenge"_qs, u"Länge:"_qs, AT::Length(r.ZLaenge), sw(KZLaenge));
    p.add(u"AZLenkrad"_qs, u"Lenkrad:"_qs, Cp1252Text(r.ZLenkrad()), sw(KZLenkrad) && qm != 1);
    p.add(u"AZSpiegel"_qs, u"Spiegel:"_qs, Cp1252Text(r.ZSpiegel()), sw(KZSpiegel) && qm == 3);
    p.add(u"AZSattelpfanne"_qs, u"Sattelpfanne:"_qs, Cp1252Text(r.ZSattelpfanne()), sw(KZSattelpfanne) && qm != 1);
    p.add(u"AZZughaken"_qs, u"Zughaken:"_qs, Cp1252Text(r.ZZughaken()), sw(KZZughaken));
    p.add(u"AZPraegeart"_qs, u"Prägeart:"_qs, Cp1252Text(r.ZPraegeart()), sw(KZPraegeart) && qm != 1);
    p.add(u"AZPraegung"_qs, u"Prägung:"_qs, Cp1252Text(r.ZPraegung()), sw(KZPraegung) && qm != 1);
    p.add(u"AZSchlepploch"_qs, u"Schlepploch:"_qs, T::yesNo(r.ZSchlepploch), sw(KZSchlepploch) && qm == 3);
    p.add(u"AZUnterfahr"_qs, u"Unterfahrschutz:"_qs, AT::UnderrunGuard(r.ZUnterfahrHeck, r.ZUnterfahrSeite),
          sw(KZUnterfahr) || sw(KZUnterfahrSeit));
    p.add(u"AZMotorisiert"_qs, u"Modell motorisiert:"_qs, T::yesNo(r.ZMotorisiert), sw(KZMotorisiert));
    // The 11 extra fields take their captions from the category's extra names 0 to 10 and their
    // switches from KZZusatz1 onward; i = 0 gives the value label AZ1, captioned by Zusatzname[0]
    // and switched by KZZusatz1.
    for (int i = 0; i < 11; ++i)
        p.add(u"AZ"_qs + QString::number(i + 1), Cp1252Text(k.Zusatzname[size_t(i)]),
              Cp1252Text(r.ZZusatz(size_t(i))), sw(KZZusatz1 + i));
}

void fillTrailer(QList<RecordViewLabel> &page, const TDaten &r, const TKategorie &k, const RecordViewSettings &s)
{
    const auto sw = [&k](int index) { return k.Switch(index); };
    const qint32 qm = s.QueryMode;
    PageBuilder p(page);
    p.add(u"AAAchsart"_qs, u"Achsart:"_qs, Cp1252Text(r.AAchsart()), sw(KAAchsart));
    p.add(u"AARaddurchmesser"_qs, u"Raddurchmesser:"_qs, withLengthUnit(r.ARaddurchmesser()),
          sw(KARaddurchmesser) && qm != 1);
    p.add(u"AABemalung"_qs, u"Bemalung:"_qs, Cp1252Text(r.ABemalung()), sw(KABemalung) && qm != 1);
    p.add(u"AAChassis"_qs, u"Farbe Chassis:"_qs, Cp1252Text(r.AChassis()), sw(KAChassis));
    p.add(u"AAKarosserie"_qs, u"Farbe Karosserie:"_qs, Cp1252Text(r.AKarosserie()), sw(KAKarosserie));
    p.add(u"AADach"_qs, u"Farbe Dach:"_qs, Cp1252Text(r.ADachKarosserie ? r.AKarosserie() : r.ADach()),
          sw(KADach) && !r.ADachKarosserie);
    p.addUncaptioned(u"AAEinrichtung"_qs, Cp1252Text(r.AEinrichtung()), sw(KAEinrichtung));
    p.add(u"AAFelgen"_qs, u"Farbe Felgen:"_qs, Cp1252Text(r.AFelgen()), sw(KAFelgen));
    // The trailer's tint text looks at the flags alone.
    p.addUncaptioned(u"AAToenungFarbe"_qs, AT::ColourSpecials(r.AToenungen, r.AFarbumkehrungen),
                     (sw(KAToenungen) || sw(KAFarbumkehrung)) && qm == 3);
    p.add(u"AALaenge"_qs, u"Länge:"_qs, AT::Length(r.ALaenge), sw(KALaenge));
    p.add(u"AAKoenigsbolzen"_qs, u"Königsbolzen:"_qs, Cp1252Text(r.AKoenigsbolzen()), sw(KAKoenigsbolzen) && qm != 1);
    p.add(u"AAPraegeart"_qs, u"Prägeart:"_qs, Cp1252Text(r.APraegeart()), sw(KAPraegeart) && qm != 1);
    p.add(u"AAPraegung"_qs, u"Prägung:"_qs, Cp1252Text(r.APraegung()), sw(KAPraegung) && qm != 1);
    p.add(u"AAUnterfahr"_qs, u"Unterfahrschutz:"_qs, AT::UnderrunGuard(r.AUnterfahrHeck, r.AUnterfahrSeite),
          sw(KAUnterfahr) || sw(KAUnterfahrSeit));
    // The trailer's extra fields use the category's extra names 11 to 21; i = 0 gives AA1,
    // captioned by Zusatzname[11] and switched by KAZusatz1.
    for (int i = 0; i < 11; ++i)
        p.add(u"AA"_qs + QString::number(i + 1), Cp1252Text(k.Zusatzname[size_t(11 + i)]),
              Cp1252Text(r.AZusatz(size_t(i))), sw(KAZusatz1 + i));
}

// Scope 0 shows only the vehicle tab, 1 and 2 show both, and 3 and 4 show only the trailer tab; 2
// and 4 rename the tabs. Captions not set here keep the struct's defaults. Values outside 0 to 4
// keep the default captions: negative ones show only the vehicle tab, and those above 4 show only
// the trailer tab.
void setupTabs(RecordViewContent &c, qint32 scope)
{
    c.VehicleTabVisible = scope < 3;
    c.TrailerTabVisible = scope >= 1;
    switch (scope) {
    case 0:
        c.VehicleTabCaption = u"Fahrzeug"_qs;
        break;
    case 1:
        c.VehicleTabCaption = u"Fahrzeug"_qs;
        c.TrailerTabCaption = u"Anhänger"_qs;
        break;
    case 2:
        c.VehicleTabCaption = u"Zugmaschine"_qs;
        c.TrailerTabCaption = u"Auflieger"_qs;
        break;
    case 3:
        c.TrailerTabCaption = u"Anhänger"_qs;
        break;
    case 4:
        c.TrailerTabCaption = u"Auflieger"_qs;
        break;
    default:
        break;
    }
}

} // namespace

// Searches the pages in tab order and returns the first pair with that value name. The pointer
// points into Pages and is good only while this content lives unchanged.
const RecordViewLabel *RecordViewContent::label(const QString &name) const
{
    for (const QList<RecordViewLabel> &page : Pages) {
        for (const RecordViewLabel &l : page) {
            if (l.Name == name)
                return &l;
        }
    }
    return nullptr;
}

// Reads the collection and the options at call time, so a view that calls it for each article sees
// the current query mode and currency.
RecordViewSettings CurrentRecordViewSettings()
{
    RecordViewSettings s;
    s.QueryMode = collection().QueryMode;
    s.Currency = Cp1252Codec::toUnicode(collection().Currency);
    s.WertsteigerungSchaetzwert = Optionen().WertsteigerungSchaetzwert;
    return s;
}

// The note stays empty when the record has no text. The pages are filled by their RecordViewPage
// index, and the tab flags are set last from the scope.
RecordViewContent BuildRecordViewContent(const TDaten &r, const TKategorie *category, const RecordViewSettings &s)
{
    const TKategorie &k = category ? *category : defaultCategory();
    RecordViewContent c;
    c.Caption = windowCaption(r, k);
    c.Inventarnr = u"Inventarnummer: "_qs + Cp1252Text(r.Inventarnr());
    if (const TText *note = r.Text())
        c.Note = Cp1252Text(note->Text);
    fillGeneral(c.Pages[size_t(RecordViewPage::TabAllgemein)], r, k, s);
    fillVehicle(c.Pages[size_t(RecordViewPage::TabFahrzeugdaten)], r, k, s);
    fillTrailer(c.Pages[size_t(RecordViewPage::TabAnhaenger)], r, k, s);
    setupTabs(c, r.Modellumfang);
    return c;
}

namespace RecordViewTexts {

QString date(double dayNumber)
{
    if (dayNumber == DayNumbers::NoDate)
        return u"?"_qs;
    return Formatting::date(dayNumber);
}

// Like date, but with the time of day; used for the creation and change stamps.
QString stamp(double dayNumber)
{
    if (dayNumber == DayNumbers::NoDate)
        return u"?"_qs;
    return Formatting::dateAndTime(dayNumber);
}

QString money(double amount, const RecordViewSettings &s)
{
    return Formatting::price(amount, s.Currency);
}

QString yesNo(bool flag)
{
    return flag ? ProgramTexts::YesText : ProgramTexts::NoText;
}

QString valueIncrease(const TDaten &r, bool againstEstimate)
{
    // A zero or negative purchase price never reaches the division. Example: purchase price 50 and
    // unit price 80 give (80 − 50) / 50 × 100 = 60, formatted with two decimals and followed by "
    // %".
    if (r.Kaufpreis <= 0)
        return u"./."_qs;
    const double value = againstEstimate ? r.Schaetzwert : r.Preis;
    return Formatting::number((value - r.Kaufpreis) / r.Kaufpreis * 100, 2) + u" %"_qs;
}

} // namespace RecordViewTexts
