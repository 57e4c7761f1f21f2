#pragma once

#include "CriterionActive.h"
#include "TQueryOptions.h"

#include <QByteArray>

// What the search or the filter asks besides its template record.
struct TQuery
{
    TQueryOptions Options;
    CriterionActive Active;
    // Searched in the article's note; Windows-1252 like every record text.
    QByteArray NotePattern;
};
