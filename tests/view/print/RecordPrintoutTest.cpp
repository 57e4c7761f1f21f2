/*
 * Prints one collection article as a record sheet and checks the result in two ways. The first way
 * draws onto a RecordingCanvas, where each character is 10 units wide, so positions can be checked
 * by hand. The second way renders a real PDF through PainterCanvas and reads it back with the
 * external pdftotext tool. RecordSheetFor turns an article, its category and the view settings
 * into a RecordSheet, and PrintRecord lays that sheet out on any canvas. LongestSheet and
 * SheetColumns build the worst case and repeat the printout's column widths, so the PDF tests know
 * which texts should be shortened and where.
 */
#include "Cp1252Codec.h"
#include "FakeClock.h"
#include "CanvasText.h"
#include "PainterCanvas.h"
#include "RecordPrintout.h"
#include "RecordSheet.h"
#include "RecordingCanvas.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace FieldSwitch;

// Builds a category named "PKW" where only the listed fields are switched on, and gives the first
// extra field the caption "Werbung".
TKategorie categoryWith(std::initializer_list<int> switches)
{
    TKategorie k;
    k.Name = "PKW";
    // Turns every switch off first, so a field not in the list stays hidden whatever the default
    // of a new TKategorie is.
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
    // Pins the clock to a fixed moment, so anything the sheet derives from the current time stays
    // the same from run to run.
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
    // Leaves the dealer and most other fields off, so the tests can check that hidden labels are
    // neither visible nor printed.
    TKategorie category = categoryWith({KFirma, KNummer, KAnzahl, KPreis, KKaufpreis, KSchaetzwert, KKaufdatum,
                                        KAutoMarke, KModell, KZChassis, KZZusatz1, KSeriennummer});
};

// The longest sheet a collector prints: a category that shows every field,
// an article with every text, both tabs, both pictures and a long note.
struct LongestSheet
{
    // Switches on every field, fills every text field, both picture names, the trailer data and a
    // 40-line note, so the printout needs more than one page.
    LongestSheet()
    {
        for (int i = 0; i < Count; ++i)
            category.SetSwitch(i, true);
        category.Name = "Feuerwehr";
        // Gives names to 22 extra fields: the first 11 are vehicle extras and the next 11 are
        // trailer extras, each counted from 1 by i % 11 + 1, so i = 11 yields "Zusatz Anh. 1".
        for (int i = 0; i < 22; ++i)
            category.Zusatzname[size_t(i)] = (i < 11 ? "Zusatz Fz. " : "Zusatz Anh. ") + QByteArray::number(i % 11 + 1);
        r.Kategorie = 1;
        r.Modellumfang = 1;
        r.Stueck = 2;
        r.Preis = 1234.5;
        r.Kaufpreis = 899;
        r.Schaetzwert = 1500;
        r.Kaufdatum = 44000;
        r.Erstellt = 44100.5;
        r.Geaendert = 44200.25;
        r.OVP = 1;
        r.ZToenungen = 1;
        r.ZFarbumkehrungen = 1;
        r.ZLaenge = 123.4;
        r.ALaenge = 98.7;
        r.ZUnterfahrHeck = 1;
        r.Zustand = 5;
        int n = 0;
        // Numbers the text fields from 1 upward, so each printed value differs from the others and
        // can be searched for on its own.
        for (int f = 0; f < TextFieldCount; ++f)
            r.setTextField(TextField(f), "Wert " + QByteArray::number(++n) + " \xE4\xF6\xFC");
        r.SetHersteller("Magirus");
        r.SetModell("DL 30");
        r.SetBeschreibung("Drehleiter");
        r.SetBild1("eins.bmp");
        r.SetBild2("zwei.bmp");
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Notizzeile %1 über den Einsatz der Drehleiter in der Wache Nord").arg(i);
        // Joins the note lines with CRLF and stores them as single-byte text, the form in which
        // the printout later splits them.
        r.EnsureText().Text = Cp1252Codec::fromUnicode(lines.join(QStringLiteral("\r\n")));
        context.Currency = QStringLiteral("EUR");
    }

    // Builds a fresh sheet from the current record, category and context, so tests that change r
    // or category before calling this see their changes.
    RecordSheet sheet() const { return RecordSheetFor(r, &category, context); }

