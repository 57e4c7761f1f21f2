/*
 * Translates between the entries of the sort-field list and the sort codes stored per level. Entry
 * 0 is blank, entries 1 to 82 are the fields in kFieldEntries, and entries 83 to 104 are the
 * vehicle's and then the trailer's extra fields. entryTexts builds the list in exactly this entry
 * order. codeForEntry and choiceForCode convert in both directions, with a negative code meaning
 * descending.
 */
#include "SortChoices.h"

#include <cstdlib>

namespace SortChoices {
namespace {

constexpr qint32 EmptyLevel = 65535;
constexpr int FirstVehicleEntry = 83;
constexpr int FirstTrailerEntry = 94;
constexpr int LastEntry = EntryCount - 1;
// The code of an extra-field entry is entry + 19, i.e. field + 1.
constexpr int ExtraEntryOffset = 19;

// Text i is entry i + 1 because entry 0 is the blank one. So "Fa" is entry 1 with code 1, which is
// field 0.
const char *const kFieldEntries[] = {
    "Fa", "Firma", "Vor-Nummer", "Nummer", "Nach-Nr 1", "Nach-Nr 2", "Vor-Sammlernr.", "Sammlernr.",
    "Nach-Sammlernr 1", "Nach-Sammlernr 2", "Anzahl", "Maßstab", "Händler", "Kurzbeschreibung",
    "Fahrzeugart", "Preis", "Gesamtpreis", "Kaufpreis", "Gesamtkaufpreis", "Schätzwert",
    "Gesamtschätzwert", "Wertsteigerung", "Kaufdatum", "Lieferbar seit", "Lieferbar?", "Lieferbar bis",
    "Ausführung", "Seriennummer", "OVP", "Gealtert?", "Aufbewahrungsort", "Zustand", "Verpackung",
    "Umfang", "Achsart", "Raddurchmesser", "Bemalung", "Farbe Chassis", "Farbe Karosserie",
    "Farbe Dach=Karosserie", "Farbe Dach", "Einrichtung", "Farbe Felgen", "Tönungen vorhanden",
    "Farbumkehrungen vorhanden", "Länge", "Lenkrad", "Spiegel", "Sattelpfanne", "Zughaken",
    "Art der Prägung", "Prägung", "Schlepploch", "Unterfahrschutz Heck", "Seitenunterfahrschutz",
    "Achsart Anhänger", "Raddurchmesser Anhänger", "Bemalung Anhänger", "Farbe Chassis Anhänger",
    "Farbe Karosserie Anhänger", "Farbe Dach=Karosserie Anhänger", "Farbe Dach Anhänger",
    "Einrichtung Anhänger", "Farbe Felgen Anhänger", "Tönungen vorhanden (Anhänger)",
    "Farbumkehrungen vorhanden (Anhänger)", "Länge Anhänger", "Königsbolzen", "Prägeart Anhänger",
    "Prägung Anhänger", "Unterfahrschutz Heck Anhänger", "Seitenunterfahrschutz Anhänger", "Bild 1",
    "Bild 2", "Länge Modell", "Erstellt am", "Letzte Änderung", "Bausatz?", "Motorisiert?",
    "Hersteller", "Modell", "Inventarnummer",
};
// Ties the table's length to the extra-field entries, so adding a text without moving
// FirstVehicleEntry fails to compile.
static_assert(std::size(kFieldEntries) == FirstVehicleEntry - 1);
// Then the eleven extra fields of the vehicle, and the trailer's eleven.
static_assert(FirstTrailerEntry == FirstVehicleEntry + 11 && LastEntry == FirstTrailerEntry + 10);

} // namespace

QStringList entryTexts()
{
    QStringList texts{QString()};
    for (const char *t : kFieldEntries)
        texts << QString::fromUtf8(t);
    for (int k = 1; k <= 11; ++k)
        texts << QStringLiteral("Zusatz %1 Zugmaschine").arg(k);
    for (int k = 1; k <= 11; ++k)
        texts << QString::fromUtf8("Zusatz %1 Anhänger").arg(k);
    return texts;
}

qint32 codeForEntry(int entry, bool descending)
{
    // Entry 0, negative entries and entries past 104 all become the empty level.
    if (entry <= 0 || entry > LastEntry)
        return EmptyLevel;
    // Entry 83, the first vehicle extra, gives code 102. With descending set it gives -102.
    const qint32 code = entry >= FirstVehicleEntry ? entry + ExtraEntryOffset : entry;
    return descending ? -code : code;
}

Choice choiceForCode(qint32 code)
{
    // Code 0 names no field and reads as no choice, like the empty level.
    if (code == EmptyLevel || code == 0)
        return {};
    const qint64 magnitude = std::llabs(qint64(code));
    const bool descending = code < 0;
    // Codes 1 to 82 map straight to their entry. Codes 83 to 101 give entries 64 to 82, which fail
    // the check below and yield no choice. Codes 102 to 123 give entries 83 to 104.
    if (magnitude < FirstVehicleEntry)
        return {int(magnitude), descending};
    const qint64 entry = magnitude - ExtraEntryOffset;
    if (entry >= FirstVehicleEntry && entry <= LastEntry)
        return {int(entry), descending};
    return {};
}

} // namespace SortChoices
