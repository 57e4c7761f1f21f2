/*
 * Lays the statistics table out on one printed page. StatisticsColumns divides the usable width
 * into equal steps from the right, and column 0 takes what is left at the left edge.
 * PrintStatistics writes title, header, category rows, totals and the two summary lines downward
 * in steps of one font height. Along the way it collects the y positions of the horizontal rules.
 * It draws the rules and the column separators last, once the bottom of the table is known.
 */
#include "StatisticsPrintout.h"

#include "CanvasText.h"
#include "PageModel.h"
#include "PrintCanvas.h"
#include "PrintTexts.h"
#include "ProgramTexts.h"

StatisticsColumnEdges StatisticsColumns(int columnCount, int usableWidth)
{
    StatisticsColumnEdges edges;
    if (columnCount <= 0)
        return edges;
    edges.Left.resize(columnCount);
    edges.Right.resize(columnCount);
    // Dividing into columnCount + 1 steps gives column 0 about two steps. Example with 6 columns
    // over 1400: step 200. Column 5 spans 1210..1400, column 4 spans 1010..1190, and so on down to
    // column 1 at 410..590. Column 0 spans 0..390.
    const int step = usableWidth / (columnCount + 1);
    int boundary = usableWidth;
    for (int k = columnCount - 1; k >= 0; --k) {
        // The last column reaches the right edge. Every other column stops 10 short of its
        // boundary, mirroring the 10 added to Left.
        edges.Right[k] = k == columnCount - 1 ? usableWidth : boundary - 10;
        edges.Left[k] = boundary - step + 10;
        boundary -= step;
    }
    // Column 0 starts at the left edge rather than one step in, which gives it the extra width.
    edges.Left[0] = 0;
    return edges;
}

void PrintStatistics(PrintCanvas &canvas, const StatisticsTable &table, const StatisticsPrintJob &job)
{
    PrintCanvas &c = canvas;
    const int W = PageModel::SetupPrintPage(c).UsableWidth;
    const int h = PageModel::FontHeight(job.PrinterFontSize);
    const auto style = [&](bool bold, bool italic) { c.SetFont(PrintFont{h, bold, italic, false}); };
    QList<int> rules;

    style(true, true);
    int y = 0;
    c.TextOut(0, 0, PrintTexts::ProgramName + QLatin1Char(' ') + ProgramTexts::StatisticsTitle);
    // The as-of text is right-aligned on the same line as the title.
    TextOutRight(W, y, c, ProgramTexts::AsOfText + QLatin1Char(' ') + job.AsOfText);
    y += h;
    style(false, false);

    const int columns = int(table.Header.size());
    const StatisticsColumnEdges e = StatisticsColumns(columns, W);
    const int yTop = y;

    style(true, false);
    // Figure columns are right-aligned at their Right edge, while the name column is written from
    // x = 0.
    for (int k = columns - 1; k >= 1; --k)
        TextOutRight(e.Right[k], y, c, table.Header[k]);
    if (columns > 0)
        c.TextOut(0, y, table.Header[0]);
    // The first rule lies at the top of the header line.
    rules << y;

    style(false, false);
    for (const QStringList &row : table.Rows) {
        y += h;
        for (int k = columns - 1; k >= 1; --k)
            TextOutRight(e.Right[k], y, c, row.value(k));
        if (columns > 0)
            c.TextOut(0, y, FitText(row.value(0), c, e.Right[0] - e.Left[0]));
    }

    y += h;
    rules << y;
    style(true, false);
    c.TextOut(0, y, PrintTexts::CollectionTotal);
    // Totals has one entry fewer than the header, so entry k goes to column k + 1. The bound keeps
    // Right in range when the header is shorter.
    for (int k = 0; k < table.Totals.size() && k + 1 < columns; ++k)
        TextOutRight(e.Right[k + 1], y, c, table.Totals[k]);

    y += h;
    // Two rules h/6 apart close the totals. yBottom also ends the vertical separators, so the
    // summary lines below have none.
    rules << y << y + h / 6;
    const int yBottom = y;
    y += h / 2;
    c.TextOut(0, y, table.Positions);
    y += h;
    c.TextOut(0, y, table.IncreaseMoney);
    y += h;
    rules << y + h / 6;

    // The file-name footer gets its own font, sized from twice the printer font size rather than
    // from h.
    c.SetFont(PrintFont{job.PrinterFontSize * 2, false, false, false});
    y += h / 6;
    // Without any columns, the footer aligns to the page width.
    TextOutRight(e.Right.isEmpty() ? W : e.Right.last(), y, c,
                 PrintTexts::ProgramName + QStringLiteral(": ") + job.DataFileName);

    // Each horizontal rule spans the full usable width, independent of the column edges.
    for (int ry : rules)
        c.Line(0, ry, W, ry);
    for (int k = columns - 1; k >= 1; --k) {
        // The separator runs midway through the gap between two columns. Example: Left[2] = 610
        // and Right[1] = 590 give x = 600.
        const int x = e.Left[k] - (e.Left[k] - e.Right[k - 1]) / 2;
        c.Line(x, yTop, x, yBottom);
    }
}
