#pragma once

#include "TDaten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TKategorie;

// Sums of one category, or of the whole collection.
struct StatisticsSums
{
    qint64 Pieces = 0;
    double Value = 0;
    double Purchase = 0;
    double Estimate = 0;
};

// How the figures are written.
struct StatisticsFormat
{
    QString Currency;                   // in the program's money pattern
    bool IncreaseFromEstimate = false;  // the WertSchaetz setting
};

// The statistics table as the window shows and prints it.
struct StatisticsTable
{
    QStringList Header;             // the six column captions
    QList<QStringList> Rows;        // per category: name and five figures
    QStringList Totals;             // the five figures of the whole collection
    QString Positions;              // "Die Datei enthält %d Positionen."
    QString IncreaseMoney;          // "Die gesamte Wertsteigerung entspricht ..."
    std::vector<StatisticsSums> Sums;  // per category, then the whole collection
};

// Sums the whole file-order chain from first per category (articles of a
// category number outside 1..n count only in the total; amounts that are
// no finite number count nowhere) and writes the figures; recordCount is
// the article count the caller reports.
StatisticsTable ComputeStatistics(PDaten first, const std::vector<std::unique_ptr<TKategorie>> &categories,
                                  qint32 recordCount, const StatisticsFormat &format);

// The money text of an amount, as the grid and the status line write it;
// "---" in place of an amount that is no finite number.
QString StatisticsMoney(double amount, const StatisticsFormat &format);
// The value increase in percent, "---" without a purchase price or when a
// sum is no finite number.
QString StatisticsIncrease(const StatisticsSums &sums, const StatisticsFormat &format);
