/*
 * Tests how import and export are hooked into the main window's File menu through
 * DocumentCommands. Message boxes are answered Yes by YesBoxes, and the file dialogs are replaced
 * by FileDialogs, which serves paths from queues and records the filter it was given. The fixture
 * clears the global collection and options, creates the temporary folders, installs the document
 * commands and then the import and export commands on the window, and starts a new collection.
 * Each test queues paths, triggers a menu command and checks the collection, the window's state
 * and the recorded texts.
 */
#include "CollectionState.h"
#include "DocumentCommands.h"
#include "ImportExportCommandsInstaller.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "ReadableFile.h"
#include "SiblingFileBuilder.h"
#include "TOptionen.h"
#include "THauptfenster.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "TextExport.h"
#include "TextImport.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Answers every message box with Yes (or OK) and records its text.
class YesBoxes : public MessageBoxes::Answerer
{
public:
    // The answerer installs itself on construction and puts the previous one back on destruction.
    // As a fixture member it is built before the window and destroyed after it, so it answers
    // every box of a test.
    YesBoxes() { m_previous = MessageBoxes::setAnswerer(this); }
    ~YesBoxes() override { MessageBoxes::setAnswerer(m_previous); }
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        asked << text;
        // Yes is given when offered, otherwise OK, so every confirmation is accepted.
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QStringList asked;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
};

// The file dialogs answer from queues and note the kind they preselected.
class FileDialogs : public DocumentDialogs
{
public:
    // The filter index is recorded on every call, even when the queue is empty. An empty queue
    // acts as a cancelled dialog.
    std::optional<OpenChoice> askOpenFile(const QString &, int filterIndex) override
    {
        openKinds << filterIndex;
        // The current openReadOnly flag goes with each path handed out.
        return opens.empty() ? std::nullopt : std::optional<OpenChoice>(OpenChoice{take(opens), openReadOnly});
    }
    std::optional<SaveChoice> askSaveFile(const QString &, int filterIndex) override
    {
        saveKinds << filterIndex;
        if (saves.empty())
            return std::nullopt;
        // The file is saved with the same filter index that was preselected.
        return SaveChoice{take(saves), filterIndex};
    }
    NewCollectionChoice askNewCollection(const QByteArray &) override { return NewCollectionChoice{3, CurrencyChoice::EuroIso}; }
    bool askCopyPictures() override { return false; }
    CopyErrorAnswer askCopyError(const QString &) override { return CopyErrorAnswer::Abort; }
    void showError(const QString &message) override { errors << message; }

    std::deque<QString> opens;
    bool openReadOnly = false;
    std::deque<QString> saves;
    QList<int> openKinds;
    QList<int> saveKinds;
    QStringList errors;

private:
    // The queue must not be empty. Both callers check it first.
    static QString take(std::deque<QString> &queue)
    {
        const QString next = queue.front();
        queue.pop_front();
        return next;
    }
};

