#include "CollectionState.h"
#include "DataFile.h"
#include "DocumentCommands.h"
#include "ReadableFile.h"
#include "ScriptedAnswers.h"
#include "SilentListPrompter.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "WidgetDocumentDialogs.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

void addCategory(const QByteArray &name)
{
    auto category = std::make_unique<TKategorie>();
    category->Name = name;
    category->KatNummer = qint32(collection().Categories.size()) + 1;
    collection().Categories.push_back(std::move(category));
}

// The window as the program starts it: document commands installed, the
// command line given, the first activation still to come.
struct StartingWindow
{
    explicit StartingWindow(const QStringList &commandLine)
    {
        documents.install();
        window.refreshCommandStates();
        window.setCommandLine(commandLine);
    }

    THauptfenster window;
    WidgetDocumentDialogs dialogs{&window};
    DocumentCommands documents{window, dialogs};
};

class StartupIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
    }
    void TearDown() override
    {
        collection().Clear();
        Optionen() = TOptionen();
        THauptfenster::setAuxListPrompter(nullptr);
    }

    // Settings of a quiet start, with a start file when one is named.
    static void storeStartSettings(const QString &startFile = {})
    {
        TOptionen stored;
        stored.OnlineAutoCheckUpdates = false;
        stored.TippdesTages = false;
        stored.DateiAutoLaden = !startFile.isEmpty();
        stored.Dateiname = startFile;
        stored.SaveSettings();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    ScriptedAnswers answers;
};

} // namespace

// The program started with a data file on its command line opens that
// collection in the view the file stored.
TEST_F(StartupIntegrationTest, CommandLineOpensTheNamedCollection)
{
    storeStartSettings();
    collection().Clear();
    addCategory("PKW");
    addCategory("LKW");
    {
        THauptfenster writer;
        BuildDefaultColumns(writer.ViewState().DefaultLayout);
        writer.ViewState().CurrentCategory = 2;
        QFile file(folder.programFolder() + QStringLiteral("sammlung.kvd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(WriteDataFile(file, writer));
    }
    collection().Clear();

    StartingWindow started({QStringLiteral("sammlung.txt")});
    THauptfenster &window = started.window;
    window.FormActivate();

    EXPECT_EQ(window.FilePath(), folder.programFolder() + QStringLiteral("sammlung.kvd"));
    EXPECT_EQ(window.CurrentCategory(), 2);
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Karvelo - Übersicht über LKW - sammlung"));
    EXPECT_EQ(collection().Categories.size(), 2u);
    EXPECT_TRUE(window.action(QStringLiteral("MenuDateiSpeichernunter"))->isEnabled());
    EXPECT_TRUE(answers.asked.isEmpty()) << answers.asked.join(QLatin1Char('\n')).toStdString();
}

// Pipes named on the command line and as start file are refused at once
// with their reason, and start-up goes on to an empty, usable window.
TEST_F(StartupIntegrationTest, PipesOnTheCommandLineAndAsStartFileAreRefusedWithoutWaiting)
{
    const TestPipe onCommandLine(folder.programFolder() + QStringLiteral("rohr.kvd"));
    const TestPipe asStartFile(folder.dataFolder() + QStringLiteral("start.kvd"));
    ASSERT_TRUE(onCommandLine.made() && asStartFile.made());
    storeStartSettings(asStartFile.path());
    collection().Clear();

    StartingWindow started({QStringLiteral("rohr.kvd")});
    THauptfenster &window = started.window;
    {
        const TestPipe::Guard first(onCommandLine);
        const TestPipe::Guard second(asStartFile);
        window.FormActivate();
        EXPECT_FALSE(first.released() || second.released()) << "waited for a writer";
    }
    const QString reason = QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei");
    EXPECT_EQ(answers.asked, QStringList({CannotOpenFileMessage(onCommandLine.path(), reason),
                                          CannotOpenFileMessage(asStartFile.path(), reason)}));
    EXPECT_EQ(window.DataLoaded, 0);
    EXPECT_TRUE(collection().Categories.empty());
    EXPECT_TRUE(window.action(QStringLiteral("MenuDateiNeu"))->isEnabled());
}
