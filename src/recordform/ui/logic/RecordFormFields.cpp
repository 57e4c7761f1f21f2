/*
 * Static tables that bind record-form control names to record fields, chosen by page: 0 general, 1
 * vehicle, 2 trailer. Any other page gets an empty list. Text bindings map controls to TextField
 * values; flag bindings map check boxes to members of TDatenFelder. ValueListFor names the helper
 * list behind a control, and KindLists pairs vehicle kinds with their lists. The two QueryMask
 * lists name the check boxes and the number and date edits. Each table is a function-local static
 * built on the first call, so the returned references stay valid for the rest of the run.
 */
#include "RecordFormFields.h"

#include "HilfsDBNames.h"
#include "TKategorie.h"

#include <QHash>

namespace {

// Builds a binding from a literal control name and a TextField enumerator name. It is undefined
// again after TextFields.
#define TEXT(control, member) \
    TextFieldBinding { QStringLiteral(control), TextField::member }

// Numbers the controls from 1 while passing a 0-based index: with prefix "EZ", index 0 yields
// control "EZ1" bound to VehicleExtra(0).
QList<TextFieldBinding> extras(const char *prefix, TextField (*extra)(int index))
{
    QList<TextFieldBinding> out;
    for (int i = 0; i < ExtraTextCount; ++i)
        out.append({QLatin1String(prefix) + QString::number(i + 1), extra(i)});
    return out;
}

} // namespace

const QList<TextFieldBinding> &TextFields(int page)
{
    // Besides the fields governed by switches, the list includes EInventarnr and EStichwoerter.
    static const QList<TextFieldBinding> general{
        TEXT("EInventarnr", Inventarnr), TEXT("EFirma", Firma), TEXT("EFirmaLang", FirmaLang),
        TEXT("ENummerPrae", NummerPrae), TEXT("ENummer", Nummer), TEXT("ENummerSuff1", NummerSuff1),
        TEXT("ENummerSuff2", NummerSuff2), TEXT("ESammlerPrae", SammlerPrae), TEXT("ESammler", Sammler),
        TEXT("ESammlerSuff1", SammlerSuff1), TEXT("ESammlerSuff2", SammlerSuff2), TEXT("EMassstab", Massstab),
        TEXT("EHaendler", Haendler), TEXT("EBeschreibung", Beschreibung), TEXT("EArt", Art),
        TEXT("EHersteller", Hersteller), TEXT("EModell", Modell), TEXT("ELieferbarSeit", LieferbarSeit),
        TEXT("ELieferbarBis", LieferbarBis), TEXT("EAusfuehrung", Ausfuehrung),
        TEXT("ESeriennummer", Seriennummer), TEXT("EAufbewahrungsort", Aufbewahrungsort),
        TEXT("EVerpackung", Verpackung), TEXT("EBild1", Bild1), TEXT("EBild2", Bild2),
        TEXT("EStichwoerter", Stichwoerter),
    };
    // Built by a lambda so the generated extra fields can be appended after the fixed entries.
    static const QList<TextFieldBinding> vehicle = [] {
        QList<TextFieldBinding> l{
            TEXT("EZAchsart", ZAchsart), TEXT("EZRaddurchmesser", ZRaddurchmesser), TEXT("EZBemalung", ZBemalung),
            TEXT("EZChassis", ZChassis), TEXT("EZKarosserie", ZKarosserie), TEXT("EZDach", ZDach),
            TEXT("EZEinrichtung", ZEinrichtung), TEXT("EZFelgen", ZFelgen), TEXT("EZLenkrad", ZLenkrad),
            TEXT("EZSpiegel", ZSpiegel), TEXT("EZSattelpfanne", ZSattelpfanne), TEXT("EZZughaken", ZZughaken),
            TEXT("EZPraegeart", ZPraegeart), TEXT("EZPraegung", ZPraegung),
        };
        l.append(extras("EZ", VehicleExtra));
        return l;
    }();
    static const QList<TextFieldBinding> trailer = [] {
        QList<TextFieldBinding> l{
            TEXT("EAAchsart", AAchsart), TEXT("EARaddurchmesser", ARaddurchmesser), TEXT("EABemalung", ABemalung),
            TEXT("EAChassis", AChassis), TEXT("EAKarosserie", AKarosserie), TEXT("EADach", ADach),
            TEXT("EAEinrichtung", AEinrichtung), TEXT("EAFelgen", AFelgen),
            TEXT("EAKoenigsbolzen", AKoenigsbolzen), TEXT("EAPraegeart", APraegeart),
            TEXT("EAPraegung", APraegung),
        };
        l.append(extras("EA", TrailerExtra));
        return l;
    }();
    // An empty list lets callers loop over any page number without a range check.
    static const QList<TextFieldBinding> none;
    switch (page) {
    case 0: return general;
    case 1: return vehicle;
    case 2: return trailer;
    default: return none;
    }
}

#undef TEXT

