/*
 * Rebuilds the tools menu entries from the tools list. Each entry is tagged with a dynamic
 * property, so a rebuild deletes only entries it made earlier and leaves the others. Every entry
 * captures the list and the tool name by value. ToolClick later finds the command in the list as
 * it was when the menu was built.
 */
#include "ToolsMenu.h"

#include "LiteralCaption.h"
#include "MessageBoxes.h"
#include "ShellServices.h"
#include "ToolCommandLine.h"

#include <QAction>
#include <QMenu>

namespace {
const char *const toolEntryProperty = "karveloToolEntry";
}

void BuildToolsMenu(QMenu &menu, const QStringList &toolsList)
{
    // actions() returns a copy, so removing and deleting inside the loop does not disturb the
    // iteration.
    for (QAction *action : menu.actions()) {
        if (action->property(toolEntryProperty).toBool()) {
            menu.removeAction(action);
            delete action;
        }
    }
    for (const QString &line : toolsList) {
        const QString name = ToolName(line);
        QAction *entry = menu.addAction(LiteralCaption(name));
        entry->setProperty(toolEntryProperty, true);
        QWidget *parent = menu.parentWidget();
        QObject::connect(entry, &QAction::triggered, &menu,
                         [parent, toolsList, name] { ToolClick(parent, toolsList, name); });
    }
    // An empty list leaves the menu's visibility as it was.
    if (!toolsList.isEmpty())
        menu.menuAction()->setVisible(true);
}

bool ToolClick(QWidget *parent, const QStringList &toolsList, const QString &name)
{
    const QString commandLine = ToolCommandFor(toolsList, name);
    const ToolCommand command = SplitToolCommandLine(commandLine);
    QString problem;
    // The program is empty when the name is not found or the command is blank, e.g. "Name=".
    if (command.program.isEmpty())
        problem = QStringLiteral("Für das Tool \"%1\" ist kein Programm eingetragen.").arg(name);
    else if (!ShellServices::startProgram(command.program, command.arguments))
        problem = QStringLiteral("Das Programm \"%1\" des Tools \"%2\" kann nicht gestartet werden.")
                      .arg(command.program, name);
    if (problem.isEmpty())
        return true;
    MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error, problem, QMessageBox::Ok);
    return false;
}
