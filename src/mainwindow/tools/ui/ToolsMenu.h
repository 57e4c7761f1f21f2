#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

// Fills the "&Tools" menu with one entry per tools line ("name=command"), in
// the list's order, and shows the menu once it has an entry; an empty list
// leaves it hidden. Entries made by an earlier call are replaced.
void BuildToolsMenu(QMenu &menu, const QStringList &toolsList);

// Starts the command stored for the tool `name` (looked up without regard to
// case) directly, without a shell. A command that is missing or cannot be
// started gives an error box; returns whether the program was started.
bool ToolClick(QWidget *parent, const QStringList &toolsList, const QString &name);
