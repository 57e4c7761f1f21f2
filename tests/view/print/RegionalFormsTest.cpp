/*
 * Checks that one article's price, total and purchase date are written in the same way everywhere
 * they appear: in the grid, the status line, the record view, the record and list printouts, and
 * the statistics. This is checked for each region in kRegions combined with each entry in
 * kDateOptions. The fixture sets global state: the options, the shared collection and the list
 * prompter. It fills the collection with one category and one article and opens a main window on
 * all articles. The destructor closes the window first and only then clears that state, setting
 * German regional settings again. applySetting must run before each round, because the grid only
 * shows the new formats after it is refilled.
 */
#include "SilentListPrompter.h"

#include "CollectionGrid.h"
#include "CollectionGridModel.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "DayNumbers.h"
#include "ListPrintout.h"
#include "PrintCommands.h"
#include "RecordPrintout.h"
#include "RecordingCanvas.h"
#include "RegionalSettings.h"
#include "Statistics.h"
#include "StatisticsPrintout.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"
#include "TempDataFolder.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// What one regional setting shows for the article below: its unit price,
// its total (two pieces) and its purchase date, 5 November 2026.
struct Region
{
    // Holds the expected texts for one locale. The total is two pieces at 1234.50, which is
    // 2469.00, and the regions differ in their grouping separator, decimal mark and where the
    // currency sign goes.
    const char *locale;
    const char *price;
    const char *total;
    const char *systemDate;
};

// The expected texts are UTF-8. Some regions use a no-break or narrow no-break space as the
// grouping separator, and they must match exactly.
const Region kRegions[] = {
    {"de_DE", "1.234,50 €", "2.469,00 €", "05.11.2026"},
    {"de_AT", "1\u00A0234,50 €", "2\u00A0469,00 €", "05.11.2026"},
    {"de_CH", "1’234.50 €", "2’469.00 €", "05.11.2026"},
    {"en_US", "€1,234.50", "€2,469.00", "11/5/2026"},
    {"sv_SE", "1\u00A0234,50 €", "2\u00A0469,00 €", "2026-11-05"},
    {"fr_FR", "1\u202F234,50 €", "2\u202F469,00 €", "05/11/2026"},
};

// The options dialog's date patterns and what they show; nullptr is "Aus
// Windows-Systemsteuerung".
struct DateOption
{
    // A null pattern selects the system date format, and the expected date then comes from the
    // region's systemDate.
    const char *pattern;
    const char *shown;
};

const DateOption kDateOptions[] = {
    {nullptr, nullptr},
    {"dd.mm.yyyy", "05.11.2026"},
    {"yyyy-mm-dd", "2026-11-05"},
    {"dd-mm-yyyy", "05-11-2026"},
    {"dd/mm/yyyy", "05/11/2026"},
    {"mm/dd/yyyy", "11/05/2026"},
    {"yyyy/mm/dd", "2026/11/05"},
};

// Collects the drawn strings of every page, in drawing order, so contains and count can be used on
// them.
QStringList texts(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const RecordingCanvas::Text &t : canvas.Texts)
        out << t.Value;
    return out;
}

class RegionalFormsTest : public ::testing::Test
{
protected:
    RegionalFormsTest()
    {
        // The silent prompter is registered before the window is built, so no list dialog opens
        // during the test.
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        collection().Currency = "\x80";  // the single-byte euro sign
        auto category = std::make_unique<TKategorie>();
        category->Name = "PKW";
        category->KatNummer = 1;
        collection().Categories.push_back(std::move(category));
        auto article = std::make_unique<TDaten>();
        article->Kategorie = 1;
        article->Stueck = 2;
        article->Preis = 1234.5;
        article->Kaufpreis = 1000;
        // Stores the purchase date as a day number, the form in which the records keep dates.
        article->Kaufdatum = DayNumbers::fromDate(QDate(2026, 11, 5));
        // Keeps a raw pointer before the collection takes ownership; it stays valid as long as the
        // collection holds the article.
        record = article.get();
        collection().AppendRecord(std::move(article));
        window = std::make_unique<THauptfenster>();
        window->DataLoaded = 1;
        // Sets three grid columns, which cell(0), cell(1) and cell(2) read as the price, the total
        // and the purchase date.
        window->ViewState().DefaultLayout = ColumnLayout{{15, 80, 1}, {16, 80, 1}, {22, 80, 2}};
        window->ViewState().CurrentCategory = ViewAllArticles;
        window->SetupGridColumns();
    }
    ~RegionalFormsTest() override
    {
        // The window is destroyed before the prompter and the collection it uses are cleared.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        collection().Clear();
        Optionen() = TOptionen();
        RegionalSettings::setCurrent(RegionalSettings::germanGermany());
    }

