#include "OrderedChunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

constexpr int kThreads = 4;

} // namespace

// A writer slower than the workers: they wait rather than build the whole
// run ahead of it, and the chunks still arrive in their order.
TEST(OrderedChunks, WorkersStayAFewChunksAheadOfASlowCallerAndKeepTheOrder)
{
    constexpr int count = 300;
    std::atomic<int> taken{0};
    std::atomic<int> mostAhead{0};
    int next = 0;
    const bool ran = OrderedChunks::run(
        count, kThreads,
        [&](int index) {
            const int ahead = index - taken.load();
            for (int seen = mostAhead.load(); ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead);) {
            }
            return QByteArray::number(index);
        },
        [&](int index, QByteArray bytes) {
            taken = index;
            EXPECT_EQ(index, next++);
            EXPECT_EQ(bytes, QByteArray::number(index));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return true;
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(next, count);
    EXPECT_LE(mostAhead.load(), OrderedChunks::mostInFlight(kThreads) + 1);
    EXPECT_LT(OrderedChunks::mostInFlight(kThreads), 16);
}

// A failure on either side stops the workers, even those waiting for the
// caller to catch up, and the exception reaches the caller as it was. A
// failed build may stop the run before the chunks just before it are
// handed over (another worker may still be building them), but never
// after: nothing from the failing chunk on is consumed.
TEST(OrderedChunks, AnExceptionOfABuildOrAConsumeReachesTheCallerAsItWas)
{
    for (const bool inBuild : {true, false}) {
        int consumed = 0;
        const auto run = [&] {
            OrderedChunks::run(
                1000, kThreads,
                [&](int index) {
                    if (inBuild && index == 57)
                        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
                    return QByteArray::number(index);
                },
                [&](int index, QByteArray) {
                    if (!inBuild && index == 57)
                        throw std::out_of_range("Chunk 57");
                    EXPECT_EQ(index, consumed);
                    ++consumed;
                    return true;
                });
        };
        if (inBuild) {
            EXPECT_THROW(run(), std::system_error);
        } else {
            EXPECT_THROW(run(), std::out_of_range);
        }
        if (inBuild) {
            EXPECT_LE(consumed, 57);
        } else {
            EXPECT_EQ(consumed, 57);
        }
    }
}
