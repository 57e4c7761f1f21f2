/*
 * Wires the category commands into the main window. Each hook captures the window pointer, the
 * takeover command is registered under its menu name, and command states are refreshed once
 * everything is in place.
 */
#include "CategoryCommandsInstaller.h"

#include "CategoryCommands.h"
#include "THauptfenster.h"

void InstallCategoryCommands(THauptfenster &window)
{
    THauptfenster *w = &window;
    THauptfenster::Hooks &hooks = window.hooks();
    hooks.MenuExtrasKategorienClick = [w] { RunCategoryDialog(w, *w); };
    hooks.TakeTemplateSnapshot = [] { SnapshotTemplateCategories(); };
    hooks.FindNewCategories = [w] {
        w->showAction(QStringLiteral("MenuExtrasKategorienUebernahme"), FindNewCategoryOffers());
    };
    window.setCommand(QStringLiteral("MenuExtrasKategorienUebernahme"), [w] { RunCategoryTakeover(w, *w); });
    window.refreshCommandStates();
}
