#pragma once

#include "CompiledQuery.h"
#include "SearchWalk.h"
#include "TQuery.h"

#include <QObject>
#include <QString>

#include <memory>

class CollectionState;
class QWidget;
class QueryFormRunner;
class RecordCommandHost;

// The search, continue-search and filter commands of the main window, with
// the two queries they keep between commands. Each query is compiled once,
// when its mask closes.
class QueryCommands
{
public:
    QueryCommands(RecordCommandHost &host, CollectionState &collection, QueryFormRunner &form);

    // "Su&chen...": a new query in the search mask, then the first match.
    void MenuExtrasSuchenClick(QWidget *parent);
    // "&Weitersuchen": the next match of the last search that ran; before
    // any, the search mask.
    void MenuExtrasWeitersuchenClick(QWidget *parent);
    // "Filter definieren..." and its toolbar button: switches a set filter
    // off, otherwise asks for a new one.
    void SpeedFilterClick(QWidget *parent);

    // Whether the article passes the current filter; true when none is set.
    // An expression the engine gives up on counts as no match and is told
    // once per filter, after the fill that met it.
    bool RecordPassesFilter(const TDaten &record) const noexcept;

    const SearchState &Search() const { return m_search; }
    const TQuery &Filter() const { return m_filter; }

private:
    void ReportSearch(QWidget *parent, const QString &message);
    void TellFilterProblem(QWidget *parent) const;

    RecordCommandHost &m_host;
    CollectionState &m_collection;
    QueryFormRunner &m_form;
    SearchState m_search;
    TQuery m_filter;
    std::unique_ptr<CompiledQuery> m_filterQuery;
    mutable QString m_pendingFilterProblem;
    mutable bool m_filterProblemTold = false;
    // Ends a pending message with the commands.
    QObject m_messageContext;
};
