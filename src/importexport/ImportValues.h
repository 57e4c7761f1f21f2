#pragma once

#include "AmountReader.h"
#include "WindowsTrim.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>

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

// The amount and date rules of one import, with the regional settings, the
// collection's currency and the day taken once at its start.
class ImportValueReader
{
public:
    // RegionalSettings::current(), the open collection's currency and today
    // from the clock.
    ImportValueReader();
    ImportValueReader(const RegionalSettings &regional, const QDate &today, const QByteArray &currency = {});

    // An amount as typed or as a spreadsheet shows it ("1.234,50",
    // "1.358.024,68 €", "EUR -5"), read as the record form reads it
    // (AmountReader). A text that is no number gives 0.
    double Amount(QByteArrayView value) const;
    // A date in the short date format's order of day, month and year and
    // its date separator (one- or two-digit day and month, up to four year
    // digits), as a day number. A two-digit year lies in this century, or
    // in the 1900s when that would put the date in a year after this one,
    // as the record form reads it.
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
    std::array<char, 3> m_order{'d', 'm', 'y'};
    char m_dateSeparator = '.';
    char m_timeSeparator = ':';
    QDate m_today;
    AmountReader m_amounts;
};