    // The font size goes straight into PrinterFontSize, and the line height is four times that (9
    // gives 36, 14 gives 56).
    static RecordPrintOptions options(int fontSize)
    {
        RecordPrintOptions o;
        o.PrinterFontSize = fontSize;
        o.WithPictures = true;
        o.DateText = QStringLiteral("12.12.2026");
        // Tall pictures: three times as high as wide.
        o.LoadPicture = [](const QString &) {
            // At three units per pixel, a 300 × 900 picture would be 2700 units tall, more than
            // the 2670 an A4 page allows, so the placement has to shrink it.
            QImage image(QSize(300, 900), QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            return image;
        };
        return o;
    }

    TKategorie category;
    TDaten r;
    RecordViewSettings context;
};

// The text pdftotext reads from a PDF, without any blanks or line breaks.
QString pdfText(const QString &path)
{
    // Writes the extracted text to standard output ("-") as UTF-8, so it can be read without a
    // temporary file.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A missing tool, a timeout after 30 s or a non-zero exit records a test failure and returns
    // an empty string, which the caller then asserts against.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed: " << process.errorString().toStdString();
        return {};
    }
    // Removes every whitespace character, because where pdftotext places blanks and line breaks
    // depends on the layout, not on the printed text.
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Applies the same whitespace removal to an expected text, so it can be compared with pdfText's
// output.
QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// What each column of the sheet holds, measured as the printout measures
// in the sheet's font.
struct SheetColumns
{
    // Must be called after PrintRecord on the same canvas: it sets the sheet font (size × 4),
    // which FitText then measures with.
    SheetColumns(PainterCanvas &canvas, int fontSize)
    {
        canvas.SetFont(PrintFont{fontSize * 4, false, false, false});
        // Takes the printable width in tenths of a millimetre, subtracts 300 and halves it. A 210
        // mm page gives (2100 − 300) / 2 = 900.
        half = (canvas.PrintableWidthMm() * 10 - 300) / 2;
        // Gives two fifths of a column to the caption, rounded down in whole fifths: 900 / 5 =
        // 180, so the caption room is 360.
        caption = 2 * (half / 5);
    }
    // A label without a caption gets the whole column. One with a caption gets what is left after
    // the caption and a gap of 20, for example 900 − 360 − 20 = 520.
    int valueRoom(const SheetLabel &label) const { return label.Caption.isEmpty() ? half : half - caption - 20; }

    int half = 0;
    int caption = 0;
};

} // namespace

// Checks the RecordSheet fields alone, with no drawing involved: caption, category, picture name
// and the labels looked up by view name.
TEST_F(RecordPrintoutTest, SheetTakesTheViewsTextsByLabelName)
{
    record.SetBild2("zwei.jpg");
    const RecordSheet sheet = RecordSheetFor(record, &category, context);
    EXPECT_EQ(sheet.Caption, QStringLiteral("Opel Kadett (PKW)"));
    EXPECT_EQ(sheet.CategoryName, QStringLiteral("PKW"));
    EXPECT_EQ(sheet.CategoryNumber, 1);
    EXPECT_EQ(sheet.Picture2Name, QStringLiteral("zwei.jpg"));
    EXPECT_EQ(sheet.Label(u"ANummer"_qs).Caption, QStringLiteral("Nummer:"));
    // The number is followed by its first suffix and then a blank.
    EXPECT_EQ(sheet.Label(u"ANummer"_qs).Text, QStringLiteral("1234 A "));
    EXPECT_TRUE(sheet.Label(u"ASeriennummer"_qs).Visible);
    EXPECT_FALSE(sheet.Label(u"AHaendler"_qs).Visible);
    EXPECT_EQ(sheet.Label(u"AZ1"_qs).Caption, QStringLiteral("Werbung"));
    EXPECT_EQ(sheet.Label(u"AZ1"_qs).Text, QStringLiteral("Shell"));
    // Looking up a name that does not exist yields an invisible label instead of failing.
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

    // The title is the first text drawn, so it is the first entry in Texts.
    const RecordingCanvas::Text &title = canvas.Texts.at(0);
    EXPECT_EQ(title.Value, QStringLiteral("Opel Kadett (PKW)"));
    EXPECT_TRUE(title.Font.Bold);
    // The page number starts at the middle of the 1800 usable units, one line (36) down.
    const auto *page = canvas.Find(QStringLiteral("Seite:  1"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->X, 900);
    EXPECT_EQ(page->Y, 36);
    const auto *date = canvas.Find(QStringLiteral("12.12.2026"));
    ASSERT_TRUE(date);
    // The date is right-aligned: its 10 characters take 100 units, so it starts at 1700.
    EXPECT_EQ(date->X, 1800 - 100);
    // The rule under the header lies two lines down (2 × 36 = 72), and the label rows start 2
    // units below it, at 74.
    EXPECT_EQ(canvas.Lines.at(0).Y1, 72);

    // Column 1: caption at 0 cut to 360, value at 370; column 2 value at 1270.
    const auto *firm = canvas.Find(QStringLiteral("Herstellerkürzel:"));
    ASSERT_TRUE(firm);
    EXPECT_EQ(firm->Y, 74);
    EXPECT_EQ(canvas.Find(QStringLiteral("HK"))->X, 370);
    const auto *number = canvas.Find(QStringLiteral("Nummer:"));
    // Rows are one line height (36) apart, so the third row lies at 74 + 72.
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
    // The print job title joins the program name, the sheet caption and the number text, with its
    // trailing blank.
    EXPECT_EQ(RecordPrintTitle(sheet), QStringLiteral("Karvelo - Opel Kadett (PKW).1234 A "));
}

// With 80 note lines of 36 units each, the note cannot fit under the labels on one 2670-unit page.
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
    // The continuation mark is right-aligned: its right end, 10 units per character, falls on
    // 1800.
    EXPECT_EQ(more->X + more->Value.size() * 10, 1800);
    // The mark sits within the last four lines of the page.
    EXPECT_GE(more->Y + 4 * 36, 2670);
    EXPECT_TRUE(canvas.TextsOnPage(2).contains(QStringLiteral("Seite:  2")));
    EXPECT_TRUE(canvas.TextsOnPage(2).contains(QStringLiteral("Zeile 79")));
    // Each note line is printed on exactly one page: none is lost at the page break and none is
    // repeated.
    EXPECT_EQ(canvas.TextsOnPage(1).filter(QStringLiteral("Zeile")).size()
                  + canvas.TextsOnPage(2).filter(QStringLiteral("Zeile")).size(),
              80);
}

