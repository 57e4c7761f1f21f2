/*
 * Builds, once per process, the ordered list of criteria that the search and the filter evaluate.
 * Each entry names its kind of comparison and the member it reads, and every non-text, non-note
 * entry also names its taking-part flag in the query's Active set. The small makers below fill one
 * QueryCriterion each, build appends them in a fixed order, and QueryCriteria hands the same
 * static vector to every caller. The order matters because evaluation stops at the first criterion
 * that decides, so it also sets which pattern problem is reached first.
 */
#include "QueryCriteria.h"

namespace {

using F = TDatenFelder;

// A text criterion has no Active flag: MatchText gives the neutral result for an empty template
// text, so only filled fields take part.
QueryCriterion text(TextField field)
{
    return {.Kind = CriterionKind::Text, .Field = field};
}

QueryCriterion integer(qint32 F::*field, Criterion active)
{
    return {.Kind = CriterionKind::Int, .IntField = field, .Active = active};
}

// Float and Date share FloatField; only the kind chooses between MatchFloat and MatchDate, and
// only MatchDate ignores the no-date sentinel.
QueryCriterion real(double F::*field, Criterion active, CriterionKind kind = CriterionKind::Float)
{
    return {.Kind = kind, .FloatField = field, .Active = active};
}

QueryCriterion flag(quint8 F::*field, Criterion active)
{
    return {.Kind = CriterionKind::Flag, .FlagField = field, .Active = active};
}

std::vector<QueryCriterion> build()
{
    using T = TextField;
    using C = Criterion;
    std::vector<QueryCriterion> all;
    // Appends one Text criterion per listed field, in the order given.
    const auto texts = [&all](std::initializer_list<TextField> fields) {
        for (TextField f : fields)
            all.push_back(text(f));
    };
    texts({T::Firma, T::FirmaLang, T::NummerPrae, T::Nummer, T::NummerSuff1, T::NummerSuff2, T::SammlerPrae,
           T::Sammler, T::SammlerSuff1, T::SammlerSuff2});
    all.push_back(integer(&F::Stueck, C::Stueck));
    texts({T::Massstab, T::Haendler, T::Beschreibung, T::Art});
    all.push_back(real(&F::Preis, C::Preis));
    all.push_back(real(&F::Kaufpreis, C::Kaufpreis));
    all.push_back(real(&F::Kaufdatum, C::Kaufdatum, CriterionKind::Date));
    texts({T::LieferbarSeit});
    all.push_back(flag(&F::Lieferbar, C::Lieferbar));
    texts({T::LieferbarBis, T::Ausfuehrung, T::Seriennummer});
    all.push_back(flag(&F::OVP, C::OVP));
    all.push_back(flag(&F::Gealtert, C::Gealtert));
    texts({T::Aufbewahrungsort});
    all.push_back(integer(&F::Zustand, C::Zustand));
    all.push_back(real(&F::Schaetzwert, C::Schaetzwert));
    texts({T::Verpackung});
    all.push_back(integer(&F::Modellumfang, C::Modellumfang));
    texts({T::Bild1, T::Bild2});
    all.push_back(flag(&F::Bausatz, C::Bausatz));
    all.push_back(flag(&F::ZMotorisiert, C::ZMotorisiert));
    texts({T::ZAchsart, T::ZRaddurchmesser, T::ZBemalung, T::ZChassis, T::ZKarosserie});
    all.push_back(flag(&F::ZDachKarosserie, C::ZDachKarosserie));
    texts({T::ZDach, T::ZEinrichtung, T::ZFelgen});
    all.push_back(flag(&F::ZToenungen, C::ZToenungen));
    all.push_back(flag(&F::ZFarbumkehrungen, C::ZFarbumkehrungen));
    all.push_back(real(&F::ZLaenge, C::ZLaenge));
    texts({T::ZLenkrad, T::ZSpiegel, T::ZSattelpfanne, T::ZZughaken, T::ZPraegeart, T::ZPraegung});
    all.push_back(flag(&F::ZSchlepploch, C::ZSchlepploch));
    all.push_back(flag(&F::ZUnterfahrHeck, C::ZUnterfahrHeck));
    all.push_back(flag(&F::ZUnterfahrSeite, C::ZUnterfahrSeite));
    texts({T::AAchsart, T::ARaddurchmesser, T::ABemalung, T::AChassis, T::AKarosserie});
    all.push_back(flag(&F::ADachKarosserie, C::ADachKarosserie));
    texts({T::ADach, T::AEinrichtung, T::AFelgen});
    all.push_back(flag(&F::AToenungen, C::AToenungen));
    all.push_back(flag(&F::AFarbumkehrungen, C::AFarbumkehrungen));
    all.push_back(real(&F::ALaenge, C::ALaenge));
    texts({T::AKoenigsbolzen, T::APraegeart, T::APraegung});
    all.push_back(flag(&F::AUnterfahrHeck, C::AUnterfahrHeck));
    all.push_back(flag(&F::AUnterfahrSeite, C::AUnterfahrSeite));
    // All ExtraTextCount vehicle extras come first, index 0 upwards, then the same number of
    // trailer extras.
    for (int i = 0; i < ExtraTextCount; ++i)
        all.push_back(text(VehicleExtra(i)));
    for (int i = 0; i < ExtraTextCount; ++i)
        all.push_back(text(TrailerExtra(i)));
    texts({T::Modell, T::Hersteller, T::Stichwoerter});
    // The note criterion reads no member; Evaluate compares the article's note with the query's
    // NotePattern.
    all.push_back({.Kind = CriterionKind::Note});
    texts({T::Inventarnr});
    return all;
}

} // namespace

const std::vector<QueryCriterion> &QueryCriteria()
{
    // The function-local static is built on the first call, with thread-safe initialisation, and
    // lives until program end.
    static const std::vector<QueryCriterion> all = build();
    return all;
}
