#pragma once

#include "ListHost.h"

// What the benchmarks of the collection grid share.

// The grid's host without a main window: a view state and marks of its own,
// every request to the window ignored.
class BenchListHost : public ListHost
{
public:
    DataFileViewState state;
    TKatMarke marks;
    DataFileViewState &ViewState() override { return state; }
    TKatMarke &LayoutMarks() override { return marks; }
    ColumnLayoutRules::AlignSettings AlignSettings() const override { return {}; }
    void SetModified(bool) override {}
    void ShowCategory(qint32) override {}
    void FillGrid() override {}
    bool AskYesNo(const QString &) override { return false; }
    void ShowError(const QString &) override {}
};

// Runs the registered benchmarks inside an offscreen application with
// German regional settings; the body of main().
int RunWidgetBenchmarks(int argc, char **argv);
