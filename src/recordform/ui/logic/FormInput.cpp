/*
 * The record form's input rules as free functions. Counts are parsed here by hand, while money,
 * lengths and dates go through InputParsing. Text is written back through Formatting using the
 * program's date pattern. Dates travel as DayNumbers values, with NoDate standing for no date. The
 * edit-leaving helpers build on these readers.
 */
#include "FormInput.h"

#include "AmountReader.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "InputParsing.h"

#include <algorithm>
#include <limits>

namespace FormInput {

namespace {

// ASCII only, so digits from other scripts do not count.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString trimControl(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Code points below 33 are the space and the control characters, such as tab and newline.
    while (first < last && text.at(first).unicode() < 33)
        ++first;
    while (last > first && text.at(last - 1).unicode() < 33)
        --last;
    return text.mid(first, last - first);
}

qint32 countFromText(const QString &text)
{
    qsizetype i = 0;
    // Only plain spaces are skipped here, not tabs.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > std::numeric_limits<qint32>::max())
            value = qint64(std::numeric_limits<qint32>::max()) + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        value = std::numeric_limits<qint32>::max();
    return qint32(value);
}

double numberFromText(const QString &text)
{
    return InputParsing::amount(text).value_or(0.0);
}

QString countText(qint32 count) { return QString::number(count); }

QString numberText(double value) { return Formatting::number(value, 2); }

QString dateText(double dayNumber)
{
    // Both NoDate and a date that Formatting renders as empty show "?".
    if (dayNumber == DayNumbers::NoDate)
        return QStringLiteral("?");
    const QString text = Formatting::dateTime(Formatting::dateFormat(), dayNumber);
    return text.isEmpty() ? QStringLiteral("?") : text;
}

std::optional<QDate> parseDate(const QString &text, int currentYear)
{
    return InputParsing::date(text, Formatting::dateFormat(), currentYear);
}

double dateFromText(const QString &text, int currentYear)
{
    const auto date = parseDate(text, currentYear);
    return date ? DayNumbers::fromDate(*date) : DayNumbers::NoDate;
}

DateInput NormalizeDateInput(const QString &typed, int currentYear)
{
    std::optional<QDate> date = parseDate(typed, currentYear);
    if (!date) {
        // Only text containing a digit is flagged; empty text or text of letters alone gives "?"
        // without the flag.
        const bool digits = std::any_of(typed.cbegin(), typed.cend(), isAsciiDigit);
        return {QStringLiteral("?"), digits};
    }
    // No purchase lies in a year after the current one.
    date = InputParsing::notAfterYear(*date, currentYear);
    return {Formatting::dateTime(Formatting::dateFormat(), DayNumbers::fromDate(*date)), false};
}

std::optional<CountChange> ApplyCountChange(qint32 oldCount, const QString &typed)
{
    // Blank text, and text whose first character is not a sign (a leading space included), returns
    // no value.
    if (trimControl(typed).isEmpty() || typed.isEmpty())
        return std::nullopt;
    if (typed.at(0) != QLatin1Char('+') && typed.at(0) != QLatin1Char('-'))
        return std::nullopt;
    // The sum is taken in 64 bits: with old count 5, "-7" gives -2, which flags negative and keeps
    // 5, while "+3" gives 8. Sums above the qint32 maximum are capped.
    const qint64 result = qint64(oldCount) + countFromText(typed);
    if (result < 0)
        return CountChange{oldCount, true};
    return CountChange{qint32(qMin<qint64>(result, std::numeric_limits<qint32>::max())), false};
}

QString TrimCatalogueNumber(const QString &text)
{
    QString t = text;
    // Only one "K" is dropped, and only an upper-case one: "12345678K" gives "12345678", and
    // "123456789" is cut to "12345678".
    if (t.endsWith(QLatin1Char('K')))
        t.chop(1);
    return t.left(8);
}

QString DashesToZeros(const QString &text)
{
    QString t = text;
    for (QChar &c : t) {
        if (AmountReader::isMinusSign(c))
            c = QLatin1Char('0');
    }
    return t;
}

} // namespace FormInput
