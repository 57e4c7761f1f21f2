/*
 * Table tests for FormInput's text conversions: typed dates normalized against a given current
 * year, signed changes to a count, numbers written with dots and commas, trimming of catalogue
 * numbers, and dashes in price edits. Each case states its input and the exact text or value
 * expected.
 */
#include "DayNumbers.h"
#include "FormInput.h"

#include <gtest/gtest.h>

using namespace FormInput;

namespace {

struct DateCase
{
    // The input as typed, in UTF-8.
    const char *typed;
    // The normalized text; "?" stands for no date.
    const char *expected;
    // Set for digits that give a day which does not exist, such as 31.02.2000; unreadable text
    // such as "abc" yields "?" without it.
    bool invalid;
};

class DateInputTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateInputTest, NormalizesTypedDates)
{
    const DateCase c = GetParam();
    // 2026 is the current year: two-digit 26 becomes 2026 and 85 becomes 1985, while the
    // four-digit 2030, after it, goes back to 1930.
    const DateInput result = NormalizeDateInput(QString::fromUtf8(c.typed), 2026);
    EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.typed;
    EXPECT_EQ(result.invalid, c.invalid) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Dates, DateInputTest,
                         ::testing::Values(DateCase{"1.2.85", "01.02.1985", false},
                                           DateCase{"010285", "01.02.1985", false},
                                           DateCase{"5.6.2001", "05.06.2001", false},
                                           DateCase{"24.12.26", "24.12.2026", false},
                                           // A year after the current one moves back a century.
                                           DateCase{"1.2.2030", "01.02.1930", false},
                                           DateCase{"31.02.2000", "?", true},
                                           DateCase{"99.99.9999", "?", true},
                                           DateCase{"abc", "?", false},
                                           DateCase{"?", "?", false},
                                           DateCase{"", "?", false}));

TEST(CountChange, SignedTextsChangeTheOldCount)
{
    // A leading sign changes the old count: 5 and +3 give 8.
    EXPECT_EQ(ApplyCountChange(5, QStringLiteral("+3"))->count, 8);
    const auto negative = ApplyCountChange(5, QStringLiteral("-7"));
    ASSERT_TRUE(negative);
    EXPECT_TRUE(negative->negative);
    // Taking 7 from 5 marks the result negative and keeps the old count of 5.
    EXPECT_EQ(negative->count, 5);
    EXPECT_EQ(ApplyCountChange(5, QStringLiteral("-5"))->count, 0);
    // A sign alone leaves the count as it was.
    EXPECT_EQ(ApplyCountChange(5, QStringLiteral("+"))->count, 5);
    // Plain numbers and blanks are left for storing.
    EXPECT_FALSE(ApplyCountChange(5, QStringLiteral("12")));
    EXPECT_FALSE(ApplyCountChange(5, QStringLiteral("  ")));
    // A blank before the sign makes it plain text, so no change is returned.
    EXPECT_FALSE(ApplyCountChange(5, QStringLiteral(" +3")));
}

TEST(Conversions, NumbersCountsAndDatesFromTexts)
{
    // The dot groups thousands, and a comma or an apostrophe marks the decimals.
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("12,50")), 12.5);
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("12'5")), 12.5);
    // Text after the number, such as a currency, is ignored; text with no number gives 0.
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("12,0 EUR")), 12.0);
    EXPECT_DOUBLE_EQ(numberFromText(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(numberFromText(QString()), 0.0);

    EXPECT_EQ(countFromText(QStringLiteral("12abc")), 12);
    EXPECT_EQ(countFromText(QStringLiteral("abc")), 0);
    // A count larger than a qint32 is capped at its maximum.
    EXPECT_EQ(countFromText(QStringLiteral("99999999999")), 2147483647);

    EXPECT_EQ(dateText(DayNumbers::NoDate), QStringLiteral("?"));
    EXPECT_EQ(dateFromText(QStringLiteral("?"), 2026), DayNumbers::NoDate);
    // A date written by dateText reads back to the same day number.
    EXPECT_EQ(dateFromText(dateText(DayNumbers::fromDate(QDate(1999, 3, 4))), 2026),
              DayNumbers::fromDate(QDate(1999, 3, 4)));
    EXPECT_EQ(numberText(1234.5), QStringLiteral("1.234,50"));
}

TEST(CatalogueNumber, DropsOneTrailingUpperKAndKeepsEightCharacters)
{
    EXPECT_EQ(TrimCatalogueNumber(QStringLiteral("1234K")), QStringLiteral("1234"));
    EXPECT_EQ(TrimCatalogueNumber(QStringLiteral("1234k")), QStringLiteral("1234k"));
    // Ten characters are cut to the first eight; only one upper-case K at the end is dropped, and
    // a lower-case k stays.
    EXPECT_EQ(TrimCatalogueNumber(QStringLiteral("0123456789")), QStringLiteral("01234567"));
    EXPECT_EQ(TrimCatalogueNumber(QStringLiteral("12KK")), QStringLiteral("12K"));
}

// Leaving a price edit turns its dashes into zeros; every sign read as a
// minus goes the same way, so none of them gives a negative price.
TEST(PriceInput, EveryMinusSignBecomesAZero)
{
    EXPECT_EQ(DashesToZeros(QStringLiteral("12,-")), QStringLiteral("12,0"));
    EXPECT_EQ(DashesToZeros(QString::fromUtf16(u"12,\u2013")), QStringLiteral("12,0"));
    // Hyphen-minus, minus sign, en dash and figure dash all turn into 0, so -12,50 reads as 12,50
    // and stays positive.
    for (const char16_t *typed : {u"-12,50", u"\u221212,50", u"\u201312,50", u"\u201212,50"}) {
        const QString left = DashesToZeros(QString::fromUtf16(typed));
        EXPECT_EQ(left, QStringLiteral("012,50")) << left.toStdString();
        EXPECT_EQ(numberFromText(left), 12.5);
    }
}

} // namespace
