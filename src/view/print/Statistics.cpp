/*
 * Sums pieces and piece-weighted amounts along the article chain, per category and for the whole
 * collection, and turns the sums into the texts of the statistics table. ComputeStatistics walks
 * the chain once and fills one StatisticsSums per category plus a final slot for the total.
 * figures writes the five texts of a row. StatisticsMoney and StatisticsIncrease do the money and
 * percent formatting that the window and the printout share.
 */
#include "Statistics.h"

#include "AmountSums.h"
#include "Cp1252Codec.h"
#include "Formatting.h"
#include "ProgramTexts.h"
#include "TKategorie.h"

#include <cmath>

namespace {

// The amount the increase is measured from: the estimate sum when the setting asks for it,
// otherwise the value sum. The percent and the money increase both use it.
double increaseBase(const StatisticsSums &sums, const StatisticsFormat &format)
{
    return format.IncreaseFromEstimate ? sums.Estimate : sums.Value;
}

// The order matches the header after the name column: pieces, value, purchase price, increase,
// estimate.
QStringList figures(const StatisticsSums &sums, const StatisticsFormat &format)
{
    return {QString::number(sums.Pieces) + QLatin1Char(' ') + ProgramTexts::PiecesShort,
            StatisticsMoney(sums.Value, format), StatisticsMoney(sums.Purchase, format),
            StatisticsIncrease(sums, format), StatisticsMoney(sums.Estimate, format)};
}

} // namespace

QString StatisticsMoney(double amount, const StatisticsFormat &format)
{
    return Formatting::price(amount, format.Currency);
}

QString StatisticsIncrease(const StatisticsSums &sums, const StatisticsFormat &format)
{
    // With no positive purchase sum there is nothing to divide by. A zero or negative sum gives
    // "---" instead of a percent.
    if (sums.Purchase <= 0)
        return QStringLiteral("---");
    // Example: base 150 and purchase 100 give (150 - 100) / 100 * 100 = 50, written with two
    // decimals and " %".
    const double percent = (increaseBase(sums, format) - sums.Purchase) / sums.Purchase * 100;
    // A NaN or infinite amount in either sum makes the quotient non-finite, which also shows as
    // "---".
    if (!std::isfinite(percent))
        return QStringLiteral("---");
    return Formatting::number(percent, 2) + QStringLiteral(" %");
}

StatisticsTable ComputeStatistics(PDaten first, const std::vector<std::unique_ptr<TKategorie>> &categories,
                                  qint32 recordCount, const StatisticsFormat &format)
{
    using namespace ProgramTexts;
    StatisticsTable table;
    const size_t n = categories.size();
    // There are n + 1 slots: index k - 1 holds category k, and index n holds the whole collection.
    table.Sums.assign(n + 1, StatisticsSums{});
    // Each amount is weighted by the piece count before being added. AmountSums::Add decides how a
    // product is folded into the running sum.
    const auto add = [](StatisticsSums &s, const TDaten &r) {
        s.Pieces += r.Stueck;
        AmountSums::Add(s.Value, r.Stueck * r.Preis);
        AmountSums::Add(s.Purchase, r.Stueck * r.Kaufpreis);
        AmountSums::Add(s.Estimate, r.Stueck * r.Schaetzwert);
    };
    for (PDaten r = first; r; r = r->GetNext()) {
        // Example with 3 categories: Kategorie 2 adds to Sums[1] and to Sums[3]. Kategorie 0 or 4
        // adds only to Sums[3], the total.
        if (r->Kategorie >= 1 && size_t(r->Kategorie) <= n)
            add(table.Sums[size_t(r->Kategorie) - 1], *r);
        add(table.Sums[n], *r);
    }
    table.Header = {QString(), PiecesText, ValueText, PurchasePriceText, IncreaseShort, EstimatedPriceText};
    for (size_t i = 0; i < n; ++i) {
        // A null category slot still gets a row, with an empty name, so Rows[i] stays aligned with
        // Sums[i].
        const QString name = categories[i] ? Cp1252Codec::toUnicode(categories[i]->Name) : QString();
        table.Rows << (QStringList{name} + figures(table.Sums[i], format));
    }
    const StatisticsSums &total = table.Sums[n];
    table.Totals = figures(total, format);
    table.Positions = FileHoldsPositions;
    // The count comes from the caller; it is not counted from the chain walked above.
    table.Positions.replace(QStringLiteral("%d"), QString::number(recordCount));
    table.IncreaseMoney =
        TotalIncreaseText + QLatin1Char(' ') + StatisticsMoney(increaseBase(total, format) - total.Purchase, format);
    return table;
}
