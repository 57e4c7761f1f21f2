#include "ImportValues.h"

#include "Clock.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "RegionalSettings.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr char NoBreakBlank = char(0xA0);

// One to four digits.
std::optional<int> smallNumber(QByteArrayView part)
{
    if (part.isEmpty() || part.size() > 4)
        return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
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

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The three parts of a text cut at every separator; false unless exactly three.
bool threeParts(QByteArrayView text, char separator, std::array<QByteArrayView, 3> &parts, int &count)
{
    count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, start);
        const qsizetype end = at < 0 ? text.size() : at;
        if (count == 3)
            return false;
        parts[size_t(count++)] = text.sliced(start, end - start);
        if (at < 0)
            return true;
        start = at + 1;
    }
}

// Takes a trailing "AM"/"PM" (or "A"/"P", any case) off a time: true for
// the afternoon, none when the time has no such marker.
std::optional<bool> takeDayHalf(QByteArrayView &time)
{
    qsizetype end = time.size();
    if (end > 0 && (time[end - 1] == 'M' || time[end - 1] == 'm'))
        --end;
    if (end == 0)
        return std::nullopt;
    const char half = time[end - 1];
    if (half != 'A' && half != 'a' && half != 'P' && half != 'p')
        return std::nullopt;
    time = ImportValues::Trim(time.first(end - 1));
    return half == 'P' || half == 'p';
}

double fromDate(int year, int month, int day)
{
    return double(DayNumbers::fromCivil(year, month, day));
}

} // namespace

namespace ImportValues {

qint32 Count(QByteArrayView value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!value.isEmpty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        ++i;
    }
    if (i == value.size())
        return 0;
    qint64 n = 0;
    for (; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
        if (n > qint64(1) << 31)
            return 0;
    }
    n = negative ? -n : n;
    return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max() ? qint32(n) : 0;
}

} // namespace ImportValues

ImportValueReader::ImportValueReader()
    : ImportValueReader(RegionalSettings::current(), Clock::currentDateTime().date().year())
{
}

ImportValueReader::ImportValueReader(const RegionalSettings &regional, int thisYear)
    : m_order(dateOrder(regional.shortDateFormat))
    , m_dateSeparator(Cp1252Codec::fromUnicode(regional.dateSeparator))
    , m_timeSeparator(Cp1252Codec::fromUnicode(regional.timeSeparator))
    , m_thisYear(thisYear)
{
    if (!regional.thousandSeparator.isNull()) {
        const char c = Cp1252Codec::fromUnicode(regional.thousandSeparator);
        // The export writes a separator the code page lacks as a no-break blank.
        if (c != '.' && c != ',' && c != '?')
            m_thousandSeparator = c;
    }
}

double ImportValueReader::Amount(QByteArrayView value) const
{
    // Commas read as points and only the last point is the decimal mark;
    // a sign and an exponent are read as a number's text allows.
    std::string digits;
    digits.reserve(size_t(value.size()));
    qsizetype lastPoint = -1;
    for (char c : value) {
        if (c == NoBreakBlank || (m_thousandSeparator != 0 && c == m_thousandSeparator))
            continue;
        if (c == ',' || c == '.') {
            lastPoint = qsizetype(digits.size());
            c = '.';
        }
        digits.push_back(c);
    }
    if (lastPoint > 0) {
        const auto end = std::remove(digits.begin(), digits.begin() + lastPoint, '.');
        digits.erase(end, digits.begin() + lastPoint);
    }
    const char *first = digits.data();
    const char *last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    double amount = 0;
    const auto [end, error] = std::from_chars(first, last, amount);
    if (error != std::errc() || end != last || first == last || !std::isfinite(amount))
        return 0;
    return amount;
}

int ImportValueReader::fullYear(int year, int digits) const
{
    if (digits > 2)
        return year;
    // Two-digit years fall into the fifty years either side of today.
    int full = m_thisYear - m_thisYear % 100 + year;
    if (full > m_thisYear + 50)
        full -= 100;
    else if (full <= m_thisYear - 50)
        full += 100;
    return full;
}

std::optional<ImportValueReader::Ymd> ImportValueReader::date(QByteArrayView text) const
{
    std::array<QByteArrayView, 3> parts;
    int count = 0;
    if (!threeParts(text, m_dateSeparator, parts, count) || count != 3)
        return std::nullopt;
    Ymd ymd{0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int> value = smallNumber(parts[i]);
        if (!value)
            return std::nullopt;
        switch (m_order[i]) {
        case 'd': ymd.day = *value; break;
        case 'm': ymd.month = *value; break;
        default: ymd.year = fullYear(*value, int(parts[i].size())); break;
        }
    }
    if (ymd.year < 1 || ymd.month < 1 || ymd.month > 12 || ymd.day < 1 || ymd.day > daysInMonth(ymd.year, ymd.month))
        return std::nullopt;
    return ymd;
}

std::optional<double> ImportValueReader::ShortDate(QByteArrayView value) const
{
    const std::optional<Ymd> d = date(value);
    if (!d)
        return std::nullopt;
    return fromDate(d->year, d->month, d->day);
}

std::optional<double> ImportValueReader::DateAndTime(QByteArrayView value) const
{
    const qsizetype blank = value.indexOf(' ');
    const std::optional<Ymd> d = date(blank < 0 ? value : value.first(blank));
    if (!d)
        return std::nullopt;
    if (blank < 0)
        return fromDate(d->year, d->month, d->day);

    QByteArrayView time = ImportValues::Trim(value.sliced(blank));
    // A 12-hour clock, as regions such as en_US write it: "2:07:09 PM".
    const std::optional<bool> afternoon = takeDayHalf(time);
    std::array<QByteArrayView, 3> parts;
    int count = 0;
    // Up to three parts; a fourth makes threeParts fail.
    if (!threeParts(time, m_timeSeparator, parts, count) || count < 2)
        return std::nullopt;
    std::array<int, 3> hms{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const std::optional<int> n = parts[size_t(i)].size() <= 2 ? smallNumber(parts[size_t(i)]) : std::nullopt;
        if (!n)
            return std::nullopt;
        hms[size_t(i)] = *n;
    }
    if (afternoon) {
        if (hms[0] < 1 || hms[0] > 12)
            return std::nullopt;
        hms[0] = hms[0] % 12 + (*afternoon ? 12 : 0);
    }
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59)
        return std::nullopt;
    const int msecs = ((hms[0] * 60 + hms[1]) * 60 + hms[2]) * 1000;
    return fromDate(d->year, d->month, d->day) + msecs / 86400000.0;
}