class ImportExportHookupTest : public ::testing::Test
{
protected:
    ImportExportHookupTest()
    {
        // The collection and the options are process-wide, so each test starts by resetting them.
        collection().Clear();
        collection().FileNameSet = 0;
        Optionen().AnfrageProgrammEnde = false;
        QDir().mkpath(tmp.programFolder());
        QDir().mkpath(tmp.dataFolder());
        // The document commands are installed first, then the import and export commands on the
        // same window. A new collection is started last, so each test begins from the same state.
        documents.install();
        InstallImportExportCommands(window, documents);
        documents.MenuDateiNeuClick();
    }
    // The collection is cleared so that its records do not carry over into the next test.
    ~ImportExportHookupTest() override { collection().Clear(); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = tmp.dataFolder() + name;
        QFile file(path);
        // EXPECT rather than ASSERT, because this helper returns a value. The path is returned
        // even if opening failed.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    bool enabled(const char *name) { return window.action(QString::fromLatin1(name))->isEnabled(); }

    // An open collection with one article and nothing to save.
    void openOneArticle()
    {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetModell("Kaefer");
        collection().AppendRecord(std::move(record));
        // Enabled data commands and an unmodified flag make it look like a loaded collection that
        // has just been saved.
        window.EnableDataCommands();
        window.SetModified(false);
    }

    void trigger(const char *name)
    {
        QAction *action = window.action(QString::fromLatin1(name));
        // An ASSERT in this void helper returns only from the helper. The test goes on, and its
        // later checks fail.
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    TempDataFolder tmp;
    YesBoxes boxes;
    FileDialogs dialogs;
    THauptfenster window;
    // Declared last, so it is constructed after the window and the dialogs, which it refers to.
    DocumentCommands documents{window, dialogs};
};

TEST_F(ImportExportHookupTest, ExportAndImportThroughTheFileMenu)
{
    openOneArticle();

    // The path has no extension. The export adds ".csv", as the next lines expect.
    const QString path = tmp.dataFolder() + QStringLiteral("liste");
    dialogs.saves.push_back(path);
    trigger("MenuDateiExportieren");
    EXPECT_EQ(dialogs.saveKinds, QList<int>{SaveFilters::Csv});
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exported file starts with the header line built with ';' as separator.
    EXPECT_TRUE(file.readAll().startsWith(ExportHeaderLine(';')));
    file.close();
    EXPECT_FALSE(window.IsModified());

    // The file just written is imported again. Only the AskImport confirmation is asked, and the
    // copy is appended, so there are 2 records, the second a copy of the first.
    dialogs.opens.push_back(file.fileName());
    trigger("MenuDateiImportieren");
    EXPECT_EQ(dialogs.openKinds, QList<int>{SaveFilters::Open::CsvFile});
    EXPECT_EQ(boxes.asked, QStringList{TextImportTexts::AskImport});
    EXPECT_EQ(collection().RecordCount(), 2);
    EXPECT_EQ(collection().RecordListHead->GetNext()->Modell(), "Kaefer");
    EXPECT_TRUE(window.IsModified());
}

TEST_F(ImportExportHookupTest, OpenWithASiblingFileMakesANewCollection)
{
    const QString path = tmp.dataFolder() + QStringLiteral("Bahn.tsd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A sibling file with one category and two records, of which only one record arrives in the
    // collection.
    file.write(siblingFile(SiblingFileMagic::Format300, {{3, "AUTOS"}}, {{3, "Auto", "Notiz"}, {4, "Lok", ""}}));
    file.close();

    dialogs.opens.push_back(path);
    documents.MenuDateiOeffnenClick();
    EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.asked.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(collection().RecordListHead->Firma(), "Auto");
    EXPECT_EQ(collection().RecordListHead->Kategorie, 1);
    // The result is an unnamed collection in the current format, marked modified so that it has to
    // be saved.
    EXPECT_EQ(collection().FileNameSet, 0);
    EXPECT_EQ(collection().FileVersion, FileFormat::Current);
    EXPECT_EQ(window.ViewState().HighestInventoryNumber, 4711);
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_TRUE(window.IsModified());
}

TEST_F(ImportExportHookupTest, ImportWithoutACollectionStartsANewOne)
{
    // As after a start without a file: nothing open, nothing to save into.
    documents.ClearData();
    documents.ClearCategories();
    window.DataLoaded = 0;
    window.SetFileName(QString());
    window.DisableDataCommands();
    window.SetModified(false);

    dialogs.opens.push_back(
        writeFile(QStringLiteral("liste.csv"), "Modell;Inventarnummer;Kategorie\r\nK\xE4" "fer;7;Standard\r\n"));
    // Opening with the CSV filter takes the import path, which here has to create a collection
    // first.
    documents.MenuDateiOeffnenClick(SaveFilters::Open::CsvFile);
    EXPECT_EQ(window.DataLoaded, 1);
    ASSERT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(collection().RecordListHead->Modell(), "K\xE4" "fer");
    EXPECT_FALSE(collection().Categories.empty());
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(enabled("MenuDateiSpeichernunter"));
    // The highest inventory number comes from the imported row's 7.
    EXPECT_EQ(window.ViewState().HighestInventoryNumber, 7);
}

TEST_F(ImportExportHookupTest, ImportIntoAReadOnlyCollectionIsRefused)
{
    const QString kvd = tmp.dataFolder() + QStringLiteral("sammlung.kvd");
    dialogs.saves.push_back(kvd);
    // A .kvd file is saved and reopened read-only. The test requires DataLoaded to be 0
    // afterwards, and it clears the recorded boxes so that only the import's boxes count.
    ASSERT_TRUE(documents.MenuDateiSpeichernunterClick(SaveFilters::KarveloCurrent));
    dialogs.openReadOnly = true;
    dialogs.opens.push_back(kvd);
    documents.MenuDateiOeffnenClick();
    ASSERT_EQ(window.DataLoaded, 0);
    boxes.asked.clear();

    dialogs.openReadOnly = false;
    dialogs.opens.push_back(writeFile(QStringLiteral("liste.csv"), "Modell;Kategorie\r\nK\xE4" "fer;x\r\n"));
    documents.MenuDateiOeffnenClick(SaveFilters::Open::CsvFile);
    // The refusal goes through the file dialogs' showError, not a message box, and comes before
    // any import question.
    EXPECT_EQ(dialogs.errors, QStringList{ReadOnlyImportRefused()});
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_EQ(collection().RecordCount(), 0);
    EXPECT_EQ(window.DataLoaded, 0);
    EXPECT_FALSE(window.IsModified());
}

TEST_F(ImportExportHookupTest, RefusedSiblingFileLeavesTheProgramAsItWas)
{
    openOneArticle();
    const QString caption = window.windowTitle();
    const bool editEnabled = enabled("MenuBearbeitenAendern");

    // The .tsd file's content is not a valid sibling file. One box with NotARailwayFile is
    // expected, and the collection, title and menu state stay as they were.
    dialogs.opens.push_back(writeFile(QStringLiteral("Bahn.tsd"), "VitrasamD120 keine Bahndatei"));
    documents.MenuDateiOeffnenClick();
    EXPECT_EQ(boxes.asked, QStringList{ProgramTexts::NotARailwayFile});
    ASSERT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(collection().RecordListHead->Modell(), "Kaefer");
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(enabled("MenuBearbeitenAendern"), editEnabled);
}

TEST_F(ImportExportHookupTest, APipeOrFolderChosenInOpenIsRefusedWithItsReasonWithoutWaiting)
{
    const QString pipeReason = QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei");
    struct Case { const char *name; bool pipe; QStringList asked; };
    // A CSV pipe is refused only after the import confirmation has been asked. The .tsd and .kvd
    // cases are refused without a question, and the last case is a folder.
    const Case cases[] = {
        {"rohr.csv", true, {TextImportTexts::AskImport}},
        {"rohr.tsd", true, {}},
        {"rohr.kvd", true, {}},
        {"ordner.kvd", false, {}},
    };
    for (const Case &c : cases) {
        openOneArticle();
        const QString path = tmp.dataFolder() + QString::fromLatin1(c.name);
        // A pipe is made in every case. For the folder case it goes to an unused path, so that the
        // guard below has a pipe to act on.
        const TestPipe pipe(c.pipe ? path : tmp.filePath(QStringLiteral("unbenutzt")));
        ASSERT_TRUE(pipe.made());
        if (!c.pipe) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        boxes.asked.clear();
        dialogs.opens.push_back(path);
        {
            const TestPipe::Guard guard(pipe);
            documents.MenuDateiOeffnenClick();
            // The check is that the guard reports no release, meaning opening did not wait on the
            // pipe.
            EXPECT_FALSE(guard.released()) << "waited for a writer: " << c.name;
        }
        QStringList expected = c.asked;
        // The expected boxes are the case's own questions, followed by the cannot-open message
        // with its reason.
        expected << CannotOpenFileMessage(path, c.pipe ? pipeReason : QStringLiteral("Der Name bezeichnet einen Ordner"));
        EXPECT_EQ(boxes.asked, expected) << c.name;
        EXPECT_FALSE(window.IsModified()) << c.name;
        // Import and sibling import refuse before anything changes.
        if (!QString::fromLatin1(c.name).endsWith(QLatin1String(".kvd"))) {
            ASSERT_EQ(collection().RecordCount(), 1) << c.name;
            EXPECT_EQ(collection().RecordListHead->Modell(), "Kaefer");
        }
        // Each case ends with a fresh empty collection, and openOneArticle adds the article again
        // at the next case's start.
        collection().Clear();
        documents.MenuDateiNeuClick();
    }
}

} // namespace
