/*
 * Lists the text export's column names in column order, derives the text import's element list
 * from them, and maps column numbers to the record's text fields. ExportColumnOrder is the only
 * list written out by name. ImportElementList is a copy of it with elements 1 and 2 exchanged,
 * built at static initialisation, and the comment above it notes that it depends on being defined
 * after ExportColumnOrder. textField answers only for columns whose text passes unchanged; flag,
 * amount and computed columns give none here.
 */
#include "TextColumns.h"

// The index is the export column number: 1 and 2 are TextColumns::CategoryName and CategoryNumber,
// and 104 is TextColumns::Note. More names than Count do not compile, while fewer leave empty
// names at the end, so a change here means checking every column number in textField, flagField
// and amountField.
const std::array<QString, TextColumns::Count> ExportColumnOrder{
    QStringLiteral("Inventarnummer"),
    QStringLiteral("Kategorie"),
    QStringLiteral("Nummer Kategorie"),
    QStringLiteral("Fa"),
    QStringLiteral("Firma"),
    QStringLiteral("Vor-Nummer"),
    QStringLiteral("Nummer"),
    QStringLiteral("Nach-Nr 1"),
    QStringLiteral("Nach-Nr 2"),
    QStringLiteral("Vor-Sammlernr."),
    QStringLiteral("Sammlernr."),
    QStringLiteral("Nach-Sammlernr 1"),
    QStringLiteral("Nach-Sammlernr 2"),
    QStringLiteral("Anzahl"),
    QStringLiteral("Maßstab"),
    QStringLiteral("Händler"),
    QStringLiteral("Kurzbeschreibung"),
    QStringLiteral("Fahrzeugart"),
    QStringLiteral("Preis"),
    QStringLiteral("Gesamtpreis"),
    QStringLiteral("Kaufpreis"),
    QStringLiteral("Gesamtkaufpreis"),
    QStringLiteral("Wertsteigerung"),
    QStringLiteral("Kaufdatum"),
    QStringLiteral("Lieferbar seit"),
    QStringLiteral("Lieferbar?"),
    QStringLiteral("Lieferbar bis"),
    QStringLiteral("Ausführung"),
    QStringLiteral("Seriennummer"),
    QStringLiteral("OVP"),
    QStringLiteral("Gealtert?"),
    QStringLiteral("Bausatz?"),
    QStringLiteral("Hersteller"),
    QStringLiteral("Modell"),
    QStringLiteral("Aufbewahrungsort"),
    QStringLiteral("Zustand"),
    QStringLiteral("Schätzwert"),
    QStringLiteral("Gesamtschätzwert"),
    QStringLiteral("Verpackung"),
    QStringLiteral("Umfang"),
    QStringLiteral("Achsart"),
    QStringLiteral("Raddurchmesser"),
    QStringLiteral("Bemalung"),
    QStringLiteral("Farbe Chassis"),
    QStringLiteral("Farbe Karosserie"),
    QStringLiteral("Farbe Dach"),
    QStringLiteral("Einrichtung"),
    QStringLiteral("Farbe Felgen"),
    QStringLiteral("Tönungen vorhanden"),
    QStringLiteral("Farbumkehrungen vorhanden"),
    QStringLiteral("Länge"),
    QStringLiteral("Lenkrad"),
    QStringLiteral("Spiegel"),
    QStringLiteral("Sattelpfanne"),
    QStringLiteral("Zughaken"),
    QStringLiteral("Art der Prägung"),
    QStringLiteral("Prägung"),
    QStringLiteral("Schlepploch"),
    QStringLiteral("Unterfahrschutz Heck"),
    QStringLiteral("Seitenunterfahrschutz"),
    QStringLiteral("Motorisiert?"),
    QStringLiteral("Achsart Anhänger"),
    QStringLiteral("Raddurchmesser Anhänger"),
    QStringLiteral("Bemalung Anhänger"),
    QStringLiteral("Farbe Chassis Anhänger"),
    QStringLiteral("Farbe Karosserie Anhänger"),
    QStringLiteral("Farbe Dach Anhänger"),
    QStringLiteral("Einrichtung Anhänger"),
    QStringLiteral("Farbe Felgen Anhänger"),
    QStringLiteral("Tönungen vorhanden (Anhänger)"),
    QStringLiteral("Farbumkehrungen vorhanden (Anhänger)"),
    QStringLiteral("Länge Anhänger"),
    QStringLiteral("Königsbolzen"),
    QStringLiteral("Prägeart Anhänger"),
    QStringLiteral("Prägung Anhänger"),
    QStringLiteral("Unterfahrschutz Heck Anhänger"),
    QStringLiteral("Seitenunterfahrschutz Anhänger"),
    QStringLiteral("Bild 1"),
    QStringLiteral("Bild 2"),
    QStringLiteral("Länge Modell"),
    QStringLiteral("Erstellt am"),
    QStringLiteral("Letzte Änderung"),
    QStringLiteral("Zusatz 1 Fz."),
    QStringLiteral("Zusatz 2 Fz."),
    QStringLiteral("Zusatz 3 Fz."),
    QStringLiteral("Zusatz 4 Fz."),
    QStringLiteral("Zusatz 5 Fz."),
    QStringLiteral("Zusatz 6 Fz."),
    QStringLiteral("Zusatz 7 Fz."),
    QStringLiteral("Zusatz 8 Fz."),
    QStringLiteral("Zusatz 9 Fz."),
    QStringLiteral("Zusatz 10 Fz."),
    QStringLiteral("Zusatz 11 Fz."),
    QStringLiteral("Zusatz 1 Anh."),
    QStringLiteral("Zusatz 2 Anh."),
    QStringLiteral("Zusatz 3 Anh."),
    QStringLiteral("Zusatz 4 Anh."),
    QStringLiteral("Zusatz 5 Anh."),
    QStringLiteral("Zusatz 6 Anh."),
    QStringLiteral("Zusatz 7 Anh."),
    QStringLiteral("Zusatz 8 Anh."),
    QStringLiteral("Zusatz 9 Anh."),
    QStringLiteral("Zusatz 10 Anh."),
    QStringLiteral("Zusatz 11 Anh."),
    QStringLiteral("Text"),
};

