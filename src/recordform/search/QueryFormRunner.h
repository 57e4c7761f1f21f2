#pragma once

#include "TDaten.h"
#include "TQuery.h"

class QWidget;

// The two query uses of the record form.
enum class QueryUse { Search, Filter };

// Opens the record form as a query mask. The record form implements it; the
// search and filter commands only see this.
class QueryFormRunner
{
public:
    virtual ~QueryFormRunner() = default;

    // Shows `queryTemplate` (a new article with its defaults) in the record
    // form in the search or filter use, prepared as a blank mask: the
    // category chooser hidden for the search and "In allen &Kategorien
    // suchen" for the filter, every three-state box grayed, the count,
    // price, purchase price, date, estimate and length boxes empty,
    // condition and model scope on "Ignorieren", the options tab titled
    // "Suchoptionen" or "Filteroptionen" and its controls in their initial
    // states. Modal.
    //
    // OK: the mask's record is stored into `queryTemplate` (with the filter
    // use's not-given markers, and without a note), and `query` receives the
    // options, the taking-part flags and the note pattern; returns true.
    // Cancel: returns false and leaves `query` as it was.
    virtual bool RunQueryForm(QWidget *parent, QueryUse use, TDaten &queryTemplate, TQuery &query) = 0;
};
