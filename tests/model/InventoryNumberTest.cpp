#include "InventoryNumber.h"

#include <gtest/gtest.h>

#include <limits>

TEST(InventoryNumber, ReadsTheLeadingNumber)
{
    const std::pair<const char *, std::optional<qint32>> cases[] = {
        {"12", 12}, {"  7a", 7}, {"K7", 0}, {"", 0}, {"-5", 0}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(InventoryNumberValue(text), value) << text;
}

// The next number never turns negative: past the largest 32-bit number
// there is none, so the largest is proposed again.
TEST(InventoryNumber, NextNumberStopsAtTheLargest)
{
    constexpr qint32 largest = std::numeric_limits<qint32>::max();
    EXPECT_EQ(NextInventoryNumber(0), 1);
    EXPECT_EQ(NextInventoryNumber(12), 13);
    EXPECT_EQ(NextInventoryNumber(largest - 1), largest);
    EXPECT_EQ(NextInventoryNumber(largest), largest);
}
