#include "FakeClock.h"
#include "PainterCanvas.h"
#include "RecordPrintout.h"
#include "RecordSheet.h"
#include "RecordingCanvas.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace FieldSwitch;

TKategorie categoryWith(std::initializer_list<int> switches)
{
    TKategorie k;
    k.Name = "PKW";
    for (int i = 0; i < Count; ++i)
        k.SetSwitch(i, false);
    for (int i : switches)
        k.SetSwitch(i, true);
    k.Zusatzname[0] = "Werbung";
    return k;
}

class RecordPrintoutTest : public ::testing::Test
{
protected:
    RecordPrintoutTest() : clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)))
    {
        record.Kategorie = 1;
        record.SetFirma("HK");
        record.SetFirmaLang("Herpa Kurz");
        record.SetNummer("1234");
        record.SetNummerSuff1("A");
        record.SetHersteller("Opel");
        record.SetModell("Kadett");
        record.Stueck = 2;
        record.Preis = 10;
        record.Kaufpreis = 10;
        record.Schaetzwert = 12.5;
        record.Kaufdatum = -999999999.0;
        record.Modellumfang = 0;
        record.SetZChassis("rot");
        record.SetZZusatz(0, "Shell");
        context.Currency = QStringLiteral("EUR");
    }

    FakeClock clock;
    TDaten record;
    RecordViewSettings context;
    TKategorie category = categoryWith({KFirma, KNummer, KAnzahl, KPreis, KKaufpreis, KSchaetzwert, KKaufdatum,
                                        KAutoMarke, KModell, KZChassis, KZZusatz1, KSeriennummer});
};

} // namespace

TEST_F(RecordPrintoutTest, SheetTakesTheViewsTextsByLabelName)
{
    record.SetBild2("zwei.jpg");
    const RecordSheet sheet = RecordSheetFor(record, &category, context);
    EXPECT_EQ(sheet.Caption, QStringLiteral("Opel Kadett (PKW)"));
    EXPECT_EQ(sheet.CategoryName, QStringLiteral("PKW"));
    EXPECT_EQ(sheet.CategoryNumber, 1);
    EXPECT_EQ(sheet.Picture2Name, QStringLiteral("zwei.jpg"));
    EXPECT_EQ(sheet.Label(u"ANummer"_qs).Caption, QStringLiteral("Nummer:"));
    EXPECT_EQ(sheet.Label(u"ANummer"_qs).Text, QStringLiteral("1234 A "));
    EXPECT_TRUE(sheet.Label(u"ASeriennummer"_qs).Visible);
    EXPECT_FALSE(sheet.Label(u"AHaendler"_qs).Visible);
    EXPECT_EQ(sheet.Label(u"AZ1"_qs).Caption, QStringLiteral("Werbung"));
    EXPECT_EQ(sheet.Label(u"AZ1"_qs).Text, QStringLiteral("Shell"));
    EXPECT_FALSE(sheet.Label(u"Unbekannt"_qs).Visible);
    EXPECT_TRUE(sheet.VehicleTabVisible);
    EXPECT_FALSE(sheet.TrailerTabVisible);
    EXPECT_EQ(sheet.VehicleTabCaption, QStringLiteral("Fahrzeug"));
}

TEST_F(RecordPrintoutTest, HeaderAndTwoColumnLabelRows)
{
    RecordSheet sheet = RecordSheetFor(record, &category, context);
    RecordingCanvas canvas;  // usable width 1800
    RecordPrintOptions options;
    options.DateText = QStringLiteral("12.12.2026");
    PrintRecord(canvas, sheet, options);

    const RecordingCanvas::Text &title = canvas.Texts.at(0);
    EXPECT_EQ(title.Value, QStringLiteral("Opel Kadett (PKW)"));
    EXPECT_TRUE(title.Font.Bold);
    const auto *page = canvas.Find(QStringLiteral("Seite:  1"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->X, 900);
    EXPECT_EQ(page->Y, 36);
    const auto *date = canvas.Find(QStringLiteral("12.12.2026"));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->X, 1800 - 100);
    EXPECT_EQ(canvas.Lines.at(0).Y1, 72);

    // Column 1: caption at 0 cut to 360, value at 370; column 2 value at 1270.
    const auto *firm = canvas.Find(QStringLiteral("Herstellerkürzel:"));
    ASSERT_TRUE(firm);
    EXPECT_EQ(firm->Y, 74);
    EXPECT_EQ(canvas.Find(QStringLiteral("HK"))->X, 370);
    const auto *number = canvas.Find(QStringLiteral("Nummer:"));
    EXPECT_EQ(number->Y, 74 + 2 * 36);
    // Row 4 (collector number, serial number) shows only the serial number.
    const auto *serial = canvas.Find(QStringLiteral("Seriennummer:"));
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->X, 900);
    EXPECT_EQ(serial->Y, 74 + 3 * 36);
    // A hidden row after the first three takes no line: Anzahl follows.
    EXPECT_EQ(canvas.Find(QStringLiteral("Anzahl:"))->Y, 74 + 4 * 36);
    EXPECT_EQ(canvas.Find(QStringLiteral("Modell angelegt:"))->X, 900);

    const auto *heading = canvas.Find(QStringLiteral("Fahrzeug:"));
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->Font.Bold && heading->Font.Underline);
    const auto *extra = canvas.Find(QStringLiteral("Werbung"));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->X, 900);
    EXPECT_EQ(canvas.Find(QStringLiteral("Shell"))->X, 1270);
    EXPECT_EQ(canvas.Find(QStringLiteral("Farbe Chassis:"))->Y, extra->Y);
    EXPECT_FALSE(canvas.Find(QStringLiteral("Achsart:")));
    EXPECT_EQ(RecordPrintTitle(sheet), QStringLiteral("Karvelo - Opel Kadett (PKW).1234 A "));
}

