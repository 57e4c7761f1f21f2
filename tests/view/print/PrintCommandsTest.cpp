/*
 * Drives the print commands and the statistics window without real dialogs or a printer. The
 * fixture installs a RecordingAnswerer for message boxes and a printer chooser that counts its
 * calls. The chooser points the printer at a PDF in a temporary folder and returns confirm. The
 * destructor restores both previous hooks. The tests check when a record sheet or an article list
 * reaches the PDF and when the paper question is asked. They also check how TGesamtfenster sums,
 * sizes, prints and remembers its position.
 */
#include "CollectionState.h"
#include "MessageBoxes.h"
#include "PrintCommands.h"
#include "TGesamtfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests number categories in the order they are added, the first as 1.
void addCategory(CollectionState &collection, const char *name)
{
    auto category = std::make_unique<TKategorie>();
    category->Name = name;
    collection.Categories.push_back(std::move(category));
}

void addArticle(CollectionState &collection, qint32 category, qint32 pieces, double price, double purchase,
                double estimate)
{
    auto record = std::make_unique<TDaten>();
    record->Kategorie = category;
    record->Stueck = pieces;
    record->Preis = price;
    record->Kaufpreis = purchase;
    record->Schaetzwert = estimate;
    collection.AppendRecord(std::move(record));
}

// Answers every box with a fixed button and remembers the texts.
class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    // Every box gets Reply, Yes unless a test changes it, so each question is accepted.
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        Asked << text;
        return Reply;
    }
    QStringList Asked;
    QMessageBox::StandardButton Reply = QMessageBox::Yes;
};

class PrintCommandsTest : public ::testing::Test
{
protected:
    PrintCommandsTest()
    {
        previousAnswerer = MessageBoxes::setAnswerer(&answerer);
        previousChooser = SetPrinterChooser([this](QPrinter &printer, QWidget *) {
            ++dialogs;
            // Each print goes to pdfPath, so success shows as a file there; confirm false acts
            // like a cancelled dialog.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return confirm;
        });
    }
    ~PrintCommandsTest() override
    {
        // Both hooks are global, so they are put back for the tests that follow.
        SetPrinterChooser(previousChooser);
        MessageBoxes::setAnswerer(previousAnswerer);
    }

    qint64 pdfSize() const { return QFile(pdfPath).size(); }

    QTemporaryDir dir;
    // Built from dir, which must stay declared above it so that it is constructed first.
    QString pdfPath = dir.filePath(QStringLiteral("druck.pdf"));
    RecordingAnswerer answerer;
    MessageBoxes::Answerer *previousAnswerer = nullptr;
    PrinterChooser previousChooser;
    int dialogs = 0;
    bool confirm = true;
};

} // namespace

TEST_F(PrintCommandsTest, RecordSheetPrintsAfterTheDialogOnly)
{
    RecordSheet sheet;
    sheet.Caption = QStringLiteral("Opel Kadett (PKW)");
    sheet.Labels.insert(QStringLiteral("AFirmaKurz"), SheetLabel{u"Herstellerkürzel:"_qs, u"HK"_qs, true});
    confirm = false;
    // A cancelled dialog prints nothing and leaves no file.
    EXPECT_FALSE(PrintRecordSheet(nullptr, sheet, false));
    EXPECT_FALSE(QFile::exists(pdfPath));
    confirm = true;
    EXPECT_TRUE(PrintRecordSheet(nullptr, sheet, false));
    EXPECT_GT(pdfSize(), 500);
    // Printing a record sheet leaves the shared printer in portrait.
    EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintCommandsTest, RecordSheetStopsOnAMissingPicture)
{
    RecordSheet sheet;
    sheet.Caption = QStringLiteral("Bus (Busse)");
    sheet.Picture1Name = dir.filePath(QStringLiteral("fehlt.bmp"));
    // The missing picture gives one message that names the file, and printing stops with false.
    EXPECT_FALSE(PrintRecordSheet(nullptr, sheet, true));
    ASSERT_EQ(answerer.Asked.size(), 1);
    EXPECT_TRUE(answerer.Asked[0].contains(QStringLiteral("fehlt.bmp")));
}

TEST_F(PrintCommandsTest, WideListAsksToTurnThePaper)
{
    SharedPrinter().setPageOrientation(QPageLayout::Portrait);
    ListPrintJob job;
    job.Layout = ColumnLayout(6);
    job.HeaderCaptions = QStringList(6, QStringLiteral("Spalte"));
    // Six columns on portrait paper raise the question to turn it; the answer Yes switches to
    // landscape before printing.
    EXPECT_TRUE(PrintArticleList(nullptr, job, true));
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(answerer.Asked.size(), 1);
    EXPECT_TRUE(answerer.Asked[0].startsWith(QStringLiteral("Die Papierausrichtung im Drucker")));
    EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(pdfSize(), 500);

    // The tool button prints at once; five columns never ask.
    SharedPrinter().setPageOrientation(QPageLayout::Portrait);
    job.Layout = ColumnLayout(5);
    // With false no dialog opens, so the count stays 1, and five columns ask nothing.
    EXPECT_TRUE(PrintArticleList(nullptr, job, false));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(answerer.Asked.size(), 1);
}

