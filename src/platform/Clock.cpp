#include "Clock.h"

#include <cmath>

namespace {

std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}

const QDate kEpoch(1899, 12, 30);
// 1 January 1970 as a day number.
constexpr double kUnixEpochDay = 25569.0;

// Asking the time-zone database for every new record is expensive; the local
// offset is taken again at most once a second.
double systemNow()
{
    thread_local qint64 validUntil = 0;
    thread_local qint64 offsetMs = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms >= validUntil || ms < validUntil - 1000) {
        offsetMs = static_cast<qint64>(QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc()) * 1000;
        validUntil = ms + 1000;
    }
    return kUnixEpochDay + static_cast<double>(ms + offsetMs) / 86400000.0;
}

} // namespace

QDateTime Clock::currentDateTime()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

double Clock::now()
{
    if (!source())
        return systemNow();
    const QDateTime t = currentDateTime();
    const double days = static_cast<double>(kEpoch.daysTo(t.date()));
    const double msecs = static_cast<double>(t.time().msecsSinceStartOfDay());
    return days + msecs / 86400000.0;
}

double Clock::today()
{
    return std::floor(now());
}

void Clock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}
