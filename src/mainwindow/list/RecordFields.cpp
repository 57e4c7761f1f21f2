#include "RecordFields.h"

#include "FieldCatalogue.h"

namespace RecordFields {

const QByteArray *text(int fieldId, const TDaten &r)
{
    if (FieldCatalogue::isVehicleExtra(fieldId))
        return &r.ZZusatz[size_t(fieldId - FieldCatalogue::FirstVehicleExtra)];
    if (FieldCatalogue::isTrailerExtra(fieldId))
        return &r.AZusatz[size_t(fieldId - FieldCatalogue::FirstTrailerExtra)];
    switch (fieldId) {
    case 0: return &r.Firma;
    case 1: return &r.FirmaLang;
    case 2: return &r.NummerPrae;
    case 3: return &r.Nummer;
    case 4: return &r.NummerSuff1;
    case 5: return &r.NummerSuff2;
    case 6: return &r.SammlerPrae;
    case 7: return &r.Sammler;
    case 8: return &r.SammlerSuff1;
    case 9: return &r.SammlerSuff2;
    case 11: return &r.Massstab;
    case 12: return &r.Haendler;
    case 13: return &r.Beschreibung;
    case 14: return &r.Art;
    case 23: return &r.LieferbarSeit;
    case 25: return &r.LieferbarBis;
    case 26: return &r.Ausfuehrung;
    case 27: return &r.Seriennummer;
    case 30: return &r.Aufbewahrungsort;
    case 32: return &r.Verpackung;
    case 34: return &r.ZAchsart;
    case 35: return &r.ZRaddurchmesser;
    case 36: return &r.ZBemalung;
    case 37: return &r.ZChassis;
    case 38: return &r.ZKarosserie;
    case 40: return &r.ZDach;
    case 41: return &r.ZEinrichtung;
    case 42: return &r.ZFelgen;
    case 46: return &r.ZLenkrad;
    case 47: return &r.ZSpiegel;
    case 48: return &r.ZSattelpfanne;
    case 49: return &r.ZZughaken;
    case 50: return &r.ZPraegeart;
    case 51: return &r.ZPraegung;
    case 55: return &r.AAchsart;
    case 56: return &r.ARaddurchmesser;
    case 57: return &r.ABemalung;
    case 58: return &r.AChassis;
    case 59: return &r.AKarosserie;
    case 61: return &r.ADach;
    case 62: return &r.AEinrichtung;
    case 63: return &r.AFelgen;
    case 67: return &r.AKoenigsbolzen;
    case 68: return &r.APraegeart;
    case 69: return &r.APraegung;
    case 72: return &r.Bild1;
    case 73: return &r.Bild2;
    case 79: return &r.Hersteller;
    case 80: return &r.Modell;
    case 81: return &r.Inventarnr;
    default: return nullptr;
    }
}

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

const QByteArray &effectiveRoofColour(int fieldId, const TDaten &r)
{
    if (fieldId == 61)
        return r.ADachKarosserie ? r.AKarosserie : r.ADach;
    return r.ZDachKarosserie ? r.ZKarosserie : r.ZDach;
}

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

double valueIncrease(const TDaten &r)
{
    return r.Kaufpreis > 0 ? (r.Preis - r.Kaufpreis) / r.Kaufpreis : 0.0;
}

} // namespace RecordFields
