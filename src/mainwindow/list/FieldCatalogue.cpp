/*
 * Holds the fixed table of field numbers, each with its grid caption, chooser caption, chooser
 * group and alignment, and answers catalogue questions from it by a linear search. The extra
 * fields 101..122 have no table rows: their captions, group and caption index are computed from
 * their numbers. The chooser order is built once on first use and kept for the rest of the
 * program.
 */
#include "FieldCatalogue.h"

#include "TKategorie.h"

#include <algorithm>
#include <vector>

namespace FieldCatalogue {
namespace {

// One row of the table; grid and chooser are UTF-8 literals, decoded on each lookup.
struct Entry
{
    int id;
    const char *grid;     // UTF-8
    const char *chooser;  // UTF-8
    ChooserGroup group;
    int alignment;
};

// One-letter shorthands keep the table rows short.
constexpr ChooserGroup A = ChooserGroup::General;
constexpr ChooserGroup Z = ChooserGroup::Vehicle;
constexpr ChooserGroup T = ChooserGroup::Trailer;
constexpr int L = AlignLeft;
constexpr int R = AlignRight;
constexpr int C = AlignCentre;

// Numbers 39, 60, 72, 73, 75 and 76 have no row. They get the Undefined caption and no chooser
// box, and left alignment unless handled before the lookup.
constexpr Entry kEntries[] = {
    {0, "Fa", "Firma (Kürzel)", A, C},
    {1, "Firma", "Firma (Ausgeschrieben)", A, L},
    {2, "Vor-Nummer", "Vor-Nummer", A, R},
    {3, "Nummer", "Nummer", A, R},
    {4, "Nach-Nr 1", "Nach-Nummer 1", A, L},
    {5, "Nach-Nr 2", "Nach-Nummer 2", A, L},
    {6, "Vor-Sammlernr.", "Vor-Sammelnummer", A, R},
    {7, "Sammlernr.", "Sammelnummer", A, R},
    {8, "Nach-Sammlernr 1", "Nach-Sammelnummer 1", A, L},
    {9, "Nach-Sammlernr 2", "Nach-Sammelnummer 2", A, L},
    {10, "Anzahl", "Anzahl", A, R},
    {11, "Maßstab", "Maßstab", A, C},
    {12, "Händler", "Händler", A, L},
    {13, "Kurzbeschreibung", "Kurzbeschreibung", A, L},
    {14, "Fahrzeugart", "Art", A, L},
    {15, "Preis", "Einzelpreis", A, R},
    {16, "Gesamtpreis", "Gesamtpreis", A, R},
    {17, "Kaufpreis", "Kaufpreis", A, R},
    {18, "Gesamtkaufpreis", "Gesamt-Kaufpreis", A, R},
    {19, "Schätzwert", "Schätzpreis", A, R},
    {20, "Gesamtschätzwert", "Gesamt-Schätzpreis", A, R},
    {21, "Wertsteigerung", "Wertsteigerung", A, L},
    {22, "Kaufdatum", "Kaufdatum", A, C},
    {23, "Lieferbar seit", "Lieferbar seit", A, L},
    {24, "Lieferbar?", "Lieferbarkeit", A, L},
    {25, "Lieferbar bis", "Lieferbar bis", A, L},
    {26, "Ausführung", "Ausführung", A, L},
    {27, "Seriennummer", "Seriennummer", A, L},
    {28, "OVP", "Originalverpackung vorh.", A, L},
    {29, "Gealtert?", "Modell gealtert", A, L},
    {30, "Aufbewahrungsort", "Aufbewahrungsort", A, L},
    {31, "Zustand", "Zustand des Modelles", A, L},
    {32, "Verpackung", "Verpackungsart", Z, L},
    {33, "Umfang", "Umfang des Modelles", Z, L},
    {34, "Achsart", "Achsart", Z, L},
    {35, "Raddurchmesser", "Raddurchmesser", Z, L},
    {36, "Bemalung", "Bemalung", Z, L},
    {37, "Farbe Chassis", "Farbe Chassis", Z, L},
    {38, "Farbe Karosserie", "Farbe Karosserie", Z, L},
    {40, "Farbe Dach", "Farbe Dach", Z, L},
    {41, "Einrichtung", "Farbe Einrichtung", Z, L},
    {42, "Farbe Felgen", "Farbe Felgen", Z, L},
    {43, "Tönungen vorhanden", "Tönungen vorhanden", Z, L},
    {44, "Farbumkehrungen vorhanden", "Farbumkehrungen vorh.", Z, L},
    {45, "Länge", "Länge", Z, R},
    {46, "Lenkrad", "Lenkrad", Z, L},
    {47, "Spiegel", "Spiegel", Z, L},
    {48, "Sattelpfanne", "Sattelpfanne", Z, L},
    {49, "Zughaken", "Zughaken", Z, L},
    {50, "Art der Prägung", "Prägeart", Z, L},
    {51, "Prägung", "Prägung", Z, L},
    {52, "Schlepploch", "Schlepploch", Z, L},
    {53, "Unterfahrschutz Heck", "Unterfahrschutz Heck", Z, L},
    {54, "Seitenunterfahrschutz", "Seiten-Unterfahrschutz", Z, L},
    {55, "Achsart Anhänger", "Achsart", T, L},
    {56, "Raddurchmesser Anhänger", "Raddurchmesser", T, L},
    {57, "Bemalung Anhänger", "Bemalung", T, L},
    {58, "Farbe Chassis Anhänger", "Farbe Chassis", T, L},
    {59, "Farbe Karosserie Anhänger", "Farbe Karosserie", T, L},
    {61, "Farbe Dach Anhänger", "Farbe Dach", T, L},
    {62, "Einrichtung Anhänger", "Farbe Einrichtung", T, L},
    {63, "Farbe Felgen Anhänger", "Farbe Felgen", T, L},
    {64, "Tönungen vorhanden (Anhänger)", "Tönungen vorhanden", T, L},
    {65, "Farbumkehrungen vorhanden (Anhänger)", "Farbumkehrungen vorh.", T, L},
    {66, "Länge Anhänger", "Länge", T, R},
    {67, "Königsbolzen", "Königsbolzen", T, L},
    {68, "Prägeart Anhänger", "Prägeart", T, L},
    {69, "Prägung Anhänger", "Prägung", T, L},
    {70, "Unterfahrschutz Heck Anhänger", "Unterfahrschutz Heck", T, L},
    {71, "Seitenunterfahrschutz Anhänger", "Seiten-Unterfahrschutz", T, L},
    {74, "Länge Modell", "Gesamtlänge des Modells (Zugmaschine+Anhänger)", Z, R},
    {77, "Bausatz?", "Modell ist Bausatz?", A, L},
    {78, "Motorisiert?", "Modell ist motorisiert?", Z, L},
    {79, "Hersteller", "Hersteller", A, L},
    {80, "Modell", "Modell", A, L},
    {81, "Inventarnummer", "Inventarnr", A, R},
};

// Linear search over the table; it gives nullptr for numbers without a row, including every extra
// field.
const Entry *find(int fieldId)
{
    const auto it = std::find_if(std::begin(kEntries), std::end(kEntries),
                                 [fieldId](const Entry &e) { return e.id == fieldId; });
    return it == std::end(kEntries) ? nullptr : it;
}

// Order: 0-38, 40-54, the vehicle extras, 55-59, 61-71, the trailer extras, then 74 and 77-81.
// That makes 39 + 15 + 11 + 5 + 11 + 11 + 6 = 98 ids, skipping the numbers without a chooser box.
std::vector<int> buildChooserOrder()
{
    std::vector<int> order;
    const auto range = [&order](int from, int to) {
        for (int id = from; id <= to; ++id)
            order.push_back(id);
    };
    range(0, 38);
    range(40, 54);
    range(FirstVehicleExtra, LastVehicleExtra);
    range(55, 59);
    range(61, 71);
    range(FirstTrailerExtra, LastTrailerExtra);
    for (int id : {74, 77, 78, 79, 80, 81})
        order.push_back(id);
    return order;
}

} // namespace

bool isVehicleExtra(int fieldId) { return fieldId >= FirstVehicleExtra && fieldId <= LastVehicleExtra; }
bool isTrailerExtra(int fieldId) { return fieldId >= FirstTrailerExtra && fieldId <= LastTrailerExtra; }
bool isExtraField(int fieldId) { return isVehicleExtra(fieldId) || isTrailerExtra(fieldId); }

// Vehicle extras count 1..11 and trailer extras 101..111, so 105 gives 5 and 112 gives 101; any
// other number gives 0.
int extraCaptionNumber(int fieldId)
{
    if (isVehicleExtra(fieldId))
        return fieldId - FirstVehicleExtra + 1;
    if (isTrailerExtra(fieldId))
        return fieldId - FirstTrailerExtra + 101;
    return 0;
}

// Both ranges share one index sequence because they are adjacent: 101 gives 0, 111 gives 10, 112
// gives 11 and 122 gives 21.
int extraCaptionIndex(int fieldId)
{
    return isExtraField(fieldId) ? fieldId - FirstVehicleExtra : -1;
}

QString genericExtraCaption(int fieldId)
{
    return QStringLiteral("Zusatz %1").arg(extraCaptionNumber(fieldId));
}

// Extra fields have no row and would also get Undefined here, so HeaderCaption handles them before
// calling this.
QString gridCaption(int fieldId)
{
    if (const Entry *e = find(fieldId))
        return QString::fromUtf8(e->grid);
    return QStringLiteral("Undefined");
}

QString chooserCaption(int fieldId)
{
    // Unlike the grid caption, both extra groups count from 1 here, so 112 shows "Zusatzfeld 1",
    // not 101.
    if (isExtraField(fieldId)) {
        const int k = isVehicleExtra(fieldId) ? fieldId - FirstVehicleExtra + 1
                                              : fieldId - FirstTrailerExtra + 1;
        return QStringLiteral("Zusatzfeld %1").arg(k);
    }
    if (const Entry *e = find(fieldId))
        return QString::fromUtf8(e->chooser);
    return {};
}

ChooserGroup chooserGroup(int fieldId)
{
    // Extras are checked first because they have no table row.
    if (isVehicleExtra(fieldId))
        return ChooserGroup::Vehicle;
    if (isTrailerExtra(fieldId))
        return ChooserGroup::Trailer;
    if (const Entry *e = find(fieldId))
        return e->group;
    return ChooserGroup::None;
}

bool hasChooserBox(int fieldId) { return chooserGroup(fieldId) != ChooserGroup::None; }

int defaultAlignment(int fieldId)
{
    // Forwards to DefaultFieldAlignment, not to the table; catalogueAlignment reads the table.
    return DefaultFieldAlignment(fieldId);
}

int catalogueAlignment(int fieldId)
{
    // 75 and 76 have no row but get centre alignment before the lookup; other unlisted numbers
    // fall back to left.
    if (fieldId == 75 || fieldId == 76)
        return AlignCentre;
    if (const Entry *e = find(fieldId))
        return e->alignment;
    return AlignLeft;
}

std::span<const int> chooserOrder()
{
    // Built once, with thread-safe start-up under the language's rules for function-local statics,
    // and returned as a view of that vector, so the span stays valid for the rest of the program.
    static const std::vector<int> order = buildChooserOrder();
    return order;
}

} // namespace FieldCatalogue
