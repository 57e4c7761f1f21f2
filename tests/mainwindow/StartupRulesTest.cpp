/*
 * Checks the pure start-up rules with fixed inputs and no window: how command-line arguments
 * become one data-file path, and how the date format is chosen between a stored pattern and the
 * system's.
 */
#include "RegionalSettings.h"
#include "StartupRules.h"

#include <gtest/gtest.h>

TEST(StartupRulesTest, CommandLineNamesOneDataFile)
{
    const QString program = QStringLiteral("/opt/karvelo/");
    struct Case
    {
        QStringList arguments;
        QString expected;
    };
    // Arguments are joined with spaces and a relative name gets the program folder in front.
    // Unless the name ends in .kvv in any case, its last four characters give way to ".kvd", so
    // "liste" gives "l.kvd" and "ab" gives ".kvd".
    const Case cases[] = {
        {{}, QString()},
        {{QStringLiteral("daten.txt")}, QStringLiteral("/opt/karvelo/daten.kvd")},
        {{QStringLiteral("D:\\x\\daten.KVV")}, QStringLiteral("D:\\x\\daten.KVV")},
        {{QStringLiteral("/home/anna/Meine"), QStringLiteral("Sammlung.kvd")},
         QStringLiteral("/home/anna/Meine Sammlung.kvd")},
        {{QStringLiteral("/daten/liste")}, QStringLiteral("/daten/l.kvd")},
        {{QStringLiteral("ab")}, QStringLiteral("/opt/karvelo/.kvd")},
        {{QStringLiteral("normal.kvv")}, QStringLiteral("/opt/karvelo/normal.kvv")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StartupRules::DataFileFromArguments(c.arguments, program), c.expected)
            << c.arguments.join(QLatin1Char('|')).toStdString();
}

TEST(StartupRulesTest, TwoDigitYearsBecomeFourDigits)
{
    const QChar keep(QLatin1Char('#'));
    // Taking the system pattern, a stored pattern is ignored; '#' shows the separator is never
    // taken from this argument.
    auto system = [&](const QString &pattern) { return StartupRules::ChooseDateFormat(true, QString(), pattern, keep); };

    EXPECT_EQ(system(QStringLiteral("dd.MM.yy")).text, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(system(QStringLiteral("dd.MM.yy")).separator, QLatin1Char('.'));
    EXPECT_EQ(system(QStringLiteral("dd.MM.yyyy")).text, QStringLiteral("dd.MM.yyyy"));
    // Surrounding spaces are trimmed and the separator is read from the pattern itself.
    EXPECT_EQ(system(QStringLiteral(" yy-MM-dd ")).text, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(system(QStringLiteral(" yy-MM-dd ")).separator, QLatin1Char('-'));
}

TEST(StartupRulesTest, StoredPatternWinsWhenNotFromTheSystem)
{
    const StartupRules::DateFormat stored =
        StartupRules::ChooseDateFormat(false, QStringLiteral("  yyyy/mm/dd "), QStringLiteral("dd.MM.yy"), QLatin1Char('.'));
    EXPECT_EQ(stored.text, QStringLiteral("yyyy/mm/dd"));
    // The option shows the slashes it offers, whatever the region's separator.
    EXPECT_EQ(stored.separator, QLatin1Char('/'));
    // An empty stored pattern falls back to the system's.
    EXPECT_EQ(StartupRules::ChooseDateFormat(false, QString(), QStringLiteral("dd.MM.yy"), QLatin1Char('.')).text,
              QStringLiteral("dd.MM.yyyy"));
}
