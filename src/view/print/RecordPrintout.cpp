/*
 * Lays out one record sheet from top to bottom: a header, optional pictures side by side, the
 * general caption/value rows, the vehicle and trailer blocks when their tabs are visible, and then
 * the note broken into lines. RecordPrinter keeps the running y and the column geometry that
 * SetupPage derives from the page width. Each row and note line goes through KeepAboveBottom,
 * whose NewPage writes the continuation text, turns the page and reprints the header, which resets
 * y. The row tables name labels that RecordSheet::Label looks up, and labels it reports invisible
 * print nothing.
 */
#include "RecordPrintout.h"

#include "CanvasText.h"
#include "LoadPicture.h"
#include "PageModel.h"
#include "PrintCanvas.h"
#include "ProgramTexts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Label names for the left and right column of one printed row.
struct RowPair
{
    const char *Column1;  // nullptr: nothing in this column
    const char *Column2;
};

// The first three rows print even when none of their labels is visible.
constexpr RowPair GeneralRows[] = {
    {"AFirmaKurz", "AHaendler"},         {"AFirmaLang", "AArt"},
    {"ANummer", "AAusfuehrung"},         {"ASammel", "ASeriennummer"},
    {"AAnzahl", "AOVP"},                 {"AMassstab", "AGealtert"},
    {"APreis", "AOrt"},                  {"AGesamtpreis", "AnzLaenge"},
    {"AKaufpreis", "AZustand"},          {"AGesamtkaufpreis", "ALieferbarSeit"},
    {"ASchaetzwert", "ALieferbarBis"},   {"AGesamtschaetzwert", "AAnlage"},
    {"AWertsteigerung", "AAenderung"},   {"AKaufdatum", "AVerpackung"},
    {"ABausatz", "AUmfang"},
};

// Rows 8 and 9 (index 7 and 8) carry a single uncaptioned text in column 1.
constexpr RowPair VehicleRows[] = {
    {"AZAchsart", "AZUnterfahr"},      {"AZRaddurchmesser", "AZPraegeart"},
    {"AZBemalung", "AZPraegung"},      {"AZChassis", "AZ1"},
    {"AZKarosserie", "AZ2"},           {"AZDach", "AZ3"},
    {"AZFelgen", "AZ4"},               {"AZEinrichtung", "AZ5"},
    {"AZToenungFarbe", "AZ6"},         {"AZLaenge", "AZ7"},
    {"AZLenkrad", "AZ8"},              {"AZSpiegel", "AZ9"},
    {"AZSattelpfanne", "AZ10"},        {"AZZughaken", "AZ11"},
    {"AZSchlepploch", "AZMotorisiert"},
};

// The last three rows have no left label, so VehicleBlock skips Column1 for them.
constexpr RowPair TrailerRows[] = {
    {"AAAchsart", "AAUnterfahr"},      {"AARaddurchmesser", "AAPraegeart"},
    {"AABemalung", "AAPraegung"},      {"AAChassis", "AA1"},
    {"AAKarosserie", "AA2"},           {"AADach", "AA3"},
    {"AAFelgen", "AA4"},               {"AAEinrichtung", "AA5"},
    {"AAToenungFarbe", "AA6"},         {"AALaenge", "AA7"},
    {"AAKoenigsbolzen", "AA8"},        {nullptr, "AA9"},
    {nullptr, "AA10"},                 {nullptr, "AA11"},
};

// VehicleBlock applies this range to the trailer table as well.
constexpr int SingleTextRowFirst = 7;
constexpr int SingleTextRowLast = 8;

class RecordPrinter
{
public:
    RecordPrinter(PrintCanvas &canvas, const RecordSheet &sheet, const RecordPrintOptions &options)
        : c(canvas), s(sheet), o(options), lh(PageModel::FontHeight(options.PrinterFontSize))
    {
    }

    void Run()
    {
        SetupPage();
        Header();
        if (o.WithPictures && (!s.Picture1Name.isEmpty() || !s.Picture2Name.isEmpty()))
            PrintPictures();
        GeneralBlock();
        if (s.VehicleTabVisible)
            VehicleBlock(s.VehicleTabCaption, VehicleRows, std::size(VehicleRows));
        if (s.TrailerTabVisible)
            VehicleBlock(s.TrailerTabCaption, TrailerRows, std::size(TrailerRows));
        // One blank line separates the blocks from the note.
        y += lh;
        SetStyle(false, false);
        Note();
    }

private:
    void SetupPage()
    {
        const PageModel::PageMetrics m = PageModel::SetupPrintPage(c);
        width = m.UsableWidth;
        height = m.UsableHeight;
        half = width / 2;
        // Example: width 1800 gives half 900, captionWidth 2*180 = 360 and value2X 1260, so the
        // value columns are 520 and 530 wide.
        captionWidth = 2 * ((half - left) / 5);
        value2X = half + captionWidth - left;
    }

