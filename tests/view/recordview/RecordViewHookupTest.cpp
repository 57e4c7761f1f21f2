/*
 * Tests how the record view connects to the rest of the program. The first test installs the open
 * command on a main window, selects the second article and triggers the menu action, then reads
 * the modal view from a timer and rejects it. It checks that the view owned the picture windows
 * while open and that the main window owns them afterwards. The second test points the printer
 * chooser at a PDF file, prints a record through the program's print command, restores the chooser
 * and checks that the file has content.
 */
#include "CollectionGrid.h"
#include "CollectionState.h"
#include "PictureWindows.h"
#include "PrintCommands.h"
#include "RecordViewCommandInstaller.h"
#include "RegionalSettings.h"
#include "TAnsicht.h"
#include "TBildfenster.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST(RecordViewHookup, OpenCommandShowsTheSelectedArticleOfTheView)
{
    TempDataFolder folder;
    Optionen() = TOptionen();
    collection().Clear();
    auto category = std::make_unique<TKategorie>();
    category->Name = "PKW";
    collection().Categories.push_back(std::move(category));
    for (const char *inventory : {"11", "12"}) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetInventarnr(inventory);
        collection().AppendRecord(std::move(record));
    }

    {
        THauptfenster window;
        InstallRecordViewCommand(window, {});
        window.DataLoaded = 1;
        window.ShowCategory(1);
        // GetNextInView from the first record gives the article "12", the one the view must show.
        window.collectionGrid()->SelectRecordRow(collection().FirstRecord->GetNextInView());
        ASSERT_TRUE(window.action(QStringLiteral("MenuBearbeitenOeffnen"))->isEnabled());

        QString shown;
        bool viewOwnsPictures = false;
        QObject context;
        // The timer fires inside the modal loop that trigger() starts. The context object drops it
        // if the block ends first.
        QTimer::singleShot(50, &context, [&] {
            if (auto *view = qobject_cast<TAnsicht *>(QApplication::activeModalWidget())) {
                shown = view->findChild<QLabel *>(QStringLiteral("AInventarnr"))->text();
                viewOwnsPictures = Bildfenster1() && Bildfenster1()->parentWidget() == view;
                // The view opened by this command has no enabled print button.
                EXPECT_FALSE(view->ButtonDrucken()->isEnabled());
                view->reject();
            }
        });
        window.action(QStringLiteral("MenuBearbeitenOeffnen"))->trigger();

        EXPECT_EQ(shown, QStringLiteral("Inventarnummer: 12"));
        EXPECT_TRUE(viewOwnsPictures);
        ASSERT_TRUE(Bildfenster1());
        EXPECT_EQ(Bildfenster1()->parentWidget(), &window);
    }
    FreePictureWindows();
    collection().Clear();
    Optionen() = TOptionen();
    // Restores German regional settings, whose number and date formats the other record view tests
    // expect.
    RegionalSettings::setCurrent(RegionalSettings::germanGermany());
}

TEST(RecordViewHookup, PrintButtonPrintsTheShownSheet)
{
    TempDataFolder folder;
    collection().Clear();
    auto category = std::make_unique<TKategorie>();
    category->Name = "PKW";
    collection().Categories.push_back(std::move(category));
    TDaten record;
    record.Kategorie = 1;
    record.SetHersteller("Bergmann");
    // The record's text has two CRLF-separated lines, so the sheet prints more than the fields.
    record.EnsureText().Text = "Erste Zeile\r\nZweite Zeile";

    const QString pdf = folder.filePath(QStringLiteral("blatt.pdf"));
    // The chooser skips any dialog and sends the output to a PDF in the temporary folder.
    // Returning true lets printing go on.
    const PrinterChooser previous = SetPrinterChooser([&pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    {
        TAnsicht view;
        const RecordPrintCommand print = ProgramRecordPrintCommand();
        ASSERT_TRUE(static_cast<bool>(print));
        view.setPrintCommand(print);
        view.CategoryNumber = 1;
        view.ShowRecord(record, nullptr);
        view.ButtonDrucken()->click();
    }
    SetPrinterChooser(previous);
    // QFileInfo reports size 0 for a missing file, so this also checks that the PDF was written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    collection().Clear();
}