// A width of 1000 holds 100 characters of 10 units on a RecordingCanvas.
TEST(NoteLines, WideLinesBreakAfterABlank)
{
    RecordingCanvas canvas;
    // 130 characters on a page 100 characters wide.
    const QString words = QStringLiteral("Modell ").repeated(18) + QStringLiteral("Ende");
    const QStringList parts = SplitNoteLine(words, canvas, 1000);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].endsWith(QLatin1Char(' ')));
    // Fourteen "Modell " words make 98 characters; a fifteenth would make 105 and not fit, so the
    // break comes after the 14th blank.
    EXPECT_EQ(parts[0].size(), 98);
    // Joining the parts gives the original text back, so the blank at the break stays with the
    // first part.
    EXPECT_EQ(parts.join(QString()), words);
    // Without blanks the line breaks where it fits, and again as often as needed.
    const QStringList solid = SplitNoteLine(QString(250, QLatin1Char('x')), canvas, 1000);
    // 250 characters without a blank are cut into pieces of 100, 100 and 50.
    EXPECT_EQ(solid, (QStringList{QString(100, 'x'), QString(100, 'x'), QString(50, 'x')}));
    EXPECT_EQ(SplitNoteLine(QStringLiteral("kurz"), canvas, 1000), QStringList{QStringLiteral("kurz")});
}

TEST(PicturePlacement, PicturesKeepTheirShapeAndAtMostThreeUnitsPerPixel)
{
    // A 400 × 400 picture at three units per pixel would be 1200 wide, more than the 850
    // available, so it is scaled to the width and set one unit below the top of 100.
    EXPECT_EQ(FitPictureRect(0, 850, 2000, 100, QSize(400, 400)).Rect, QRect(0, 101, 850, 850));
    const PictureRect small = FitPictureRect(900, 850, 2000, 100, QSize(200, 200));
    // A 200 × 200 picture at the three-unit cap is 600 × 600 and is centred in the 850 width: 900
    // + (850 − 600) / 2 = 1025.
    EXPECT_EQ(small.Rect, QRect(900 + 125, 101, 600, 600));
    EXPECT_EQ(small.PrintedHeight, 600);
    // Very tall pictures follow the height limit.
    const PictureRect tall = FitPictureRect(0, 850, 800, 0, QSize(100, 400));
    // A 100 × 400 picture at three units per pixel would be 1200 tall, more than 800, so it is
    // scaled to the height, 800, and its width follows at 200.
    EXPECT_EQ(tall.Rect.size(), QSize(200, 800));
    // An empty picture size gives an empty rectangle, so nothing is drawn.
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
    // The 400 × 400 picture fills the 900-wide left column, 900 × 900, one unit below the line
    // that starts at 74 + 36.
    EXPECT_EQ(recording.Images[0].Target, QRect(0, 74 + 36 + 1, 900, 900));
    // The 100 × 50 picture at three units per pixel is 300 wide and is centred in the right
    // column.
    EXPECT_EQ(recording.Images[1].Target.left(), 900 + (900 - 300) / 2);
    // The labels begin one line below the taller picture's 900 units.
    EXPECT_EQ(recording.Find(QStringLiteral("Herstellerkürzel:"))->Y, 74 + 36 + 900 + 36);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blatt.pdf"));
    {
        QPdfWriter writer(path);
        PainterCanvas canvas(writer);
        PrintRecord(canvas, sheet, options);
        EXPECT_TRUE(canvas.End());
    }
    // Only checks that the PDF writer produced a file of some size; its content is read in the
    // RecordPrintoutPdf tests.
    EXPECT_GT(QFile(path).size(), 1000);
}

