#pragma once

#include <QtGlobal>

// The article's text fields in declared order. ZZusatz1..11 and AZusatz1..11
// are consecutive, so the n-th extra text is ZZusatz1 + n.
enum class TextField : quint8 {
    Inventarnr,
    Firma,
    FirmaLang,
    NummerPrae,
    Nummer,
    NummerSuff1,
    NummerSuff2,
    SammlerPrae,
    Sammler,
    SammlerSuff1,
    SammlerSuff2,
    Hersteller,
    Modell,
    Massstab,
    Haendler,
    Beschreibung,
    Art,
    LieferbarSeit,
    LieferbarBis,
    Ausfuehrung,
    Seriennummer,
    Reserve,
    Aufbewahrungsort,
    Verpackung,
    Bild1,
    Bild2,

    // Vehicle or towing vehicle.
    ZAchsart,
    ZRaddurchmesser,
    ZBemalung,
    ZChassis,
    ZKarosserie,
    ZDach,
    ZEinrichtung,
    ZFelgen,
    ZLenkrad,
    ZSpiegel,
    ZSattelpfanne,
    ZZughaken,
    ZPraegeart,
    ZPraegung,
    ZZusatz1,
    ZZusatz11 = ZZusatz1 + 10,

    // Trailer or semi-trailer.
    AAchsart,
    ARaddurchmesser,
    ABemalung,
    AChassis,
    AKarosserie,
    ADach,
    AEinrichtung,
    AFelgen,
    AKoenigsbolzen,
    APraegeart,
    APraegung,
    AZusatz1,
    AZusatz11 = AZusatz1 + 10,

    Stichwoerter,
};

inline constexpr int TextFieldCount = int(TextField::Stichwoerter) + 1;
inline constexpr int ExtraTextCount = 11;

// index 0..10
constexpr TextField VehicleExtra(int index)
{
    return TextField(int(TextField::ZZusatz1) + index);
}
constexpr TextField TrailerExtra(int index)
{
    return TextField(int(TextField::AZusatz1) + index);
}
