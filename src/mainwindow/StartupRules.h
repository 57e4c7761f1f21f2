#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Rules of the program's start that need no window.
namespace StartupRules {

// The data file named on the command line: all arguments joined with one
// blank (a path the shell split at a blank comes back whole); unless the
// upper-cased extension is ".KVD" or ".KVV", the last four characters give
// way to ".kvd"; a name of more than two characters without a folder part
// lies in the program folder. Empty without arguments.
QString DataFileFromArguments(const QStringList &arguments, const QString &programFolder);

struct DateFormat
{
    QString text;     // the short date pattern, Delphi letters
    QChar separator;  // the date separator that goes with it
};

// The date pattern of the program: the stored pattern when the settings do
// not take it from the system, else the system's pattern with a two-digit
// year widened to four digits. A stored pattern brings its own separator
// (its first character that is no letter); for the system's pattern it is
// the last non-digit of day number 1 formatted with the pattern. Unchanged
// when there is none.
DateFormat ChooseDateFormat(bool fromSystem, const QString &storedPattern,
                            const QString &systemPattern, QChar currentSeparator);

} // namespace StartupRules
