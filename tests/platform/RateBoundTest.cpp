/*
 * Checks that RateBound allows a burst of takes at once and then one per interval, and that a
 * quiet spell restores at most the burst. A seeded random run checks that take() agrees with
 * waitAfter(), and that the count of allowed takes in any span stays within bound.
 */
#include "RateBound.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Bound
{
    int burst;
    qint64 intervalMs;
};

// The bounds are a large burst, a burst of one, and an interval so short that ten of them last
// only 70 ms.
const Bound bounds[] = {{8, 250}, {1, 100}, {3, 7}};

TEST(RateBound, AGreedyCallerGetsTheBurstAtOnceThenOneEachInterval)
{
    for (const Bound &b : bounds) {
        SCOPED_TRACE(b.burst);
        RateBound bound(b.burst, b.intervalMs);
        std::vector<qint64> allowed;
        // Each millisecond is tried until the bound refuses, so every success is logged at the
        // earliest time it was allowed.
        for (qint64 now = 1000; now < 1000 + 10 * b.intervalMs; ++now) {
            while (bound.take(now))
                allowed.push_back(now);
        }
        // For {8, 250} that is eight takes at 1000, then one each at 1250, 1500 and so on up to
        // 3250; the loop ends before the tenth interval mark.
        std::vector<qint64> expected(b.burst, 1000);
        for (int later = 1; later < 10; ++later)
            expected.push_back(1000 + later * b.intervalMs);
        EXPECT_EQ(allowed, expected);
    }
}

TEST(RateBound, AQuietSpellGivesBackTheWholeBurstAndNoMore)
{
    RateBound bound(8, 250);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(bound.take(0));
    ASSERT_FALSE(bound.take(0));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(bound.take(60000)) << i;
    EXPECT_FALSE(bound.take(60000));
}

// Tried at odd times: within any span at most the burst and one more for
// each interval, and waitAfter() tells exactly when a refused try would be
// allowed.
TEST(RateBound, NeverMoreThanTheBoundAndWaitAfterTellsWhenAgain)
{
    std::mt19937 random(34);
    for (const Bound &b : bounds) {
        SCOPED_TRACE(b.burst);
        RateBound bound(b.burst, b.intervalMs);
        std::vector<qint64> allowed;
        qint64 now = 0;
        for (int attempt = 0; attempt < 2000; ++attempt) {
            // Steps run from zero to half an interval, so several tries often fall between two
            // refills.
            now += std::uniform_int_distribution<qint64>(0, b.intervalMs / 2)(random);
            const qint64 wait = bound.waitAfter(now);
            const bool taken = bound.take(now);
            ASSERT_EQ(taken, wait == 0) << "at " << now;
            if (taken) {
                allowed.push_back(now);
            } else {
                // The probing is done on a copy, so testing the exact wait does not use up the
                // real bound's allowance.
                RateBound copy = bound;
                EXPECT_FALSE(copy.take(now + wait - 1)) << "at " << now;
                EXPECT_TRUE(copy.take(now + wait)) << "at " << now;
            }
        }
        for (size_t first = 0; first < allowed.size(); ++first) {
            for (size_t last = first; last < allowed.size(); ++last) {
                const qint64 span = allowed[last] - allowed[first];
                // Between any two allowed times, the takes may not exceed the burst plus the whole
                // intervals in the span. For example, burst 3, interval 7 and span 15 allow at
                // most 5.
                ASSERT_LE(qint64(last - first + 1), b.burst + span / b.intervalMs)
                    << "between " << allowed[first] << " and " << allowed[last];
            }
        }
    }
}

} // namespace
