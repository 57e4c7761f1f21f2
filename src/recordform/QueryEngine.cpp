/*
 * Evaluates a query against one article with the uncompiled comparers. Each criterion from
 * QueryCriteria goes through QueryMatcher, and the first result that differs from the neutral one
 * is the outcome. RecordPassesFilter wraps this for the filter and turns any exception into a
 * failed match.
 */
#include "QueryEngine.h"

#include "QueryCriteria.h"
#include "QueryMatcher.h"

namespace {

// Text and note criteria compare texts or patterns; the others read the pointed-to member of both
// record and template and pass that criterion's Active flag.
bool Evaluate(const QueryCriterion &c, const QueryMatcher &match, const TDaten &record, const TDatenFelder &t,
              const TQuery &query)
{
    switch (c.Kind) {
    case CriterionKind::Text:
        return match.MatchText(record.textField(c.Field), t.textField(c.Field));
    case CriterionKind::Note: {
        const TText *note = record.Text();
        // An article without a note is matched as an empty text.
        return match.MatchText(note ? QByteArrayView(note->Text) : QByteArrayView(), query.NotePattern);
    }
    case CriterionKind::Int:
        return match.MatchInt(record.*c.IntField, t.*c.IntField, query.Active[c.Active]);
    case CriterionKind::Float:
        return match.MatchFloat(record.*c.FloatField, t.*c.FloatField, query.Active[c.Active]);
    case CriterionKind::Date:
        return match.MatchDate(record.*c.FloatField, t.*c.FloatField, query.Active[c.Active]);
    case CriterionKind::Flag:
        return match.MatchFlag(record.*c.FlagField, t.*c.FlagField, query.Active[c.Active]);
    }
    // Reached only for a kind not listed above; the neutral result keeps such a criterion from
    // deciding.
    return match.Neutral();
}

} // namespace

bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query)
{
    const QueryMatcher match(query.Options);
    for (const QueryCriterion &c : QueryCriteria()) {
        const bool result = Evaluate(c, match, record, queryTemplate, query);
        // In all-mode the neutral result is true, so the first false decides; in any-mode the
        // first true does. Example: any-mode with results false, false, true stops at the third
        // and returns true.
        if (result != match.Neutral())
            return result;
    }
    return match.Neutral();
}

bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept
{
    if (!filterTemplate)
        return true;
    try {
        return MatchesQuery(record, *filterTemplate, filterQuery);
    } catch (...) {
        // Catches EQueryExpressionError and anything else, so the article is left out instead of
        // an exception leaving the noexcept function.
        return false;
    }
}
