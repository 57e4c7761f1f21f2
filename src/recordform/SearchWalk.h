#pragma once

#include "CompiledQuery.h"
#include "TDaten.h"
#include "TQuery.h"

#include <QString>

#include <memory>

class CollectionState;
class RecordCommandHost;

// The last search that ran and where a continued search starts.
struct SearchState
{
    TQuery Query;
    // The last search's query, compiled; none before the first search.
    std::shared_ptr<const CompiledQuery> Compiled;
    // Without AllCategories, the only category the search looks at; 0
    // restricts nothing.
    qint32 Category = 0;
    PDaten Resume = nullptr;  // successor of the last hit

    // Makes the query the one that searches from now on: compiled once,
    // with the category it is limited to.
    void Prepare(const TDatenFelder &queryTemplate, const TQuery &query);
};

struct SearchOutcome
{
    PDaten Hit = nullptr;
    QString Error;  // an expression without an answer; empty otherwise
};

// Walks the file-order chain from `start` for the first article the query
// accepts, looking only at articles of `category` unless that is 0.
SearchOutcome FindMatch(PDaten start, const CompiledQuery &query, qint32 category);

QString NotFoundMessage();

// The whole search step with the state's query: finds the match from
// `start` and selects it (the view switches to the hit's category unless
// all articles are shown), moves the resume point behind it and sets the
// continue-search commands. A start the collection no longer owns (deleted,
// cut, another file loaded) finds nothing. Returns the message to show:
// empty on a hit, "Artikel nicht gefunden" or the expression's message.
QString SearchFrom(PDaten start, RecordCommandHost &host, SearchState &state, const CollectionState &collection);