    void SetStyle(bool bold, bool italic, bool underline = false)
    {
        c.SetFont(PrintFont{lh, bold, italic, underline});
    }

    void Header()
    {
        y = 0;
        SetStyle(true, false);
        c.SetPenWidth(3);
        // Nothing runs past the paper: the caption keeps to the usable
        // width, the category to the room before the page number.
        c.TextOut(0, y, FitText(s.Caption, c, width));
        y += lh;
        SetStyle(false, true);
        c.TextOut(left, y, FitText(s.CategoryName, c, half - left));
        c.TextOut(half, y, ProgramTexts::PageText + QLatin1Char(' ') + QString::number(c.PageNumber()));
        TextOutRight(width, y, c, o.DateText);
        c.Line(0, y + lh, width, y + lh);
        // The extra 2 units keep the first row clear of the rule drawn at y + lh.
        y += lh + 2;
        SetStyle(false, false);
    }

    // The bottom test of every printed line: a line that would leave no
    // room for the continuation line goes to a new page.
    void KeepAboveBottom()
    {
        // With lh 36 and height 2500, a line at y 2355 still prints; from 2356 on, the page turns.
        if (y + 4 * lh >= height)
            NewPage();
    }

    void NewPage()
    {
        // The continuation text goes at the current y in bold italic; Header on the new page then
        // resets y and the style.
        SetStyle(true, true);
        TextOutRight(width, y, c,
                     ProgramTexts::ContinuedOnPage + QLatin1Char(' ') + QString::number(c.PageNumber() + 1));
        c.NewPage();
        SetupPage();
        Header();
    }

    void LabelPair(const QString &name, int captionX, int valueX, int valueWidth)
    {
        const SheetLabel label = s.Label(name);
        if (!label.Visible)
            return;
        // The caption is cut to captionWidth in both columns.
        c.TextOut(captionX, y, FitText(label.Caption, c, captionWidth));
        c.TextOut(valueX, y, FitText(label.Text, c, valueWidth));
    }

    void Column1(const QString &name)
    {
        // The value starts 10 units after the caption column and stops 10 units before the middle.
        LabelPair(name, left, captionWidth + 10, half - captionWidth - 20);
    }

    void Column2(const QString &name)
    {
        LabelPair(name, half, value2X + 10, width - value2X - 10);
    }

    bool Visible(const char *name) const
    {
        // A null name, as in the trailer table's left column, counts as invisible.
        return name && s.Label(QString::fromLatin1(name)).Visible;
    }

    void GeneralBlock()
    {
        int row = 0;
        for (const RowPair &pair : GeneralRows) {
            // row++ counts every table row, printed or not.
            if (row++ < 3 || Visible(pair.Column1) || Visible(pair.Column2)) {
                KeepAboveBottom();
                Column1(QString::fromLatin1(pair.Column1));
                Column2(QString::fromLatin1(pair.Column2));
                y += lh;
            }
        }
    }

    void VehicleBlock(const QString &tabCaption, const RowPair *rows, size_t count)
    {
        // The tab caption gets the same bottom test as a row, so it does not end up alone at the
        // page foot.
        KeepAboveBottom();
        SetStyle(true, false, true);
        c.TextOut(left, y, FitText(tabCaption + QLatin1Char(':'), c, half - left));
        y += lh;
        SetStyle(false, false);
        for (size_t i = 0; i < count; ++i) {
            const RowPair &pair = rows[i];
            const bool singleText = int(i) >= SingleTextRowFirst && int(i) <= SingleTextRowLast;
            // For these rows the left text counts only when it is visible and non-empty; a visible
            // right label alone is also enough to print the row.
            if (singleText) {
                const SheetLabel text = s.Label(QString::fromLatin1(pair.Column1));
                if (!(text.Visible && !text.Text.isEmpty()) && !Visible(pair.Column2))
                    continue;
                KeepAboveBottom();
                // No caption here: the text takes the whole left half.
                if (text.Visible)
                    c.TextOut(left, y, FitText(text.Text, c, half - left));
            } else {
                if (!Visible(pair.Column1) && !Visible(pair.Column2))
                    continue;
                KeepAboveBottom();
                if (pair.Column1)
                    Column1(QString::fromLatin1(pair.Column1));
            }
            // Column2 runs for each printed row; LabelPair itself drops an invisible label.
            Column2(QString::fromLatin1(pair.Column2));
            y += lh;
        }
        // One blank line after each block.
        y += lh;
    }

    QImage Load(const QString &name) const
    {
        // An empty LoadPicture option falls back to the global loader.
        return o.LoadPicture ? o.LoadPicture(name) : ::LoadPicture(name);
    }

