#include "QueryEngine.h"

#include "QueryMatcher.h"

namespace {

using F = TDatenFelder;

// Walks the criteria; each step returns true when it decided the outcome.
class Evaluation
{
public:
    // exhaustive: look at every criterion, never stopping early.
    Evaluation(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query, bool exhaustive = false)
        : m_record(record), m_template(queryTemplate), m_query(query), m_match(query.Options), m_exhaustive(exhaustive)
    {
    }

    bool Run() const
    {
        const bool decided = Text(&F::Firma) || Text(&F::FirmaLang) || Text(&F::NummerPrae) || Text(&F::Nummer)
            || Text(&F::NummerSuff1) || Text(&F::NummerSuff2) || Text(&F::SammlerPrae) || Text(&F::Sammler)
            || Text(&F::SammlerSuff1) || Text(&F::SammlerSuff2)
            || Int(&F::Stueck, Criterion::Stueck)
            || Text(&F::Massstab) || Text(&F::Haendler) || Text(&F::Beschreibung) || Text(&F::Art)
            || Float(&F::Preis, Criterion::Preis) || Float(&F::Kaufpreis, Criterion::Kaufpreis)
            || Date(&F::Kaufdatum, Criterion::Kaufdatum)
            || Text(&F::LieferbarSeit)
            || Flag(&F::Lieferbar, Criterion::Lieferbar)
            || Text(&F::LieferbarBis) || Text(&F::Ausfuehrung) || Text(&F::Seriennummer)
            || Flag(&F::OVP, Criterion::OVP) || Flag(&F::Gealtert, Criterion::Gealtert)
            || Text(&F::Aufbewahrungsort)
            || Int(&F::Zustand, Criterion::Zustand)
            || Float(&F::Schaetzwert, Criterion::Schaetzwert)
            || Text(&F::Verpackung)
            || Int(&F::Modellumfang, Criterion::Modellumfang)
            || Text(&F::Bild1) || Text(&F::Bild2)
            || Flag(&F::Bausatz, Criterion::Bausatz) || Flag(&F::ZMotorisiert, Criterion::ZMotorisiert)
            || Text(&F::ZAchsart) || Text(&F::ZRaddurchmesser) || Text(&F::ZBemalung) || Text(&F::ZChassis)
            || Text(&F::ZKarosserie)
            || Flag(&F::ZDachKarosserie, Criterion::ZDachKarosserie)
            || Text(&F::ZDach) || Text(&F::ZEinrichtung) || Text(&F::ZFelgen)
            || Flag(&F::ZToenungen, Criterion::ZToenungen) || Flag(&F::ZFarbumkehrungen, Criterion::ZFarbumkehrungen)
            || Float(&F::ZLaenge, Criterion::ZLaenge)
            || Text(&F::ZLenkrad) || Text(&F::ZSpiegel) || Text(&F::ZSattelpfanne) || Text(&F::ZZughaken)
            || Text(&F::ZPraegeart) || Text(&F::ZPraegung)
            || Flag(&F::ZSchlepploch, Criterion::ZSchlepploch) || Flag(&F::ZUnterfahrHeck, Criterion::ZUnterfahrHeck)
            || Flag(&F::ZUnterfahrSeite, Criterion::ZUnterfahrSeite)
            || Text(&F::AAchsart) || Text(&F::ARaddurchmesser) || Text(&F::ABemalung) || Text(&F::AChassis)
            || Text(&F::AKarosserie)
            || Flag(&F::ADachKarosserie, Criterion::ADachKarosserie)
            || Text(&F::ADach) || Text(&F::AEinrichtung) || Text(&F::AFelgen)
            || Flag(&F::AToenungen, Criterion::AToenungen) || Flag(&F::AFarbumkehrungen, Criterion::AFarbumkehrungen)
            || Float(&F::ALaenge, Criterion::ALaenge)
            || Text(&F::AKoenigsbolzen) || Text(&F::APraegeart) || Text(&F::APraegung)
            || Flag(&F::AUnterfahrHeck, Criterion::AUnterfahrHeck)
            || Flag(&F::AUnterfahrSeite, Criterion::AUnterfahrSeite)
            || Extras(&F::ZZusatz) || Extras(&F::AZusatz)
            || Text(&F::Modell) || Text(&F::Hersteller) || Text(&F::Stichwoerter)
            || Note()
            || Text(&F::Inventarnr);
        // A decided walk ended on the value that stops it; otherwise every
        // criterion agreed with the neutral result.
        return decided ? !m_match.Neutral() : m_match.Neutral();
    }

private:
    bool Decides(bool result) const { return !m_exhaustive && result != m_match.Neutral(); }

    bool Text(QByteArray F::*field) const
    {
        return Decides(m_match.MatchText(m_record.*field, m_template.*field));
    }
    bool Extras(std::array<QByteArray, 11> F::*fields) const
    {
        for (std::size_t i = 0; i < 11; ++i) {
            if (Decides(m_match.MatchText((m_record.*fields)[i], (m_template.*fields)[i])))
                return true;
        }
        return false;
    }
    bool Int(qint32 F::*field, Criterion c) const
    {
        return Decides(m_match.MatchInt(m_record.*field, m_template.*field, m_query.Active[c]));
    }
    bool Float(double F::*field, Criterion c) const
    {
        return Decides(m_match.MatchFloat(m_record.*field, m_template.*field, m_query.Active[c]));
    }
    bool Date(double F::*field, Criterion c) const
    {
        return Decides(m_match.MatchDate(m_record.*field, m_template.*field, m_query.Active[c]));
    }
    bool Flag(quint8 F::*field, Criterion c) const
    {
        return Decides(m_match.MatchFlag(m_record.*field, m_template.*field, m_query.Active[c]));
    }
    bool Note() const
    {
        const TText *note = m_record.Text();
        return Decides(m_match.MatchText(note ? note->Text : QByteArray(), m_query.NotePattern));
    }

    const TDaten &m_record;
    const TDatenFelder &m_template;
    const TQuery &m_query;
    QueryMatcher m_match;
    bool m_exhaustive;
};

} // namespace

bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query)
{
    return Evaluation(record, queryTemplate, query).Run();
}

bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept
{
    if (!filterTemplate)
        return true;
    try {
        return MatchesQuery(record, *filterTemplate, filterQuery);
    } catch (...) {
        return false;
    }
}

QString InvalidExpressionMessage(const TDatenFelder &queryTemplate, const TQuery &query)
{
    try {
        Evaluation(TDaten(), queryTemplate, query, true).Run();
    } catch (const EQueryExpressionError &error) {
        return error.Message();
    }
    return {};
}
