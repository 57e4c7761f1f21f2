#pragma once

#include <QByteArray>

#include <optional>

// Conversions of the values of an imported text file. Values are
// Windows-1252 bytes; case folding touches the letters a to z only.
namespace ImportValues {

// Leading and trailing blanks and control characters removed.
QByteArray Trim(const QByteArray &value);

// A decimal integer; anything else gives 0.
qint32 Count(const QByteArray &value);
// A typed amount with comma or point decimals ("1.234,50"); a text that is
// no number gives 0.
double Amount(const QByteArray &value);
// A date in the current short date format (its order of day, month and
// year, its date separator; one- or two-digit day and month, two- or
// four-digit year), as a day number.
std::optional<double> ShortDate(const QByteArray &value);
// A date, optionally followed by blanks and a time h:n or h:n:s with the
// current time separator.
std::optional<double> DateAndTime(const QByteArray &value);

} // namespace ImportValues
