#pragma once

#include <QDate>
#include <QDateTime>

// Dates are day numbers counted from 30 December 1899, the fraction being
// the time of day, as the data files store them.
namespace DayNumbers {

// A date field holding this value has no date.
constexpr double NoDate = -999999999.0;
// What the filter template's purchase date holds when its box was left empty.
constexpr double NoDateSentinel = -999999998.0;

double fromDate(const QDate &date);
double fromDateTime(const QDateTime &dateTime);
// Invalid for NoDate and for values outside QDate's range.
QDate toDate(double dayNumber);
QDateTime toDateTime(double dayNumber);

// The day number of a date of the Gregorian calendar (years 1 to 9999 agree
// with QDate), and back; without QDate, for the import and export loops.
qint64 fromCivil(int year, int month, int day);
struct Civil
{
    int year, month, day;
};
Civil toCivil(qint64 dayNumber);

} // namespace DayNumbers
