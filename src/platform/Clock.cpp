#include "Clock.h"

#include <cmath>

namespace {

std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}

const QDate kEpoch(1899, 12, 30);

} // namespace

QDateTime Clock::currentDateTime()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

double Clock::now()
{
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
