/*
 * Works out which record-form controls a category shows, from its numbered field switches and the
 * query mode. The Rules table pairs each control with a switch, an optional second switch that
 * must also be set, and a lowest query mode. FieldVisibility applies the table in order, then
 * appends controls whose test does not fit a single rule: ELieferbarBis, the condition box, the
 * two extra-group boxes and the eleven numbered extra edits of each group. AvailableUntilVisible
 * repeats the ELieferbarBis switch test and also requires that the article is not available.
 */
#include "FieldVisibility.h"

#include "TKategorie.h"

namespace {

// One table row; a row is visible only when every condition it names holds.
struct Rule
{
    const char *control;
    int switchIndex;
    // -1 means there is no second switch.
    int alsoSwitch = -1;
    // 1: any query mode; 2: "Erweitert" or more; 3: "Voll" only.
    int minQueryMode = 1;
};

// Controls each governed by one or two switches.
const Rule Rules[] = {
    {"EFirma", 1}, {"EFirmaLang", 1},
    {"ENummerPrae", 2}, {"ENummer", 3}, {"ENummerSuff1", 4}, {"ENummerSuff2", 5},
    {"ESammlerPrae", 6, -1, 3}, {"ESammler", 7, -1, 3}, {"ESammlerSuff1", 8, -1, 3}, {"ESammlerSuff2", 9, -1, 3},
    {"EStueck", 10}, {"EingabeStueckUpDown", 10},
    {"EMassstab", 11}, {"EHaendler", 12}, {"EBeschreibung", 13}, {"EHersteller", 14}, {"EModell", 15},
    {"EArt", 16}, {"EPreis", 17}, {"EKaufpreis", 18}, {"EKaufdatum", 19},
    {"ELieferbarSeit", 20, 21}, {"ELieferbar", 21},
    {"EAusfuehrung", 23}, {"ESeriennummer", 24, -1, 2},
    {"EOVP", 25}, {"EGealtert", 26}, {"EBausatz", 27}, {"EAufbewahrungsort", 29},
    {"Zust_KeineBewertung", 30}, {"Zust_Neuwertig", 30}, {"Zust_Gut", 30}, {"Zust_Durchschnitt", 30},
    {"Zust_Ausreichend", 30}, {"Zust_Naja", 30}, {"Zust_Schrott", 30},
    {"ESchaetzwert", 31}, {"EVerpackung", 32}, {"EModellumfang", 33},
    {"EBild1", 36}, {"BildOeffnen1", 36}, {"EBild2", 37}, {"BildOeffnen2", 37},
    {"EZAchsart", 38}, {"EZRaddurchmesser", 39, -1, 2}, {"EZBemalung", 40, -1, 2},
    {"EZKarosserie", 42}, {"EZDachKarosserie", 42, 44}, {"EZDach", 44},
    {"EZEinrichtung", 45}, {"EZFelgen", 46},
    {"EZToenungen", 47, -1, 3}, {"EZFarbumkehrungen", 48, -1, 3}, {"EZLaenge", 49},
    {"EZLenkrad", 50, -1, 2}, {"EZSpiegel", 51, -1, 3}, {"EZSattelpfanne", 52, -1, 2}, {"EZZughaken", 53},
    {"EZPraegeart", 54, -1, 2}, {"EZPraegung", 55, -1, 2}, {"EZSchlepploch", 56, -1, 3},
    {"EZUnterfahrHeck", 57}, {"EZUnterfahrseite", 58}, {"EZMotorisiert", 59},
    {"EAAchsart", 71}, {"EARaddurchmesser", 72, -1, 2}, {"EABemalung", 73, -1, 2},
    {"EAKarosserie", 75}, {"EADachKarosserie", 75, 77}, {"EADach", 77},
    {"EAEinrichtung", 78}, {"EAFelgen", 79},
    {"EAToenungen", 80, -1, 3}, {"EAFarbumkehrungen", 81, -1, 3}, {"EALaenge", 82},
    {"EAKoenigsbolzen", 83, -1, 2}, {"EAPraegeart", 84, -1, 2}, {"EAPraegung", 85, -1, 2},
    {"EAUnterfahrHeck", 86}, {"EAUnterfahrSeite", 87},
};

// "QM > 1" and "QM = 3": a stored mode outside 1..3 is taken as it stands.
bool queryModeAllows(int needed, int queryMode)
{
    // For example, needed 2 with mode 3 allows the control, but needed 3 with mode 2 does not. Any
    // other needed value, including 1, always allows it.
    if (needed == 3)
        return queryMode == 3;
    if (needed == 2)
        return queryMode > 1;
    return true;
}

bool anyOf(const TKategorie &category, int first, int last)
{
    // Both bounds are inclusive.
    for (int i = first; i <= last; ++i) {
        if (category.Switch(i))
            return true;
    }
    return false;
}

} // namespace

QList<ControlVisibility> FieldVisibility(const TKategorie &category, int queryMode)
{
    QList<ControlVisibility> out;
    for (const Rule &r : Rules) {
        bool on = category.Switch(r.switchIndex) && queryModeAllows(r.minQueryMode, queryMode);
        if (r.alsoSwitch >= 0)
            on = on && category.Switch(r.alsoSwitch);
        // Controls are added in table order, and each appears once.
        out.append({QLatin1String(r.control), on});
    }
    // Unlike the table rows, this test and those below ignore the query mode.
    out.append({QStringLiteral("ELieferbarBis"), category.Switch(22) && category.Switch(21)});
    // The box shows if either the condition switch or the estimated-value switch is set.
    out.append({QStringLiteral("EingabeZustandbox"), category.Switch(30) || category.Switch(31)});
    out.append({QStringLiteral("EZ_Zusatz"), anyOf(category, 60, 70)});
    out.append({QStringLiteral("EA_Zusatz"), anyOf(category, 88, 98)});
    for (int i = 1; i <= 11; ++i) {
        // EZ1 to EZ11 use switches 60 to 70 and EA1 to EA11 use 88 to 98: the same ranges the two
        // extra-group boxes test with anyOf.
        out.append({QStringLiteral("EZ%1").arg(i), category.Switch(59 + i)});
        out.append({QStringLiteral("EA%1").arg(i), category.Switch(87 + i)});
    }
    return out;
}

bool AvailableUntilVisible(const TKategorie &category, bool available)
{
    return category.Switch(21) && category.Switch(22) && !available;
}
