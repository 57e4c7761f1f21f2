#pragma once

#include <QString>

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

// "%.Nn": thousands and decimal separators of the region.
QString number(double value, int decimals = 2);
// "%m": the region's currency symbol, position and decimals.
QString money(double value);
// One of the four money patterns with the given currency text.
QString price(PriceFormat format, double value, const QString &currency);
// The pattern matching the region's currency position 0..3.
PriceFormat priceFormatForPosition(int currencyPosition);

// Delphi FormatDateTime over a day number.
QString dateTime(const QString &delphiPattern, double dayNumber);

} // namespace Formatting
