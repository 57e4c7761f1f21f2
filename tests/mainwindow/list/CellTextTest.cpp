/*
 * Checks CellText, which turns one field number of a record into a grid cell's text, against a
 * table of cases. Each case starts from the same filled sample record and a context whose currency
 * is EUR. A setup lambda may change the record or the context (column marks, query mode, whether
 * the maker or model column is shown), and the result is compared with the expected UTF-8 text.
 * The table covers composite numbers, fields that depend on query mode, money with comma decimals
 * and dotted dates, flags shown as words, out-of-range grades and field numbers that are no
 * column.
 */
#include "CellText.h"

#include "Cp1252Codec.h"
#include "DayNumbers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Converts a UTF-8 literal into the record's byte encoding, so fields with umlauts hold codec
// bytes as stored data does.
QByteArray cp(const char *utf8) { return Cp1252Codec::fromUnicode(QString::fromUtf8(utf8)); }

// The values are chosen so derived cells can be checked by hand. For example, Stueck 3 times
// Kaufpreis 8 gives the 24,00 EUR total purchase price, and lengths 120,5 plus 80 give the 200,50
// mm model length.
void fillSample(TDaten &r)
{
    r.SetNummerPrae("V");
    r.SetNummer("123");
    r.SetNummerSuff1("a");
    r.SetNummerSuff2("b");
    r.SetSammlerPrae("SV");
    r.SetSammler("77");
    r.SetSammlerSuff1("x");
    r.SetSammlerSuff2("y");
    r.SetSeriennummer("SN1");
    r.SetHersteller("BMW");
    r.SetModell("Isetta");
    r.SetBeschreibung(cp("Kühlwagen"));
    r.Stueck = 3;
    r.Preis = 10;
    r.Kaufpreis = 8;
    r.Schaetzwert = 12.5;
    r.Kaufdatum = DayNumbers::fromDate(QDate(2024, 3, 9));
    r.ZLaenge = 120.5;
    r.ALaenge = 80;
    r.SetZKarosserie("rot");
    r.SetZDach("blau");
}

struct Case
{
    const char *name;
    qint32 field;
    // Takes the record and the context by reference so a case can change either after fillSample
    // and before CellText runs.
    std::function<void(TDaten &, CellContext &)> setup;
    const char *expected;  // UTF-8
};

// Marks each listed field number. The number cases use this to say that a part is shown in its own
// column and must be left out of the composite.
TKatMarke marks(std::initializer_list<qint32> fields)
{
    TKatMarke m;
    for (qint32 f : fields)
        *m.MarkFor(f) = 1;
    return m;
}

// Cases labelled mode 3 pass this setup, so they rely on the context's default query mode.
const auto none = [](TDaten &, CellContext &) {};

} // namespace

