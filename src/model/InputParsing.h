#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Reading back what a person typed into, or was shown in, an amount or date
// box. Each reads the same regional settings that Formatting writes with,
// so every text the program shows reads back as the value it came from.
namespace InputParsing {

// A typed amount: the region's group separators and the typographic ones
// (no-break, narrow no-break and thin spaces, blanks, right single quote)
// are dropped; then, as typed decimals always were read, commas and points
// make one point as decimal mark (the last one typed), and "'" outside an
// apostrophe-grouping region is a decimal mark too. The longest leading
// number counts, so "12,50 EUR" is 12.5. No number, and anything not
// finite ("nan", "inf", a number beyond the double range), gives nothing.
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

// A date that cannot lie in the future (a purchase, a creation or change
// stamp) read as one after `latest`: its year was meant in the 1900s, so
// it becomes the same day in the year "19" and its last two digits, when
// that day exists.
QDate notInFuture(const QDate &date, const QDate &latest);

} // namespace InputParsing
