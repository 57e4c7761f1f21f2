/*
 * Checks that ByteFormatter's direct byte output for numbers and dates matches Formatting's
 * QString result encoded into the code page, for every regional variant and a large seeded sample
 * of values. A RegionalVariants::Scope installs each region for the length of its loop, so
 * Formatting and the formatter see the same settings. Only the first five failures per region are
 * printed, but the mismatch count is still required to be zero.
 */
#include "ByteFormatting.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "RegionalVariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// What the export wrote before: Formatting's text in the code page. A
// thousands separator the code page lacks becomes a no-break blank.
QByteArray expectedBytes(QString text)
{
    text.replace(QChar(0x202F), QChar(0x00A0));
    return Cp1252Codec::fromUnicode(text);
}

std::vector<double> sampleAmounts()
{
    // Hand-picked edge cases: signed zero, halfway values that binary doubles cannot hold exactly
    // (2.675, 1.005), values around 1e15 to 1e16 where fraction digits run out, the smallest
    // subnormal, the largest double, NaN and both infinities.
    std::vector<double> values{0.0, -0.0, 0.005, -0.005, 0.015, 2.675, 1.005, 0.125, 0.5, -0.5, 1234.5, 999.995,
                               999999999999.995, 1e13, 1e15, 1e15 + 2, 1e16, 123456789012345678.0, 1e300, -1e300,
                               5e-324, 1e-7, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    // The fixed seed gives the same 48,000 random values (8000 rounds of six) on every run, so a
    // failure can be reproduced.
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<qint64> cents(-10'000'000'000LL, 10'000'000'000LL);
    std::uniform_int_distribution<int> pieces(-3, 12);
    std::uniform_real_distribution<double> exponent(-12, 17);
    for (int i = 0; i < 8000; ++i) {
        const double price = double(cents(rng)) / 100;
        values.push_back(price);
        values.push_back(pieces(rng) * price);                             // totals
        // This is a percentage change against 10.0, and a zero price divides by 1 instead. So 0.0
        // gives (0 - 10) / 1 * 100 = -1000, and 20.0 gives 50.
        values.push_back((price - 10.0) / (price == 0 ? 1 : price) * 100); // value increases
        values.push_back(price / 3);
        const double any = std::pow(10.0, exponent(rng)) * (i % 2 ? 1 : -1);
        values.push_back(any);
        // Probes the two-decimal rounding boundary from below. For any = 3.14159 this gives 3.14 +
        // 0.005 = 3.145, then steps one unit toward zero.
        values.push_back(std::nextafter(std::round(any * 100) / 100 + 0.005, 0.0));
    }
    return values;
}

std::vector<double> sampleDays()
{
    // Edge days: negative fractions, a fraction just under one, times a hair before midnight that
    // could round into the next day, both no-date markers, day numbers far outside the usual
    // range, NaN and infinity.
    std::vector<double> days{0.0, -1.0, -0.75, 0.5, 1.0 - 1e-10, 45000.999999999, 45000.9999999, DayNumbers::NoDate,
                             DayNumbers::NoDateSentinel, 1e7, -1e7, 1e7 + 1, 2958465.0, 2958466.0, -693593.0,
                             -693594.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> day(-700000, 3000000);
    std::uniform_int_distribution<int> recent(10000, 50000);
    std::uniform_int_distribution<int> second(0, 86399);
    for (int i = 0; i < 20000; ++i) {
        days.push_back(day(rng));
        // Whole seconds divided by 86400 give realistic times of day; for example, 43200 seconds
        // adds 0.5, which is noon.
        days.push_back(recent(rng) + second(rng) / 86400.0);
        days.push_back(double(recent(rng)));
        days.push_back(-recent(rng) - second(rng) / 86400.0);
    }
    return days;
}

} // namespace

TEST(ByteFormatting, NumbersAreFormattingsTextsInEveryRegion)
{
    const std::vector<double> values = sampleAmounts();
    for (const RegionalVariants::Variant &variant : RegionalVariants::All()) {
        const RegionalVariants::Scope region(variant.settings);
        const ByteFormatter formatter(variant.settings);
        int mismatches = 0;
        for (const double value : values) {
            // Every value is tried at several precisions, including 0 and 7 decimals, not only the
            // usual 2.
            for (int decimals : {2, 0, 1, 4, 7}) {
                QByteArray fast;
                formatter.appendNumber(fast, value, decimals);
                const QByteArray expected = expectedBytes(Formatting::number(value, decimals));
                // Counting continues past five, so the final EXPECT_EQ still fails the region even
                // though only the first five mismatches are printed.
                if (fast != expected && ++mismatches <= 5)
                    ADD_FAILURE() << variant.name.toStdString() << ": " << value << " with " << decimals
                                  << " decimals gives " << fast.toStdString() << ", not " << expected.toStdString();
            }
        }
        EXPECT_EQ(mismatches, 0) << variant.name.toStdString();
    }
}

TEST(ByteFormatting, DatesAreFormattingsTextsInEveryRegion)
{
    const std::vector<double> days = sampleDays();
    for (const RegionalVariants::Variant &variant : RegionalVariants::All()) {
        const RegionalVariants::Scope region(variant.settings);
        const ByteFormatter formatter(variant.settings);
        const QString shortDate = variant.settings.shortDateFormat;
        const QString withTime = shortDate + QLatin1Char(' ') + variant.settings.longTimeFormat;
        int mismatches = 0;
        for (const double day : days) {
            QByteArray date;
            formatter.appendShortDate(date, day);
            QByteArray stamp;
            formatter.appendDateAndTime(stamp, day);
            const QByteArray expectedDate = expectedBytes(Formatting::dateTime(shortDate, day));
            const QByteArray expectedStamp =
                expectedBytes(Formatting::dateTime(day == std::floor(day) ? shortDate : withTime, day));
            if ((date != expectedDate || stamp != expectedStamp) && ++mismatches <= 5)
                ADD_FAILURE() << variant.name.toStdString() << ": " << day << " gives " << date.toStdString() << " / "
                              << stamp.toStdString() << ", not " << expectedDate.toStdString() << " / "
                              << expectedStamp.toStdString();
        }
        EXPECT_EQ(mismatches, 0) << variant.name.toStdString();
    }
}

TEST(ByteFormatting, PatternsBeyondNumbersLeaveItToFormatting)
{
    // A single moment with nonzero hour, minute and second, so every time token in the patterns
    // produces visible output.
    const double day = DayNumbers::fromDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Names, nested formats, am/pm and quoted letters take Formatting's way
    // or their own; either way the texts agree.
    for (const char *pattern : {"dddd, d. mmmm yyyy", "ddddd", "c", "", "hh:mm", "h:n:s am/pm", "'Tag' dd yy",
                                "\"mm\" mm", "yyy m/d", "hhh nnn sss", "t", "zzz", "E dd"}) {
        // Each pattern starts from fresh German settings with only the short date format replaced,
        // so the patterns differ in nothing but the format string.
        RegionalSettings settings = RegionalSettings::germanGermany();
        settings.shortDateFormat = QString::fromLatin1(pattern);
        const RegionalVariants::Scope region(settings);
        QByteArray bytes;
        ByteFormatter(settings).appendShortDate(bytes, day);
        EXPECT_EQ(bytes, expectedBytes(Formatting::dateTime(settings.shortDateFormat, day))) << pattern;
    }
}
