/*
 * Builds the starter collection from a table of nine category definitions. Each definition becomes
 * a TKategorie with its kind bit, default scope and nine-column layout, and the switches of
 * vehicle blocks it does not use are turned off. BuildNormalTemplate puts the categories into the
 * shared collection state and writes the collection into memory with the data file writer. It then
 * clears the state, leaving it empty whether or not the write succeeded.
 */
#include "NormalTemplate.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFile.h"
#include "DataFileHost.h"
#include "Scrambling.h"
#include "SilentDataFileHost.h"

#include <QBuffer>

namespace {

enum class Blocks { Vehicle, VehicleAndTrailer, Trailer };

struct CategoryDefinition
{
    const char *name;        // as shown, UTF-8
    const char *shortName;   // toolbar button
    qint32 kinds;            // TVehicleKind bits
    qint32 scope;            // default TModelScope of a new article
    Blocks blocks;           // which vehicle blocks the record form asks
    bool fifthWheel;         // the tractor's "Sattelpfanne"
};

// Each entry carries exactly one kind bit, and makeCategory's equality tests on kinds rely on
// that.
const CategoryDefinition kCategories[] = {
    {"PKW", "PKW", VehiclePKW, 0, Blocks::Vehicle, false},
    {"Gespanne", "Gesp", VehicleGespann, 1, Blocks::VehicleAndTrailer, false},
    {"LKW", "LKW", VehicleLKW, 2, Blocks::VehicleAndTrailer, true},
    {"Busse", "Bus", VehicleBus, 0, Blocks::Vehicle, false},
    {"Sonderfahrzeuge", "Sond", VehicleSonderfahrzeuge, 0, Blocks::Vehicle, true},
    {"Anhänger", "Anh", VehicleAnhaenger, 3, Blocks::Trailer, false},
    {"Auflieger", "Aufl", VehicleAuflieger, 4, Blocks::Trailer, false},
    {"Feuerwehr", "FW", VehicleFeuerwehr, 0, Blocks::VehicleAndTrailer, false},
    {"Militär", "Mil", VehicleMilitaer, 0, Blocks::VehicleAndTrailer, true},
};

// Maker code, number, title, scale, make, model, price, purchase date.
ColumnLayout commonColumns()
{
    // Each cell is field id, width, alignment; these same eight cells also become the file's
    // default layout.
    return {TZelle{0, 30, 2},  TZelle{3, 70, 1},   TZelle{13, 200, 0}, TZelle{11, 50, 2},
            TZelle{79, 100, 0}, TZelle{80, 100, 0}, TZelle{15, 75, 1},  TZelle{22, 80, 2}};
}

ColumnLayout columnsFor(Blocks blocks)
{
    // The body colour is inserted at index 6, before the price cell, giving nine columns: trailer
    // categories show field 59, all others field 38.
    ColumnLayout columns = commonColumns();
    // Body colour of the part the category is about.
    columns.insert(6, blocks == Blocks::Trailer ? TZelle{59, 110, 0} : TZelle{38, 110, 0});
    return columns;
}

void setRange(TKategorie &k, int first, int last, bool on)
{
    for (int i = first; i <= last; ++i)
        k.SetSwitch(i, on);
}

std::unique_ptr<TKategorie> makeCategory(const CategoryDefinition &d, qint32 number)
{
    auto k = std::make_unique<TKategorie>();
    k->KatNummer = number;
    k->Name = Cp1252Codec::fromUnicode(QString::fromUtf8(d.name));
    k->Kurzname = Cp1252Codec::fromUnicode(QString::fromUtf8(d.shortName));
    k->Fahrzeugarten = d.kinds;
    k->Umfang = d.scope;
    k->Zugriffsbutton = 1;
    k->Menueaufnahme = 1;
    k->Spalten = columnsFor(d.blocks);
    // Vehicle-only categories lose the trailer switches 71..87; the trailer extras 88..98 lie
    // outside this range and keep their defaults.
    if (d.blocks == Blocks::Vehicle)
        setRange(*k, FieldSwitch::KAAchsart, FieldSwitch::KAUnterfahrSeit, false);
    if (d.blocks == Blocks::Trailer) {
        setRange(*k, FieldSwitch::KZAchsart, FieldSwitch::KZUnterfahrSeit, false);
        // KZMotorisiert (59) sits just past the range 38..58, so it is turned off separately; the
        // vehicle extras 60..70 stay as they were.
        k->SetSwitch(FieldSwitch::KZMotorisiert, false);
    }
    if (!d.fifthWheel)
        k->SetSwitch(FieldSwitch::KZSattelpfanne, false);
    // The kingpin switch stays on only for Auflieger, LKW and Militär. The fifth-wheel switch
    // above stays on only for LKW, Sonderfahrzeuge and Militär.
    if (d.kinds != VehicleAuflieger && d.kinds != VehicleLKW && d.kinds != VehicleMilitaer)
        k->SetSwitch(FieldSwitch::KAKoenigsbolzen, false);
    return k;
}

} // namespace

QByteArray BuildNormalTemplate()
{
    CollectionState &state = collection();
    ScrambleKeyGuard keyGuard;
    // Clearing first keeps whatever the state held before out of the template.
    state.Clear();
    state.Currency = "EUR";
    state.QueryMode = 3;
    state.FileVersion = FileFormat::Current;
    // The pre-increment in the loop numbers the nine categories 1..9 in table order.
    qint32 number = 0;
    for (const CategoryDefinition &d : kCategories)
        state.Categories.push_back(makeCategory(d, ++number));

    SilentDataFileHost host;
    host.state.CurrentCategory = 1;
    // The default layout is the eight common cells, without the body colour column that each
    // category adds.
    host.state.DefaultLayout = commonColumns();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const bool written = WriteDataFile(out, host, DataFileKind::Template);
    // The bytes already sit in the buffer, so clearing the state here loses nothing.
    state.Clear();
    return written ? out.data() : QByteArray();
}
