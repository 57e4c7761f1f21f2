/*
 * Checks that InstallPrintCommands connects the main window's actions to the print code. The
 * fixture resets the options and the global collection to one category with three one-piece
 * articles at 4. It builds THauptfenster with a silent list prompter and an answerer that always
 * says No. It marks data as loaded so the data commands are enabled. The destructor undoes this in
 * reverse.
 */
#include "SilentListPrompter.h"

#include "CollectionState.h"
#include "MessageBoxes.h"
#include "PrintCommands.h"
#include "PrintCommandsInstaller.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Keeps the paper as it is and remembers the questions.
class NoAnswerer : public MessageBoxes::Answerer
{
public:
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        Asked << text;
        // No keeps portrait paper, so a wide list prints without turning the paper.
        return QMessageBox::No;
    }
    QStringList Asked;
};

class PrintHookupTest : public ::testing::Test
{
protected:
    PrintHookupTest()
    {
        THauptfenster::setAuxListPrompter(&listPrompter);
        previousAnswerer = MessageBoxes::setAnswerer(&answerer);
        Optionen() = TOptionen();
        collection().Clear();
        auto category = std::make_unique<TKategorie>();
        category->Name = "PKW";
        category->KatNummer = 1;
        collection().Categories.push_back(std::move(category));
        for (int i = 0; i < 3; ++i) {
            auto record = std::make_unique<TDaten>();
            record->Kategorie = 1;
            record->Stueck = 1;
            record->Preis = 4;
            collection().AppendRecord(std::move(record));
        }
        window = std::make_unique<THauptfenster>();
        InstallPrintCommands(*window);
        window->DataLoaded = 1;
        window->EnableDataCommands();
    }
    ~PrintHookupTest() override
    {
        // The window goes first, while the prompter and answerer it was given still exist.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        MessageBoxes::setAnswerer(previousAnswerer);
        collection().Clear();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    NoAnswerer answerer;
    MessageBoxes::Answerer *previousAnswerer = nullptr;
    std::unique_ptr<THauptfenster> window;
};

} // namespace

TEST_F(PrintHookupTest, ToolButtonPrintsTheListAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(path);
    // The tool button must print without choosing a printer, so any call to the chooser fails the
    // test.
    const PrinterChooser previous = SetPrinterChooser([](QPrinter &, QWidget *) {
        ADD_FAILURE() << "the tool button shows no dialog";
        return false;
    });
    // QAction::trigger does nothing while the action is disabled.
    window->enableAction(QStringLiteral("SpeedDruck"), true);
    window->action(QStringLiteral("SpeedDruck"))->trigger();
    SetPrinterChooser(previous);
    EXPECT_GT(QFile(path).size(), 500);
    // The default layout has seven columns: portrait paper gets the question.
    EXPECT_EQ(answerer.Asked.size(), 1);
}

TEST_F(PrintHookupTest, StatisticsCommandShowsTheWholeCollection)
{
    QString positions;
    // The command opens a modal dialog and blocks. The zero-delay timer runs in that dialog's
    // event loop, reads the label and closes the dialog with OK.
    QTimer::singleShot(0, [&positions] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        positions = dialog->findChild<QLabel *>(QStringLiteral("LabelPositionen"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    window->action(QStringLiteral("MenuExtrasGesamt"))->trigger();
    // All three articles from the fixture are counted.
    EXPECT_EQ(positions, QStringLiteral("Die Datei enthält 3 Positionen."));
}
