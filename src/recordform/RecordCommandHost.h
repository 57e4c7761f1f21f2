#pragma once

#include "TDaten.h"

#include <QString>

#include <memory>

// What the search, filter and price commands need from the main window.
// The main window implements it (see MainWindowQueryHost); tests use a fake.
class RecordCommandHost
{
public:
    virtual ~RecordCommandHost() = default;

    // The shown view (view selector: a category number or ViewAllArticles).
    virtual qint32 CurrentCategory() const = 0;
    // Selects a view and redraws caption, menus and grid; ViewRefresh keeps
    // the view.
    virtual void ShowCategory(qint32 view) = 0;
    virtual void FillGrid() = 0;
    // The article of the grid's current row; nullptr when there is none.
    virtual PDaten SelectedRecord() const = 0;
    // Makes the article's row current; an article not shown changes nothing.
    virtual void SelectRecordRow(const TDaten *record) = 0;
    virtual void SetModified(bool modified) = 0;
    // The display order is sorted again at the next grid fill.
    virtual void SetResortPending() = 0;

    // Enabled state of "&Weitersuchen" and its toolbar button.
    virtual void EnableContinueSearch(bool enabled) = 0;

    // The window's query templates; the filter's is empty while no filter
    // is set.
    virtual std::unique_ptr<TDaten> &SearchTemplate() = 0;
    virtual std::unique_ptr<TDaten> &FilterTemplate() = 0;
    // The caption's filter mark ("[Filter]").
    virtual void SetFilterLabel(const QString &label) = 0;
    // Menu item "Filter definieren..." checked and its toolbar button down.
    virtual void ShowFilterOn(bool on) = 0;
};
