/*
 * Prints the article list as a ruled table: ListPrinter walks the records in display order, skips
 * those the view and filter hide, and writes one row per article at the column edges from
 * ListColumns. Rule positions collect in rules while a page fills, and DrawTableRules draws them
 * all when the page ends, so the vertical separators can run from tableTop down to the final
 * tableBottom. ListTotals keeps adding across pages. Each page break prints the running totals at
 * the page foot and again at the top of the next page, and the last page ends with the grand
 * totals and a footer.
 */
#include "ListPrintout.h"

#include "AmountSums.h"
#include "CanvasText.h"
#include "Formatting.h"
#include "GridFill.h"
#include "PageModel.h"
#include "PrintCanvas.h"
#include "PrintTexts.h"
#include "ProgramTexts.h"

#include <cmath>

namespace {

// Field ids that have a totals line; ListTotalText matches a column's FieldId against these
// values.
enum FieldWithTotal : qint32 { Anzahl = 10, Gesamtpreis = 16, Gesamtkaufpreis = 18, Gesamtschaetzwert = 20 };

class ListPrinter
{
public:
    ListPrinter(PrintCanvas &canvas, const ListPrintJob &job)
        : c(canvas), j(job), lh(PageModel::FontHeight(job.PrinterFontSize))
    {
    }

    // Returns the canvas's page number after the last page. PageHead always leaves y at lh, so the
    // tableTop taken here also marks the table top on later pages.
    int Run()
    {
        SetupPage();
        PageHead();
        tableTop = y;
        edges = ListColumns(j.Layout, R);
        HeaderRow();
        for (PDaten r = j.FirstRecord; r; r = r->GetNextInView()) {
            if (!GridFill::IsShown(*r, j.View, j.Filter))
                continue;
            // Four lines must stay free below a row for the totals line and the continuation line,
            // so a row past B - 4*lh ends the page first.
            if (y > B - 4 * lh)
                PageBreak();
            // y advances before drawing, so the first row lands one line below the header row,
            // which HeaderRow left at y.
            y += lh;
            Row([&](qint32 fieldId) { return CellText(fieldId, *r, j.Cell); });
            // Added after the break test, so the totals printed at a page break cover exactly the
            // rows already printed.
            totals.Add(*r);
        }
        y += lh;
        rules << y;
        Style(true, false);
        TotalsLine();
        y += lh;
        rules << y << y + lh / 6;
        // The footer font height is twice the printer font size, which is half of lh: size 9 gives
        // lh 36 and a footer cell of 18.
        c.SetFont(PrintFont{j.PrinterFontSize * 2, false, false, false});
        y += lh / 6;
        tableBottom = y;
        TextOutRight(LastRight(), y, c, PrintTexts::ProgramName + QStringLiteral(": ") + j.FilePath);
        DrawTableRules();
        return c.PageNumber();
    }

private:
    void SetupPage()
    {
        const PageModel::PageMetrics m = PageModel::SetupPrintPage(c);
        R = m.UsableWidth;
        B = m.UsableHeight;
    }

    void Style(bool bold, bool italic) { c.SetFont(PrintFont{lh, bold, italic, false}); }

    // Right edge of the last column, or the full usable width when the layout has no columns.
    int LastRight() const { return edges.Right.isEmpty() ? R : edges.Right.last(); }

    void PageHead()
    {
        Style(true, true);
        y = 0;
        c.TextOut(0, y, ProgramTexts::OverviewOf + QLatin1Char(' ') + j.ViewTitle);
        TextOutRight(R, y, c,
                     ProgramTexts::PageText + QString::number(page) + QStringLiteral("  -  ") + ProgramTexts::AsOfText
                         + QLatin1Char(' ') + j.DateText);
        y += lh;
        c.SetPenWidth(1);
        Style(false, false);
    }

    void HeaderRow()
    {
        Style(true, false);
        // Columns beyond the count of HeaderCaptions get an empty caption through value(k).
        for (int k = 0; k < edges.Left.size(); ++k) {
            const QString caption = j.HeaderCaptions.value(k);
            c.TextOut(edges.Left[k], y, FitText(caption, c, edges.Right[k] - edges.Left[k]));
        }
        // Rules at the header's top and bottom; y itself is not advanced here.
        rules << y << y + lh;
        Style(false, false);
    }

