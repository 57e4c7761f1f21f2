/*
 * Turns typed or shown text back into amounts and dates. For a date, splitTyped cuts the text into
 * digit runs and words, taking a German month name as the month and rejecting any other word that
 * is not a weekday name. patternOrder reads the order of day, month and year from the Delphi
 * pattern, and date() pairs the runs with those fields, splitting a single long run with
 * splitDigits and filling a missing year from currentYear. notAfterYear moves a future year back
 * into the 1900s.
 */
#include "InputParsing.h"

#include "AmountReader.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Formatting.h"
#include "RegionalSettings.h"

#include <QList>


namespace InputParsing {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// ---- dates

enum class Slot { Day, Month, Year };

// The day, month and year fields in the order the pattern shows them.
// Delphi letters in either case; quoted parts are literal. Weekday names
// ("ddd", "dddd") and time letters take no part in a date.
QList<Slot> patternOrder(const QString &pattern)
{
    QList<Slot> order;
    auto add = [&order](Slot s) {
        if (!order.contains(s))
            order.append(s);
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        // A quote skips everything up to the same quote character; an unclosed quote skips the
        // rest of the pattern.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(pattern.at(i), i + 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        // Letters are counted as runs, so "dd" is a day field, while "ddd" and longer runs (the
        // weekday names) add nothing.
        if (c == QLatin1Char('d') && n <= 2) {
            add(Slot::Day);
        } else if (c == QLatin1Char('m')) {
            add(Slot::Month);
        } else if (c == QLatin1Char('y')) {
            add(Slot::Year);
        }
        i += n;
    }
    // A pattern that lacks any of the three fields falls back to day, month, year; "yyyy-mm-dd",
    // for example, gives year, month, day.
    if (order.size() != 3)
        order = {Slot::Day, Slot::Month, Slot::Year};
    return order;
}

struct Typed
{
    QStringList numbers;
    int month = 0;  // from a month name
    bool stray = false;  // letters that are no date word
};

Typed splitTyped(const QString &text)
{
    Typed t;
    QString run, word;
    auto endWord = [&t, &word] {
        if (word.isEmpty())
            return;
        if (const int m = Formatting::monthOfName(word))
            t.month = m;
        else if (!Formatting::isWeekdayName(word))
            t.stray = true;
        word.clear();
    };
    // A word ends at a digit or at any other non-letter: "3. März 2024" gives the runs 3 and 2024
    // and month 3.
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            endWord();
            run.append(c);
            continue;
        }
        if (!run.isEmpty())
            t.numbers.append(run);
        run.clear();
        if (c.isLetter())
            word.append(c);
        else
            endWord();
    }
    if (!run.isEmpty())
        t.numbers.append(run);
    endWord();
    return t;
}

// One run of digits without separators, laid out as the pattern shows the
// fields: two digits each for day and month, the rest for the year.
QStringList splitDigits(const QString &digits, const QList<Slot> &fields)
{
    // With three fields, a 6-digit run "010324" gives a year width of 2 and the parts 01, 03 and
    // 24; an 8-digit run gives a four-digit year, and any other length gives nothing.
    const qsizetype yearWidth = digits.size() - 2 * (fields.size() - 1);
    if (fields.size() == 3 && yearWidth != 2 && yearWidth != 4)
        return {};
    QStringList parts;
    qsizetype at = 0;
    for (Slot s : fields) {
        const qsizetype width = s == Slot::Year ? yearWidth : 2;
        parts.append(digits.mid(at, width));
        at += width;
    }
    return parts;
}

} // namespace

std::optional<double> amount(const QString &text)
{
    return AmountReader(RegionalSettings::current(), collection().Currency).read(text);
}

std::optional<QDate> date(const QString &text, const QString &pattern, int currentYear)
{
    const Typed typed = splitTyped(text);
    if (typed.stray || typed.numbers.isEmpty())
        return std::nullopt;
    QList<Slot> fields = patternOrder(pattern);
    if (typed.month)
        fields.removeAll(Slot::Month);

    QStringList parts = typed.numbers;
    if (parts.size() == 1 && parts.first().size() > 2) {
        QList<Slot> digitFields = fields;
        // A single run with exactly two digits for each non-year field, such as "0103" under day,
        // month, year, has no year and is read in currentYear.
        if (parts.first().size() == 2 * (fields.size() - 1))
            digitFields.removeAll(Slot::Year);
        parts = splitDigits(parts.first(), digitFields);
        fields = digitFields;
    } else if (parts.size() == fields.size() - 1) {
        // Day and month without a year: this year.
        fields.removeAll(Slot::Year);
    }
    if (parts.isEmpty() || parts.size() != fields.size())
        return std::nullopt;

    int day = 0, month = typed.month, year = currentYear;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &part = parts.at(i);
        // Parts longer than four digits are refused before toInt is called.
        if (part.size() > 4)
            return std::nullopt;
        const int value = part.toInt();
        switch (fields.at(i)) {
        case Slot::Day:
            day = value;
            break;
        case Slot::Month:
            month = value;
            break;
        case Slot::Year:
            // With currentYear 2024, "24" becomes 2024 and "99" becomes 2099; a part of three or
            // four digits is taken as written.
            year = part.size() <= 2 ? value + currentYear - currentYear % 100 : value;
            break;
        }
    }
    const QDate result(year, month, day);
    // QDate rejects impossible days such as 31.04.; the year must also be at least 1.
    if (!result.isValid() || year < 1)
        return std::nullopt;
    return result;
}

int currentYear()
{
    return Clock::currentDateTime().date().year();
}

QDate notAfterYear(const QDate &date, int currentYear)
{
    if (date.year() <= currentYear)
        return date;
    // With currentYear 2024, 2087-05-01 becomes 1987-05-01; 2400-02-29 would become 1900-02-29,
    // which does not exist, so it stays as read.
    const QDate earlier(1900 + date.year() % 100, date.month(), date.day());
    return earlier.isValid() ? earlier : date;
}

} // namespace InputParsing