    void applySetting(const Region &region, const DateOption &option)
    {
        // The regional settings are set first, then the date options, then SetupDateFormat, and
        // ShowCategory last, so the grid is refilled with both new formats.
        RegionalSettings::setCurrent(RegionalSettings::fromLocale(QLocale(QString::fromLatin1(region.locale))));
        Optionen().DatumAusSystemsteuerung = option.pattern == nullptr;
        Optionen().DatumFormatBox = option.pattern ? QString::fromLatin1(option.pattern) : QString();
        window->SetupDateFormat();
        window->ShowCategory(ViewAllArticles);
    }

    // Reads the display text of the first row, which holds the only article.
    QString cell(int column) const
    {
        return window->collectionGrid()->GridModel()->index(0, column).data().toString();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    std::unique_ptr<THauptfenster> window;
    PDaten record = nullptr;
};

} // namespace

// Grid, status line, record view, record and list printouts and the
// statistics write an amount and a date alike, in every region and with
// every date option.
TEST_F(RegionalFormsTest, EveryDisplayShowsMoneyAndDatesAlike)
{
    for (const Region &region : kRegions) {
        for (const DateOption &option : kDateOptions) {
            SCOPED_TRACE(std::string(region.locale) + " " + (option.pattern ? option.pattern : "system"));
            applySetting(region, option);
            const QString price = QString::fromUtf8(region.price);
            const QString total = QString::fromUtf8(region.total);
            // The date option wins; the region's own date applies only when the system format is
            // selected.
            const QString date = QString::fromUtf8(option.shown ? option.shown : region.systemDate);

            EXPECT_EQ(cell(0), price);
            EXPECT_EQ(cell(1), total);
            EXPECT_EQ(cell(2), date);
            EXPECT_EQ(window->statusLine()->panelText(2), total);

            const TKategorie *category = collection().Category(1);
            const RecordViewContent view = BuildRecordViewContent(*record, category, CurrentRecordViewSettings());
            EXPECT_EQ(view.label(QStringLiteral("APreis"))->Value, price);
            EXPECT_EQ(view.label(QStringLiteral("AGesamtpreis"))->Value, total);
            EXPECT_EQ(view.label(QStringLiteral("AKaufdatum"))->Value, date);

            RecordingCanvas sheet;
            PrintRecord(sheet, RecordSheetFor(*record, category, CurrentRecordViewSettings()), {});
            EXPECT_TRUE(texts(sheet).contains(price));
            EXPECT_TRUE(texts(sheet).contains(date));

            CellContext context;
            // Turns the single-byte currency into Unicode for the list and statistics, which take
            // Unicode text.
            context.Currency = Cp1252Codec::toUnicode(collection().Currency);
            // A list page is landscape: 297 wide and 210 high.
            RecordingCanvas list(297, 210);
            PrintList(list, ListPrintJobFor(collection(), window->ViewState(), window->LayoutMarks(), context, {},
                                            window->ViewTitle()));
            // The article's row and the totals line.
            EXPECT_TRUE(texts(list).contains(price));
            EXPECT_EQ(texts(list).count(total), 2);

            StatisticsFormat format;
            format.Currency = context.Currency;
            const StatisticsTable table =
                ComputeStatistics(collection().RecordListHead, collection().Categories, 1, format);
            RecordingCanvas statistics;
            PrintStatistics(statistics, table, {});
            // Column 2 of the statistics row is the value, pieces times price, so it matches the
            // total.
            EXPECT_EQ(table.Rows[0][2], total);
            EXPECT_TRUE(texts(statistics).contains(total));
        }
    }
}
