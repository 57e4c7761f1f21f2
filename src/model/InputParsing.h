#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Reading back what a person typed into, or was shown in, an amount or date
// box. Each reads the same regional settings that Formatting writes with,
// so every text the program shows reads back as the value it came from.
namespace InputParsing {

// A typed amount, read as an imported one is (AmountReader) under the
// current regional settings and with the open collection's currency. No
// number, and anything not finite, gives nothing.
std::optional<double> amount(const QString &text);

// An amount as a box showed it. Reading the box back gives the value
// itself while the box still holds the text shown, so that looking at a
// value never changes it (more decimals than shown, minus zero); a changed
// text is read with amount(), no number giving 0.
struct ShownAmount
{
    QString text;
    double value = 0;

    double readBack(const QString &current) const
    {
        return current == text ? value : amount(current).value_or(0.0);
    }
};

// A date typed or shown under `pattern`: digit runs split by any other
// characters, taken in the pattern's order of day, month and year; a
// German month name stands for the month. Two runs are day and month of
// `currentYear`; a single run of 4, 6 or 8 digits is split as the pattern
// lays them out, two digits for day and month. A two-digit year lies in
// the century of `currentYear`.
std::optional<QDate> date(const QString &text, const QString &pattern, int currentYear);

// The year it is now by the program's clock.
int currentYear();

// A date that cannot lie in the future (a purchase, a creation or change
// stamp) read with a year after `currentYear`: its year was meant in the
// 1900s, so it becomes the same day in the year "19" and its last two
// digits, when that day exists. A date later in the current year stays.
QDate notAfterYear(const QDate &date, int currentYear);

} // namespace InputParsing
