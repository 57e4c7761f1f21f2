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
    return kEpoch.addDays(static_cast<qint64>(std::floor(dayNumber)));
}

QDateTime DayNumbers::toDateTime(double dayNumber)
{
    const QDate date = toDate(dayNumber);
    if (!date.isValid())
        return {};
    const double fraction = dayNumber - std::floor(dayNumber);
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0)) % 86400000;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}
