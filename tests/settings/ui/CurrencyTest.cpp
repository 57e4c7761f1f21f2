/*
 * Checks the currency table reader and the price conversion. The table turns name=value lines into
 * a sorted lookup that ignores case and keeps each value as text. The conversion parses such texts
 * as rates, multiplies each amount by the first rate, divides by the second and rounds to whole
 * cents.
 */
#include "CollectionState.h"
#include "CurrencyConversion.h"
#include "CurrencyTable.h"
#include "TempDataFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(CurrencyTableTest, ReadsNameValueLinesSortedByName)
{
    CurrencyTable table;
    // Only four entries survive: the blank line, the ';' comment, the empty name and the line
    // without '=' are dropped. Spaces around '=' are trimmed, and names sort without regard to
    // case, so ats comes before DM.
    table.loadFromData("EUR=1\r\n\n; note\r\nDM = 1,95583\r\nats=13.7603\r\n=5\r\n\x80=1\r\nno line\r\n");
    EXPECT_EQ(table.names(), (QStringList{QStringLiteral("ats"), QStringLiteral("DM"), QStringLiteral("EUR"),
                                          QStringLiteral("€")}));
    // Lookup ignores case and returns the value as written, comma included; an unknown name gives
    // an empty string.
    EXPECT_EQ(table.valueOf(QStringLiteral("dm")), QStringLiteral("1,95583"));
    EXPECT_EQ(table.valueOf(QStringLiteral("€")), QStringLiteral("1"));
    EXPECT_TRUE(table.valueOf(QStringLiteral("USD")).isEmpty());
}

TEST(CurrencyTableTest, MissingOrUselessFileGivesGermanMessage)
{
    TempDataFolder folder;
    CurrencyTable table;
    QString error;
    EXPECT_FALSE(table.load(folder.filePath(QStringLiteral("waehrung.umr")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nicht gefunden")));

    QFile file(folder.filePath(QStringLiteral("waehrung.umr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed because the data holds a zero byte.
    file.write(QByteArray("\x00\x01\xFF garbage\n", 12));
    file.close();
    EXPECT_FALSE(table.load(file.fileName(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("keine gültigen Einträge")));
    EXPECT_TRUE(table.isEmpty());
}

TEST(CurrencyConversionTest, RatesAcceptCommaAndRefuseNonNumbers)
{
    EXPECT_EQ(CurrencyConversion::ParseRate(QStringLiteral("1,95583")), 1.95583);
    // A comma is the decimal mark and a dot groups thousands, so 1.234,5 reads as 1234.5.
    EXPECT_EQ(CurrencyConversion::ParseRate(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(CurrencyConversion::ParseRate(QStringLiteral("100")), 100.0);
    for (const char *bad : {"", "abc", "1,5x", "0", "-2", "inf"})
        EXPECT_FALSE(CurrencyConversion::ParseRate(QString::fromLatin1(bad))) << bad;
}

TEST(CurrencyConversionTest, ConvertsAllThreeAmountsOfEveryArticleToWholeCents)
{
    CollectionState data;
    const double amounts[][3] = {{19.99, 10.0, 0.0}, {100.0, 1.0, 250.5}};
    for (const auto &a : amounts) {
        auto record = std::make_unique<TDaten>();
        record->Preis = a[0];
        record->Kaufpreis = a[1];
        record->Schaetzwert = a[2];
        data.AppendRecord(std::move(record));
    }
    int steps = 0;
    // The callback runs once per record, and each amount becomes amount × 1.0 / 1.95583: 19.99
    // gives 10.2207, so 10.22, and 250.5 gives 128.0789, so 128.08.
    CurrencyConversion::ConvertCurrency(data, 1.0, 1.95583, [&] { ++steps; });
    EXPECT_EQ(steps, 2);
    const TDaten &first = *data.RecordListHead;
    const TDaten &second = *first.GetNext();
    EXPECT_DOUBLE_EQ(first.Preis, 10.22);
    EXPECT_DOUBLE_EQ(first.Kaufpreis, 5.11);
    EXPECT_DOUBLE_EQ(first.Schaetzwert, 0.0);
    EXPECT_DOUBLE_EQ(second.Preis, 51.13);
    EXPECT_DOUBLE_EQ(second.Kaufpreis, 0.51);
    EXPECT_DOUBLE_EQ(second.Schaetzwert, 128.08);
}

TEST(CurrencyConversionTest, HalfCentsRoundToEven)
{
    // Exact halves go to the even cent: 0.125 becomes 0.12, 0.375 becomes 0.38, and 1 × 1 / 8 =
    // 0.125 also becomes 0.12.
    EXPECT_DOUBLE_EQ(CurrencyConversion::ConvertAmount(0.125, 1, 1), 0.12);
    EXPECT_DOUBLE_EQ(CurrencyConversion::ConvertAmount(0.375, 1, 1), 0.38);
    EXPECT_DOUBLE_EQ(CurrencyConversion::ConvertAmount(1.0, 1, 8), 0.12);
}

} // namespace
