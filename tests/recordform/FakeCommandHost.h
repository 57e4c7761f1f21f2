/*
 * Provides a RecordCommandHost for tests that keeps the category view, the grid rows and the
 * selection in public fields, and records what each command asked for. FillGrid rebuilds the rows
 * with GridFill::CollectShown, starting from the collection's first record and using the current
 * view and the optional filter. ShowCategory logs the request, changes the view unless it is
 * ViewRefresh, and refills. Each refill keeps the selection only while its record is still shown.
 * addArticle gives tests a short way to fill the collection.
 */
#pragma once

#include "CollectionState.h"
#include "DataFileHost.h"
#include "GridFill.h"
#include "RecordCommandHost.h"

#include <QStringList>

#include <vector>

// A main window stand-in over a collection: fills a row list the way the
// grid does and records what the commands asked for.
class FakeCommandHost : public RecordCommandHost
{
public:
    // The collection is held by reference and must outlive the host. The search template is
    // created here so tests can write into it directly; the filter template starts empty.
    explicit FakeCommandHost(CollectionState &collection) : m_collection(collection)
    {
        searchTemplate = std::make_unique<TDaten>();
    }

    qint32 CurrentCategory() const override { return view; }
    void ShowCategory(qint32 v) override
    {
        // Every request is logged, ViewRefresh included, so tests can check which category
        // switches a command made.
        shownCategories.push_back(v);
        if (v != ViewRefresh)
            view = v;
        FillGrid();
    }
    void FillGrid() override
    {
        ++fills;
        const GridFill::FilterFunction none;
        rows = GridFill::CollectShown(m_collection.FirstRecord, view, filter ? filter : none).Rows;
        // A selection whose record is no longer shown falls back to the first row, or to nullptr
        // when the grid is empty.
        if (std::find(rows.begin(), rows.end(), selected) == rows.end())
            selected = rows.empty() ? nullptr : rows.front();
    }
    PDaten SelectedRecord() const override { return selected; }
    void SelectRecordRow(const TDaten *record) override
    {
        // A record that is not among the shown rows is ignored, and the selection stays as it was.
        const auto it = std::find(rows.begin(), rows.end(), record);
        if (it != rows.end())
            selected = *it;
    }
    void SetModified(bool m) override { modified = m; }
    void SetResortPending() override { resortPending = true; }
    void EnableContinueSearch(bool enabled) override { continueEnabled = enabled; }
    std::unique_ptr<TDaten> &SearchTemplate() override { return searchTemplate; }
    std::unique_ptr<TDaten> &FilterTemplate() override { return filterTemplate; }
    void SetFilterLabel(const QString &label) override { filterLabel = label; }
    void ShowFilterOn(bool on) override { filterOn = on; }

    // The fake starts in category 1.
    qint32 view = 1;
    GridFill::FilterFunction filter;
    std::vector<PDaten> rows;
    PDaten selected = nullptr;
    std::vector<qint32> shownCategories;
    int fills = 0;
    bool modified = false;
    bool resortPending = false;
    bool continueEnabled = false;
    bool filterOn = false;
    QString filterLabel;
    std::unique_ptr<TDaten> searchTemplate;
    std::unique_ptr<TDaten> filterTemplate;

private:
    CollectionState &m_collection;
};

// Appends an article of the category with the maker's name.
inline PDaten addArticle(CollectionState &collection, qint32 category, const char *maker)
{
    auto record = std::make_unique<TDaten>();
    record->Kategorie = category;
    record->SetHersteller(maker);
    // Ownership passes to the collection. Tests compare the returned pointer with the host's
    // selection and with the search state's resume point.
    return collection.AppendRecord(std::move(record));
}
