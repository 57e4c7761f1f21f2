#pragma once

#include "Statistics.h"

#include <QList>
#include <QString>

class PrintCanvas;

struct StatisticsPrintJob
{
    QString DataFileName;  // without folder and extension
    QString AsOfText;      // date and time of the printout
    int PrinterFontSize = 9;
};

// Edges of columnCount columns over the usable width: column 0 about two
// steps wide, 1 mm free on each side of every boundary.
struct StatisticsColumnEdges
{
    QList<int> Left;
    QList<int> Right;
};
StatisticsColumnEdges StatisticsColumns(int columnCount, int usableWidth);

// The statistics table on one portrait page; never breaks the page.
void PrintStatistics(PrintCanvas &canvas, const StatisticsTable &table, const StatisticsPrintJob &job);
