/*
 * Joins the command subsystems to the main window in one pass. The document commands come first,
 * with their picture-window closing hook assigned before they are installed.
 */
#include "ProgramCommands.h"

#include "CategoryCommandsInstaller.h"
#include "ClipboardCommands.h"
#include "DocumentCommands.h"
#include "ImportExportCommandsInstaller.h"
#include "OnlineCommandsInstaller.h"
#include "OptionsCommand.h"
#include "PictureWindows.h"
#include "PrintCommandsInstaller.h"
#include "RecordCommands.h"
#include "RecordViewCommandInstaller.h"
#include "SearchCommandsInstaller.h"
#include "THauptfenster.h"
#include "ToolsCommandsInstaller.h"

void InstallProgramCommands(THauptfenster &window, DocumentCommands &documents)
{
    documents.ClosePictureWindows = ::ClosePictureWindows;
    documents.install();
    InstallRecordCommands(window);
    InstallClipboardCommands(window, documents);
    InstallImportExportCommands(window, documents);
    InstallCategoryCommands(window);
    InstallSearchCommands(window);
    InstallPrintCommands(window);
    InstallRecordViewCommand(window);
    InstallOptionsCommand(window);
    InstallOnlineCommands(window);
    InstallToolsCommands(window);
    // This runs once, after every installer, so the command states are refreshed with all commands
    // present.
    window.refreshCommandStates();
}
