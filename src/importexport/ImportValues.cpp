/*
 * Turns the byte fields of an imported text file into counts, amounts and day numbers.
 * ImportValueReader takes the regional short date order, the date and time separators, today's
 * date and an AmountReader once, when it is built. ShortDate and DateAndTime both go through the
 * private date method. That method cuts the text at the date separator with threeParts, reads each
 * part with smallNumber in the order dateOrder found, and checks the month and day ranges.
 * DateAndTime then adds the time after the first blank as a fraction of a day, while Count keeps
 * no state.
 */
#include "ImportValues.h"

#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "InputParsing.h"
#include "RegionalSettings.h"

#include <algorithm>
#include <limits>

namespace {

// One to four digits.
std::optional<int> smallNumber(QByteArrayView part)
{
    // At most four digits, so the value stays within 9999 and the int cannot overflow.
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
    // Starts as day, month, year, the order used when a pattern names fewer than three of the
    // letters.
    std::array<char, 3> order{'d', 'm', 'y'};
    int filled = 0;
    for (QChar ch : pattern) {
        const char c = char(ch.toLower().toLatin1());
        if (c != 'd' && c != 'm' && c != 'y')
            continue;
        // Only the first appearance of each letter counts: "dd.mm.yyyy" gives d, m, y, and
        // "yyyy-MM-dd" gives y, m, d, since the repeated y's are already in the filled part.
        if (std::find(order.begin(), order.begin() + filled, c) == order.begin() + filled && filled < 3)
            order[filled++] = c;
    }
    // A pattern with fewer than three distinct letters, such as "mm/yy", falls back to d, m, y
    // instead of keeping a partly filled order.
    return filled == 3 ? order : std::array<char, 3>{'d', 'm', 'y'};
}

bool isLeap(int year)
{
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must lie in 1 to 12, which date checks before calling here.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The three parts of a text cut at every separator; false unless exactly three.
bool threeParts(QByteArrayView text, char separator, std::array<QByteArrayView, 3> &parts, int &count)
{
    count = 0;
    qsizetype start = 0;
    for (;;) {
        // Adjacent separators give empty parts, e.g. "1..3" gives "1", "" and "3", and smallNumber
        // later refuses the empty one.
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
    // The M is optional, so "2:07 P" and "2:07 PM" both reach the letter check.
    if (end > 0 && (time[end - 1] == 'M' || time[end - 1] == 'm'))
        --end;
    if (end == 0)
        return std::nullopt;
    const char half = time[end - 1];
    if (half != 'A' && half != 'a' && half != 'P' && half != 'p')
        return std::nullopt;
    // The blanks before the marker go as well: "2:07:09 PM" leaves "2:07:09".
    time = ImportValues::Trim(time.first(end - 1));
    return half == 'P' || half == 'p';
}

double fromDate(int year, int month, int day)
{
    // A double, so DateAndTime can add the time of day as a fraction.
    return double(DayNumbers::fromCivil(year, month, day));
}

} // namespace

namespace ImportValues {

// Reads into 64 bits and stops with 0 once the magnitude passes 2^31, so the loop cannot overflow;
// of that magnitude only -2147483648 fits qint32, while "2147483648" gives 0. An empty text, a
// bare sign or any non-digit gives 0.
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

// Fixes the regional settings, today's date and the open collection's currency at construction, so
// every value of one import is read against the same day.
ImportValueReader::ImportValueReader()
    : ImportValueReader(RegionalSettings::current(), Clock::currentDateTime().date(), collection().Currency)
{
}

ImportValueReader::ImportValueReader(const RegionalSettings &regional, const QDate &today,
                                     const QByteArray &currency)
    : m_order(dateOrder(regional.shortDateFormat))
    , m_dateSeparator(Cp1252Codec::fromUnicode(regional.dateSeparator))
    , m_timeSeparator(Cp1252Codec::fromUnicode(regional.timeSeparator))
    , m_today(today)
    , m_amounts(regional, currency)
{
}

double ImportValueReader::Amount(QByteArrayView value) const
{
    // A missing amount becomes 0.0, so it cannot be told apart from a real zero.
    return m_amounts.read(value).value_or(0.0);
}

std::optional<ImportValueReader::Ymd> ImportValueReader::date(QByteArrayView text) const
{
    std::array<QByteArrayView, 3> parts;
    int count = 0;
    // Also refuses a text with fewer separators, e.g. "24.07".
    if (!threeParts(text, m_dateSeparator, parts, count) || count != 3)
        return std::nullopt;
    Ymd ymd{0, 0, 0};
    bool twoDigitYear = false;
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int> value = smallNumber(parts[i]);
        if (!value)
            return std::nullopt;
        switch (m_order[i]) {
        case 'd': ymd.day = *value; break;
        case 'm': ymd.month = *value; break;
        default:
            twoDigitYear = parts[i].size() <= 2;
            // A one- or two-digit year first goes into today's century: with today in 2031, "98"
            // gives 2031 - 31 + 98 = 2098, which the step below may move back.
            ymd.year = twoDigitYear ? m_today.year() - m_today.year() % 100 + *value : *value;
            break;
        }
    }
    // The range is checked before a QDate is built, with February judged by the year as computed,
    // so "29.02.23" is refused.
    if (ymd.year < 1 || ymd.month < 1 || ymd.month > 12 || ymd.day < 1 || ymd.day > daysInMonth(ymd.year, ymd.month))
        return std::nullopt;
    if (twoDigitYear) {
        // "24.07.98" from a spreadsheet: purchases and stamps lie in the
        // past, by the record form's rule.
        const QDate past = InputParsing::notAfterYear(QDate(ymd.year, ymd.month, ymd.day), m_today.year());
        ymd = {past.year(), past.month(), past.day()};
    }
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
    // Only the text before the first blank is the date; a text without a blank is a plain date at
    // midnight.
    const std::optional<Ymd> d = date(blank < 0 ? value : value.first(blank));
    if (!d)
        return std::nullopt;
    if (blank < 0)
        return fromDate(d->year, d->month, d->day);

    // The slice still starts with the blank, so Trim removes it and any further blanks.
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
        // Each part must be one or two digits, so "14:7" is read but "014:07" is refused.
        const std::optional<int> n = parts[size_t(i)].size() <= 2 ? smallNumber(parts[size_t(i)]) : std::nullopt;
        if (!n)
            return std::nullopt;
        hms[size_t(i)] = *n;
    }
    if (afternoon) {
        // With a marker the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, and 2 PM gives 2
        // % 12 + 12 = 14.
        if (hms[0] < 1 || hms[0] > 12)
            return std::nullopt;
        hms[0] = hms[0] % 12 + (*afternoon ? 12 : 0);
    }
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 59)
        return std::nullopt;
    const int msecs = ((hms[0] * 60 + hms[1]) * 60 + hms[2]) * 1000;
    // 14:07:09 is 50829000 ms, so about 0.5883 is added to the day number.
    return fromDate(d->year, d->month, d->day) + msecs / 86400000.0;
}
