#pragma once

#include "ColumnLayoutRules.h"
#include "DataFileHost.h"

#include <QString>

// What the collection list needs from the main window. The main window
// implements it; tests use a fake.
class ListHost
{
public:
    virtual ~ListHost() = default;

    // Current view, default layout, sort codes and the layout question.
    virtual DataFileViewState &ViewState() = 0;
    // The marks beside the default layout.
    virtual TKatMarke &LayoutMarks() = 0;
    // KatGl and KatGlFrage of the settings.
    virtual ColumnLayoutRules::AlignSettings AlignSettings() const = 0;

    virtual void SetModified(bool modified) = 0;
    // Switches to a view and redraws caption, menus, columns and rows.
    virtual void ShowCategory(qint32 view) = 0;
    virtual void FillGrid() = 0;

    // Yes/No question after the question tone; true for Yes.
    virtual bool AskYesNo(const QString &question) = 0;
    // Error box with OK after the stop tone.
    virtual void ShowError(const QString &message) = 0;
};