TEST_F(PrintCommandsTest, StatisticsWindowShowsAndPrintsTheFigures)
{
    TempDataFolder folder;
    CollectionState collection;
    collection.Currency = "EUR";
    addCategory(collection, "PKW");
    addArticle(collection, 1, 2, 10, 8, 0);

    {
        TGesamtfenster window(collection);
        window.SetInput(collection.RecordListHead, QStringLiteral("sammlung"), collection.RecordCount());
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Karvelo - Statistik"));
        auto *grid = window.findChild<QTableWidget *>(QStringLiteral("GesamtGrid"));
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("PKW"));
        // 25,00 % matches (10 − 8) / 8 for the one article.
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("25,00 %"));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LabelPositionen"))->text(),
                  QStringLiteral("Die Datei enthält 1 Positionen."));
        EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LabelStueck"))->text(), QStringLiteral("2 Stck"));

        // A second activation sums the same collection again.
        window.Refresh();
        EXPECT_EQ(grid->rowCount(), 1);
        // The piece total is still 2, so Refresh does not add onto the sums of the last pass.
        EXPECT_EQ(window.Table().Totals[0], QStringLiteral("2 Stck"));

        window.findChild<QPushButton *>(QStringLiteral("ButtonDrucken"))->click();
        EXPECT_GT(pdfSize(), 500);
        // Moved before OK, so the left edge stored when the window closes is 40.
        window.move(40, 50);
        window.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(Optionen().WdGesamtLinks, 40);
}


TEST_F(PrintCommandsTest, StatisticsColumnsFitTheirTexts)
{
    TempDataFolder folder;
    CollectionState collection;
    // A one-byte currency text and six-digit figures widen every money column.
    collection.Currency = "\x80";
    addCategory(collection, "Pkw");
    addCategory(collection, "Sonderfahrzeuge und Baumaschinen");
    for (qint32 category : {1, 2})
        addArticle(collection, category, 123456, 98765.43, 8123.5, 99999.99);
    TGesamtfenster window(collection);
    window.SetInput(collection.RecordListHead, QStringLiteral("sammlung"), collection.RecordCount());
    window.show();
    auto *grid = window.findChild<QTableWidget *>(QStringLiteral("GesamtGrid"));
    ASSERT_TRUE(grid);
    for (int c = 0; c < grid->columnCount(); ++c) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem *item = grid->item(r, c);
            const QFont font = item->font();
            // Each cell needs its text width plus 8 units of padding within its column.
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(item->text()) + 8, grid->columnWidth(c)) << r << "," << c;
        }
    }
    // The totals stand under their columns, side by side, each whole.
    QList<QLabel *> totals{window.findChild<QLabel *>(QStringLiteral("Label1"))};
    // In column order, so label k can be checked against grid column k.
    for (const char *name : {"LabelStueck", "Labelpreis", "Labelkaufpreis", "LabelWertst", "LabelSchaetzwert"})
        totals << window.findChild<QLabel *>(QString::fromLatin1(name));
    for (int k = 0; k < totals.size(); ++k) {
        ASSERT_TRUE(totals[k]);
        EXPECT_LE(totals[k]->fontMetrics().horizontalAdvance(totals[k]->text()), totals[k]->width())
            << totals[k]->text().toStdString();
        if (k > 0) {
            EXPECT_LE(totals[k - 1]->geometry().right(), totals[k]->geometry().left()) << k;
            // A total starts no further left than the column it belongs to.
            EXPECT_GE(totals[k]->geometry().left(), grid->columnViewportPosition(k)) << k;
        }
    }
    // 123456 pieces in each of the two categories.
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("LabelStueck"))->text(), QStringLiteral("246912 Stck"));
    // As wide as the texts need, never wider than the screen: beyond it the
    // table scrolls.
    EXPECT_LE(window.frameGeometry().width(), window.screen()->availableGeometry().width());
    // The table must be able to scroll only when the header is wider than the viewport.
    if (grid->horizontalHeader()->length() > grid->viewport()->width()) {
        EXPECT_NE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

// A category name wider than its share widens the window once, to what the
// name needs: neither the window's own resizing nor an activation (which
// refreshes the figures) widens it further.
TEST_F(PrintCommandsTest, StatisticsWindowWidensOnceForALongName)
{
    TempDataFolder folder;
    CollectionState collection;
    addCategory(collection, "Sonderfahrzeuge und Bagger");
    addArticle(collection, 1, 1, 10.0, 10.0, 10.0);
    TGesamtfenster window(collection);
    window.SetInput(collection.RecordListHead, QStringLiteral("sammlung"), collection.RecordCount());
    window.show();
    QCoreApplication::processEvents();
    const int width = window.width();
    // The long name pushes the width past 675.
    EXPECT_GT(width, 675);
    EXPECT_LT(window.frameGeometry().width(), window.screen()->availableGeometry().width());
    for (int again = 1; again <= 3; ++again) {
        // Each activation is sent directly, and its events are handled before the width is
        // compared.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.width(), width) << "activation " << again;
    }
}
