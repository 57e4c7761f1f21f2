/*
 * Tests how statistics are computed for each category and for the whole collection, and how they
 * are printed. The fixture's collection has the categories PKW and LKW, with one article in each.
 * ComputeStatistics walks the record list and returns a table of formatted texts, which
 * PrintStatistics then lays out on a RecordingCanvas. The last test also checks ListTotals and
 * GridFill, so that a NaN, an infinite amount or an overflowing sum reads the same in every view.
 */
#include "CollectionState.h"
#include "DataFileHost.h"
#include "GridFill.h"
#include "ListPrintout.h"
#include "RecordingCanvas.h"
#include "RegionalSettings.h"
#include "Statistics.h"
#include "StatisticsPrintout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class StatisticsTest : public ::testing::Test
{
protected:
    StatisticsTest()
    {
        // The categories are numbered by their position from 1: PKW is 1 and LKW is 2.
        for (const char *name : {"PKW", "LKW"}) {
            auto k = std::make_unique<TKategorie>();
            k->Name = name;
            collection.Categories.push_back(std::move(k));
        }
        // PKW: 2 pieces at 10 gives 20, purchase 2 × 8 = 16 and estimate 2 × 12 = 24. LKW: 1 piece
        // at 5, with no purchase price.
        add(1, 2, 10, 8, 12);
        add(2, 1, 5, 0, 0);
        format.Currency = u"EUR"_qs;
    }

    // Arguments are per piece: Preis, Kaufpreis and Schaetzwert are all multiplied by the number
    // of pieces in the sums.
    void add(qint32 category, qint32 pieces, double price, double purchase, double estimate)
    {
        auto r = std::make_unique<TDaten>();
        r->Kategorie = category;
        r->Stueck = pieces;
        r->Preis = price;
        r->Kaufpreis = purchase;
        r->Schaetzwert = estimate;
        collection.AppendRecord(std::move(r));
    }

    StatisticsTable compute() const
    {
        return ComputeStatistics(collection.RecordListHead, collection.Categories, collection.RecordCount(), format);
    }

    CollectionState collection;
    StatisticsFormat format;
};

} // namespace

TEST_F(StatisticsTest, FiguresPerCategoryAndInTotal)
{
    const StatisticsTable t = compute();
    ASSERT_EQ(t.Rows.size(), 2);
    EXPECT_EQ(t.Header, (QStringList{QString(), u"Stück"_qs, u"Wert"_qs, u"Kaufpreis"_qs, u"Wertst."_qs,
                                     u"Schätzpreis"_qs}));
    // The increase is measured against the purchase price: (20 − 16) / 16 = 25 %.
    EXPECT_EQ(t.Rows[0], (QStringList{u"PKW"_qs, u"2 Stck"_qs, u"20,00 EUR"_qs, u"16,00 EUR"_qs, u"25,00 %"_qs,
                                      u"24,00 EUR"_qs}));
    // LKW has a purchase total of 0, so no percentage can be worked out and "---" is shown.
    EXPECT_EQ(t.Rows[1][4], QStringLiteral("---"));
    // Totals: 3 pieces, value 20 + 5 = 25 and purchase 16, so (25 − 16) / 16 = 56.25 %.
    EXPECT_EQ(t.Totals, (QStringList{u"3 Stck"_qs, u"25,00 EUR"_qs, u"16,00 EUR"_qs, u"56,25 %"_qs, u"24,00 EUR"_qs}));
    EXPECT_EQ(t.Positions, QStringLiteral("Die Datei enthält 2 Positionen."));
    EXPECT_EQ(t.IncreaseMoney, QStringLiteral("Die gesamte Wertsteigerung entspricht 9,00 EUR"));
}