TEST_F(RecordPrintoutTest, LongNoteContinuesOnANewPage)
{
    RecordSheet sheet = RecordSheetFor(record, &category, context);
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    sheet.Note = lines.join(QStringLiteral("\r\n"));
    RecordingCanvas canvas;
    PrintRecord(canvas, sheet, RecordPrintOptions{});

    const auto *more = canvas.Find(QStringLiteral("Fortsetzung auf Seite 2"));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->Page, 1);
    EXPECT_EQ(more->X + more->Value.size() * 10, 1800);
    EXPECT_GE(more->Y + 4 * 36, 2670);
    EXPECT_TRUE(canvas.TextsOnPage(2).contains(QStringLiteral("Seite:  2")));
    EXPECT_TRUE(canvas.TextsOnPage(2).contains(QStringLiteral("Zeile 79")));
    EXPECT_EQ(canvas.TextsOnPage(1).filter(QStringLiteral("Zeile")).size()
                  + canvas.TextsOnPage(2).filter(QStringLiteral("Zeile")).size(),
              80);
}

TEST(NoteLines, WideLinesBreakAfterABlank)
{
    RecordingCanvas canvas;
    // 130 characters on a page 100 characters wide.
    const QString words = QStringLiteral("Modell ").repeated(18) + QStringLiteral("Ende");
    const QStringList parts = SplitNoteLine(words, canvas, 1000);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].endsWith(QLatin1Char(' ')));
    EXPECT_EQ(parts[0].size(), 98);
    EXPECT_EQ(parts.join(QString()), words);
    // Without blanks the line breaks where it fits, and again as often as needed.
    const QStringList solid = SplitNoteLine(QString(250, QLatin1Char('x')), canvas, 1000);
    EXPECT_EQ(solid, (QStringList{QString(100, 'x'), QString(100, 'x'), QString(50, 'x')}));
    EXPECT_EQ(SplitNoteLine(QStringLiteral("kurz"), canvas, 1000), QStringList{QStringLiteral("kurz")});
}

TEST(PicturePlacement, PicturesKeepTheirShapeAndAtMostThreeUnitsPerPixel)
{
    EXPECT_EQ(FitPictureRect(0, 850, 2000, 100, QSize(400, 400)).Rect, QRect(0, 101, 850, 850));
    const PictureRect small = FitPictureRect(900, 850, 2000, 100, QSize(200, 200));
    EXPECT_EQ(small.Rect, QRect(900 + 125, 101, 600, 600));
    EXPECT_EQ(small.PrintedHeight, 600);
    // Very tall pictures follow the height limit.
    const PictureRect tall = FitPictureRect(0, 850, 800, 0, QSize(100, 400));
    EXPECT_EQ(tall.Rect.size(), QSize(200, 800));
    EXPECT_EQ(FitPictureRect(0, 850, 800, 0, QSize()).Rect, QRect());
}

TEST_F(RecordPrintoutTest, PicturesSideBySideAndAPdfFile)
{
    RecordSheet sheet = RecordSheetFor(record, &category, context);
    sheet.Picture1Name = QStringLiteral("eins.bmp");
    sheet.Picture2Name = QStringLiteral("zwei.bmp");
    sheet.Note = QStringLiteral("Eine Notiz");
    RecordPrintOptions options;
    options.WithPictures = true;
    options.LoadPicture = [](const QString &name) {
        QImage image(name == u"eins.bmp"_qs ? QSize(400, 400) : QSize(100, 50), QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    };
    RecordingCanvas recording;
    PrintRecord(recording, sheet, options);
    ASSERT_EQ(recording.Images.size(), 2);
    EXPECT_EQ(recording.Images[0].Target, QRect(0, 74 + 36 + 1, 900, 900));
    EXPECT_EQ(recording.Images[1].Target.left(), 900 + (900 - 300) / 2);
    EXPECT_EQ(recording.Find(QStringLiteral("Herstellerkürzel:"))->Y, 74 + 36 + 900 + 36);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    {
        QPdfWriter writer(path);
        PainterCanvas canvas(writer);
        PrintRecord(canvas, sheet, options);
        EXPECT_TRUE(canvas.End());
    }
    EXPECT_GT(QFile(path).size(), 1000);
}
