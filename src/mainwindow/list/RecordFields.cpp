/*
 * Reads an article's fields by catalogue number, for callers such as the sort comparators that
 * need a field's stored value. textFieldOf maps a number to the record's text field, and text
 * reads that field through it; flag, amount and effectiveRoofColour do the same for byte flags,
 * money or length values and the roof colour. valueIncrease computes a ratio from two amounts.
 * Each function keeps no state and reads the record only.
 */
#include "RecordFields.h"

#include "FieldCatalogue.h"

namespace RecordFields {

std::optional<TextField> textFieldOf(int fieldId)
{
    // The extra fields are checked before the switch, so their numbers never reach it. Subtracting
    // the block's first number makes the first extra field index 0.
    if (FieldCatalogue::isVehicleExtra(fieldId))
        return VehicleExtra(fieldId - FieldCatalogue::FirstVehicleExtra);
    if (FieldCatalogue::isTrailerExtra(fieldId))
        return TrailerExtra(fieldId - FieldCatalogue::FirstTrailerExtra);
    // Numbers of counts, amounts, dates and flags, and any unknown number, fall to the default and
    // give none, so callers can tell text fields from the rest.
    switch (fieldId) {
    case 0: return TextField::Firma;
    case 1: return TextField::FirmaLang;
    case 2: return TextField::NummerPrae;
    case 3: return TextField::Nummer;
    case 4: return TextField::NummerSuff1;
    case 5: return TextField::NummerSuff2;
    case 6: return TextField::SammlerPrae;
    case 7: return TextField::Sammler;
    case 8: return TextField::SammlerSuff1;
    case 9: return TextField::SammlerSuff2;
    case 11: return TextField::Massstab;
    case 12: return TextField::Haendler;
    case 13: return TextField::Beschreibung;
    case 14: return TextField::Art;
    case 23: return TextField::LieferbarSeit;
    case 25: return TextField::LieferbarBis;
    case 26: return TextField::Ausfuehrung;
    case 27: return TextField::Seriennummer;
    case 30: return TextField::Aufbewahrungsort;
    case 32: return TextField::Verpackung;
    case 34: return TextField::ZAchsart;
    case 35: return TextField::ZRaddurchmesser;
    case 36: return TextField::ZBemalung;
    case 37: return TextField::ZChassis;
    case 38: return TextField::ZKarosserie;
    case 40: return TextField::ZDach;
    case 41: return TextField::ZEinrichtung;
    case 42: return TextField::ZFelgen;
    case 46: return TextField::ZLenkrad;
    case 47: return TextField::ZSpiegel;
    case 48: return TextField::ZSattelpfanne;
    case 49: return TextField::ZZughaken;
    case 50: return TextField::ZPraegeart;
    case 51: return TextField::ZPraegung;
    case 55: return TextField::AAchsart;
    case 56: return TextField::ARaddurchmesser;
    case 57: return TextField::ABemalung;
    case 58: return TextField::AChassis;
    case 59: return TextField::AKarosserie;
    case 61: return TextField::ADach;
    case 62: return TextField::AEinrichtung;
    case 63: return TextField::AFelgen;
    case 67: return TextField::AKoenigsbolzen;
    case 68: return TextField::APraegeart;
    case 69: return TextField::APraegung;
    case 72: return TextField::Bild1;
    case 73: return TextField::Bild2;
    case 79: return TextField::Hersteller;
    case 80: return TextField::Modell;
    case 81: return TextField::Inventarnr;
    default: return std::nullopt;
    }
}

std::optional<QByteArrayView> text(int fieldId, const TDaten &r)
{
    if (const auto field = textFieldOf(fieldId))
        return r.textField(*field);
    return std::nullopt;
}

// For a number that is not a flag the function returns false and leaves *value as it was. Any
// nonzero stored byte reads as set.
bool flag(int fieldId, const TDaten &r, bool *value)
{
    quint8 v = 0;
    switch (fieldId) {
    case 24: v = r.Lieferbar; break;
    case 28: v = r.OVP; break;
    case 29: v = r.Gealtert; break;
    case 39: v = r.ZDachKarosserie; break;
    case 43: v = r.ZToenungen; break;
    case 44: v = r.ZFarbumkehrungen; break;
    case 52: v = r.ZSchlepploch; break;
    case 53: v = r.ZUnterfahrHeck; break;
    case 54: v = r.ZUnterfahrSeite; break;
    case 60: v = r.ADachKarosserie; break;
    case 64: v = r.AToenungen; break;
    case 65: v = r.AFarbumkehrungen; break;
    case 70: v = r.AUnterfahrHeck; break;
    case 71: v = r.AUnterfahrSeite; break;
    case 77: v = r.Bausatz; break;
    case 78: v = r.ZMotorisiert; break;
    default: return false;
    }
    *value = v != 0;
    return true;
}

// Only 61 selects the trailer. Every other number, 40 or not, gives the vehicle's colour.
QByteArrayView effectiveRoofColour(int fieldId, const TDaten &r)
{
    if (fieldId == 61)
        return r.ADachKarosserie ? r.AKarosserie() : r.ADach();
    return r.ZDachKarosserie ? r.ZKarosserie() : r.ZDach();
}

// For example, Stueck 3 and Preis 2.50 give 7.50 for field 16 and 2.50 for field 15. Any other
// number gives 0, which cannot be told apart from a real zero amount.
double amount(int fieldId, const TDaten &r)
{
    switch (fieldId) {
    case 15: return r.Preis;
    case 16: return r.Stueck * r.Preis;
    case 17: return r.Kaufpreis;
    case 18: return r.Stueck * r.Kaufpreis;
    case 19: return r.Schaetzwert;
    case 20: return r.Stueck * r.Schaetzwert;
    case 45: return r.ZLaenge;
    case 66: return r.ALaenge;
    default: return 0;
    }
}

// Kaufpreis 20 and Preis 25 give (25 - 20) / 20 = 0.25. A Kaufpreis of 0 or less gives 0, so there
// is no division by zero.
double valueIncrease(const TDaten &r)
{
    return r.Kaufpreis > 0 ? (r.Preis - r.Kaufpreis) / r.Kaufpreis : 0.0;
}

} // namespace RecordFields