TEST_F(StatisticsTest, EstimateOptionAndCurrencyInFront)
{
    const RegionalSettings saved = RegionalSettings::current();
    RegionalSettings symbolFirst = saved;
    // Position 2 puts the currency before the amount, separated by a blank.
    symbolFirst.currencyPosition = 2;
    RegionalSettings::setCurrent(symbolFirst);
    format.IncreaseFromEstimate = true;
    const StatisticsTable t = compute();
    // The previous settings are restored before any expectation is checked, so a failing check
    // cannot leave the global settings changed.
    RegionalSettings::setCurrent(saved);
    EXPECT_EQ(t.Rows[0][2], QStringLiteral("EUR 20,00"));
    // With IncreaseFromEstimate, the estimate replaces the value: (24 − 16) / 16 = 50 %, and the
    // increase in money is 24 − 16 = 8.
    EXPECT_EQ(t.Rows[0][4], QStringLiteral("50,00 %"));
    EXPECT_EQ(t.IncreaseMoney, QStringLiteral("Die gesamte Wertsteigerung entspricht EUR 8,00"));
}

TEST_F(StatisticsTest, EmptyCollectionAndStrayCategoryNumbers)
{
    CollectionState empty;
    // A null record list with no categories gives no rows, zero totals and "---" for the increase.
    const StatisticsTable t = ComputeStatistics(nullptr, empty.Categories, 0, format);
    EXPECT_TRUE(t.Rows.isEmpty());
    EXPECT_EQ(t.Totals, (QStringList{u"0 Stck"_qs, u"0,00 EUR"_qs, u"0,00 EUR"_qs, u"---"_qs, u"0,00 EUR"_qs}));
    EXPECT_EQ(t.IncreaseMoney, QStringLiteral("Die gesamte Wertsteigerung entspricht 0,00 EUR"));

    add(7, 4, 1, 1, 1);  // no such category: counted in the total only
    const StatisticsTable stray = compute();
    EXPECT_EQ(stray.Rows[0][1], QStringLiteral("2 Stck"));
    // The total counts 2 + 1 + 4 = 7 pieces, while the PKW row keeps its 2.
    EXPECT_EQ(stray.Totals[0], QStringLiteral("7 Stck"));
}

TEST_F(StatisticsTest, PrintoutColumnsAndLines)
{
    const StatisticsColumnEdges e = StatisticsColumns(6, 1800);
    // The columns are separated by gaps of 20 (for example 505 to 525), and the last column ends
    // at the full width of 1800.
    EXPECT_EQ(e.Left[5], 1553);
    EXPECT_EQ(e.Right[5], 1800);
    EXPECT_EQ(e.Left[1], 525);
    EXPECT_EQ(e.Right[1], 762);
    EXPECT_EQ(e.Left[0], 0);
    EXPECT_EQ(e.Right[0], 505);

    RecordingCanvas canvas;
    StatisticsPrintJob job;
    job.DataFileName = u"sammlung"_qs;
    job.AsOfText = u"12.12.2026 10:00:00"_qs;
    PrintStatistics(canvas, compute(), job);
    EXPECT_EQ(canvas.Texts.at(0).Value, QStringLiteral("Karvelo Version 2.5.1 Statistik"));
    EXPECT_EQ(canvas.Texts.at(1).Value, QStringLiteral("Stand: 12.12.2026 10:00:00"));
    // The date line is right-aligned: its right end, 10 units per character, falls on 1800.
    EXPECT_EQ(canvas.Texts.at(1).X + canvas.Texts.at(1).Value.size() * 10, 1800);
    const auto *total = canvas.Find(u"Gesamte Sammlung:"_qs);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->Y, 36 * 4);
    const auto *pieces = canvas.Find(u"3 Stck"_qs);
    EXPECT_EQ(pieces->Y, total->Y);
    // Figures are right-aligned in their column: "3 Stck" is 60 units wide and ends at column 1's
    // right edge, 762.
    EXPECT_EQ(pieces->X + 60, 762);
    // The count of positions lies one and a half lines below the totals row: 36 × 5 + 18 = 198.
    EXPECT_EQ(canvas.Find(u"Die Datei enthält 2 Positionen."_qs)->Y, 36 * 5 + 18);
    EXPECT_TRUE(canvas.Find(u"Karvelo Version 2.5.1: sammlung"_qs));
    // Five vertical separators from the header row to the double rule.
    int verticals = 0;
    for (const auto &l : canvas.Lines)
        verticals += l.X1 == l.X2 ? 1 : 0;
    EXPECT_EQ(verticals, 5);
}

