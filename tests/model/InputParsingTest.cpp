#include "DayNumbers.h"
#include "Formatting.h"
#include "InputParsing.h"
#include "RegionalVariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace RV = RegionalVariants;

// What the program shows of an amount reads back as that amount, in every
// region: grouped with points, commas, no-break, narrow no-break or plain
// spaces or Swiss quotes, decimals after a comma or a point, with the
// region's currency or without.
TEST(InputParsing, ShownAmountsReadBackInEveryRegion)
{
    RegionalSettings spaced = RV::Of(QStringLiteral("sv_SE"));
    spaced.thousandSeparator = QLatin1Char(' ');
    RegionalSettings apostrophe = RV::Of(QStringLiteral("de_CH"));
    apostrophe.thousandSeparator = QLatin1Char('\'');
    QList<RegionalSettings> regions{spaced, apostrophe};
    for (const QString &locale : RV::Locales())
        regions << RV::Of(locale);
    for (const RegionalSettings &region : std::as_const(regions)) {
        const RV::Scope scope(region);
        for (double value : {0.0, 1.5, 12.34, 999.99, 1000.0, 1234.5, -1234.5, 999999.99, 1234567.89, -0.5}) {
            for (const QString &shown : {Formatting::number(value, 2), Formatting::money(value)})
                EXPECT_EQ(InputParsing::amount(shown), value) << shown.toStdString();
        }
    }
}

// The largest amounts a Double holds are shown with digits that still
// name one: rounded up to 15 digits they would pass it and read back as no
// number at all.
TEST(InputParsing, LargestShownAmountsReadBack)
{
    constexpr double Largest = std::numeric_limits<double>::max();
    for (const QString &locale : RV::Locales()) {
        const RV::Scope scope(RV::Of(locale));
        for (const double value : {Largest, -Largest, std::nextafter(Largest, 0.0)}) {
            for (const QString &shown : {Formatting::number(value, 2), Formatting::money(value)}) {
                const std::optional<double> read = InputParsing::amount(shown);
                ASSERT_TRUE(read.has_value()) << locale.toStdString() << " " << shown.toStdString();
                EXPECT_EQ(*read, std::copysign(1.79769313486231e308, value)) << shown.toStdString();
            }
        }
    }
}

TEST(InputParsing, TypedAmounts)
{
    struct Case
    {
        const char16_t *typed;
        std::optional<double> value;
    };
    const Case cases[] = {
        {u"12,50", 12.5},
        {u"1.234,56", 1234.56},
        {u" 3.5 ", 3.5},
        {u"12'5", 12.5},           // an apostrophe is a decimal mark where it groups nothing
        {u"12,0 EUR", 12.0},       // a currency at either end
        {u"€ -12,50", -12.5},
        {u"1.234 €", 1234.0},      // with a currency, a mark in groups of three groups
        {u"1.234", 1.234},         // without one it stays a decimal mark
        {u"12,-", 12.0},
        {u"1,234,-", std::nullopt},  // before the dash's decimal mark only other marks group
        {u"1.2345,-", std::nullopt},
        {u"12,---", std::nullopt},
        {u"12-", std::nullopt},
        {u"\u22125,5", -5.5},      // the minus sign of the typographers
        {u"1\u202F234,5", 1234.5},
        {u"1 234 567,5", 1234567.5},
        {u"12 50", std::nullopt},  // a blank groups three digits or nothing
        {u"12,50 kg", std::nullopt},
        {u"1,5e3", 1500.0},
        {u"+-5", std::nullopt},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        {u"zwölf", std::nullopt},
        {u"nan", std::nullopt},
        {u"inf", std::nullopt},
        {u"-Infinity", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InputParsing::amount(QString::fromUtf16(c.typed)), c.value) << QString::fromUtf16(c.typed).toStdString();
    // Beyond the range of a double is no amount either.
    EXPECT_EQ(InputParsing::amount(QString(400, QLatin1Char('9'))), std::nullopt);
}

TEST(InputParsing, ShownAmountKeepsTheValueWhileItsTextStands)
{
    const InputParsing::ShownAmount shown{QStringLiteral("12,35"), 12.345};
    EXPECT_EQ(shown.readBack(QStringLiteral("12,35")), 12.345);
    EXPECT_EQ(shown.readBack(QStringLiteral("12,36")), 12.36);
    EXPECT_EQ(shown.readBack(QStringLiteral("nan")), 0.0);
    const InputParsing::ShownAmount minusZero{QStringLiteral("0,00"), -0.0};
    EXPECT_TRUE(std::signbit(minusZero.readBack(QStringLiteral("0,00"))));
}

// Every date option and every region's own pattern: what is shown reads
// back as the same day, also for days that could swap with the month.
TEST(InputParsing, ShownDatesReadBackUnderEveryPattern)
{
    QStringList patterns = RV::DateOptions();
    patterns.removeAll(QString());
    patterns << QStringLiteral("M/d/yyyy") << QStringLiteral("d. mmmm yyyy") << QStringLiteral("dd.mmm.yyyy")
             << QStringLiteral("dddd, d. mmmm yyyy");
    for (const QString &locale : RV::Locales())
        patterns << RV::Of(locale).shortDateFormat;
    for (const QString &pattern : std::as_const(patterns)) {
        for (const QDate date : {QDate(1985, 2, 1), QDate(2001, 1, 13), QDate(1899, 12, 30), QDate(2026, 12, 31),
                                 QDate(1, 3, 3)}) {
            const QString shown = Formatting::dateTime(pattern, DayNumbers::fromDate(date));
            EXPECT_EQ(InputParsing::date(shown, pattern, 2026), date) << pattern.toStdString() << " " << shown.toStdString();
        }
    }
}

TEST(InputParsing, TypedDatesFollowThePatternsOrder)
{
    struct Case
    {
        const char *pattern, *typed;
        QDate date;
    };
    const Case cases[] = {
        {"dd.mm.yyyy", "1.2.85", QDate(2085, 2, 1)},
        {"dd.mm.yyyy", "010285", QDate(2085, 2, 1)},
        {"dd.mm.yyyy", "01021985", QDate(1985, 2, 1)},
        {"dd.mm.yyyy", "1.2", QDate(2026, 2, 1)},
        {"dd.mm.yyyy", "0102", QDate(2026, 2, 1)},
        {"yyyy-mm-dd", "1985-2-1", QDate(1985, 2, 1)},
        {"yyyy-mm-dd", "19850201", QDate(1985, 2, 1)},
        {"yyyy-mm-dd", "2-1", QDate(2026, 2, 1)},
        {"mm/dd/yyyy", "2/1/85", QDate(2085, 2, 1)},
        {"M/d/yyyy", "02011985", QDate(1985, 2, 1)},
        {"d. mmmm yyyy", "1. Februar 1985", QDate(1985, 2, 1)},
        {"d. mmmm yyyy", "1.2.1985", QDate(1985, 2, 1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InputParsing::date(QLatin1String(c.typed), QLatin1String(c.pattern), 2026), c.date)
            << c.pattern << " " << c.typed;
    for (const char *typed : {"31.02.2000", "1985-02-01", "1.2.3.4", "5", "12345", "1.2.85x", "?", ""})
        EXPECT_EQ(InputParsing::date(QLatin1String(typed), QStringLiteral("dd.mm.yyyy"), 2026), std::nullopt) << typed;
}

} // namespace
