#pragma once

#include <QString>
#include <QStringList>

// A tool's stored command line, split the way a Windows program splits its
// own: the program is started directly, never through a shell, so nothing in
// the line is interpreted beyond this splitting.
struct ToolCommand
{
    QString program;
    QStringList arguments;
};

// Blanks and tabs separate words; "..." groups blanks into a word and the
// quotes themselves are dropped. Inside the arguments, backslashes before a
// quote escape it (2n backslashes + quote: n backslashes and a group quote;
// 2n+1: n backslashes and a literal quote) and "" inside a group is one
// literal quote. The program name takes no escapes: it ends at its closing
// quote, or at the first blank when it starts unquoted.
ToolCommand SplitToolCommandLine(const QString &commandLine);

// The name before the first "=" of a tools line.
QString ToolName(const QString &toolsLine);
// The command of the first line whose name equals `name` without regard to
// case; empty when there is none.
QString ToolCommandFor(const QStringList &toolsList, const QString &name);
