#include "QueryCommands.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "MessageBoxes.h"
#include "QueryEngine.h"
#include "QueryFormRunner.h"
#include "RecordCommandHost.h"

QueryCommands::QueryCommands(RecordCommandHost &host, CollectionState &collection, QueryFormRunner &form)
    : m_host(host), m_collection(collection), m_form(form)
{
}

void QueryCommands::MenuExtrasSuchenClick(QWidget *parent)
{
    // A cancelled mask leaves this blank template; the last query's options
    // and resume point stay.
    std::unique_ptr<TDaten> &queryTemplate = m_host.SearchTemplate();
    queryTemplate = std::make_unique<TDaten>();
    TQuery query = m_search.Query;
    if (!m_form.RunQueryForm(parent, QueryUse::Search, *queryTemplate, query))
        return;
    queryTemplate->SetText(nullptr);
    // The mask offers no category: a search limited to one category covers
    // the category on show, and in the all-articles view every category.
    const qint32 view = m_host.CurrentCategory();
    const bool categoryShown = view >= 1 && view != ViewAllArticles && view <= qint32(m_collection.Categories.size());
    queryTemplate->Kategorie = query.Options.AllCategories == 0 && categoryShown ? view : 0;
    m_search.Query = query;
    ReportSearch(parent, SearchFrom(m_collection.RecordListHead, m_host, m_search, m_collection));
}

void QueryCommands::MenuExtrasWeitersuchenClick(QWidget *parent)
{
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
    if (filterTemplate) {
        filterTemplate.reset();
        m_host.ShowFilterOn(false);
    } else {
        filterTemplate = std::make_unique<TDaten>();
        m_host.ShowFilterOn(true);
        TQuery query;
        if (m_form.RunQueryForm(parent, QueryUse::Filter, *filterTemplate, query)) {
            filterTemplate->SetText(nullptr);
            m_filter = query;
            m_host.SetFilterLabel(QStringLiteral("[Filter]"));
            // Told once here; while the filter is set such a pattern matches
            // no article.
            const QString invalid = InvalidExpressionMessage(*filterTemplate, m_filter);
            if (!invalid.isEmpty())
                MessageBoxes::showError(parent, invalid);
        } else {
            filterTemplate.reset();
            m_host.ShowFilterOn(false);
        }
    }
    m_host.ShowCategory(ViewRefresh);
}

bool QueryCommands::RecordPassesFilter(const TDaten &record) const noexcept
{
    return ::RecordPassesFilter(record, m_host.FilterTemplate().get(), m_filter);
}
