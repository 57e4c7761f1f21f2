#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <variant>

// The one home of the Delphi-style patterns: numbers with two decimals and
// regional separators ("%.2n"), regional money ("%m"), the money patterns,
// and date/time patterns written with Delphi letters (mm month, nn minutes,
// "t" short time). All read RegionalSettings::current().
namespace Formatting {

// The money patterns chosen at start from the regional currency position.
enum class PriceFormat {
    SymbolAmount,       // "%s%.2n"
    AmountSymbol,       // "%.2n%s"
    SymbolSpaceAmount,  // "%s %.2n"
    AmountSpaceSymbol,  // "%.2n %s"
};

// "%.Nn": thousands and decimal separators of the region. Rounds half away
// from zero on the shortest decimal form of the value, so 2.675 gives 2,68.
QString number(double value, int decimals = 2);
// The digits behind number(): a finite value's 15 significant decimal
// digits (what a Double carries), rounded half away from zero to
// `decimals` (0 to 18) places. The integer part has no leading zeros but at least one digit; a
// value that rounds to zero carries no sign. The digits always name a
// Double: those of the largest values are cut where rounding up would
// pass the largest one.
struct Decimal
{
    std::string integerDigits;
    std::string fractionDigits;  // exactly `decimals` of them
    bool negative = false;
};
Decimal decimal(double value, int decimals);
// "%m": the region's currency symbol, position and decimals; a negative
// amount gets its minus sign in front of the whole text.
QString money(double value);
// One of the four money patterns with the given currency text.
QString price(PriceFormat format, double value, const QString &currency);
// The pattern matching the region's currency position 0..3; other codes
// leave the pattern the caller had.
PriceFormat priceFormatForPosition(int currencyPosition, PriceFormat unchanged = PriceFormat::AmountSpaceSymbol);
// The pattern text as the settings and the money cells quote it.
QString patternText(PriceFormat format);
// The program's money pattern: the one the regional currency position
// selects. Grid, status line, record view, printouts and statistics all
// write amounts with it.
PriceFormat currentPriceFormat();
// An amount of the collection's currency in the program's money pattern.
QString price(double value, const QString &currency);

// The program's short date pattern (Delphi letters): the pattern of the
// date option, or the system's, as the start put it into the regional
// settings.
QString dateFormat();
// A day number in the program's date pattern; empty for a day number that
// is no date.
QString date(double dayNumber);
// A day number as date and short time ("dd.mm.yyyy t").
QString dateAndTime(double dayNumber);

// Delphi FormatDateTime over a day number: letters in either case, d dd ddd
// dddd ddddd dddddd, m mm (minutes right after an hour) mmm mmmm, yy yyyy,
// h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" as the
// regional separators, '...' and "..." literals. German day and month names.
// An empty text for a day number that is no date.
QString dateTime(const QString &delphiPattern, double dayNumber);
// The letter a character of such a pattern stands for, upper-cased, "M"
// right after an hour being minutes ("N"); other characters stay.
// `lastLetter` carries the letter before from one character to the next.
QChar patternLetter(QChar c, QChar &lastLetter);
// The month (1 to 12) of a German month name as dateTime writes it, long
// ("März") or short ("Mrz"), in any case; 0 for no month name.
int monthOfName(const QString &word);
// Whether the word is a German weekday name as dateTime writes it, long or
// short, in any case.
bool isWeekdayName(const QString &word);

// Delphi Format for the patterns the program's texts carry: %d %u %s %n %m
// %f %%, each with optional "-", width and ".precision". Nothing is written
// through the pattern; a directive whose argument is missing or of the
// wrong kind gives no result, as Delphi's conversion error did.
using Argument = std::variant<qint64, double, QString>;
std::optional<QString> format(const QString &pattern, const QList<Argument> &arguments);

} // namespace Formatting