    // Where a picture goes at the current line; one that would leave no
    // room for the continuation line below it is made smaller, keeping its
    // shape.
    PictureRect Place(const QImage &picture, int x, int columnWidth) const
    {
        if (picture.isNull())
            return {};
        const int remaining = height - y;
        // The height limit is twice the pixel height when that is under half the room left, and
        // otherwise all of the room. Example: a 100 x 400 picture with 2000 left gets limit 800,
        // so FitPictureRect makes it 200 x 800.
        const int limit = 2 * picture.height() < remaining / 2 ? 2 * picture.height() : remaining;
        const PictureRect placed = FitPictureRect(x, columnWidth, limit, y, picture.size());
        const int room = height - y - 4 * lh;
        // A room of zero or less keeps the full size, because this method does not turn the page.
        if (placed.PrintedHeight <= room || room <= 0)
            return placed;
        const double r = double(picture.height()) / picture.width();
        // Shrinks to the room and keeps the shape: the 100 x 400 picture with 500 room becomes 125
        // x 500.
        const int w = std::max(1, int(std::nearbyint(room / r)));
        return {QRect(x + (columnWidth - w) / 2, y + 1, w, room), room};
    }

    int PrintOnePicture(const QString &name, int x, int columnWidth)
    {
        const QImage picture = Load(name);
        const PictureRect placed = Place(picture, x, columnWidth);
        // A null picture draws nothing and adds no height.
        if (!picture.isNull())
            c.DrawImage(placed.Rect, picture);
        return placed.PrintedHeight;
    }

    void PrintPictures()
    {
        // Pictures need ten lines of room, more than the four that other lines need.
        if (y + 10 * lh > height)
            NewPage();
        y += lh;
        int h = 0;
        if (!s.Picture1Name.isEmpty())
            h = PrintOnePicture(s.Picture1Name, left, half - left);
        if (!s.Picture2Name.isEmpty())
            h = std::max(h, PrintOnePicture(s.Picture2Name, half, width - half));
        y += h + lh;
    }

    void Note()
    {
        const QStringList lines = s.Note.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        // Splitting an empty note yields one empty part, hence the explicit zero.
        const int count = s.Note.isEmpty() ? 0 : int(lines.size());
        // Abort is checked once per note line, not per wrapped part.
        for (int i = 0; i < count && !c.Aborted(); ++i) {
            for (const QString &part : SplitNoteLine(lines[i], c, width)) {
                KeepAboveBottom();
                c.TextOut(left, y, part);
                y += lh;
            }
        }
    }

    PrintCanvas &c;
    const RecordSheet &s;
    const RecordPrintOptions &o;
    const int lh;
    const int left = 0;
    int width = 0, height = 0, half = 0, captionWidth = 0, value2X = 0;
    int y = 0;
};

int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
    // even.
    return int(std::nearbyint(value));
}

} // namespace

QString RecordPrintTitle(const RecordSheet &sheet)
{
    // The number is the ANummer label's text, whether or not that label is visible.
    return ProgramTexts::TitlePrefix + sheet.Caption + QLatin1Char('.') + sheet.Label(QStringLiteral("ANummer")).Text;
}

void PrintRecord(PrintCanvas &canvas, const RecordSheet &sheet, const RecordPrintOptions &options)
{
    RecordPrinter(canvas, sheet, options).Run();
}

PictureRect FitPictureRect(int x, int columnWidth, int heightLimit, int y, QSize picture)
{
    // A picture with no pixels gets an empty rect and a height of 0.
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double r = double(picture.height()) / picture.width();
    // Most pictures take the full column width; only those more than three times as high as wide
    // are sized from the height limit. Example: 200 x 100 pixels in a column of 900 gives w 900,
    // capped at 600, so h is 300 and the left edge is x + 150.
    int w = r > 3.0 ? roundHalfEven(heightLimit / r) : columnWidth;
    w = std::min(w, 3 * picture.width());
    const int h = roundHalfEven(w * r);
    const int l = x + (columnWidth - w) / 2;
    // The picture starts one unit below the current line.
    const int top = y + 1;
    return {QRect(QPoint(l, top), QSize(w, h)), h};
}

QStringList SplitNoteLine(const QString &line, const PrintCanvas &canvas, int width)
{
    QStringList parts;
    QString rest = line;
    // Each pass takes the longest head that fits; a remainder wider than
    // the page is broken again rather than running off the paper.
    while (canvas.TextWidth(rest) > width && rest.size() >= 2) {
        int n = int(rest.size());
        // n stops at 1, so each cut takes at least one character and the loop ends.
        while (n > 1 && canvas.TextWidth(rest.left(n)) > width)
            --n;
        int cut = n;
        // Back to the last blank as long as the line keeps 20 characters.
        for (int k = n; k >= 20; --k) {
            if (rest.at(k - 1) == QLatin1Char(' ')) {
                cut = k;
                break;
            }
        }
        parts << rest.left(cut);
        rest = rest.mid(cut);
    }
    parts << rest;
    return parts;
}
