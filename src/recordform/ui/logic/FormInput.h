#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The input rules of the record form's edits, without a window: reading
// counts, money, lengths and dates from typed texts and writing them back.
namespace FormInput {

// The text without leading and trailing characters below code 33.
QString trimControl(const QString &text);

// Leading blanks skipped, an optional sign, then the leading digits; the rest
// is ignored. No digits give 0; values beyond 32 bits saturate.
qint32 countFromText(const QString &text);
// Money and lengths as InputParsing reads them; no number gives 0.
double numberFromText(const QString &text);

QString countText(qint32 count);
// Two decimals with the region's separators.
QString numberText(double value);

// The purchase date as the form shows it, in the program's date pattern:
// "?" for the no-date value.
QString dateText(double dayNumber);
// A date typed in the order of the program's date pattern ("1.2.85",
// "01.02.1985", "010285", "1.2" for this year). Two-digit years fall in the
// current century.
std::optional<QDate> parseDate(const QString &text, int currentYear);
// The day number of the text, or the no-date value.
double dateFromText(const QString &text, int currentYear);

struct DateInput
{
    QString text;
    // The text had digits that made no date.
    bool invalid = false;
};
// What the purchase date edit holds after it is left: the date written in
// the program's date pattern, a year after the current one moved to the
// 1900s; no date gives "?".
DateInput NormalizeDateInput(const QString &typed, int currentYear);

struct CountChange
{
    qint32 count = 0;
    // The typed change would make the count negative; `count` is the old one.
    bool negative = false;
};
// Leaving the count edit: a text starting with "+" or "-" changes the count
// held on entering it; other texts are left for storing (no value).
std::optional<CountChange> ApplyCountChange(qint32 oldCount, const QString &typed);

// Leaving the catalogue number: one trailing upper-case "K" dropped, then
// at most 8 characters.
QString TrimCatalogueNumber(const QString &text);
// Leaving a price edit: "12,-" becomes "12,0". Every sign the amount reader
// takes for a minus ("−", "–") is a "-" here too, so that "−12,50" gives
// what "-12,50" gives.
QString DashesToZeros(const QString &text);

} // namespace FormInput