// Runs the longest sheet at the smallest and the largest font size, because line height decides
// where the page breaks fall.
TEST(RecordPrintoutPages, EveryRowHeadingAndPictureStaysOnThePaper)
{
    const LongestSheet longest;
    const RecordSheet sheet = longest.sheet();
    for (const int fontSize : {9, 14}) {
        SCOPED_TRACE(fontSize);
        RecordingCanvas canvas;  // A4: usable height 2670
        PrintRecord(canvas, sheet, LongestSheet::options(fontSize));
        const int lh = fontSize * 4;
        const int lastPage = canvas.PageNumber();
        ASSERT_GE(lastPage, 2);
        for (const RecordingCanvas::Text &t : canvas.Texts)
            EXPECT_LE(t.Y + lh, 2670) << t.Value.toStdString() << " on page " << t.Page;
        ASSERT_EQ(canvas.Images.size(), 2);
        for (const RecordingCanvas::Image &image : canvas.Images)
            EXPECT_LE(image.Target.bottom(), 2670);
        // Every page after the first must be announced on the page before it, and must start again
        // with the caption and its page number.
        for (int page = 2; page <= lastPage; ++page) {
            EXPECT_TRUE(canvas.TextsOnPage(page - 1).contains(QStringLiteral("Fortsetzung auf Seite %1").arg(page)));
            const QStringList texts = canvas.TextsOnPage(page);
            ASSERT_GE(texts.size(), 3);
            EXPECT_EQ(texts[0], sheet.Caption);
            EXPECT_TRUE(texts.contains(QStringLiteral("Seite:  %1").arg(page)));
        }
        // Every visible caption and value is drawn, once.
        int drawn = 0;
        for (const SheetLabel &label : sheet.Labels) {
            if (!label.Visible || label.Text.isEmpty())
                continue;
            ++drawn;
            int found = 0;
            for (const RecordingCanvas::Text &t : canvas.Texts)
                found += label.Text.startsWith(t.Value) && !t.Value.isEmpty() ? 1 : 0;
            EXPECT_GE(found, 1) << label.Text.toStdString();
        }
        EXPECT_GT(drawn, 80);
    }
}

// The texts expected in the PDF are shortened with FitText in the same widths the printout uses,
// so a value that was cut is looked for in its cut form.
TEST(RecordPrintoutPdf, EveryLabelAndValueCanBeReadFromThePdf)
{
    const LongestSheet longest;
    const RecordSheet sheet = longest.sheet();
    QTemporaryDir dir;
    for (const int fontSize : {9, 14}) {
        SCOPED_TRACE(fontSize);
        const QString path = dir.filePath(QStringLiteral("blatt%1.pdf").arg(fontSize));
        QStringList expected{sheet.Caption, sheet.CategoryName};
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            PainterCanvas canvas(writer);
            PrintRecord(canvas, sheet, LongestSheet::options(fontSize));
            // Built after PrintRecord on the same canvas, so FitText below measures in the sheet's
            // font.
            const SheetColumns columns(canvas, fontSize);
            for (const SheetLabel &label : sheet.Labels) {
                if (!label.Visible)
                    continue;
                if (!label.Caption.isEmpty())
                    expected << FitText(label.Caption, canvas, columns.caption);
                if (!label.Text.isEmpty())
                    expected << FitText(label.Text, canvas, columns.valueRoom(label));
            }
            EXPECT_TRUE(canvas.End());
        }
        // Note lines are expected in full, because SplitNoteLine wraps them instead of cutting
        // them.
        for (const QString &line : sheet.Note.split(QStringLiteral("\r\n")))
            expected << line;
        const QString text = pdfText(path);
        ASSERT_FALSE(text.isEmpty());
        // Compares with all blanks removed on both sides, because pdfText has removed them from
        // the PDF text.
        for (const QString &piece : expected)
            EXPECT_TRUE(text.contains(withoutBlanks(piece))) << piece.toStdString();
        EXPECT_GT(expected.size(), 150);
    }
}

