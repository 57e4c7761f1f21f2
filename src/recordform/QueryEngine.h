#pragma once

#include "TDaten.h"
#include "TQuery.h"

#include <QString>

// The evaluation of a query against one article: the fixed list of criteria
// in order, stopping at the first that decides (all-mode at the first false,
// any-mode at the first true). Throws EQueryExpressionError when an invalid
// "#(" pattern is reached before the outcome is decided.
bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query);

// Whether the article passes the filter: true when no filter is set
// (filterTemplate nullptr). An invalid expression in the filter counts as no
// match, so callers outside the grid never see an exception.
bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept;

// The message of the first invalid "#(" pattern of the query, looking at
// every pattern; empty when all are valid.
QString InvalidExpressionMessage(const TDatenFelder &queryTemplate, const TQuery &query);
