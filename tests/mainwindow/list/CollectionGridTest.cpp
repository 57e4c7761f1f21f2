/*
 * Exercises CollectionGrid over the global collection, together with the cell painting helpers.
 * The fixture adds two categories that share one three-column layout and three records, two of
 * them in category 1, then builds the grid over a FakeListHost whose state, scripted answers and
 * call log the tests set and read. Tests call SetupGridColumns and FillGrid with a
 * GridFillRequest, then check the returned panels and flags, the model's cells, and how header
 * moves and width changes reach the layouts, including through a saved and reread data file.
 * Painting tests draw into images and compare pixels.
 */
#include "CellPainting.h"
#include "CollectionGrid.h"
#include "CollectionGridModel.h"
#include "ColumnLayoutRules.h"
#include "FakeListHost.h"

#include "CollectionState.h"
#include "DataFile.h"
#include "Scrambling.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CollectionGridTest : public ::testing::Test
{
protected:
    // The collection is global, so it is cleared here and again in TearDown to keep records from
    // one test out of the next.
    void SetUp() override
    {
        CollectionState &c = collection();
        c.Clear();
        c.Currency = "EUR";
        c.QueryMode = 3;
        c.FileVersion = FileFormat::CreatedNew;
        SetKey(0);
        for (int i = 0; i < 2; ++i) {
            auto category = std::make_unique<TKategorie>();
            category->KatNummer = i + 1;
            // Each entry starts with a field number and a width: field 0 at 30, Nummer field 3 at
            // 63, and Hersteller field 79 at 100.
            category->Spalten = ColumnLayout{{0, 30, 2}, {3, 63, 1}, {79, 100, 0}};
            c.Categories.push_back(std::move(category));
        }
        addRecord(1, "A", "9", "BMW", 3, 10);
        addRecord(1, "B", "10", "Audi", 2, 1.5);
        addRecord(2, "C", "1", "VW", 1, 100);
        // With category 1 current, only records A and B are listed.
        host.state.CurrentCategory = 1;
        host.state.DefaultLayout = ColumnLayout{{0, 30, 2}};
        ColumnLayoutRules::UpdateNumberPartFlags(host.state.DefaultLayout, host.marks, c);
        grid = std::make_unique<CollectionGrid>(host, c);
        grid->resize(600, 300);
        request.Cell.Currency = QStringLiteral("EUR");
    }
    void TearDown() override
    {
        // The grid was given the collection when it was built, so it is released before the
        // collection is cleared.
        grid.reset();
        collection().Clear();
    }

    void addRecord(qint32 category, const char *fa, const char *nr, const char *maker, qint32 pieces, double price)
    {
        auto r = std::make_unique<TDaten>();
        r->Kategorie = category;
        r->SetFirma(fa);
        r->SetNummer(nr);
        r->SetHersteller(maker);
        r->Stueck = pieces;
        r->Preis = price;
        collection().AppendRecord(std::move(r));
    }

    // Sets the columns up from the current layout before filling. Tests call FillGrid alone when
    // the columns stay the same.
    GridFillResult refill()
    {
        grid->SetupGridColumns();
        return grid->FillGrid(request);
    }

    QString cell(int row, int column) const
    {
        return grid->GridModel()->index(row, column).data().toString();
    }

    ColumnLayout &layout1() { return collection().Categories[0]->Spalten; }

    FakeListHost host;
    std::unique_ptr<CollectionGrid> grid;
    GridFillRequest request;
};

} // namespace

