/*
 * Numbers an article's text fields so that the extra fields form two runs of eleven. The record
 * stream's text order is built from the enum at compile time, and it contains every value exactly
 * once.
 */
#pragma once

#include <QtGlobal>

#include <array>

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
    // Pinning ZZusatz11 at ZZusatz1 + 10 (40 + 10 = 50) keeps 41..49 for extras 2..10, so AAchsart
    // follows at 51.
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
    // Likewise the trailer extras are 62..72, and Stichwoerter after them is 73.
    AZusatz11 = AZusatz1 + 10,

    Stichwoerter,
};

// Stichwoerter is the last value (73), so there are 74 texts.
inline constexpr int TextFieldCount = int(TextField::Stichwoerter) + 1;
inline constexpr int ExtraTextCount = 11;

// index 0..10
constexpr TextField VehicleExtra(int index)
{
    // The index is not range-checked; VehicleExtra(0) is ZZusatz1 (40) and VehicleExtra(10) is
    // ZZusatz11 (50), so callers keep to 0..10.
    return TextField(int(TextField::ZZusatz1) + index);
}
constexpr TextField TrailerExtra(int index)
{
    // TrailerExtra(3) is 62 + 3 = 65, the fourth trailer extra.
    return TextField(int(TextField::AZusatz1) + index);
}

// The texts in the order the record stream carries them (the current
// format; older ones leave some out). Readers meet them in this order.
inline constexpr std::array<TextField, TextFieldCount> StreamOrder = [] {
    using TF = TextField;
    std::array<TextField, TextFieldCount> order{};
    size_t n = 0;
    // These are 41 named texts in stream order, not enum order: Inventarnr comes after Art, and
    // Stichwoerter comes after Modell.
    for (TF f : {TF::Firma, TF::FirmaLang, TF::NummerPrae, TF::Nummer, TF::NummerSuff1, TF::NummerSuff2,
                 TF::SammlerPrae, TF::Sammler, TF::SammlerSuff1, TF::SammlerSuff2, TF::Massstab, TF::Haendler,
                 TF::Beschreibung, TF::Art, TF::Inventarnr, TF::Hersteller, TF::Modell, TF::Stichwoerter,
                 TF::LieferbarSeit, TF::LieferbarBis, TF::Reserve, TF::Aufbewahrungsort, TF::Ausfuehrung,
                 TF::Seriennummer, TF::Verpackung, TF::Bild1, TF::Bild2, TF::ZAchsart, TF::ZRaddurchmesser,
                 TF::ZBemalung, TF::ZChassis, TF::ZKarosserie, TF::ZDach, TF::ZEinrichtung, TF::ZFelgen,
                 TF::ZLenkrad, TF::ZSpiegel, TF::ZSattelpfanne, TF::ZZughaken, TF::ZPraegeart, TF::ZPraegung})
        order[n++] = f;
    for (int k = 0; k < ExtraTextCount; ++k)
        order[n++] = VehicleExtra(k);
    for (TF f : {TF::AAchsart, TF::ARaddurchmesser, TF::ABemalung, TF::AChassis, TF::AKarosserie, TF::ADach,
                 TF::AEinrichtung, TF::AFelgen, TF::AKoenigsbolzen, TF::APraegeart, TF::APraegung})
        order[n++] = f;
    for (int k = 0; k < ExtraTextCount; ++k)
        order[n++] = TrailerExtra(k);
    // The four runs of 41 + 11 + 11 + 11 fill all 74 slots, and each enum value lands in exactly
    // one of them.
    return order;
}();
