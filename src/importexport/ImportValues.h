#pragma once

#include "WindowsTrim.h"

#include <QByteArrayView>

#include <array>
#include <optional>

struct RegionalSettings;

// Conversions of the values of an imported text file. Values are
// Windows-1252 bytes; case folding touches the letters a to z only.
namespace ImportValues {

// Leading and trailing blanks and control characters removed.
inline QByteArrayView Trim(QByteArrayView value)
{
    return WindowsTrimmedView(value);
}

// A decimal integer; anything else gives 0.
qint32 Count(QByteArrayView value);

} // namespace ImportValues

// The amount and date rules of one import, with the regional settings and
// the year taken once at its start.
class ImportValueReader
{
public:
    // RegionalSettings::current() and this year from the clock.
    ImportValueReader();
    ImportValueReader(const RegionalSettings &regional, int thisYear);

    // A typed amount with comma or point decimals ("1.234,50"); the region's
    // thousands separator and no-break blanks between digits are skipped.
    // A text that is no number gives 0.
    double Amount(QByteArrayView value) const;
    // A date in the short date format's order of day, month and year and
    // its date separator (one- or two-digit day and month, up to four year
    // digits; two-digit years fall within fifty years of this year), as a
    // day number.
    std::optional<double> ShortDate(QByteArrayView value) const;
    // A date, optionally followed by blanks and a time h:n or h:n:s with
    // the time separator, on a 24-hour clock or a 12-hour one followed by
    // "AM" or "PM".
    std::optional<double> DateAndTime(QByteArrayView value) const;

private:
    struct Ymd
    {
        int year, month, day;
    };
    std::optional<Ymd> date(QByteArrayView text) const;
    int fullYear(int year, int digits) const;

    std::array<char, 3> m_order{'d', 'm', 'y'};
    char m_dateSeparator = '.';
    char m_timeSeparator = ':';
    char m_thousandSeparator = 0;  // 0: none to skip besides no-break blanks
    int m_thisYear = 2000;
};
