#pragma once

#include <QtGlobal>

// How a query compares: every option is a byte of 0 or 1 as the record form
// sets it from the query mask's "Suchoptionen" tab.
struct TQueryOptions
{
    // 1: every criterion that takes part must hold ("UND"); 0: one is enough
    // ("ODER"). Also the result of a criterion that does not take part.
    quint8 MatchAll = 1;
    // 1: texts compare exactly; 0: the letters a to z ignore their case.
    quint8 CaseSensitive = 0;
    // 1: a plain text pattern must equal the whole field; 0: it may occur
    // anywhere in it.
    quint8 WholeField = 0;
    // Search only: 1 looks at the articles of every category.
    quint8 AllCategories = 1;

    friend bool operator==(const TQueryOptions &, const TQueryOptions &) = default;
};
