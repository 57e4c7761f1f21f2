/*
 * Binds the main window's print and statistics commands to the print routines. The list commands
 * build a fresh list job from the window each time they run, so a printout follows whatever view,
 * filter and layout are current at that moment. The statistics commands open the modal statistics
 * window over the open collection.
 */
#include "PrintCommandsInstaller.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "PrintCommands.h"
#include "THauptfenster.h"

namespace {

// The list exactly as the grid shows it: same filter, columns and texts.
ListPrintJob CurrentListJob(THauptfenster &window)
{
    CellContext context;
    context.QueryMode = collection().QueryMode;
    context.Currency = Cp1252Codec::toUnicode(collection().Currency);
    // When no filter template is set, the filter stays empty, and the job gets no filter function.
    std::function<bool(const TDaten &)> filter;
    if (window.FilterTemplate)
        filter = window.hooks().RecordPassesFilter;
    ListPrintJob job = ListPrintJobFor(collection(), window.ViewState(), window.LayoutMarks(), context,
                                       std::move(filter), window.ViewTitle());
    // The window's title replaces the title set by ListPrintJobFor, so the print job is named like
    // the window.
    job.Title = window.windowTitle();
    return job;
}

void PrintList(THauptfenster &window, bool withDialog)
{
    if (PrintArticleList(&window, CurrentListJob(window), withDialog))
        window.ShowCategory(ViewNone);
}

} // namespace

void InstallPrintCommands(THauptfenster &window)
{
    // The commands capture a raw pointer, so they must not run after the window is gone.
    THauptfenster *w = &window;
    window.setCommand(QStringLiteral("MenuDateiDrucken"), [w] { PrintList(*w, true); });
    window.setCommand(QStringLiteral("SpeedDruck"), [w] { PrintList(*w, false); });
    // A single lambda serves both the menu item and the tool button.
    const auto statistics = [w] { ShowStatistics(w, collection()); };
    window.setCommand(QStringLiteral("MenuExtrasGesamt"), statistics);
    window.setCommand(QStringLiteral("SpeedGesamt"), statistics);
    window.refreshCommandStates();
}
