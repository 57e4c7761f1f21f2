/*
 * Maps each non-text criterion to the name of the query mask control that decides whether it takes
 * part. ActiveFromMask looks those controls up by these names. For Zustand the name is the
 * condition's "Ignorieren" control rather than an edit.
 */
#include "CriterionActive.h"

const char *ControlNameOf(Criterion c)
{
    switch (c) {
    case Criterion::Stueck: return "EStueck";
    case Criterion::Preis: return "EPreis";
    case Criterion::Kaufpreis: return "EKaufpreis";
    case Criterion::Kaufdatum: return "EKaufdatum";
    case Criterion::Lieferbar: return "ELieferbar";
    case Criterion::OVP: return "EOVP";
    case Criterion::Gealtert: return "EGealtert";
    case Criterion::Zustand: return "Zust_Ignorieren";
    case Criterion::Schaetzwert: return "ESchaetzwert";
    case Criterion::Modellumfang: return "EModellumfang";
    case Criterion::Bausatz: return "EBausatz";
    case Criterion::ZMotorisiert: return "EZMotorisiert";
    case Criterion::ZDachKarosserie: return "EZDachKarosserie";
    case Criterion::ZToenungen: return "EZToenungen";
    case Criterion::ZFarbumkehrungen: return "EZFarbumkehrungen";
    case Criterion::ZLaenge: return "EZLaenge";
    case Criterion::ZSchlepploch: return "EZSchlepploch";
    case Criterion::ZUnterfahrHeck: return "EZUnterfahrHeck";
    case Criterion::ZUnterfahrSeite: return "EZUnterfahrseite";
    case Criterion::ADachKarosserie: return "EADachKarosserie";
    case Criterion::AToenungen: return "EAToenungen";
    case Criterion::AFarbumkehrungen: return "EAFarbumkehrungen";
    case Criterion::ALaenge: return "EALaenge";
    case Criterion::AUnterfahrHeck: return "EAUnterfahrHeck";
    case Criterion::AUnterfahrSeite: return "EAUnterfahrSeite";
    // Count is no criterion: it and any value outside the enum get an empty name.
    case Criterion::Count: break;
    }
    return "";
}
