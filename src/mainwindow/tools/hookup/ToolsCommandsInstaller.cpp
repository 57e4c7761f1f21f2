/*
 * Binds the main window's tools-menu and tip hooks and its four help commands to the tools UI
 * functions. The lambdas capture the window by pointer and are stored in the window itself. The
 * tools list is read from the options each time the hook runs, not when it is installed.
 */
#include "ToolsCommandsInstaller.h"

#include "HelpCommands.h"
#include "TDialogUeber.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TTippform.h"
#include "ToolsMenu.h"

#include <QMenu>

void InstallToolsCommands(THauptfenster &window)
{
    THauptfenster *w = &window;
    THauptfenster::Hooks &hooks = window.hooks();
    hooks.BuildToolsMenu = [w] {
        if (QMenu *tools = w->menu(QStringLiteral("MenuTools")))
            BuildToolsMenu(*tools, Optionen().ToolsList);
    };
    hooks.MenuExtrasTippClick = [w] { MenuExtrasTippClick(w); };
    window.setCommand(QStringLiteral("MenuHilfeHilfethemen"), [w] { MenuHilfeHilfethemenClick(w); });
    window.setCommand(QStringLiteral("MenuHilfeHandbuch"), [w] { MenuHilfeHandbuchClick(w); });
    window.setCommand(QStringLiteral("MenuHilfeInternet"), [] { MenuHilfeInternetClick(); });
    window.setCommand(QStringLiteral("MenuHilfeUeber"), [w] { MenuHilfeUeberClick(w); });
    // The command states are refreshed once the four commands have their handlers.
    window.refreshCommandStates();
}
