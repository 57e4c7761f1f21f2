/*
 * Checks that ServiceWait::waitFor keeps other timers running until the awaited signal arrives or
 * time runs out, and that active() is true only inside the wait.
 */
#include "ServiceWait.h"

#include <QTimer>

#include <gtest/gtest.h>

TEST(ServiceWait, TimersThatRunDuringTheWaitSeeItAndTheAnswerEndsIt)
{
    QTimer answer;
    answer.setSingleShot(true);
    QTimer meanwhile;
    int ticks = 0;
    int ticksWhileWaiting = 0;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        ++ticks;
        if (ServiceWait::active())
            ++ticksWhileWaiting;
    });
    meanwhile.start(1);
    EXPECT_FALSE(ServiceWait::active());
    EXPECT_TRUE(ServiceWait::waitFor(&answer, &QTimer::timeout, [&answer] { answer.start(40); }, 5000));
    EXPECT_FALSE(ServiceWait::active());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(ticksWhileWaiting, ticks);
}

TEST(ServiceWait, AnAnswerDuringTheStartIsNotLostAndSilenceTimesOut)
{
    QTimer answer;
    // The signal is emitted synchronously by the start function, before any waiting begins, and
    // must still count.
    EXPECT_TRUE(ServiceWait::waitFor(&answer, &QTimer::timeout, [&answer] { emit answer.timeout({}); }, 5000));
    // Nothing fires, so the 30 ms wait returns false.
    EXPECT_FALSE(ServiceWait::waitFor(&answer, &QTimer::timeout, [] {}, 30));
}
