/*
 * Tests the Formatting functions for numbers, money, prices, Delphi-style date patterns and format
 * directives, mostly under German settings. RegionalGuard copies the current regional settings and
 * writes them back when it is destroyed, so tests that change the currency position or locale
 * leave later tests untouched. at() turns a calendar moment into the day-number double that the
 * date functions take.
 */
#include "DayNumbers.h"
#include "Formatting.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Formatting;

namespace {

// Restores the German settings a test changed.
class RegionalGuard
{
public:
    RegionalGuard() : m_saved(RegionalSettings::current()) {}
    ~RegionalGuard() { RegionalSettings::setCurrent(m_saved); }

private:
    RegionalSettings m_saved;
};

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    // Whole days from the epoch plus the time as a fraction; day 0 prints as 30.12.1899.
    return DayNumbers::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
}

} // namespace

TEST(Formatting, NumbersWithGermanSeparators)
{
    struct Case
    {
        double value;
        int decimals;
        const char *expected;
    };
    // The rounding cases show half away from zero on the decimal form, and a result that rounds to
    // zero loses its minus sign.
    const Case cases[] = {
        {0, 2, "0,00"},
        {12.5, 2, "12,50"},
        {1234567.891, 2, "1.234.567,89"},
        {-1234.5, 2, "-1.234,50"},
        {999.995, 2, "1.000,00"},
        {2.675, 2, "2,68"},      // the decimal form, not the binary one, decides
        {0.125, 2, "0,13"},      // half away from zero
        {-0.125, 2, "-0,13"},
        {-0.001, 2, "0,00"},     // no sign on a zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {123456, 0, "123.456"},
        {0.5, 3, "0,500"},
        {1e15, 2, "1.000.000.000.000.000,00"},
        {1.23e-7, 2, "0,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(number(c.value, c.decimals), QString::fromUtf8(c.expected));
    }
    // Non-finite values print as fixed words instead of digits.
    EXPECT_EQ(number(std::numeric_limits<double>::infinity()), u"INF"_qs);
    EXPECT_EQ(number(std::nan("")), u"NAN"_qs);
}

TEST(Formatting, MoneyInEveryCurrencyPosition)
{
    RegionalGuard guard;
    struct Case
    {
        int position;
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {0, 1234.5, "€1.234,50"},  {1, 1234.5, "1.234,50€"},  {2, 1234.5, "€ 1.234,50"},
        {3, 1234.5, "1.234,50 €"}, {3, -1234.5, "-1.234,50 €"}, {0, -0.5, "-€0,50"},
        {3, -0.001, "0,00 €"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from the German settings so that only the currency position changes.
        RegionalSettings r = RegionalSettings::germanGermany();
        r.currencyPosition = c.position;
        RegionalSettings::setCurrent(r);
        EXPECT_EQ(money(c.value), QString::fromUtf8(c.expected));
    }
}

TEST(Formatting, PricePatterns)
{
    EXPECT_EQ(price(PriceFormat::SymbolAmount, 12.5, u"EUR"_qs), u"EUR12,50"_qs);
    EXPECT_EQ(price(PriceFormat::AmountSymbol, 12.5, u"EUR"_qs), u"12,50EUR"_qs);
    EXPECT_EQ(price(PriceFormat::SymbolSpaceAmount, 12.5, u"EUR"_qs), u"EUR 12,50"_qs);
    EXPECT_EQ(price(PriceFormat::AmountSpaceSymbol, -1000, u"€"_qs), u"-1.000,00 €"_qs);

    EXPECT_EQ(priceFormatForPosition(0), PriceFormat::SymbolAmount);
    EXPECT_EQ(priceFormatForPosition(1), PriceFormat::AmountSymbol);
    EXPECT_EQ(priceFormatForPosition(2), PriceFormat::SymbolSpaceAmount);
    EXPECT_EQ(priceFormatForPosition(3), PriceFormat::AmountSpaceSymbol);
    // A position outside 0–3 falls back to the given default.
    EXPECT_EQ(priceFormatForPosition(7, PriceFormat::AmountSymbol), PriceFormat::AmountSymbol);
    EXPECT_EQ(patternText(PriceFormat::SymbolSpaceAmount), u"%s %.2n"_qs);
}

TEST(Formatting, DelphiDatePatterns)
{
    const double tuesday = at(2024, 3, 5, 14, 7, 9, 45);
    struct Case
    {
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
        {"dd.mm.yyyy t", "05.03.2024 14:07"},
        {"d.m.yy", "5.3.24"},
        {"DD.MM.YYYY", "05.03.2024"},
        {"ddd dddd", "Di Dienstag"},
        {"mmm mmmm", "Mrz März"},
        {"ddddd", "05.03.2024"},
        {"dddddd", "Dienstag, 5. März 2024"},
        {"hh:mm:ss", "14:07:09"},  // mm right after an hour means minutes
        {"h:n:s.zzz", "14:7:9.045"},
        {"tt", "14:07:09"},
        {"c", "05.03.2024 14:07:09"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h AM/PM", "2 PM"},
        {"h a/p", "2 p"},
        {"yyyy/mm/dd", "2024.03.05"},  // "/" is the regional date separator
        {"'dd' \"mm\" dd", "dd mm 05"},
        {"'Stand:' dd.mm.", "Stand: 05.03."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(dateTime(QString::fromUtf8(c.pattern), tuesday), QString::fromUtf8(c.expected));
    }

    // The program's time pattern text works like "t" and gives hours and minutes.
    EXPECT_EQ(dateTime(u"dd.mm.yyyy "_qs + ProgramTexts::TimeFormatText, tuesday),
              u"05.03.2024 14:07"_qs);
    EXPECT_EQ(dateTime(u"c"_qs, at(2024, 3, 5)), u"05.03.2024"_qs);
    // Midnight in 12-hour form is 12 am, not 0.
    EXPECT_EQ(dateTime(u"hh am/pm"_qs, at(2024, 3, 5)), u"12 am"_qs);
    EXPECT_EQ(dateTime(u"dd.mm.yyyy"_qs, 0), u"30.12.1899"_qs);
    // Worked example: −1,25 gives day −1, which is 29.12.1899, while the fraction 0,25 still
    // counts forward as a time: 0,25 × 24 = 6:00.
    EXPECT_EQ(dateTime(u"dd.mm.yyyy hh:nn"_qs, -1.25), u"29.12.1899 06:00"_qs);
    // The NoDate marker prints as empty text.
    EXPECT_EQ(dateTime(u"dd.mm.yyyy"_qs, DayNumbers::NoDate), QString());
}

TEST(Formatting, DelphiFormatDirectives)
{
    EXPECT_EQ(format(u"Datensatz %d von %d"_qs, {3, 10}), u"Datensatz 3 von 10"_qs);
    EXPECT_EQ(format(u"%.2n %s"_qs, {12.5, u"mm"_qs}), u"12,50 mm"_qs);
    EXPECT_EQ(format(u"%.2n %%"_qs, {-3.5}), u"-3,50 %"_qs);
    EXPECT_EQ(format(u"[%-6s][%6s][%.3d]"_qs, {u"ab"_qs, u"cd"_qs, 7}), u"[ab    ][    cd][007]"_qs);
    EXPECT_EQ(format(u"%m"_qs, {1234.5}), u"1.234,50 €"_qs);
    EXPECT_EQ(format(u"%s %.2n"_qs, {u"EUR"_qs, 12.5}), u"EUR 12,50"_qs);

    // A pattern that wants the other kind of argument gives no result, so a
    // caller can try the other order.
    EXPECT_FALSE(format(u"%s %.2n"_qs, {12.5, u"EUR"_qs}).has_value());
    // A missing argument, an unknown directive and a lone trailing percent sign each give no
    // result.
    EXPECT_FALSE(format(u"%d"_qs, {}).has_value());
    EXPECT_FALSE(format(u"%x"_qs, {1}).has_value());
    EXPECT_FALSE(format(u"100%"_qs, {}).has_value());
}

TEST(Formatting, RegionalSettingsOfNamedLocales)
{
    RegionalGuard guard;
    const double afternoon = at(2026, 11, 5, 14, 7, 9);
    struct Case
    {
        const char *locale;
        int position;
        const char *stamp;  // date and short time, as the record view shows a change
    };
    const Case cases[] = {
        {"de_DE", 3, "05.11.2026 14:07"}, {"de_CH", 3, "05.11.2026 14:07"}, {"en_US", 0, "11/5/2026 2:07 PM"},
        {"sv_SE", 3, "2026-11-05 14:07"}, {"fr_FR", 3, "05/11/2026 14:07"}, {"nl_NL", 2, "05-11-2026 14:07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Each locale fixes the currency position and the date and time stamp; en_US puts the
        // symbol first with position 0.
        RegionalSettings::setCurrent(RegionalSettings::fromLocale(QLocale(QString::fromLatin1(c.locale))));
        EXPECT_EQ(RegionalSettings::current().currencyPosition, c.position);
        EXPECT_EQ(dateAndTime(afternoon), QString::fromUtf8(c.stamp));
        EXPECT_EQ(currentPriceFormat(), priceFormatForPosition(c.position));
    }
    // The long time keeps its seconds and leaves the time zone out.
    RegionalSettings::setCurrent(RegionalSettings::fromLocale(QLocale(QStringLiteral("en_US"))));
    EXPECT_EQ(dateTime(u"tt"_qs, afternoon), u"2:07:09 PM"_qs);
}
