/*
 * Sets up the fixture for program-level tests. The constructor stores start settings with update
 * checks and the tip of the day switched off, writes the new-collection template and a
 * two-category, three-article collection file into the temporary folder, and builds a fresh main
 * window joined to its document commands. startUp and open then drive the program as a user would,
 * with the Open dialog answered from the `dialogs` queue. restartProgram and the destructor clear
 * the global collection and options again, and the destructor also unhooks the aux-list prompter,
 * so no test leaks state into the next.
 */
#include "ProgramTest.h"

#include "CollectionState.h"
#include "DataFile.h"
#include "FileBytes.h"
#include "NormalTemplate.h"
#include "ProgramCommands.h"
#include "TOptionen.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void addCategory(const QByteArray &name)
{
    auto category = std::make_unique<TKategorie>();
    category->Name = name;
    category->Kurzname = name.left(3);
    category->Zugriffsbutton = 1;
    // The number is one more than the categories already present, so the two categories become 1
    // and 2, the values addArticle is given below.
    category->KatNummer = qint32(collection().Categories.size()) + 1;
    collection().Categories.push_back(std::move(category));
}

void addArticle(qint32 category, const QByteArray &description, double price)
{
    auto record = std::make_unique<TDaten>();
    record->Kategorie = category;
    record->SetBeschreibung(description);
    record->Preis = price;
    // Taken before appending, so the three articles get the inventory numbers "1", "2" and "3".
    record->SetInventarnr(QByteArray::number(collection().RecordCount() + 1));
    collection().AppendRecord(std::move(record));
}

} // namespace

ProgramTest::ProgramTest()
{
    THauptfenster::setAuxListPrompter(&listPrompter);
    {
        TOptionen stored;
        stored.OnlineAutoCheckUpdates = false;
        stored.TippdesTages = false;
        stored.SaveSettings();
    }
    // The stored settings went through a separate TOptionen; the global options are reset to
    // defaults so no earlier test's values carry over.
    Optionen() = TOptionen();
    putFile(folder.programFolder() + QStringLiteral("normal.kvv"), BuildNormalTemplate());

    // The collection is global, so it is emptied before filling to make the file hold exactly
    // these records, and emptied again after writing so the program starts with nothing loaded.
    collection().Clear();
    addCategory("PKW");
    addCategory("LKW & Anh\xe4nger");
    addArticle(1, "Kadett", 12.5);
    addArticle(1, "Rekord", 1000000000.0);
    addArticle(2, "Blitz", 0);
    {
        // A window used only as the source of view state for WriteDataFile; the file stores
        // category 1 as the current one.
        THauptfenster writer;
        BuildDefaultColumns(writer.ViewState().DefaultLayout);
        writer.ViewState().CurrentCategory = 1;
        QFile file(collectionPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(WriteDataFile(file, writer));
    }
    collection().Clear();

    buildProgram();
}

void ProgramTest::buildProgram()
{
    m_window = std::make_unique<THauptfenster>();
    m_documents = std::make_unique<DocumentCommands>(*m_window, dialogs);
    InstallProgramCommands(*m_window, *m_documents);
}

void ProgramTest::restartProgram()
{
    // Closed before it is destroyed, so a restart goes through the same closing as a user
    // quitting.
    m_window->close();
    m_window.reset();
    m_documents.reset();
    collection().Clear();
    Optionen() = TOptionen();
    buildProgram();
}

ProgramTest::~ProgramTest()
{
    m_window.reset();
    m_documents.reset();
    collection().Clear();
    Optionen() = TOptionen();
    THauptfenster::setAuxListPrompter(nullptr);
}

void ProgramTest::startUp()
{
    m_window->FormActivate();
}

void ProgramTest::open(bool writeProtected)
{
    // Queued first; ScriptedDocumentDialogs hands queued choices out front first and answers
    // cancel once the queue is empty.
    dialogs.opens.push_back(OpenChoice{collectionPath(), writeProtected});
    m_documents->MenuDateiOeffnenClick();
}

bool ProgramTest::enabled(const QString &command) const
{
    const QAction *action = m_window->action(command);
    // An unknown command fails the test but yields false instead of dereferencing null.
    EXPECT_NE(action, nullptr) << command.toStdString();
    return action && action->isEnabled();
}