// Grade 0 gives a dash, while grades and scopes outside their table give an empty cell. A roof
// flagged like the body shows the body colour. The description is prefixed with maker and model
// unless their columns are shown. The purchase-price-based change is empty when Kaufpreis is 0.
TEST(CellTextTest, TableOfRules)
{
    // Field 3 joins prefix, number and both suffixes with single spaces, dropping any part that is
    // empty or marked as its own column. Field 4 appends the second suffix unless field 5 is
    // marked. Collector fields 6 to 9 are empty below query mode 3, and the serial number needs
    // mode 2. Example: Preis 1000 times 3 pieces gives 3.000,00 EUR.
    const Case cases[] = {
        // Composite Nummer.
        {"nummer all parts", 3, none, "V 123 a b"},
        {"nummer vor own column", 3, [](TDaten &, CellContext &c) { c.Marks = marks({2}); }, "123 a b"},
        {"nummer vor and n1 own columns", 3, [](TDaten &, CellContext &c) { c.Marks = marks({2, 4}); }, "123"},
        {"nummer n1 own column", 3, [](TDaten &, CellContext &c) { c.Marks = marks({4}); }, "V 123"},
        {"nummer n2 own column", 3, [](TDaten &, CellContext &c) { c.Marks = marks({5}); }, "V 123 a"},
        {"nummer empty n1", 3, [](TDaten &r, CellContext &) { r.SetNummerSuff1({}); }, "V 123"},
        {"nummer empty vor", 3, [](TDaten &r, CellContext &) { r.SetNummerPrae({}); }, "123 a b"},
        {"nummer empty n2", 3, [](TDaten &r, CellContext &) { r.SetNummerSuff2({}); }, "V 123 a"},
        {"nach-nr 1 with n2", 4, none, "a b"},
        {"nach-nr 1, n2 own column", 4, [](TDaten &, CellContext &c) { c.Marks = marks({5}); }, "a"},
        {"nach-nr 2 as stored", 5, none, "b"},
        // Collector numbers need query mode 3.
        {"sammlernr full", 7, none, "SV 77 x y"},
        {"sammlernr marks", 7, [](TDaten &, CellContext &c) { c.Marks = marks({6, 9}); }, "77 x"},
        {"sammlernr mode 2", 7, [](TDaten &, CellContext &c) { c.QueryMode = 2; }, ""},
        {"vor-sammlernr mode 1", 6, [](TDaten &, CellContext &c) { c.QueryMode = 1; }, ""},
        {"vor-sammlernr mode 3", 6, none, "SV"},
        {"nach-sammlernr 1", 8, none, "x y"},
        {"nach-sammlernr 2 mode 2", 9, [](TDaten &, CellContext &c) { c.QueryMode = 2; }, ""},
        {"seriennummer mode 1", 27, [](TDaten &, CellContext &c) { c.QueryMode = 1; }, ""},
        {"seriennummer mode 2", 27, [](TDaten &, CellContext &c) { c.QueryMode = 2; }, "SN1"},
        {"raddurchmesser mode 1", 35, [](TDaten &r, CellContext &c) { r.SetZRaddurchmesser("5"); c.QueryMode = 1; }, ""},
        {"raddurchmesser mode 2", 35, [](TDaten &r, CellContext &c) { r.SetZRaddurchmesser("5"); c.QueryMode = 2; }, "5"},
        {"spiegel mode 2", 47, [](TDaten &r, CellContext &c) { r.SetZSpiegel("s"); c.QueryMode = 2; }, ""},
        {"spiegel mode 3", 47, [](TDaten &r, CellContext &) { r.SetZSpiegel("s"); }, "s"},
        {"toenungen mode 3", 43, [](TDaten &r, CellContext &) { r.ZToenungen = 1; }, "Tönungen vorhanden"},
        {"toenungen mode 2", 43, [](TDaten &r, CellContext &c) { r.ZToenungen = 1; c.QueryMode = 2; }, ""},
        {"schlepploch mode 3", 52, [](TDaten &r, CellContext &) { r.ZSchlepploch = 1; }, "Schlepploch"},
        {"farbumkehr anh", 65, [](TDaten &r, CellContext &) { r.AFarbumkehrungen = 1; }, "Farbumkehrungen vorhanden (Anhänger)"},
        // Numbers, money, dates.
        {"anzahl", 10, none, "3"},
        {"preis amount space symbol", 15, none, "10,00 EUR"},
        {"gesamtpreis thousands", 16, [](TDaten &r, CellContext &) { r.Preis = 1000; }, "3.000,00 EUR"},
        {"gesamtkaufpreis", 18, none, "24,00 EUR"},
        {"schaetzwert", 19, none, "12,50 EUR"},
        {"gesamtschaetzwert", 20, none, "37,50 EUR"},
        {"wertsteigerung", 21, none, "25,00%"},
        {"wertsteigerung no purchase price", 21, [](TDaten &r, CellContext &) { r.Kaufpreis = 0; }, ""},
        {"kaufdatum", 22, none, "09.03.2024"},
        {"kaufdatum none", 22, [](TDaten &r, CellContext &) { r.Kaufdatum = DayNumbers::NoDate; }, ""},
        {"laenge", 45, none, "120,50 mm"},
        {"laenge anh", 66, none, "80,00 mm"},
        {"laenge modell", 74, none, "200,50 mm"},
        // Flags as words.
        {"lieferbar", 24, none, "Lieferbar"},
        {"nicht lieferbar", 24, [](TDaten &r, CellContext &) { r.Lieferbar = 0; }, ""},
        {"lieferbar bis while available", 25, [](TDaten &r, CellContext &) { r.SetLieferbarBis("2020"); }, ""},
        {"lieferbar bis", 25, [](TDaten &r, CellContext &) { r.SetLieferbarBis("2020"); r.Lieferbar = 0; }, "2020"},
        {"ovp", 28, [](TDaten &r, CellContext &) { r.OVP = 1; }, "OVP"},
        {"ovp not set", 28, none, ""},
        {"gealtert", 29, [](TDaten &r, CellContext &) { r.Gealtert = 1; }, "Gealtert"},
        {"bausatz", 77, [](TDaten &r, CellContext &) { r.Bausatz = 1; }, "Bausatz"},
        {"motorisiert", 78, [](TDaten &r, CellContext &) { r.ZMotorisiert = 1; }, "Motorisiert"},
        {"unterfahr heck any mode", 53, [](TDaten &r, CellContext &c) { r.ZUnterfahrHeck = 1; c.QueryMode = 1; }, "Unterfahrschutz Heck"},
        {"seitenunterfahr anh", 71, [](TDaten &r, CellContext &) { r.AUnterfahrSeite = 1; }, "Seitenunterfahrschutz Anhänger"},
        // Grades and scopes, in and out of range.
        {"zustand 0", 31, none, "-"},
        {"zustand 4", 31, [](TDaten &r, CellContext &) { r.Zustand = 4; }, "Geh. Durchschnitt"},
        {"zustand 7", 31, [](TDaten &r, CellContext &) { r.Zustand = 7; }, ""},
        {"zustand -1", 31, [](TDaten &r, CellContext &) { r.Zustand = -1; }, ""},
        {"umfang 1", 33, none, "Fahrzeug mit Anhänger"},
        {"umfang 9", 33, [](TDaten &r, CellContext &) { r.Modellumfang = 9; }, ""},
        // Roof colour, Modell, Kurzbeschreibung.
        {"dach own colour", 40, none, "blau"},
        {"dach like body", 40, [](TDaten &r, CellContext &) { r.ZDachKarosserie = 1; }, "rot"},
        {"dach anh like body", 61, [](TDaten &r, CellContext &) { r.SetAKarosserie("gelb"); r.ADachKarosserie = 1; }, "gelb"},
        {"modell with maker", 80, none, "BMW Isetta"},
        {"modell maker column shown", 80, [](TDaten &, CellContext &c) { c.HerstellerColumnShown = true; }, "Isetta"},
        {"modell no maker", 80, [](TDaten &r, CellContext &) { r.SetHersteller({}); }, "Isetta"},
        {"beschreibung both prefix", 13, none, "BMW Isetta Kühlwagen"},
        {"beschreibung maker only", 13, [](TDaten &r, CellContext &) { r.SetModell({}); }, "BMW Kühlwagen"},
        {"beschreibung modell column", 13, [](TDaten &, CellContext &c) { c.ModellColumnShown = true; }, "Kühlwagen"},
        {"beschreibung maker column", 13, [](TDaten &, CellContext &c) { c.HerstellerColumnShown = true; }, "Isetta Kühlwagen"},
        {"beschreibung neither", 13, [](TDaten &r, CellContext &) { r.SetHersteller({}); r.SetModell({}); }, "Kühlwagen"},
        // Plain texts and extras; numbers that are no columns.
        {"hersteller", 79, none, "BMW"},
        {"zusatz 3", 103, [](TDaten &r, CellContext &) { r.SetZZusatz(2, cp("drei ä")); }, "drei ä"},
        {"anh zusatz 11", 122, [](TDaten &r, CellContext &) { r.SetAZusatz(10, "elf"); }, "elf"},
        {"bild 1", 72, [](TDaten &r, CellContext &) { r.SetBild1("a.bmp"); }, ""},
        {"erstellt", 75, none, ""},
        {"dach=karosserie", 39, [](TDaten &r, CellContext &) { r.ZDachKarosserie = 1; }, ""},
        {"out of range", 123, none, ""},
        {"negative", -1, none, ""},
        {"gap", 90, none, ""},
    };
    // Each case gets a fresh record and context, so no setup leaks into the next row.
    for (const Case &c : cases) {
        TDaten r;
        fillSample(r);
        CellContext context;
        // The currency is set before setup runs, so money cases end in EUR unless a case changes
        // it.
        context.Currency = QStringLiteral("EUR");
        c.setup(r, context);
        // The case name is streamed into the failure message so a failing row names itself.
        EXPECT_EQ(CellText(c.field, r, context), QString::fromUtf8(c.expected)) << c.name;
    }
}
