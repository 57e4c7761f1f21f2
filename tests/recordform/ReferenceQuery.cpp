/*
 * Implements the reference query evaluation. Each QueryMatcher comparer returns the neutral
 * result, the MatchAll setting, when its criterion does not take part, and a real comparison
 * otherwise. MatchesQuery walks QueryCriteria in order and returns the first result that differs
 * from neutral, so criteria after it are never evaluated. Expressions are built afresh on every
 * call. RecordPassesFilter wraps MatchesQuery and turns any exception into no match.
 */
#include "ReferenceQuery.h"

#include "AsciiCase.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "QueryCriteria.h"
#include "QueryPattern.h"

#include <QRegularExpression>

EQueryExpressionError::EQueryExpressionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

bool QueryMatcher::MatchText(QByteArrayView field, QByteArrayView pattern) const
{
    if (pattern.isEmpty())
        return Neutral();
    if (QueryPattern::IsExpression(pattern))
        return MatchExpression(field, pattern);
    const bool exact = m_options.CaseSensitive != 0;
    // Without case sensitivity both sides go through AsciiCase::upper, which folds only a to z, so
    // Windows-1252 umlauts keep their case.
    const QByteArray f = exact ? field.toByteArray() : AsciiCase::upper(field.toByteArray());
    const QByteArray p = exact ? pattern.toByteArray() : AsciiCase::upper(pattern.toByteArray());
    // Equality is checked before the whole-field rule: "OPEL" against "opel" folds to "OPEL" on
    // both sides and matches even in whole-field mode.
    if (f == p)
        return true;
    if (m_options.WholeField != 0)
        return false;
    return f.contains(p);
}

bool QueryMatcher::MatchExpression(QByteArrayView field, QByteArrayView pattern) const
{
    // Because "." also matches line breaks, a pattern can run across the lines of a note. Without
    // the multiline option, "^" and "$" still anchor only at the ends of the whole text.
    const QRegularExpression re(QueryPattern::EngineExpression(pattern, m_options.CaseSensitive != 0),
                                QRegularExpression::DotMatchesEverythingOption);
    if (!re.isValid())
        throw EQueryExpressionError(QueryPattern::InvalidExpressionText(pattern, re.errorString()));
    // The field is decoded from Windows-1252 first, so a case-insensitive expression folds umlauts
    // too.
    const QRegularExpressionMatch match = re.match(Cp1252Codec::toUnicode(field));
    // A valid expression whose match is not valid hit one of the engine's
    // limits: that is no answer, not a "no".
    if (!match.isValid())
        throw EQueryExpressionError(QueryPattern::TooComplexText(pattern));
    return match.hasMatch();
}

bool QueryMatcher::MatchInt(qint32 value, qint32 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchFloat(double value, double wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchDate(double value, double wanted, bool takesPart) const
{
    if (!takesPart || wanted == DayNumbers::NoDateSentinel)
        return Neutral();
    return value == wanted;
}

bool QueryMatcher::MatchFlag(quint8 value, quint8 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

namespace {

bool Evaluate(const QueryCriterion &c, const QueryMatcher &match, const TDaten &record, const TDatenFelder &t,
              const TQuery &query)
{
    switch (c.Kind) {
    case CriterionKind::Text:
        // Text criteria have no Active flag: they take part whenever the template's field is
        // non-empty.
        return match.MatchText(record.textField(c.Field), t.textField(c.Field));
    case CriterionKind::Note: {
        const TText *note = record.Text();
        // An article without a note is compared as an empty text.
        return match.MatchText(note ? QByteArrayView(note->Text) : QByteArrayView(), query.NotePattern);
    }
    case CriterionKind::Int:
        // The pointer to member picks the same field in the record and in the template.
        return match.MatchInt(record.*c.IntField, t.*c.IntField, query.Active[c.Active]);
    case CriterionKind::Float:
        return match.MatchFloat(record.*c.FloatField, t.*c.FloatField, query.Active[c.Active]);
    case CriterionKind::Date:
        return match.MatchDate(record.*c.FloatField, t.*c.FloatField, query.Active[c.Active]);
    case CriterionKind::Flag:
        return match.MatchFlag(record.*c.FlagField, t.*c.FlagField, query.Active[c.Active]);
    }
    // Reached only for a kind the switch does not handle, which then never decides the outcome.
    return match.Neutral();
}

} // namespace

bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query)
{
    const QueryMatcher match(query.Options);
    for (const QueryCriterion &c : QueryCriteria()) {
        const bool result = Evaluate(c, match, record, queryTemplate, query);
        // Example: in all-mode the neutral result is true, so the first false returns at once. Any
        // criterion after it, even one with an invalid expression, is never evaluated.
        if (result != match.Neutral())
            return result;
    }
    return match.Neutral();
}

bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept
{
    if (!filterTemplate)
        return true;
    // Every exception, not only EQueryExpressionError, becomes false, which keeps the function
    // noexcept.
    try {
        return MatchesQuery(record, *filterTemplate, filterQuery);
    } catch (...) {
        return false;
    }
}
