/*
 * Splits a stored tool command line into a program and its arguments, and finds a tool's command
 * in "name=command" lines. SplitToolCommandLine skips the leading blanks, reads the program with
 * readProgram, then alternates skipBlanks and readArgument until the text ends.
 */
#include "ToolCommandLine.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype skipBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    return at;
}

// Reads the program name from `at`; returns the position after it.
qsizetype readProgram(const QString &text, qsizetype at, QString &program)
{
    // The caller guarantees that at < size. An unclosed quote makes the rest of the line the
    // program name.
    if (text.at(at) == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
        const qsizetype end = close < 0 ? text.size() : close;
        program = text.mid(at + 1, end - at - 1);
        return close < 0 ? end : close + 1;
    }
    qsizetype end = at;
    while (end < text.size() && !isBlank(text.at(end)))
        ++end;
    program = text.mid(at, end - at);
    return end;
}

// Reads one argument from `at`; returns the position after it.
qsizetype readArgument(const QString &text, qsizetype at, QString &argument)
{
    // For example, x\"y gives x"y (one backslash, odd, so a literal quote). "a b" gives a b. a\\b
    // keeps both backslashes, because no quote follows them.
    bool inGroup = false;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (!inGroup && isBlank(c))
            break;
        if (c == QLatin1Char('\\')) {
            qsizetype backslashes = 0;
            while (at < text.size() && text.at(at) == QLatin1Char('\\')) {
                ++backslashes;
                ++at;
            }
            if (at < text.size() && text.at(at) == QLatin1Char('"')) {
                argument += QString(backslashes / 2, QLatin1Char('\\'));
                if (backslashes % 2 == 1) {
                    argument += QLatin1Char('"');
                    ++at;
                }
            } else {
                argument += QString(backslashes, QLatin1Char('\\'));
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            // A doubled quote inside a group adds one quote and keeps the group open.
            if (inGroup && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('"')) {
                argument += QLatin1Char('"');
                at += 2;
                continue;
            }
            // The quote only toggles grouping and is dropped. A bare "" therefore yields an empty
            // argument.
            inGroup = !inGroup;
            ++at;
            continue;
        }
        argument += c;
        ++at;
    }
    return at;
}

} // namespace

ToolCommand SplitToolCommandLine(const QString &commandLine)
{
    ToolCommand command;
    qsizetype at = skipBlanks(commandLine, 0);
    if (at >= commandLine.size())
        return command;
    at = readProgram(commandLine, at, command.program);
    // The loop stops once only trailing blanks are left, so they add no empty argument.
    for (at = skipBlanks(commandLine, at); at < commandLine.size(); at = skipBlanks(commandLine, at)) {
        QString argument;
        at = readArgument(commandLine, at, argument);
        command.arguments.append(argument);
    }
    return command;
}

QString ToolName(const QString &toolsLine)
{
    // A line without "=" is entirely the name.
    const qsizetype equals = toolsLine.indexOf(QLatin1Char('='));
    return equals < 0 ? toolsLine : toolsLine.left(equals);
}

QString ToolCommandFor(const QStringList &toolsList, const QString &name)
{
    for (const QString &line : toolsList) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without "=" never match, and the first match wins.
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}