// Pieces are 3 + 2 = 5 and the total is 3 × 10 + 2 × 1,5 = 33,00 EUR. RecordAtRow counts from 1,
// so row 2 is B, while model row 1 shows Audi.
TEST_F(CollectionGridTest, FillShowsTheViewWithPanels)
{
    const GridFillResult result = refill();
    EXPECT_EQ(result.Shown, 2);
    EXPECT_EQ(result.PiecesPanel, QString::fromUtf8("5 Stück"));
    EXPECT_EQ(result.TotalPanel, "33,00 EUR");
    EXPECT_TRUE(result.RecordCommandsEnabled);
    EXPECT_TRUE(result.OpenEnabled);
    EXPECT_FALSE(result.Failed);
    EXPECT_TRUE(grid->HerstellerColumnShown());
    EXPECT_FALSE(grid->ModellColumnShown());
    ASSERT_EQ(grid->GridModel()->rowCount(), 2);
    EXPECT_EQ(grid->GridModel()->headerData(1, Qt::Horizontal).toString(), "Nummer");
    EXPECT_EQ(cell(0, 0), "A");
    EXPECT_EQ(cell(1, 2), "Audi");
    EXPECT_EQ(grid->RecordAtRow(2)->Firma(), "B");

    // Read-only collections still allow viewing.
    request.DataLoaded = false;
    // Without loaded data the rows are still listed and can be opened, but record commands are
    // off.
    const GridFillResult readOnly = grid->FillGrid(request);
    EXPECT_FALSE(readOnly.RecordCommandsEnabled);
    EXPECT_TRUE(readOnly.OpenEnabled);

    // A filter that lets nothing pass leaves one empty row.
    request.Filter = [](const TDaten &) { return false; };
    // The empty view keeps one blank model row, yet SelectedRecord is nullptr and both command
    // flags turn off.
    const GridFillResult empty = grid->FillGrid(request);
    EXPECT_EQ(empty.Shown, 0);
    EXPECT_EQ(empty.PiecesPanel, QString::fromUtf8("0 Stück"));
    EXPECT_EQ(empty.TotalPanel, "0,00 EUR");
    EXPECT_FALSE(empty.RecordCommandsEnabled);
    EXPECT_FALSE(empty.OpenEnabled);
    EXPECT_EQ(grid->GridModel()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(grid->SelectedRecord(), nullptr);
}

TEST_F(CollectionGridTest, AllArticlesAndResort)
{
    // All three records are listed in the default layout's single column. With Resort, C comes
    // first both in the grid and at the head of the collection's own chain.
    host.state.CurrentCategory = ViewAllArticles;
    host.state.StandardSort = 0;
    host.state.SortCodes = {-1, 65535, 65535};
    request.Resort = true;
    const GridFillResult result = refill();
    EXPECT_EQ(result.Shown, 3);
    EXPECT_EQ(grid->GridModel()->columnCount(), 1);
    EXPECT_EQ(cell(0, 0), "C");
    EXPECT_EQ(cell(2, 0), "A");
    EXPECT_EQ(collection().RecordListHead->Firma(), "C");
}

// SetCurrentRow counts from 1. After B is removed only A remains, so row 2 is clamped to 1.
// SelectRecordRow(nullptr) leaves the current row as it was.
TEST_F(CollectionGridTest, CurrentRowIsKeptAndClamped)
{
    refill();
    grid->SetCurrentRow(2);
    grid->FillGrid(request);
    EXPECT_EQ(grid->CurrentRow(), 2);
    EXPECT_EQ(grid->SelectedRecord()->Firma(), "B");
    collection().RemoveRecord(grid->SelectedRecord());
    grid->FillGrid(request);
    EXPECT_EQ(grid->CurrentRow(), 1);
    EXPECT_EQ(grid->SelectedRecord()->Firma(), "A");
    grid->SelectRecordRow(nullptr);
    EXPECT_EQ(grid->CurrentRow(), 1);
}

// A header move rewrites the category layout instead of keeping a visual order. Afterwards each
// visual index equals its logical index, column 0 is Hersteller at width 100, and the document is
// marked modified once.
TEST_F(CollectionGridTest, ColumnMoveReachesTheLayoutAndSurvivesSaving)
{
    refill();
    // Dragging the third column to the first place.
    grid->horizontalHeader()->moveSection(2, 0);
    ASSERT_EQ(layout1().size(), 3);
    EXPECT_EQ(layout1()[0].FieldId, 79);
    EXPECT_EQ(layout1()[1].FieldId, 0);
    EXPECT_EQ(layout1()[2].FieldId, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid->horizontalHeader()->visualIndex(i), i);
    EXPECT_EQ(grid->GridModel()->headerData(0, Qt::Horizontal).toString(), "Hersteller");
    EXPECT_EQ(cell(0, 0), "BMW");
    EXPECT_EQ(grid->columnWidth(0), 100);
    EXPECT_EQ(host.count("SetModified(true)"), 1);

    // A width change, ended by the mouse release.
    host.align = {false, false};
    // With both align flags false, the width goes into this layout alone and no question is asked.
    grid->horizontalHeader()->resizeSection(1, 77);
    grid->CommitColumnWidths();
    EXPECT_EQ(layout1()[1].Width, 77);
    EXPECT_EQ(host.state.LayoutQuestionAnswered, 0);
    EXPECT_TRUE(host.questions.isEmpty());

    // Writes to an in-memory data file and reads it back into the cleared collection. The moved
    // order and the width of 77 survive.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteDataFile(file, host));
    collection().Clear();
    file.seek(0);
    ASSERT_EQ(ReadDataFile(file, host).status, DataFileReadStatus::Loaded);
    ASSERT_EQ(collection().Categories.size(), 2u);
    EXPECT_EQ(collection().Categories[0]->Spalten,
              (ColumnLayout{{79, 100, 0}, {0, 77, 2}, {3, 63, 1}}));
}

// With alignment on and no answer stored yet, one question is asked. Answering true copies this
// layout to the other category and to the default layout, and the stored answer lets the next
// change align without asking.
TEST_F(CollectionGridTest, WidthChangeAsksToAlignAllLayouts)
{
    refill();
    host.align = {true, true};
    host.state.LayoutQuestionAnswered = 0;
    host.answers = {true};
    grid->horizontalHeader()->resizeSection(0, 44);
    grid->CommitColumnWidths();
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_EQ(host.state.LayoutQuestionAnswered, 1);
    EXPECT_EQ(collection().Categories[1]->Spalten, layout1());
    EXPECT_EQ(host.state.DefaultLayout, layout1());
    EXPECT_EQ(host.state.DefaultLayout[0].Width, 44);
    // Answered once: the next change aligns without asking.
    grid->horizontalHeader()->resizeSection(0, 55);
    grid->CommitColumnWidths();
    EXPECT_EQ(host.questions.size(), 1);
    EXPECT_EQ(collection().Categories[1]->Spalten[0].Width, 55);
}

// The exception from the filter is caught inside FillGrid. One error text reaches the host, the
// panels are still written with zero values, and no override cursor is left set.
TEST_F(CollectionGridTest, FailingFillReportsOnceAndStillWritesPanels)
{
    refill();
    request.Filter = [](const TDaten &) -> bool { throw std::runtime_error("damaged"); };
    GridFillResult result;
    EXPECT_NO_THROW(result = grid->FillGrid(request));
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(host.errors, QStringList{QString::fromUtf8(
                               "Während der Datenanzeige ist ein Fehler aufgetreten. Code: KarveloP2291")});
    EXPECT_EQ(result.PiecesPanel, QString::fromUtf8("0 Stück"));
    EXPECT_EQ(result.TotalPanel, "0,00 EUR");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A release on the header viewport commits the pending width the way CommitColumnWidths does.
// processEvents lets queued handling run before the check.
TEST_F(CollectionGridTest, MouseReleaseOnTheHeaderEndsAWidthDrag)
{
    refill();
    grid->horizontalHeader()->resizeSection(2, 123);
    QWidget *viewport = grid->horizontalHeader()->viewport();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    QCoreApplication::processEvents();
    EXPECT_EQ(layout1()[2].Width, 123);
    EXPECT_EQ(host.count("SetModified(true)"), 1);
    // Setting the columns up from the layout is no user change.
    refill();
    EXPECT_EQ(host.count("SetModified(true)"), 1);
}

// Alignments 0, 1 and 2 place text left, right and centred within a few pixels of margin. Values 3
// and -1 paint exactly what the text FEHLER paints left-aligned.
TEST(CellPaintingTest, AlignmentPlacesTextAndUnknownAlignmentDrawsFehler)
{
    const QRect cell(10, 0, 120, 20);
    const auto draw = [&cell](const QString &text, int alignment) {
        QImage image(140, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        CellPainting::DrawCellText(painter, cell, text, alignment);
        return image;
    };
    // Finds the leftmost and rightmost pixel columns holding any non-white pixel; a blank image
    // gives the image width and -1.
    const auto inkColumns = [](const QImage &image) {
        int first = image.width();
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    EXPECT_EQ(draw("xyz", 3), draw("FEHLER", 0));
    EXPECT_EQ(draw("xyz", -1), draw("FEHLER", 0));
    const auto [leftFirst, leftLast] = inkColumns(draw("Wiking", 0));
    EXPECT_GE(leftFirst, cell.left() + 2);
    EXPECT_LT(leftFirst, cell.left() + 6);
    const auto [rightFirst, rightLast] = inkColumns(draw("Wiking", 1));
    EXPECT_LE(rightLast, cell.left() + cell.width() - 2);
    EXPECT_GT(rightLast, cell.left() + cell.width() - 8);
    const auto [centreFirst, centreLast] = inkColumns(draw("Wiking", 2));
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, cell.left() + cell.width() / 2.0, 3);
    // Nothing is drawn outside the cell.
    const auto [longFirst, longLast] = inkColumns(draw("Ein sehr langer Text, der nicht passt", 0));
    EXPECT_LE(longLast, cell.left() + cell.width() - 2);
    EXPECT_GE(longFirst, cell.left() + 1);
}

// A value too wide for its column is cut visibly at its end, whatever the
// alignment; it is never clipped into what reads as another number.
TEST(CellPaintingTest, TooWideValuesAreCutVisiblyNeverClipped)
{
    const QString amount = QStringLiteral("1.000.000.000,00 €");
    const QFont font;
    const QFontMetrics metrics(font);
    // The width fits a shorter amount plus 4 pixels, so the long amount must be cut. The shown
    // text keeps its start, ends with an ellipsis and fits within the width less those 4 pixels,
    // and at full width plus 4 it comes back unchanged.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("0.000,00 €")) + 4;
    const QString shown = CellPainting::ShownText(metrics, amount, narrow);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("1."))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), narrow - 4);
    EXPECT_EQ(CellPainting::ShownText(metrics, amount, metrics.horizontalAdvance(amount) + 4), amount);

    const QRect cell(0, 0, narrow, 20);
    const auto draw = [&cell, &font](const QString &text, int alignment) {
        QImage image(cell.width(), cell.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        CellPainting::DrawCellText(painter, cell, text, alignment);
        return image;
    };
    // For each alignment, drawing the full amount paints the same pixels as the cut text, so
    // DrawCellText applies the same cutting.
    for (int alignment : {0, 1, 2})
        EXPECT_EQ(draw(amount, alignment), draw(shown, alignment)) << alignment;
}

TEST_F(CollectionGridTest, RefillKeepsTheScrollPosition)
{
    // Category 1 then holds 202 rows, enough to scroll in a grid 300 pixels high.
    for (int i = 0; i < 200; ++i)
        addRecord(1, "X", "1", "M", 1, 1);
    refill();
    grid->show();
    grid->SetCurrentRow(120);
    grid->scrollTo(grid->GridModel()->index(110, 0), QAbstractItemView::PositionAtTop);
    const int top = grid->verticalScrollBar()->value();
    // Makes sure the view really scrolled, so the later equality is not met trivially at 0.
    ASSERT_GT(top, 0);
    grid->FillGrid(request);
    EXPECT_EQ(grid->verticalScrollBar()->value(), top);
    EXPECT_EQ(grid->CurrentRow(), 120);
}
