/*
 * Converts QDate and QDateTime values to and from day numbers whose fraction is the time of day,
 * and converts Gregorian year, month and day to and from whole day numbers without QDate. The
 * QDate functions count from kEpoch. The civil pair counts days from March of year 0, so the leap
 * day falls at the end of each year, and then subtracts kEpochShift.
 */
#include "DayNumbers.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
}

double DayNumbers::fromDate(const QDate &date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

double DayNumbers::fromDateTime(const QDateTime &dateTime)
{
    return fromDate(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

QDate DayNumbers::toDate(double dayNumber)
{
    if (!std::isfinite(dayNumber) || dayNumber == NoDate || std::fabs(dayNumber) > 1.0e8)
        return {};
    // Floors, so a negative fraction belongs to the earlier day: -0.25 gives 29 December 1899, and
    // toDateTime then takes 0.75 of that day, 18:00.
    return kEpoch.addDays(static_cast<qint64>(std::floor(dayNumber)));
}

QDateTime DayNumbers::toDateTime(double dayNumber)
{
    const QDate date = toDate(dayNumber);
    if (!date.isValid())
        return {};
    const double fraction = dayNumber - std::floor(dayNumber);
    // The modulo keeps a fraction that rounds up to a whole day within the range QTime accepts.
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

// Howard Hinnant's days-from-civil and civil-from-days, shifted to the
// day numbers' epoch: 30 December 1899 is 693899 days after 1 March 0000.
namespace {
constexpr qint64 kEpochShift = 693899;  // days from 0000-03-01 to 1899-12-30
}

qint64 DayNumbers::fromCivil(int year, int month, int day)
{
    const qint64 y = qint64(year) - (month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 March 1900: era 4, yoe 300, doy 0, doe 109572, so 584388 + 109572 - 693899 = 61.
    return era * 146097 + doe - kEpochShift;
}

DayNumbers::Civil DayNumbers::toCivil(qint64 dayNumber)
{
    const qint64 z = dayNumber + kEpochShift;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {int(year), month, day};
}
