#include "SearchWalk.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "QueryEngine.h"
#include "QueryMatcher.h"
#include "RecordCommandHost.h"

SearchOutcome FindMatch(PDaten start, const TDatenFelder &queryTemplate, const TQuery &query)
{
    const bool restricted = query.Options.AllCategories == 0 && queryTemplate.Kategorie != 0;
    SearchOutcome outcome;
    try {
        for (PDaten rec = start; rec; rec = rec->GetNext()) {
            if (restricted && rec->Kategorie != queryTemplate.Kategorie)
                continue;
            if (MatchesQuery(*rec, queryTemplate, query)) {
                outcome.Hit = rec;
                break;
            }
        }
    } catch (const EQueryExpressionError &error) {
        outcome.Error = error.Message();
    }
    return outcome;
}

QString NotFoundMessage()
{
    return QStringLiteral("Artikel nicht gefunden");
}

QString SearchFrom(PDaten start, RecordCommandHost &host, SearchState &state, const CollectionState &collection)
{
    if (start && !collection.Owns(start))
        start = nullptr;
    const std::unique_ptr<TDaten> &queryTemplate = host.SearchTemplate();
    const SearchOutcome outcome = queryTemplate ? FindMatch(start, *queryTemplate, state.Query) : SearchOutcome{};
    if (!outcome.Error.isEmpty())
        return outcome.Error;
    if (!outcome.Hit) {
        host.EnableContinueSearch(false);
        return NotFoundMessage();
    }
    state.Resume = outcome.Hit->GetNext();
    host.EnableContinueSearch(state.Resume != nullptr);
    if (host.CurrentCategory() != ViewAllArticles)
        host.ShowCategory(outcome.Hit->Kategorie);
    host.SelectRecordRow(outcome.Hit);
    return {};
}
