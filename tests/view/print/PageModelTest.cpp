/*
 * Checks page geometry and text placement in tenths of a millimetre. PageModel turns a page size
 * into a usable width and height, and points into font heights. The CanvasText functions align and
 * shorten texts using the canvas's own measurements. PainterCanvas draws onto a real QImage or
 * QPdfWriter, and its pages and margins are checked there.
 */
#include "CanvasText.h"
#include "PageModel.h"
#include "PainterCanvas.h"
#include "RecordingCanvas.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PageModel, UsableSizeLeavesFifteenMillimetresOnEachSide)
{
    const PageModel::PageMetrics a4 = PageModel::MetricsFor(200, 287);
    // (200 − 2 × 15) mm × 10 = 1700, and (287 − 30) × 10 = 2570.
    EXPECT_EQ(a4.UsableWidth, 1700);
    EXPECT_EQ(a4.UsableHeight, 2570);
    RecordingCanvas canvas(210, 297);
    // SetupPrintPage takes the page size from the canvas: (210 − 30) × 10.
    EXPECT_EQ(PageModel::SetupPrintPage(canvas).UsableWidth, 1800);
}

TEST(PageModel, FontHeightIsFourUnitsPerPoint)
{
    EXPECT_EQ(PageModel::FontHeight(9), 36);
    EXPECT_EQ(PageModel::FontHeight(3), 12);
}

TEST(CanvasText, RightAndCentredPlacement)
{
    RecordingCanvas canvas;
    TextOutRight(100, 5, canvas, QStringLiteral("abc"));
    TextOutRight(100, 6, canvas, QString());
    canvas.Measure = [](const QString &) { return 101; };
    TextOutCentred(200, 7, canvas, QStringLiteral("x"));
    TextRectRight(QRect(0, 0, 50, 10), 300, 8, canvas, QStringLiteral("y"));
    TextRectCentred(QRect(0, 0, 60, 10), 400, 9, canvas, QStringLiteral("z"));
    ASSERT_EQ(canvas.Texts.size(), 5);
    // At 10 units per character, "abc" right-aligned at 100 starts at 70.
    EXPECT_EQ(canvas.Texts[0].X, 70);
    EXPECT_EQ(canvas.Texts[1].X, 100);  // an empty text ends where it starts
    EXPECT_EQ(canvas.Texts[2].X, 150);  // half of 101 rounds toward zero
    // Right-aligned in a rectangle: 300 − 101 = 199, and the rectangle is passed on as the clip.
    EXPECT_EQ(canvas.Texts[3].X, 199);
    EXPECT_EQ(canvas.Texts[3].Clip, QRect(0, 0, 50, 10));
    EXPECT_EQ(canvas.Texts[4].X, 350);
    EXPECT_EQ(canvas.Texts[4].Y, 9);
}

TEST(CanvasText, FitTextCutsAtTheEndAndMarksTheCut)
{
    RecordingCanvas canvas;
    struct Case { QString text; int width; QString expected; };
    // At 10 units per character and per ellipsis, "ab…" needs 30 ≤ 35 while "abc…" needs 40. At
    // width 59, "abcd…" needs 50 and "abcde…" needs 60.
    const Case cases[] = {
        {QString(), 100, QString()},
        {QStringLiteral("abc"), 5, QStringLiteral("a…")},      // one character always stays
        {QStringLiteral("abcdef"), 35, QStringLiteral("ab…")},
        {QStringLiteral("abcdef"), 59, QStringLiteral("abcd…")},
        {QStringLiteral("abcdef"), 60, QStringLiteral("abcdef")},
        {QStringLiteral("abcdef"), 0, QStringLiteral("abcdef")},  // no width: unchanged
        {QStringLiteral("abcdef"), -5, QStringLiteral("abcdef")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitText(c.text, canvas, c.width), c.expected) << c.text.toStdString() << " " << c.width;
}

TEST(PainterCanvas, ImageDeviceGivesMetricsAndMeasuresInTenthMillimetres)
{
    QImage image(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    // 3937 dots per metre is about 100 dpi, so 827 pixels span 210 mm.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    PainterCanvas canvas(image);
    ASSERT_TRUE(canvas.IsActive());
    EXPECT_EQ(canvas.PrintableWidthMm(), 210);
    canvas.SetFont(PrintFont{36, false, false, false});
    const int small = canvas.TextWidth(QStringLiteral("Karvelo"));
    canvas.SetFont(PrintFont{72, false, false, false});
    const int large = canvas.TextWidth(QStringLiteral("Karvelo"));
    EXPECT_GT(small, 36);
    // Double the font height should give about double the width; 6 units allow for rounding.
    EXPECT_NEAR(large, 2 * small, 6);
    canvas.TextOut(0, 0, QStringLiteral("WWWW"));
    EXPECT_FALSE(canvas.NewPage());  // an image has one page only
    canvas.End();
    // The text starts 15 mm (about 59 pixels) inside the page.
    bool inked = false;
    for (int x = 55; x < 120 && !inked; ++x)
        for (int y = 55; y < 80 && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(image.pixel(x, 65), qRgb(255, 255, 255));
}

TEST(PainterCanvas, PdfWriterCountsPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seiten.pdf"));
    {
        QPdfWriter writer(path);
        PainterCanvas canvas(writer);
        ASSERT_TRUE(canvas.IsActive());
        EXPECT_GT(canvas.PrintableWidthMm(), 150);
        canvas.TextOut(0, 0, QStringLiteral("Seite eins"));
        EXPECT_TRUE(canvas.NewPage());
        // Unlike an image, a PDF writer takes further pages, and the canvas counts them from 1.
        EXPECT_EQ(canvas.PageNumber(), 2);
        canvas.TextOut(0, 0, QStringLiteral("Seite zwei"));
        EXPECT_TRUE(canvas.End());
    }
    // The writer's scope has ended, so the file is complete before it is read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
}
