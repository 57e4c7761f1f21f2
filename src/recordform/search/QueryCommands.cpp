/*
 * Handles the search, continue-search and filter commands. A search keeps its state in m_search,
 * which is replaced only when the new query compiles, and every run goes through SearchFrom;
 * continue-search starts at the stored successor. The filter's template lives in the host and its
 * compiled query here. RecordPassesFilter runs once per article during grid fills and defers a
 * no-answer message to a zero-delay timer, so each filter setting reports at most one problem.
 */
#include "QueryCommands.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "MessageBoxes.h"
#include "QueryFormRunner.h"
#include "RecordCommandHost.h"

#include <QTimer>

QueryCommands::QueryCommands(RecordCommandHost &host, CollectionState &collection, QueryFormRunner &form)
    : m_host(host), m_collection(collection), m_form(form)
{
}

void QueryCommands::MenuExtrasSuchenClick(QWidget *parent)
{
    // A cancelled mask, or one whose query cannot run, leaves the last
    // search in force for "&Weitersuchen".
    auto queryTemplate = std::make_unique<TDaten>();
    // The mask opens with the last search's options and criteria.
    TQuery query = m_search.Query;
    if (!m_form.RunQueryForm(parent, QueryUse::Search, *queryTemplate, query))
        return;
    // The template keeps no note; notes are matched through query.NotePattern.
    queryTemplate->SetText(nullptr);
    // The mask offers no category: a search limited to one category covers
    // the category on show, and in the all-articles view every category.
    const qint32 view = m_host.CurrentCategory();
    // Example with three categories: view 2 limits the search to category 2, while view 0,
    // ViewAllArticles or 4 limits nothing.
    const bool categoryShown = view >= 1 && view != ViewAllArticles && view <= qint32(m_collection.Categories.size());
    queryTemplate->Kategorie = query.Options.AllCategories == 0 && categoryShown ? view : 0;

    // Prepared on a copy, so a query that fails to compile leaves m_search and its Resume
    // untouched.
    SearchState next = m_search;
    next.Prepare(*queryTemplate, query);
    const QString invalid = next.Compiled->InvalidExpressionText();
    if (!invalid.isEmpty()) {
        ReportSearch(parent, invalid);
        return;
    }
    m_search = next;
    m_host.SearchTemplate() = std::move(queryTemplate);
    // A new search always starts at the head of the file order.
    ReportSearch(parent, SearchFrom(m_collection.RecordListHead, m_host, m_search, m_collection));
}

void QueryCommands::MenuExtrasWeitersuchenClick(QWidget *parent)
{
    // Before any search, continue-search behaves like a new search.
    if (!m_search.Compiled) {
        MenuExtrasSuchenClick(parent);
        return;
    }
    ReportSearch(parent, SearchFrom(m_search.Resume, m_host, m_search, m_collection));
}

void QueryCommands::ReportSearch(QWidget *parent, const QString &message)
{
    if (!message.isEmpty())
        MessageBoxes::showError(parent, message);
}

void QueryCommands::SpeedFilterClick(QWidget *parent)
{
    std::unique_ptr<TDaten> &filterTemplate = m_host.FilterTemplate();
    // Every use of the command drops the compiled filter and its problem state, whether it turns
    // the filter off or on.
    m_filterQuery.reset();
    m_pendingFilterProblem.clear();
    m_filterProblemTold = false;
    // A filter that is set is cleared without opening the mask.
    if (filterTemplate) {
        filterTemplate.reset();
        m_host.ShowFilterOn(false);
    } else {
        filterTemplate = std::make_unique<TDaten>();
        // Shown on while the mask is open; a cancelled mask turns it off again.
        m_host.ShowFilterOn(true);
        TQuery query;
        if (m_form.RunQueryForm(parent, QueryUse::Filter, *filterTemplate, query)) {
            filterTemplate->SetText(nullptr);
            m_filter = query;
            m_host.SetFilterLabel(QStringLiteral("[Filter]"));
            // A filter with an invalid pattern is still installed.
            m_filterQuery = std::make_unique<CompiledQuery>(*filterTemplate, m_filter);
            // Told once here; while the filter is set such a pattern matches
            // no article.
            const QString invalid = m_filterQuery->InvalidExpressionText();
            if (!invalid.isEmpty()) {
                // Marked as told, so RecordPassesFilter queues no second message for this filter.
                m_filterProblemTold = true;
                MessageBoxes::showError(parent, invalid);
            }
        } else {
            filterTemplate.reset();
            m_host.ShowFilterOn(false);
        }
    }
    // Redraws the current view, so the grid refills under the new filter.
    m_host.ShowCategory(ViewRefresh);
    // Shows at once a problem queued during that refill; the timer queued with it then finds
    // nothing left to show.
    TellFilterProblem(parent);
}

bool QueryCommands::RecordPassesFilter(const TDaten &record) const noexcept
{
    // Without a filter or its compiled query, every article passes.
    if (!m_host.FilterTemplate() || !m_filterQuery)
        return true;
    switch (m_filterQuery->Evaluate(record)) {
    case CompiledQuery::Verdict::Passes:
        return true;
    case CompiledQuery::Verdict::Fails:
        return false;
    case CompiledQuery::Verdict::NoAnswer:
        break;
    }
    // Only the first article without an answer queues a message for each filter setting; the later
    // ones fail silently.
    if (!m_filterProblemTold && m_pendingFilterProblem.isEmpty()) {
        // Every fill of the grid passes through here; the message waits
        // until the fill is over.
        m_pendingFilterProblem = m_filterQuery->NoAnswerText();
        // The timer is bound to m_messageContext, so it does not fire once that object is gone.
        QTimer::singleShot(0, &m_messageContext, [this] { TellFilterProblem(nullptr); });
    }
    return false;
}

void QueryCommands::TellFilterProblem(QWidget *parent) const
{
    if (m_pendingFilterProblem.isEmpty())
        return;
    m_filterProblemTold = true;
    // std::exchange empties the pending text before it is shown, so a repeated call shows nothing.
    MessageBoxes::showError(parent, std::exchange(m_pendingFilterProblem, QString()));
}
