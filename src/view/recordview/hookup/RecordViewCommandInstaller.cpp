/*
 * Registers the record view under two window commands. Both share one closure. Each time it runs,
 * it gathers the window's current category, filter, grid selection and picture callback into
 * hooks, then runs the view on the selected article, so changes made after installing are seen.
 * The closure keeps the window by reference.
 */
#include "RecordViewCommandInstaller.h"

#include "CollectionGrid.h"
#include "RecordViewCommand.h"
#include "THauptfenster.h"
#include "TAddressLists.h"

void InstallRecordViewCommand(THauptfenster &window, RecordPrintCommand print)
{
    const auto open = [&window, print] {
        RecordViewHooks hooks;
        hooks.CurrentCategory = window.CurrentCategory();
        hooks.PassesFilter = window.hooks().RecordPassesFilter;
        hooks.SelectRecordRow = [&window](PDaten record) { window.collectionGrid()->SelectRecordRow(record); };
        hooks.ShowRecordPicture = window.hooks().ShowRecordPicture;
        hooks.AddressLists = window.AddressLists.get();
        hooks.CompaniesFolder = window.CompaniesFolder;
        hooks.Print = print;
        RunRecordView(&window, window.collectionGrid()->SelectedRecord(), hooks);
    };
    window.setCommand(QStringLiteral("DatenPopUpOeffnen"), open);
    window.setCommand(QStringLiteral("MenuBearbeitenOeffnen"), open);
}

void InstallRecordViewCommand(THauptfenster &window)
{
    InstallRecordViewCommand(window, ProgramRecordPrintCommand());
}
