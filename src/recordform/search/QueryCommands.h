#pragma once

#include "SearchWalk.h"
#include "TQuery.h"

#include <QString>

class CollectionState;
class QWidget;
class QueryFormRunner;
class RecordCommandHost;

// The search, continue-search and filter commands of the main window, with
// the two queries they keep between commands.
class QueryCommands
{
public:
    QueryCommands(RecordCommandHost &host, CollectionState &collection, QueryFormRunner &form);

    // "Su&chen...": a new query in the search mask, then the first match.
    void MenuExtrasSuchenClick(QWidget *parent);
    // "&Weitersuchen": the next match of the last query.
    void MenuExtrasWeitersuchenClick(QWidget *parent);
    // "Filter definieren..." and its toolbar button: switches a set filter
    // off, otherwise asks for a new one.
    void SpeedFilterClick(QWidget *parent);

    // Whether the article passes the current filter; true when none is set.
    bool RecordPassesFilter(const TDaten &record) const noexcept;

    const SearchState &Search() const { return m_search; }
    const TQuery &Filter() const { return m_filter; }

private:
    void ReportSearch(QWidget *parent, const QString &message);

    RecordCommandHost &m_host;
    CollectionState &m_collection;
    QueryFormRunner &m_form;
    SearchState m_search;
    TQuery m_filter;
};
