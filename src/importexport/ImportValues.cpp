#include "ImportValues.h"

#include "WindowsTrim.h"
#include "Clock.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "RegionalSettings.h"
#include "TextHelpers.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>

namespace ImportValues {

namespace {

bool allDigits(const QByteArray &part)
{
    if (part.isEmpty() || part.size() > 4)
        return false;
    for (char c : part) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The order of day, month and year in a Delphi date pattern, e.g. "dd.mm.yyyy".
std::array<char, 3> dateOrder(const QString &pattern)
{
    std::array<char, 3> order{'d', 'm', 'y'};
    int filled = 0;
    for (QChar ch : pattern) {
        const char c = char(ch.toLower().toLatin1());
        if (c != 'd' && c != 'm' && c != 'y')
            continue;
        if (std::find(order.begin(), order.begin() + filled, c) == order.begin() + filled && filled < 3)
            order[filled++] = c;
    }
    return filled == 3 ? order : std::array<char, 3>{'d', 'm', 'y'};
}

int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Two-digit years fall into the fifty years either side of today.
    const int thisYear = Clock::currentDateTime().date().year();
    int full = thisYear - thisYear % 100 + year;
    if (full > thisYear + 50)
        full -= 100;
    else if (full <= thisYear - 50)
        full += 100;
    return full;
}

std::optional<QDate> parseDate(const QByteArray &text)
{
    const RegionalSettings &regional = RegionalSettings::current();
    const char separator = Cp1252Codec::fromUnicode(regional.dateSeparator);
    const QList<QByteArray> parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    int day = 0, month = 0, year = 0, yearDigits = 0;
    const std::array<char, 3> order = dateOrder(regional.shortDateFormat);
    for (int i = 0; i < 3; ++i) {
        if (!allDigits(parts[i]))
            return std::nullopt;
        const int value = parts[i].toInt();
        switch (order[i]) {
        case 'd': day = value; break;
        case 'm': month = value; break;
        default: year = value; yearDigits = int(parts[i].size()); break;
        }
    }
    const QDate date(fullYear(year, yearDigits), month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseTime(const QByteArray &text)
{
    const char separator = Cp1252Codec::fromUnicode(RegionalSettings::current().timeSeparator);
    const QList<QByteArray> parts = text.split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    std::array<int, 3> values{0, 0, 0};
    for (int i = 0; i < int(parts.size()); ++i) {
        if (!allDigits(parts[i]) || parts[i].size() > 2)
            return std::nullopt;
        values[i] = parts[i].toInt();
    }
    const QTime time(values[0], values[1], values[2]);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QByteArray Trim(const QByteArray &value)
{
    return WindowsTrimmed(value);
}

qint32 Count(const QByteArray &value)
{
    bool ok = false;
    const qint32 count = value.toInt(&ok, 10);
    return ok ? count : 0;
}

double Amount(const QByteArray &value)
{
    QString text = Cp1252Codec::toUnicode(value);
    NormalizeDecimal(text);
    bool ok = false;
    const double amount = text.toDouble(&ok);
    return ok && std::isfinite(amount) ? amount : 0;
}

std::optional<double> ShortDate(const QByteArray &value)
{
    const std::optional<QDate> date = parseDate(value);
    if (!date)
        return std::nullopt;
    return DayNumbers::fromDate(*date);
}

std::optional<double> DateAndTime(const QByteArray &value)
{
    const qsizetype blank = value.indexOf(' ');
    const std::optional<QDate> date = parseDate(blank < 0 ? value : value.left(blank));
    if (!date)
        return std::nullopt;
    if (blank < 0)
        return DayNumbers::fromDate(*date);
    const std::optional<QTime> time = parseTime(Trim(value.mid(blank)));
    if (!time)
        return std::nullopt;
    return DayNumbers::fromDateTime(QDateTime(*date, *time));
}

} // namespace ImportValues
