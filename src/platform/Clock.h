#pragma once

#include <QDateTime>

#include <functional>

// "Now" for the whole program. Day numbers count from 30 December 1899,
// the fraction being the time of day.
class Clock
{
public:
    static QDateTime currentDateTime();
    static double now();
    static double today();

    // Tests freeze time here; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};
