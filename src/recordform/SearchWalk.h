#pragma once

#include "TDaten.h"
#include "TQuery.h"

#include <QString>

class CollectionState;
class RecordCommandHost;

// The search query and where a continued search starts.
struct SearchState
{
    TQuery Query;
    PDaten Resume = nullptr;  // successor of the last hit
};

struct SearchOutcome
{
    PDaten Hit = nullptr;
    QString Error;  // an invalid expression; empty otherwise
};

// Walks the file-order chain from `start` for the first article matching the
// query. Without AllCategories only articles of the template's category are
// looked at; a template without a category (0) restricts nothing.
SearchOutcome FindMatch(PDaten start, const TDatenFelder &queryTemplate, const TQuery &query);

QString NotFoundMessage();

// The whole search step: finds the match from `start` and selects it (the
// view switches to the hit's category unless all articles are shown), moves
// the resume point behind it and sets the continue-search commands. A start
// the collection no longer owns (deleted, cut, another file loaded) finds
// nothing. Returns the message to show: empty on a hit, "Artikel nicht
// gefunden" or the expression's error.
QString SearchFrom(PDaten start, RecordCommandHost &host, SearchState &state, const CollectionState &collection);
