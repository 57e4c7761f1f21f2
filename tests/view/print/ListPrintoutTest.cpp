/*
 * Checks the list printout against a RecordingCanvas, which keeps every text with its page,
 * position and font. The fixture fills a ListPrintJob for view 1 with four columns and a fixed
 * date. addRecords appends articles of two pieces at 1,50 each. PrintList lays out the head,
 * header row, rows, subtotals and footer, and returns the page count.
 */
#include "CollectionState.h"
#include "FakeClock.h"
#include "ListPrintout.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

class ListPrintoutTest : public ::testing::Test
{
protected:
    ListPrintoutTest() : clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)))
    {
        job.View = 1;
        // Anzahl, Preis and Gesamtpreis right, the description left.
        job.Layout = {TZelle{10, 100, 1}, TZelle{15, 100, 1}, TZelle{16, 100, 1}, TZelle{13, 100, 0}};
        job.HeaderCaptions = {u"Anzahl"_qs, u"Preis"_qs, u"Gesamtpreis"_qs, u"Beschreibung"_qs};
        job.Cell.Currency = job.Currency = u"EUR"_qs;
        job.ViewTitle = u"PKW"_qs;
        job.FilePath = u"/daten/sammlung.kvd"_qs;
        job.DateText = u"12.12.2026"_qs;
    }

    void addRecords(int count, qint32 category = 1)
    {
        for (int i = 0; i < count; ++i) {
            auto r = std::make_unique<TDaten>();
            r->Kategorie = category;
            r->Stueck = 2;
            r->Preis = 1.5;
            r->SetBeschreibung("Modell " + QByteArray::number(i + 1));
            collection.AppendRecord(std::move(r));
        }
        // Set again on each call, so the job starts at the collection's current first record.
        job.FirstRecord = collection.FirstRecord;
    }

    FakeClock clock;
    CollectionState collection;
    ListPrintJob job;
};

} // namespace

TEST(ListColumns, SharesOfTheWidthWithAMillimetreEachSide)
{
    const ColumnLayout layout{TZelle{1, 100, 0}, TZelle{2, 300, 0}};
    const ListColumnEdges e = ListColumns(layout, 1000);
    EXPECT_EQ(e.Right[1], 1000);
    // Shares 100 and 300 of 1000 give 250 and 750. Inner edges keep 10 units, one millimetre, off
    // each boundary: 1000 − 750 + 10 = 260 and 250 − 10 = 240. The outer page edges stay at 0 and
    // 1000. With both shares zero the split is even: 500 + 10 = 510.
    EXPECT_EQ(e.Left[1], 1000 - 750 + 10);
    EXPECT_EQ(e.Right[0], 250 - 10);
    EXPECT_EQ(e.Left[0], 0);
    const ListColumnEdges zero = ListColumns({TZelle{1, 0, 0}, TZelle{2, 0, 0}}, 1000);
    EXPECT_EQ(zero.Left[1], 510);
}

TEST_F(ListPrintoutTest, EmptyViewPrintsHeadHeaderAndZeroTotals)
{
    RecordingCanvas canvas;
    EXPECT_EQ(PrintList(canvas, job), 1);
    const QStringList texts = canvas.TextsOnPage(1);
    EXPECT_EQ(texts.at(0), QStringLiteral("Übersicht über PKW"));
    EXPECT_EQ(texts.at(1), QStringLiteral("Seite: 1  -  Stand: 12.12.2026"));
    EXPECT_TRUE(texts.contains(u"Gesamtpreis"_qs));
    EXPECT_TRUE(texts.contains(u"0"_qs));
    EXPECT_TRUE(texts.contains(u"0,00 EUR"_qs));
    EXPECT_EQ(texts.last(), QStringLiteral("Karvelo Version 2.5.1: /daten/sammlung.kvd"));
    EXPECT_EQ(canvas.Find(texts.last())->Font.Height, 18);
}

