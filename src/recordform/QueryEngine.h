#pragma once

#include "TDaten.h"
#include "TQuery.h"

// The evaluation of a query against one article, worked out afresh on every
// call: the fixed list of criteria in order, stopping at the first that
// decides (all-mode at the first false, any-mode at the first true). Throws
// EQueryExpressionError when a "#(" pattern that is reached before the
// outcome is decided is invalid or too complex for the engine. This is the
// reference that CompiledQuery, which the commands use, is checked against.
bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query);

// Whether the article passes the filter: true when no filter is set
// (filterTemplate nullptr). A pattern that gives no answer counts as no
// match.
bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept;
