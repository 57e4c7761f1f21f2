#include "TextHelpers.h"

#include <gtest/gtest.h>

TEST(TextHelpers, NormalizeDecimal)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"1.234,56", "1234.56"},  // thousands points go, the comma becomes the point
        {"12,5", "12.5"},
        {"1.2.3", "12.3"},        // only the last point stays
        {"1.234", "1.234"},       // one mark may be either: a decimal
        {"1.234.567", "1234567"}, // one mark twice, the other never: thousands
        {"1,234,567", "1234567"},
        {"-1.234.567", "-1234567"},
        {"1.234.50", "1234.50"},  // a group of two is no thousands group
        {"1.234.5678", "1234.5678"},
        {"1234.567.890", "1234567.890"},
        {"1.234.567,89", "1234567.89"},
        {"1,234,567.89", "1234567.89"},
        {"123", "123"},
        {",", "."},
        {",5", ".5"},
        {"1,234.5", "1234.5"},
        {"abc", "abc"},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input);
        QString text = QString::fromLatin1(input);
        NormalizeDecimal(text);
        EXPECT_EQ(text, QString::fromLatin1(expected));
        // The import's single-byte values follow the same rule.
        std::string bytes = input;
        NormalizeDecimal(bytes);
        EXPECT_EQ(bytes, expected);
    }
}

TEST(TextHelpers, ReplaceChar)
{
    struct Case
    {
        const char *input;
        char from;
        char to;
        const char *expected;
    };
    const Case cases[] = {
        {"-a-b-", '-', '+', "+a+b+"},
        {"abc", 'x', 'y', "abc"},
        {"", 'a', 'b', ""},
        {"aaa", 'a', 'a', "aaa"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        QString text = QString::fromLatin1(c.input);
        ReplaceChar(text, QLatin1Char(c.from), QLatin1Char(c.to));
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
    }
}
