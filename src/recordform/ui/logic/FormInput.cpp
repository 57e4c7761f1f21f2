#include "FormInput.h"

#include "DayNumbers.h"
#include "Formatting.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"
#include "TextHelpers.h"

#include <QList>

#include <cmath>
#include <limits>

namespace FormInput {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Day, month and year positions in the regional short date pattern.
struct DateOrder
{
    int day = 0, month = 1, year = 2;
};

DateOrder regionalOrder()
{
    const QString pattern = RegionalSettings::current().shortDateFormat.toLower();
    const qsizetype d = pattern.indexOf(QLatin1Char('d'));
    const qsizetype m = pattern.indexOf(QLatin1Char('m'));
    const qsizetype y = pattern.indexOf(QLatin1Char('y'));
    if (d < 0 || m < 0 || y < 0)
        return {};
    DateOrder o;
    o.day = int((d > m) + (d > y));
    o.month = int((m > d) + (m > y));
    o.year = int((y > d) + (y > m));
    return o;
}

} // namespace

QString trimControl(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() < 33)
        ++first;
    while (last > first && text.at(last - 1).unicode() < 33)
        --last;
    return text.mid(first, last - first);
}

qint32 countFromText(const QString &text)
{
    qsizetype i = 0;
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
    QString t = text.trimmed();
    NormalizeDecimal(t);
    ReplaceChar(t, QLatin1Char('\''), QLatin1Char('.'));
    // The longest leading piece that reads as a number.
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('+') || t.at(end) == QLatin1Char('-')))
        ++end;
    bool point = false;
    while (end < t.size() && (isAsciiDigit(t.at(end)) || (!point && t.at(end) == QLatin1Char('.')))) {
        point = point || t.at(end) == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString countText(qint32 count) { return QString::number(count); }

QString numberText(double value) { return Formatting::number(value, 2); }

QString dateText(double dayNumber)
{
    if (dayNumber == DayNumbers::NoDate)
        return QStringLiteral("?");
    const QString text = Formatting::dateTime(ProgramTexts::DateFormatText, dayNumber);
    return text.isEmpty() ? QStringLiteral("?") : text;
}

std::optional<QDate> parseDate(const QString &text, int currentYear)
{
    const QChar separator = RegionalSettings::current().dateSeparator;
    QList<QString> parts;
    QString run;
    for (QChar c : trimControl(text)) {
        if (isAsciiDigit(c)) {
            run.append(c);
        } else if (c == separator || c == QLatin1Char('.')) {
            parts.append(run);
            run.clear();
        } else {
            return std::nullopt;
        }
    }
    parts.append(run);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
    }
    const DateOrder order = regionalOrder();
    int day = 0, month = 0, year = currentYear;
    if (parts.size() == 2) {
        // Day and month in their regional order.
        const bool dayFirst = order.day < order.month;
        day = parts.at(dayFirst ? 0 : 1).toInt();
        month = parts.at(dayFirst ? 1 : 0).toInt();
    } else {
        day = parts.at(order.day).toInt();
        month = parts.at(order.month).toInt();
        const QString y = parts.at(order.year);
        year = y.toInt();
        if (y.size() <= 2)
            year += currentYear - currentYear % 100;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

double dateFromText(const QString &text, int currentYear)
{
    const auto date = parseDate(text, currentYear);
    return date ? DayNumbers::fromDate(*date) : DayNumbers::NoDate;
}

DateInput NormalizeDateInput(const QString &typed, int currentYear)
{
    const QString pattern = ProgramTexts::DateFormatText.toLower();
    auto patternAt = [&pattern](qsizetype oneBased) {
        return oneBased >= 1 && oneBased <= pattern.size() ? pattern.at(oneBased - 1) : QChar();
    };

    // Single digits before a separator get their zero, except in the year.
    QString s = typed;
    int run = 0;
    for (qsizetype i = 1; i <= s.size(); ++i) {
        if (isAsciiDigit(s.at(i - 1))) {
            ++run;
            continue;
        }
        const QChar p = patternAt(i - 1);
        if (i > 1 && p != QLatin1Char('y') && p != QLatin1Char('j') && run == 1) {
            s.insert(i - 2, QLatin1Char('0'));
            ++i;
        }
        run = 0;
    }

    QString digits;
    for (QChar c : s) {
        if (isAsciiDigit(c))
            digits.append(c);
    }

    QString text = digits;
    if (text.size() <= pattern.size()) {
        for (qsizetype i = 1; i <= text.size(); ++i) {
            const QChar p = patternAt(i);
            const bool letter = p == QLatin1Char('d') || p == QLatin1Char('m') || p == QLatin1Char('y')
                                || p == QLatin1Char('j');
            if (!letter && p != text.at(i - 1))
                text.insert(i - 1, p);
        }
    }

    const auto date = parseDate(text, currentYear);
    if (!date)
        return {QStringLiteral("?"), !digits.isEmpty()};

    QString result = Formatting::dateTime(ProgramTexts::DateFormatText, DayNumbers::fromDate(*date));
    const QString thisYear = QStringLiteral("%1").arg(currentYear, 4, 10, QLatin1Char('0'));
    if (result.size() >= 4 && result.right(4) > thisYear)
        result = result.left(result.size() - 4) + QStringLiteral("19") + result.right(2);
    return {result, false};
}

std::optional<CountChange> ApplyCountChange(qint32 oldCount, const QString &typed)
{
    if (trimControl(typed).isEmpty() || typed.isEmpty())
        return std::nullopt;
    if (typed.at(0) != QLatin1Char('+') && typed.at(0) != QLatin1Char('-'))
        return std::nullopt;
    const qint64 result = qint64(oldCount) + countFromText(typed);
    if (result < 0)
        return CountChange{oldCount, true};
    return CountChange{qint32(qMin<qint64>(result, std::numeric_limits<qint32>::max())), false};
}

QString TrimCatalogueNumber(const QString &text)
{
    QString t = text;
    if (t.endsWith(QLatin1Char('K')))
        t.chop(1);
    return t.left(8);
}

QString DashesToZeros(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('-'), QLatin1Char('0'));
    return t;
}

} // namespace FormInput