namespace {

std::array<QString, TextColumns::Count> importElements()
{
    // After the swap, names[1] is "Nummer Kategorie" and names[2] is "Kategorie"; every other
    // element matches the export list.
    std::array<QString, TextColumns::Count> names = ExportColumnOrder;
    std::swap(names[1], names[2]);
    return names;
}

} // namespace

// Defined after ExportColumnOrder in the same file, so built from it.
const std::array<QString, TextColumns::Count> ImportElementList = importElements();

namespace TextColumns {

std::optional<TextField> textField(int column)
{
    // Columns missing from this switch fall through to default, e.g. 1 and 2 (category), 13
    // "Anzahl", 18 to 23 (prices and dates), 25 "Lieferbar?" and 104 "Text"; their values are
    // converted, computed or flags.
    switch (column) {
    case 0: return TextField::Inventarnr;
    case 3: return TextField::Firma;
    case 4: return TextField::FirmaLang;
    case 5: return TextField::NummerPrae;
    case 6: return TextField::Nummer;
    case 7: return TextField::NummerSuff1;
    case 8: return TextField::NummerSuff2;
    case 9: return TextField::SammlerPrae;
    case 10: return TextField::Sammler;
    case 11: return TextField::SammlerSuff1;
    case 12: return TextField::SammlerSuff2;
    case 14: return TextField::Massstab;
    case 15: return TextField::Haendler;
    case 16: return TextField::Beschreibung;
    case 17: return TextField::Art;
    case 24: return TextField::LieferbarSeit;
    case 26: return TextField::LieferbarBis;
    case 27: return TextField::Ausfuehrung;
    case 28: return TextField::Seriennummer;
    case 32: return TextField::Hersteller;
    case 33: return TextField::Modell;
    case 34: return TextField::Aufbewahrungsort;
    case 38: return TextField::Verpackung;
    case 40: return TextField::ZAchsart;
    case 41: return TextField::ZRaddurchmesser;
    case 42: return TextField::ZBemalung;
    case 43: return TextField::ZChassis;
    case 44: return TextField::ZKarosserie;
    case 45: return TextField::ZDach;
    case 46: return TextField::ZEinrichtung;
    case 47: return TextField::ZFelgen;
    case 51: return TextField::ZLenkrad;
    case 52: return TextField::ZSpiegel;
    case 53: return TextField::ZSattelpfanne;
    case 54: return TextField::ZZughaken;
    case 55: return TextField::ZPraegeart;
    case 56: return TextField::ZPraegung;
    case 61: return TextField::AAchsart;
    case 62: return TextField::ARaddurchmesser;
    case 63: return TextField::ABemalung;
    case 64: return TextField::AChassis;
    case 65: return TextField::AKarosserie;
    case 66: return TextField::ADach;
    case 67: return TextField::AEinrichtung;
    case 68: return TextField::AFelgen;
    case 72: return TextField::AKoenigsbolzen;
    case 73: return TextField::APraegeart;
    case 74: return TextField::APraegung;
    case 77: return TextField::Bild1;
    case 78: return TextField::Bild2;
    default: break;
    }
    // "Zusatz 1 Fz." to "Zusatz 11 Fz." are columns 82 to 92, so 82 gives VehicleExtra(0) and 92
    // gives VehicleExtra(10).
    if (column >= 82 && column <= 92)
        return VehicleExtra(column - 82);
    // Likewise "Zusatz 1 Anh." to "Zusatz 11 Anh." are columns 93 to 103, so 93 gives
    // TrailerExtra(0).
    if (column >= 93 && column <= 103)
        return TrailerExtra(column - 93);
    // Any other number, negative ones and those at or past Count included, gives none.
    return std::nullopt;
}

} // namespace TextColumns