// A damaged file can hold amounts that are no number; they count in no sum,
// and a sum that runs past the largest amount reads "---", in the
// statistics, the status line and the list printout alike.
TEST_F(StatisticsTest, AmountsThatAreNoNumberAreLeftOutOfEverySum)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    add(1, 1, nan, inf, -inf);
    // Two of these make 4,000,000,000 pieces, so the piece sum must be wider than 32 bits.
    add(1, 2'000'000'000, 0, 0, 0);  // pieces beyond 32 bits
    add(1, 2'000'000'000, 0, 0, 0);
    const StatisticsTable t = compute();
    // The NaN and infinite amounts add nothing, and the rows with a price of 0 add nothing either,
    // so the value, purchase and estimate stay at 20, 16 and 24. The pieces are 2 + 1 + 2·10⁹ +
    // 2·10⁹.
    EXPECT_EQ(t.Rows[0], (QStringList{u"PKW"_qs, u"4000000003 Stck"_qs, u"20,00 EUR"_qs, u"16,00 EUR"_qs,
                                      u"25,00 %"_qs, u"24,00 EUR"_qs}));
    // Adds LKW's single piece to the PKW sum.
    EXPECT_EQ(t.Totals[0], u"4000000004 Stck"_qs);

    ListTotals list;
    for (PDaten r = collection.RecordListHead; r; r = r->GetNext())
        list.Add(*r);
    // The list totals and the grid's piece count must reach the same 64-bit sum as the statistics.
    EXPECT_EQ(ListTotalText(10, list, u"EUR"_qs), u"4000000004"_qs);
    EXPECT_EQ(ListTotalText(16, list, u"EUR"_qs), u"25,00 EUR"_qs);
    EXPECT_EQ(ListTotalText(18, list, u"EUR"_qs), u"16,00 EUR"_qs);

    const GridFill::ShownRecords shown = GridFill::CollectShown(collection.RecordListHead, ViewAllArticles, {});
    EXPECT_EQ(shown.Pieces, 4'000'000'004);
    EXPECT_EQ(GridFill::TotalPanelText(shown.Total, u"EUR"_qs), u"25,00 EUR"_qs);

    // Finite amounts whose sum is not.
    add(2, 1, std::numeric_limits<double>::max(), 1, std::numeric_limits<double>::max());
    // The two largest finite prices add up to infinity, so LKW's value reads "--- EUR". Its
    // purchase price is 0 + 1 + 1 = 2, and its pieces are 1 + 1 + 1 = 3.
    add(2, 1, std::numeric_limits<double>::max(), 1, 0);
    const StatisticsTable overflow = compute();
    EXPECT_EQ(overflow.Rows[1][1], u"3 Stck"_qs);
    EXPECT_EQ(overflow.Rows[1][2], u"--- EUR"_qs);
    EXPECT_EQ(overflow.Rows[1][3], u"2,00 EUR"_qs);
    // A value that is not finite leaves no increase to compute, so the percentage and the money
    // increase both read "---".
    EXPECT_EQ(overflow.Rows[1][4], u"---"_qs);
    EXPECT_EQ(overflow.IncreaseMoney, u"Die gesamte Wertsteigerung entspricht --- EUR"_qs);
    ListTotals big;
    for (PDaten r = collection.RecordListHead; r; r = r->GetNext())
        big.Add(*r);
    EXPECT_EQ(ListTotalText(16, big, u"EUR"_qs), u"--- EUR"_qs);
    // The status-line formatter shows infinity and NaN the same way, as "--- EUR".
    EXPECT_EQ(GridFill::TotalPanelText(inf, u"EUR"_qs), u"--- EUR"_qs);
    EXPECT_EQ(GridFill::TotalPanelText(nan, u"EUR"_qs), u"--- EUR"_qs);
}
