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
        const bool decided = Text(TextField::Firma) || Text(TextField::FirmaLang) || Text(TextField::NummerPrae) || Text(TextField::Nummer)
            || Text(TextField::NummerSuff1) || Text(TextField::NummerSuff2) || Text(TextField::SammlerPrae) || Text(TextField::Sammler)
            || Text(TextField::SammlerSuff1) || Text(TextField::SammlerSuff2)
            || Int(&F::Stueck, Criterion::Stueck)
            || Text(TextField::Massstab) || Text(TextField::Haendler) || Text(TextField::Beschreibung) || Text(TextField::Art)
            || Float(&F::Preis, Criterion::Preis) || Float(&F::Kaufpreis, Criterion::Kaufpreis)
            || Date(&F::Kaufdatum, Criterion::Kaufdatum)
            || Text(TextField::LieferbarSeit)
            || Flag(&F::Lieferbar, Criterion::Lieferbar)
            || Text(TextField::LieferbarBis) || Text(TextField::Ausfuehrung) || Text(TextField::Seriennummer)
            || Flag(&F::OVP, Criterion::OVP) || Flag(&F::Gealtert, Criterion::Gealtert)
            || Text(TextField::Aufbewahrungsort)
            || Int(&F::Zustand, Criterion::Zustand)
            || Float(&F::Schaetzwert, Criterion::Schaetzwert)
            || Text(TextField::Verpackung)
            || Int(&F::Modellumfang, Criterion::Modellumfang)
            || Text(TextField::Bild1) || Text(TextField::Bild2)
            || Flag(&F::Bausatz, Criterion::Bausatz) || Flag(&F::ZMotorisiert, Criterion::ZMotorisiert)
            || Text(TextField::ZAchsart) || Text(TextField::ZRaddurchmesser) || Text(TextField::ZBemalung) || Text(TextField::ZChassis)
            || Text(TextField::ZKarosserie)
            || Flag(&F::ZDachKarosserie, Criterion::ZDachKarosserie)
            || Text(TextField::ZDach) || Text(TextField::ZEinrichtung) || Text(TextField::ZFelgen)
            || Flag(&F::ZToenungen, Criterion::ZToenungen) || Flag(&F::ZFarbumkehrungen, Criterion::ZFarbumkehrungen)
            || Float(&F::ZLaenge, Criterion::ZLaenge)
            || Text(TextField::ZLenkrad) || Text(TextField::ZSpiegel) || Text(TextField::ZSattelpfanne) || Text(TextField::ZZughaken)
            || Text(TextField::ZPraegeart) || Text(TextField::ZPraegung)
            || Flag(&F::ZSchlepploch, Criterion::ZSchlepploch) || Flag(&F::ZUnterfahrHeck, Criterion::ZUnterfahrHeck)
            || Flag(&F::ZUnterfahrSeite, Criterion::ZUnterfahrSeite)
            || Text(TextField::AAchsart) || Text(TextField::ARaddurchmesser) || Text(TextField::ABemalung) || Text(TextField::AChassis)
            || Text(TextField::AKarosserie)
            || Flag(&F::ADachKarosserie, Criterion::ADachKarosserie)
            || Text(TextField::ADach) || Text(TextField::AEinrichtung) || Text(TextField::AFelgen)
            || Flag(&F::AToenungen, Criterion::AToenungen) || Flag(&F::AFarbumkehrungen, Criterion::AFarbumkehrungen)
            || Float(&F::ALaenge, Criterion::ALaenge)
            || Text(TextField::AKoenigsbolzen) || Text(TextField::APraegeart) || Text(TextField::APraegung)
            || Flag(&F::AUnterfahrHeck, Criterion::AUnterfahrHeck)
            || Flag(&F::AUnterfahrSeite, Criterion::AUnterfahrSeite)
            || Extras(TextField::ZZusatz1) || Extras(TextField::AZusatz1)
            || Text(TextField::Modell) || Text(TextField::Hersteller) || Text(TextField::Stichwoerter)
            || Note()
            || Text(TextField::Inventarnr);
        // A decided walk ended on the value that stops it; otherwise every
        // criterion agreed with the neutral result.
        return decided ? !m_match.Neutral() : m_match.Neutral();
    }

private:
    bool Decides(bool result) const { return !m_exhaustive && result != m_match.Neutral(); }

    bool Text(TextField field) const
    {
        return Decides(m_match.MatchText(m_record.textField(field), m_template.textField(field)));
    }
    bool Extras(TextField first) const
    {
        for (int i = 0; i < ExtraTextCount; ++i) {
            const auto field = TextField(int(first) + i);
            if (Decides(m_match.MatchText(m_record.textField(field), m_template.textField(field))))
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
