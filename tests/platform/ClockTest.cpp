/*
 * Pins Clock's day numbers against a FakeClock and against the real local time.
 */
#include "Clock.h"
#include "FakeClock.h"

#include <gtest/gtest.h>

TEST(Clock, DayNumbersCountFromThe30thOfDecember1899)
{
    FakeClock clock(QDateTime(QDate(1900, 1, 1), QTime(18, 0)));
    // 1 January 1900 is two days on from 30 December 1899, and 18:00 adds 0.75.
    EXPECT_DOUBLE_EQ(Clock::now(), 2.75);
    EXPECT_DOUBLE_EQ(Clock::today(), 2.0);

    clock.set(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 29 December 1899 at 06:00 is day -0.75, and today() rounds it down to -1, not toward zero.
    EXPECT_DOUBLE_EQ(Clock::today(), -1.0);
}

TEST(Clock, SystemTimeIsLocalWallTime)
{
    const QDateTime wall = QDateTime::currentDateTime();
    const double expected = QDate(1899, 12, 30).daysTo(wall.date()) + wall.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(Clock::now(), expected, 5.0 / 86400.0);
}
