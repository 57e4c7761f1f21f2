#pragma once

#include "CellText.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PrintCanvas;

// Everything the list printout takes from the main window.
struct ListPrintJob
{
    QString Title;                 // the print job's title: the main window's caption
    PDaten FirstRecord = nullptr;  // display order
    qint32 View = 0;               // category number or the all-articles view
    std::function<bool(const TDaten &)> Filter;  // empty: every article passes
    ColumnLayout Layout;           // the view's columns, widths in pixels
    QStringList HeaderCaptions;    // the grid's header row, one per column
    CellContext Cell;              // as the grid fills it for the view
    QString ViewTitle;             // category name or "alle Artikel"
    QString Currency;
    QString FilePath;              // the collection's file, for the footer
    QString DateText;              // today's date in the short date format
    int PrinterFontSize = 9;
};

// Left and right edges of the printed columns: shares of the usable width
// in proportion to the grid's widths, 1 mm free on each side of a boundary.
struct ListColumnEdges
{
    QList<int> Left;
    QList<int> Right;
};
ListColumnEdges ListColumns(const ColumnLayout &layout, int usableWidth);

// Running sums of the printed articles.
struct ListTotals
{
    qint64 Count = 0;
    double Price = 0;
    double Purchase = 0;
    double Estimate = 0;

    void Add(const TDaten &record);
};

// The text of a totals line in a column of this field; empty for fields
// without a total.
QString ListTotalText(qint32 fieldId, const ListTotals &totals, const QString &currency);

// Whether a grid of this many columns wants landscape paper.
bool ListWantsLandscape(int columnCount);

// The whole printout; returns the number of pages printed.
int PrintList(PrintCanvas &canvas, const ListPrintJob &job);