const QList<FlagFieldBinding> &FlagFields(int page)
{
    // Each entry holds a member pointer, so one table serves every record.
    static const QList<FlagFieldBinding> general{
        {QStringLiteral("ELieferbar"), &TDatenFelder::Lieferbar},
        {QStringLiteral("EOVP"), &TDatenFelder::OVP},
        {QStringLiteral("EGealtert"), &TDatenFelder::Gealtert},
        {QStringLiteral("EBausatz"), &TDatenFelder::Bausatz},
    };
    static const QList<FlagFieldBinding> vehicle{
        {QStringLiteral("EZDachKarosserie"), &TDatenFelder::ZDachKarosserie},
        {QStringLiteral("EZToenungen"), &TDatenFelder::ZToenungen},
        {QStringLiteral("EZFarbumkehrungen"), &TDatenFelder::ZFarbumkehrungen},
        {QStringLiteral("EZSchlepploch"), &TDatenFelder::ZSchlepploch},
        {QStringLiteral("EZUnterfahrHeck"), &TDatenFelder::ZUnterfahrHeck},
        {QStringLiteral("EZUnterfahrseite"), &TDatenFelder::ZUnterfahrSeite},
        {QStringLiteral("EZMotorisiert"), &TDatenFelder::ZMotorisiert},
    };
    static const QList<FlagFieldBinding> trailer{
        {QStringLiteral("EADachKarosserie"), &TDatenFelder::ADachKarosserie},
        {QStringLiteral("EAToenungen"), &TDatenFelder::AToenungen},
        {QStringLiteral("EAFarbumkehrungen"), &TDatenFelder::AFarbumkehrungen},
        {QStringLiteral("EAUnterfahrHeck"), &TDatenFelder::AUnterfahrHeck},
        {QStringLiteral("EAUnterfahrSeite"), &TDatenFelder::AUnterfahrSeite},
    };
    static const QList<FlagFieldBinding> none;
    switch (page) {
    case 0: return general;
    case 1: return vehicle;
    case 2: return trailer;
    default: return none;
    }
}

int ValueListFor(const QString &control)
{
    static const QHash<QString, int> lists{
        {QStringLiteral("EMassstab"), hdbMassstaebe},
        {QStringLiteral("EHersteller"), hdbMarken},
        {QStringLiteral("EModell"), hdbModelle},
        {QStringLiteral("EAusfuehrung"), hdbAusfuehrungen},
        {QStringLiteral("EAufbewahrungsort"), hdbAufbewahrungsorte},
        {QStringLiteral("EVerpackung"), hdbVerpackungen},
        {QStringLiteral("EZAchsart"), hdbAchsarten},
        {QStringLiteral("EAAchsart"), hdbAchsarten},
        {QStringLiteral("EZBemalung"), hdbBemalungen},
        {QStringLiteral("EABemalung"), hdbBemalungen},
        {QStringLiteral("EZChassis"), hdbFarben},
        {QStringLiteral("EZKarosserie"), hdbFarben},
        {QStringLiteral("EZDach"), hdbFarben},
        {QStringLiteral("EZFelgen"), hdbFarben},
        {QStringLiteral("EAChassis"), hdbFarben},
        {QStringLiteral("EAKarosserie"), hdbFarben},
        {QStringLiteral("EADach"), hdbFarben},
        {QStringLiteral("EAFelgen"), hdbFarben},
        {QStringLiteral("EZEinrichtung"), hdbEinrichtungen},
        {QStringLiteral("EAEinrichtung"), hdbEinrichtungen},
        {QStringLiteral("EZLenkrad"), hdbLenkradArten},
        {QStringLiteral("EZSpiegel"), hdbSpiegelArten},
        {QStringLiteral("EZSattelpfanne"), hdbSattelpfannenArten},
        {QStringLiteral("EAKoenigsbolzen"), hdbKoenigsbolzenArten},
        {QStringLiteral("EZZughaken"), hdbZughakenArten},
        {QStringLiteral("EZPraegeart"), hdbPraegungsarten},
        {QStringLiteral("EAPraegeart"), hdbPraegungsarten},
    };
    // A control without a list gives -1. Several controls share a list, for example every colour
    // edit of both groups uses hdbFarben.
    return lists.value(control, -1);
}

const QList<KindList> &KindLists()
{
    static const QList<KindList> lists{
        {VehicleMilitaer, hdbArtenMilitaer},
        {VehicleFeuerwehr, hdbArtenEinsatzfahrzeuge},
        {VehicleAuflieger, hdbArtenAuflieger},
        {VehicleAnhaenger, hdbArtenAnhaenger},
        {VehicleSonderfahrzeuge, hdbArtenSonderfahrzeuge},
        {VehicleBus, hdbArtenBusse},
        {VehicleLKW, hdbArtenLKW},
        {VehicleGespann, hdbArtenGespanne},
        {VehiclePKW, hdbArtenPKW},
    };
    return lists;
}

const QStringList &QueryMaskBoxes()
{
    // The same sixteen check boxes that the three FlagFields lists bind, in a different order.
    static const QStringList boxes{
        QStringLiteral("EOVP"), QStringLiteral("ELieferbar"), QStringLiteral("EGealtert"),
        QStringLiteral("EBausatz"), QStringLiteral("EZDachKarosserie"), QStringLiteral("EADachKarosserie"),
        QStringLiteral("EZToenungen"), QStringLiteral("EAToenungen"), QStringLiteral("EZFarbumkehrungen"),
        QStringLiteral("EAFarbumkehrungen"), QStringLiteral("EZSchlepploch"), QStringLiteral("EZUnterfahrHeck"),
        QStringLiteral("EAUnterfahrHeck"), QStringLiteral("EZUnterfahrseite"), QStringLiteral("EAUnterfahrSeite"),
        QStringLiteral("EZMotorisiert"),
    };
    return boxes;
}

const QStringList &QueryMaskEdits()
{
    // Number, money, date and length edits, none of which is bound by the TextFields lists.
    static const QStringList edits{
        QStringLiteral("EStueck"), QStringLiteral("EPreis"), QStringLiteral("EKaufpreis"),
        QStringLiteral("EKaufdatum"), QStringLiteral("ESchaetzwert"), QStringLiteral("EZLaenge"),
        QStringLiteral("EALaenge"),
    };
    return edits;
}