    template<typename TextOf>
    void Row(TextOf textOf)
    {
        for (int k = 0; k < edges.Left.size(); ++k) {
            const TZelle &cell = j.Layout[k];
            const QString text = textOf(cell.FieldId);
            // Empty texts are skipped, which is how the totals line leaves columns without a total
            // blank.
            if (text.isEmpty())
                continue;
            const int l = edges.Left[k], r = edges.Right[k];
            const QString fitted = FitText(text, c, r - l);
            // Alignment 1 is right-aligned and 2 is centred; any other value is left-aligned.
            switch (cell.Alignment) {
            case 1: TextOutRight(r, y, c, fitted); break;
            case 2: TextOutCentred((l + r) / 2, y, c, fitted); break;
            default: c.TextOut(l, y, fitted); break;
            }
        }
    }

    void TotalsLine()
    {
        Row([&](qint32 fieldId) { return ListTotalText(fieldId, totals, j.Currency); });
    }

    // Closes the page with a rule, the running totals, another rule and the next page number, then
    // draws the page's rules. It then opens the next page with the page head, the header row and
    // the same totals. The rule list is cleared between pages because DrawTableRules draws every
    // entry.
    void PageBreak()
    {
        y += lh;
        rules << y;
        Style(true, true);
        TotalsLine();
        y += lh;
        rules << y;
        ++page;
        TextOutRight(LastRight(), y, c, ProgramTexts::ContinuedOnPage + QLatin1Char(' ') + QString::number(page));
        tableBottom = y;
        DrawTableRules();
        rules.clear();
        c.NewPage();
        SetupPage();
        PageHead();
        rules << y;
        HeaderRow();
        y += lh;
        rules << y;
        Style(true, true);
        TotalsLine();
        Style(false, false);
    }

    void DrawTableRules()
    {
        for (int ry : rules)
            c.Line(0, ry, R, ry);
        for (int k = 1; k < edges.Left.size(); ++k) {
            // Each separator sits in the middle of the gap between neighbouring columns:
            // Right[k-1] 490 and Left[k] 510 give 500.
            const int x = edges.Left[k] - (edges.Left[k] - edges.Right[k - 1]) / 2;
            c.Line(x, tableTop, x, tableBottom);
        }
    }

    PrintCanvas &c;
    const ListPrintJob &j;
    const int lh;
    int R = 0, B = 0, y = 0, page = 1;
    int tableTop = 0, tableBottom = 0;
    ListColumnEdges edges;
    QList<int> rules;
    ListTotals totals;
};

} // namespace

// Works from the right edge leftward. Each column takes its share of usableWidth, rounded to the
// nearest unit, and 10 units are kept free on each side of a boundary. Example: widths 100 and 300
// on 2000 make the right column 510..2000 and the left one 0..490.
ListColumnEdges ListColumns(const ColumnLayout &layout, int usableWidth)
{
    ListColumnEdges edges;
    const int n = int(layout.size());
    edges.Left.resize(n);
    edges.Right.resize(n);
    double total = 0;
    for (const TZelle &z : layout)
        total += std::max(0, int(z.Width));
    int x = usableWidth;
    for (int k = n - 1; k >= 0; --k) {
        edges.Right[k] = x == usableWidth ? x : x - 10;
        // A layout of zero widths shares the page evenly.
        const double share = total > 0 ? std::max(0, int(layout[k].Width)) / total : 1.0 / n;
        x -= int(std::nearbyint(usableWidth * share));
        edges.Left[k] = x + 10;
    }
    // Rounding can leave the first left edge away from zero, so it is pinned to the page edge.
    if (n > 0)
        edges.Left[0] = 0;
    return edges;
}

// Each sum is weighted by the record's piece count Stueck.
void ListTotals::Add(const TDaten &record)
{
    Count += record.Stueck;
    AmountSums::Add(Price, record.Stueck * record.Preis);
    AmountSums::Add(Purchase, record.Stueck * record.Kaufpreis);
    AmountSums::Add(Estimate, record.Stueck * record.Schaetzwert);
}

QString ListTotalText(qint32 fieldId, const ListTotals &totals, const QString &currency)
{
    const auto money = [&](double amount) { return Formatting::price(amount, currency); };
    switch (fieldId) {
    // Fields outside the enum return an empty text, which Row leaves unprinted.
    case Anzahl: return QString::number(totals.Count);
    case Gesamtpreis: return money(totals.Price);
    case Gesamtkaufpreis: return money(totals.Purchase);
    case Gesamtschaetzwert: return money(totals.Estimate);
    default: return {};
    }
}

bool ListWantsLandscape(int columnCount)
{
    // Six or more columns ask for landscape.
    return columnCount > 5;
}

int PrintList(PrintCanvas &canvas, const ListPrintJob &job)
{
    return ListPrinter(canvas, job).Run();
}