TEST_F(ListPrintoutTest, RowsAlignedByColumnAndFiltered)
{
    addRecords(3);
    addRecords(1, 2);  // another category
    job.Filter = [](const TDaten &r) { return r.Beschreibung() != "Modell 2"; };
    RecordingCanvas canvas;
    PrintList(canvas, job);
    // 1800 is the usable width of a 210 mm page with 15 mm margins, in tenths of a millimetre; the
    // test assumes the default canvas has that size.
    const ListColumnEdges e = ListColumns(job.Layout, 1800);
    const auto *first = canvas.Find(u"Modell 1"_qs);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->X, e.Left[3]);
    // Rows are 36 units apart; Modell 3, the second printed row, stands one row below Modell 1.
    EXPECT_EQ(first->Y, 36 + 36);
    const auto *price = canvas.Find(u"3,00 EUR"_qs);
    ASSERT_TRUE(price);
    // The canvas counts 10 units per character, so a right-aligned text ends exactly on its
    // column's right edge; 3,00 EUR is 2 × 1,50.
    EXPECT_EQ(price->X + price->Value.size() * 10, e.Right[2]);
    EXPECT_FALSE(canvas.Find(u"Modell 2"_qs));
    EXPECT_EQ(canvas.Find(u"Modell 3"_qs)->Y, 36 + 2 * 36);
    // Two articles of two pieces: the totals; Preis has no total.
    EXPECT_TRUE(canvas.TextsOnPage(1).contains(u"4"_qs));
    // Only category 1 prints (job.View) and the filter drops Modell 2, which leaves two rows: 2 +
    // 2 pieces and 2 × 3,00.
    EXPECT_TRUE(canvas.TextsOnPage(1).contains(u"6,00 EUR"_qs));
    EXPECT_EQ(canvas.TextsOnPage(1).count(u"1,50 EUR"_qs), 2);
}

TEST_F(ListPrintoutTest, PageBreakCarriesTheSubtotalOver)
{
    addRecords(100);
    // (120 − 30) mm × 10 = 900 units; 100 rows at 21 a page need 5 pages, since 4 pages hold only
    // 84.
    RecordingCanvas canvas(210, 120);  // usable height 900: 21 rows a page
    const int pages = PrintList(canvas, job);
    EXPECT_EQ(pages, 5);
    const QStringList one = canvas.TextsOnPage(1);
    const QStringList two = canvas.TextsOnPage(2);
    EXPECT_TRUE(one.contains(u"Fortsetzung auf Seite 2"_qs));
    EXPECT_EQ(two.at(1), QStringLiteral("Seite: 2  -  Stand: 12.12.2026"));
    // The subtotal ends page 1; page 2 repeats the header row and carries it over.
    const int printedOnOne = one.count(u"1,50 EUR"_qs);
    // Each row has two pieces, so the carried subtotal is twice the rows on page 1.
    const QString subtotal = QString::number(printedOnOne * 2);
    const auto italicsOn = [&](int page) {
        QStringList out;
        for (const auto &t : canvas.Texts)
            if (t.Page == page && t.Font.Bold && t.Font.Italic)
                out << t.Value;
        return out;
    };
    EXPECT_TRUE(italicsOn(1).contains(subtotal));
    EXPECT_TRUE(italicsOn(2).contains(subtotal));
    EXPECT_TRUE(two.contains(u"Gesamtpreis"_qs));
    EXPECT_TRUE(canvas.TextsOnPage(5).contains(u"200"_qs));
    // Grand totals: 100 × 2 pieces and 100 × 2 × 1,50.
    EXPECT_TRUE(canvas.TextsOnPage(5).contains(u"300,00 EUR"_qs));
}

TEST(ListTotals, OnlyCountAndTheThreeTotalColumns)
{
    ListTotals totals;
    TDaten r;
    r.Stueck = 3;
    r.Preis = 2;
    r.Kaufpreis = 1;
    r.Schaetzwert = 4;
    totals.Add(r);
    EXPECT_EQ(ListTotalText(10, totals, u"€"_qs), QStringLiteral("3"));
    // Field 16 is price times pieces (2 × 3), 18 purchase price times pieces (1 × 3) and 20
    // estimate times pieces (4 × 3); the price column, 15, gives an empty text.
    EXPECT_EQ(ListTotalText(16, totals, u"€"_qs), QStringLiteral("6,00 €"));
    EXPECT_EQ(ListTotalText(18, totals, u"€"_qs), QStringLiteral("3,00 €"));
    EXPECT_EQ(ListTotalText(20, totals, u"€"_qs), QStringLiteral("12,00 €"));
    EXPECT_EQ(ListTotalText(15, totals, u"€"_qs), QString());
    EXPECT_FALSE(ListWantsLandscape(5));
    EXPECT_TRUE(ListWantsLandscape(6));
}