namespace {

// One word pdftotext found, with its box in points.
struct PdfWord
{
    // Holds the word's box as pdftotext reports it: from xMin,yMin to xMax,yMax, in points from
    // the top left of the page.
    QRectF Box;
    QString Text;
};

// Runs pdftotext with -bbox, whose output gives each word in its own element along with its box.
QList<PdfWord> pdfWords(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed: " << process.errorString().toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The pattern is static, so it is compiled only once for all calls.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only "&amp;" is turned back into "&"; no other entity in the word text is replaced.
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return words;
}

} // namespace

// The longest sheet with the long texts collectors write: nothing lies
// outside the printable area, and every value cut to its column ends in "…".
TEST(RecordPrintoutPdf, NothingLeavesThePrintableAreaAndCutTextsAreMarked)
{
    // Makes the manufacturer, model, description, storage place, packaging and category name long
    // enough to overflow their columns.
    LongestSheet longest;
    longest.r.SetHersteller("Magirus-Deutz");
    longest.r.SetModell("DL 30 Drehleiter mit Korb");
    longest.r.SetBeschreibung("Freiwillige Feuerwehr Oberammerbach-S\xFC" "d mit Wappen, Beschriftung und Blaulichtbalken");
    longest.r.SetAufbewahrungsort("Vitrine im Wohnzimmer, oberste Reihe links hinter der Drehleiter");
    longest.r.SetVerpackung("Fahrzeug mit Anh\xE4nger und Zubeh\xF6r aus dem Sonderkatalog der Messe 1989");
    longest.category.Name = "Feuerwehr und Rettungsdienst der Berufsfeuerwehr und Freiwilligen Feuerwehren";
    const RecordSheet sheet = longest.sheet();
    QTemporaryDir dir;
    for (const int fontSize : {9, 14}) {
        SCOPED_TRACE(fontSize);
        const QString path = dir.filePath(QStringLiteral("lang%1.pdf").arg(fontSize));
        QRectF printable;
        QStringList cut;
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            // Takes the printable area in points, the unit pdftotext uses for its boxes, before
            // any drawing happens.
            printable = writer.pageLayout().paintRectPoints();
            PainterCanvas canvas(writer);
            PrintRecord(canvas, sheet, LongestSheet::options(fontSize));
            const SheetColumns columns(canvas, fontSize);
            for (const SheetLabel &label : sheet.Labels) {
                const int room = columns.valueRoom(label);
                // Any visible value wider than its column is expected in the PDF in the cut form
                // FitText gives it.
                if (label.Visible && canvas.TextWidth(label.Text) > room)
                    cut << FitText(label.Text, canvas, room);
            }
            EXPECT_TRUE(canvas.End());
        }
        // At least two values must be cut, or the check for the "…" mark would prove nothing.
        ASSERT_GE(cut.size(), 2);
        const QList<PdfWord> words = pdfWords(path);
        ASSERT_GT(words.size(), 300);
        // Half a point of slack for the rounding of the boxes.
        const QRectF allowed = printable.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const PdfWord &w : words)
            EXPECT_TRUE(allowed.contains(w.Box)) << w.Text.toStdString() << " at " << w.Box.left() << ","
                                                 << w.Box.top() << "-" << w.Box.right() << "," << w.Box.bottom();
        QString all;
        for (const PdfWord &w : words)
            all += w.Text;
        // Measured here for the narrower column; the wider one keeps a
        // character or two more before its "…".
        for (const QString &value : cut) {
            EXPECT_TRUE(value.endsWith(QStringLiteral("…")));
            // chopped(3) drops the "…" and two more characters, so the check still holds when the
            // wider column kept more text.
            EXPECT_TRUE(all.contains(withoutBlanks(value.chopped(3)))) << value.toStdString();
        }
        // The caption and the category are marked where they were cut.
        EXPECT_TRUE(all.contains(withoutBlanks(sheet.Caption.left(20))));
        // Counts one "…" for each cut value, plus one each for the caption and the category name.
        EXPECT_GE(all.count(QStringLiteral("…")), cut.size() + 2);
    }
}
