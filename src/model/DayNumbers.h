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

} // namespace DayNumbers
