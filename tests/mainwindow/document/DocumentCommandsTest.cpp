/*
 * Tests DocumentCommands: new, open, save and save as, read-only and damaged files, picture
 * copying, text import and export, automatic saving and the password commands, all against a real
 * THauptfenster. Boxes takes over the program's message boxes for its lifetime. It records each
 * text and answers from a queue, giving Cancel when the queue is empty. ScriptedDialogs stands in
 * for DocumentDialogs in the same way: it counts calls, and an empty open or save queue cancels.
 * The fixture resets the global collection and options, creates the temporary program and data
 * folders, then installs the commands. Files are checked byte for byte through fileBytes and
 * putFile.
 */
#include "BackupFileName.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileCommands.h"
#include "DocumentCommands.h"
#include "FileBytes.h"
#include "FilePassword.h"
#include "FileSizeLimit.h"
#include "MessageBoxes.h"
#include "TempDataFolder.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Answers the program's message boxes and records what they said.
class Boxes : public MessageBoxes::Answerer
{
public:
    // The answerer that was installed before is stored here and put back by the destructor, so the
    // answerers nest and later tests get the previous one back.
    Boxes() { m_previous = MessageBoxes::setAnswerer(this); }
    ~Boxes() override { MessageBoxes::setAnswerer(m_previous); }

    void queue(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        asked.append(text);
        // A question with no queued answer is still recorded, then cancelled, so an unexpected box
        // makes the test fail instead of blocking it.
        if (m_answers.empty())
            return QMessageBox::Cancel;
        const auto next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    QStringList asked;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
    std::deque<QMessageBox::StandardButton> m_answers;
};

// The document dialogs answered from queues; an empty queue cancels.
class ScriptedDialogs : public DocumentDialogs
{
public:
    std::optional<OpenChoice> askOpenFile(const QString &, int) override
    {
        ++openAsked;
        return take(opens);
    }
    std::optional<SaveChoice> askSaveFile(const QString &, int) override
    {
        ++saveAsked;
        return take(saves);
    }
    // Always returns the preset choice and keeps the currency the dialog was offered, so tests can
    // see what was proposed or, by a sentinel, that no one asked.
    NewCollectionChoice askNewCollection(const QByteArray &currency) override
    {
        offeredCurrency = currency;
        return newChoice;
    }
    bool askCopyPictures() override { return copyPictures; }
    // An empty queue answers Abort, and each call is counted so tests can check whether a copy
    // error was raised at all.
    CopyErrorAnswer askCopyError(const QString &) override
    {
        ++copyErrorsAsked;
        if (copyErrors.empty())
            return CopyErrorAnswer::Abort;
        const CopyErrorAnswer a = copyErrors.front();
        copyErrors.pop_front();
        return a;
    }
    void showError(const QString &message) override { errors.append(message); }

    std::deque<std::optional<OpenChoice>> opens;
    std::deque<std::optional<SaveChoice>> saves;
    NewCollectionChoice newChoice;
    bool copyPictures = false;
    std::deque<CopyErrorAnswer> copyErrors;
    QByteArray offeredCurrency;
    QStringList errors;
    int openAsked = 0;
    int saveAsked = 0;
    int copyErrorsAsked = 0;

private:
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>> &queue)
    {
        std::optional<T> next;
        if (!queue.empty()) {
            next.swap(queue.front());
            queue.pop_front();
        }
        return next;
    }
};

class DocumentCommandsTest : public ::testing::Test
{
protected:
    DocumentCommandsTest()
    {
        CollectionState &state = collection();
        state.Clear();
        state.FileNameSet = 0;
        state.PictureFolder.clear();
        state.Currency.clear();
        // Picture copying asks by default here, and both the save at program end and the question
        // on quitting are off, so closing the window stays under the test's control.
        Optionen().GraphikKopieren = TOptionen::PictureCopy::Ask;
        Optionen().AutoSaveEnd = false;
        Optionen().AnfrageProgrammEnde = false;
        QDir().mkpath(tmp.programFolder());
        QDir().mkpath(tmp.dataFolder());
        // Installing must come after the folders exist and the collection is reset; the commands
        // member is fully built before this constructor body runs.
        commands.install();
    }
    ~DocumentCommandsTest() override { collection().Clear(); }

    // The dialog's answer is set before the command runs; mode becomes the collection's QueryMode,
    // as the first test checks.
    void newCollection(int mode = 2, CurrencyChoice currency = CurrencyChoice::EuroSymbol)
    {
        dialogs.newChoice = NewCollectionChoice{mode, currency};
        commands.MenuDateiNeuClick();
    }

    PDaten addRecord(const QByteArray &nummer, const QString &bild1 = {})
    {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetNummer(nummer);
        record->SetBeschreibung("Modell " + nummer);
        // The picture path is stored as CP1252 bytes; the default empty path leaves the article
        // without a picture.
        record->SetBild1(Cp1252Codec::fromUnicode(bild1));
        PDaten added = collection().AppendRecord(std::move(record));
        // The article is added to the collection directly, so the window is marked as changed
        // here, as an edit would mark it.
        window.SetModified(true);
        return added;
    }

    bool saveAs(const QString &path, int kind = SaveFilters::KarveloCurrent)
    {
        dialogs.saves.push_back(SaveChoice{path, kind});
        // The queued choice answers the save dialog that Save As opens; the result is true only
        // when the collection was written.
        return commands.MenuDateiSpeichernunterClick();
    }

    // Builds and saves a one-article collection (number 100) as sammlung.kvd in the data folder.
    // EXPECT is used because gtest's ASSERT can only be used in functions that return void.
    QString savedCollection()
    {
        newCollection();
        addRecord("100");
        const QString path = tmp.dataFolder() + "sammlung.kvd";
        EXPECT_TRUE(saveAs(path));
        return path;
    }

    bool actionEnabled(const char *name) { return window.action(QString::fromLatin1(name))->isEnabled(); }

    // Members are destroyed in reverse order, so commands and window go before the dialogs, the
    // answerer and the temporary folder they use.
    TempDataFolder tmp;
    Boxes boxes;
    ScriptedDialogs dialogs;
    THauptfenster window;
    // Members are initialised in declaration order, so window and dialogs already exist when
    // commands gets references to them.
    DocumentCommands commands{window, dialogs};
};

} // namespace

TEST_F(DocumentCommandsTest, NewTakesTheDialogsChoicesAndSavesThroughSaveAs)
{
    newCollection(2, CurrencyChoice::EuroSymbol);
    const CollectionState &state = collection();
    EXPECT_EQ(state.QueryMode, 2);
    // The euro choice is stored as the single CP1252 byte 0x80, which decodes to "€" as the next
    // line checks.
    EXPECT_EQ(state.Currency, QByteArray(1, '\x80'));
    EXPECT_EQ(Cp1252Codec::toUnicode(state.Currency), QStringLiteral("€"));
    EXPECT_EQ(dialogs.offeredCurrency, QByteArray(1, '\x80'));
    EXPECT_EQ(state.FileVersion, FileFormat::CreatedNew);
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_EQ(state.FileNameSet, 0);
    ASSERT_FALSE(state.Categories.empty());
    EXPECT_TRUE(actionEnabled("MenuDateiSpeichernunter"));

    newCollection(3, CurrencyChoice::EuroIso);
    EXPECT_EQ(collection().Currency, QByteArrayLiteral("EUR"));
    EXPECT_EQ(collection().QueryMode, 3);

    window.SetModified(true);
    // Save on an unnamed collection goes to Save As; the empty save queue cancels it, so Save
    // fails and the change stays.
    EXPECT_FALSE(commands.MenuDateiSpeichernClick());
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_TRUE(window.IsModified());
}

TEST_F(DocumentCommandsTest, NewStartsFromTheTemplateAsAnUnnamedCollection)
{
    newCollection();
    auto lkw = std::make_unique<TKategorie>();
    lkw->KatNummer = 2;
    lkw->Name = "LKW";
    collection().Categories.push_back(std::move(lkw));
    window.SetModified(true);
    const QString written = tmp.programFolder() + "vorlage.kvd";
    ASSERT_TRUE(saveAs(written));
    QByteArray bytes = fileBytes(written);
    bytes[8] = 'V';  // "VitrasamV120": a template
    // New reads normal.kvv from the program folder as its template, so the file is written there
    // under that name.
    putFile(tmp.programFolder() + "normal.kvv", bytes);

    collection().Clear();
    newCollection(1, CurrencyChoice::Current);
    const CollectionState &state = collection();
    ASSERT_EQ(state.Categories.size(), 2u);
    EXPECT_EQ(state.Categories.at(1)->Name, QByteArrayLiteral("LKW"));
    EXPECT_EQ(state.FileNameSet, 0);
    EXPECT_EQ(state.FileVersion, FileFormat::CreatedNew);
    EXPECT_EQ(state.QueryMode, 1);
    // The collection taken from the template is unnamed, new and unchanged, with LKW as its second
    // category.
    EXPECT_FALSE(window.IsModified());
}

TEST_F(DocumentCommandsTest, AWriteFailingHalfwayKeepsFileBackupAndChanges)
{
    const QString path = savedCollection();
    addRecord("200");
    ASSERT_TRUE(commands.MenuDateiSpeichernClick());
    const QByteArray file = fileBytes(path);
    // A backup exists only after the second save, which moves the first file aside; fileBytes
    // gives "<missing>" for an absent file.
    const QByteArray backup = fileBytes(BackupFileName(path));
    ASSERT_NE(backup, QByteArray("<missing>"));

    addRecord("300");
    {
        // The limit applies only inside this scope; 64 bytes makes the write fail partway through.
        FileSizeLimit limit(64);
        EXPECT_FALSE(commands.MenuDateiSpeichernClick());
    }
    // The failed save left both the data file and its backup byte for byte as they were.
    EXPECT_EQ(fileBytes(path), file);
    EXPECT_EQ(fileBytes(BackupFileName(path)), backup);
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked.last(), DataFileTexts::SaveFailed
                                      + QStringLiteral("\n\nGrund: Die Datei ist zu groß für den Datenträger."));
    EXPECT_TRUE(window.IsModified());
    // Status panel 4 still shows the collection as changed.
    EXPECT_EQ(window.statusLine()->panelText(4), QStringLiteral("Geändert"));

    // Quitting with "Ja" tries again, fails again and keeps the program open.
    window.show();
    // This Yes answers the quit question about saving; the save fails again under the limit, so
    // the close is refused.
    boxes.queue(QMessageBox::Yes);
    {
        FileSizeLimit limit(64);
        window.close();
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(fileBytes(path), file);
}

TEST_F(DocumentCommandsTest, QuittingAnUnnamedCollectionStaysOpenWhenSaveAsIsCancelled)
{
    newCollection();
    addRecord("1");
    window.show();
    boxes.queue(QMessageBox::Yes);
    // Yes leads to Save As, and the empty save queue cancels it, so the quit is cancelled as well.
    window.close();
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.IsModified());
}

TEST_F(DocumentCommandsTest, SaveAsElsewhereTakesThePicturesAlong)
{
    Optionen().GraphikKopieren = TOptionen::PictureCopy::Always;
    putFile(tmp.filePath("Fotos/A/auto.jpg"), "AUTO-A");
    putFile(tmp.filePath("Fotos/B/auto.jpg"), "AUTO-B");
    newCollection();
    const PDaten a = addRecord("1", tmp.filePath("Fotos/A/auto.jpg"));
    const PDaten b = addRecord("2", tmp.filePath("Fotos/B/auto.jpg"));
    const PDaten missing = addRecord("3", tmp.filePath("Fotos/fehlt.jpg"));
    const PDaten missingToo = addRecord("4", tmp.filePath("Fotos/auch weg.jpg"));
    QDir().mkpath(tmp.filePath("Ziel"));

    ASSERT_TRUE(saveAs(tmp.filePath("Ziel/Sammlung.kvd")));
    const QString pictures = tmp.filePath("Ziel/Sammlung/");
    // The picture folder comes from the new file name without its extension, with a trailing
    // slash.
    EXPECT_EQ(collection().PictureFolder, pictures);
    EXPECT_EQ(a->Bild1(), QByteArrayLiteral("auto.jpg"));
    // Both sources are called auto.jpg, so the second one gets the next free name, "auto (2).jpg",
    // and neither copy overwrites the other.
    EXPECT_EQ(b->Bild1(), QByteArrayLiteral("auto (2).jpg"));
    // A picture that cannot be read keeps its full source path, so the article still points at
    // where it was.
    EXPECT_EQ(missing->Bild1(), Cp1252Codec::fromUnicode(tmp.filePath("Fotos/fehlt.jpg")));
    EXPECT_EQ(fileBytes(pictures + "auto.jpg"), QByteArray("AUTO-A"));
    EXPECT_EQ(fileBytes(pictures + "auto (2).jpg"), QByteArray("AUTO-B"));
    // Missing pictures are no full disk: no question, one notice naming them.
    EXPECT_EQ(dialogs.copyErrorsAsked, 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], UnreadableSourcesMessage({tmp.filePath("Fotos/fehlt.jpg"),
                                                           tmp.filePath("Fotos/auch weg.jpg")}));
    EXPECT_EQ(missingToo->Bild1(), Cp1252Codec::fromUnicode(tmp.filePath("Fotos/auch weg.jpg")));
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(QFile::exists(tmp.filePath("Ziel/Sammlung.kvd")));
}

TEST_F(DocumentCommandsTest, SaveAsThatDoesNotWriteKeepsTheChanges)
{
    // A picture copy that cannot be written, aborted.
    Optionen().GraphikKopieren = TOptionen::PictureCopy::Always;
    newCollection();
    // The 4096-byte picture cannot be copied under the 1000-byte limit below, and the queued Abort
    // stops the whole save.
    putFile(tmp.filePath("gross.jpg"), QByteArray(4096, 'J'));
    addRecord("1", tmp.filePath("gross.jpg"));
    dialogs.copyErrors = {CopyErrorAnswer::Abort};
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(saveAs(tmp.dataFolder() + "a.kvd"));
    }
    EXPECT_EQ(dialogs.copyErrorsAsked, 1);
    EXPECT_FALSE(QFile::exists(tmp.dataFolder() + "a/gross.jpg"));
    // The abort happens before the data file is written, so neither the picture nor a.kvd exists
    // afterwards.
    EXPECT_FALSE(QFile::exists(tmp.dataFolder() + "a.kvd"));
    EXPECT_TRUE(window.IsModified());

    // The old-format question cancelled.
    Optionen().GraphikKopieren = TOptionen::PictureCopy::Never;
    boxes.queue(QMessageBox::Cancel);
    // Saving in the old format first asks a question; the queued Cancel ends the save without
    // writing.
    EXPECT_FALSE(saveAs(tmp.dataFolder() + "b.kvd", SaveFilters::KarveloOld));
    EXPECT_FALSE(QFile::exists(tmp.dataFolder() + "b.kvd"));
    EXPECT_TRUE(window.IsModified());

    // Without copying, bare names keep finding their pictures.
    window.SetModified(true);
    collection().PictureFolder = tmp.filePath("alt/");
    const PDaten bare = addRecord("2", QStringLiteral("bus.jpg"));
    ASSERT_TRUE(saveAs(tmp.dataFolder() + "c.kvd"));
    // With no copying, a bare name is turned into a full path in the old picture folder, so the
    // article still finds its picture after the folder changes to that of c.kvd.
    EXPECT_EQ(bare->Bild1(), Cp1252Codec::fromUnicode(tmp.filePath("alt/bus.jpg")));
}

TEST_F(DocumentCommandsTest, OpenReadOnlyShowsItAndIgnoresChanges)
{
    const QString path = savedCollection();
    dialogs.opens.push_back(OpenChoice{path, true});
    commands.MenuDateiOeffnenClick();
    EXPECT_EQ(collection().RecordCount(), 1);
    // A collection opened read-only counts as not loaded for editing, and the caption says so.
    EXPECT_EQ(window.DataLoaded, 0);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" [Schreibgeschützt]")));
    window.SetModified(true);
    // A read-only collection ignores being marked as changed, so nothing can ask to save it.
    EXPECT_FALSE(window.IsModified());

    dialogs.opens.push_back(OpenChoice{path, false});
    commands.MenuDateiOeffnenClick();
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("[Schreibgeschützt]")));
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeReadLeavesAnEmptyDisabledView)
{
    const QString good = savedCollection();
    const QByteArray goodBytes = fileBytes(good);
    struct Case { const char *name; QByteArray bytes; QString message; };
    // One file is not a data file at all; the other is a valid file cut to 40 bytes. Only the
    // second message names the path.
    const Case cases[] = {
        {"brief.kvd", QByteArray("Lieber Sammler, dies ist keine Sammlung."), DataFileTexts::NotADataFile},
        {"kaputt.kvd", goodBytes.left(40), DataFileTexts::DamagedFile.arg(tmp.dataFolder() + "kaputt.kvd")},
    };
    for (const Case &c : cases) {
        // Each case first opens the good file, so the checks below see the bad open clearing a
        // loaded collection and not an empty one.
        dialogs.opens.push_back(OpenChoice{good, false});
        commands.MenuDateiOeffnenClick();
        ASSERT_FALSE(collection().Categories.empty());

        const QString path = tmp.dataFolder() + QString::fromLatin1(c.name);
        putFile(path, c.bytes);
        boxes.asked.clear();
        dialogs.opens.push_back(OpenChoice{path, false});
        commands.MenuDateiOeffnenClick();
        EXPECT_TRUE(boxes.asked.contains(c.message)) << c.name;
        EXPECT_TRUE(collection().Categories.empty()) << c.name;
        EXPECT_EQ(collection().RecordCount(), 0) << c.name;
        EXPECT_EQ(collection().FileNameSet, 0) << c.name;
        EXPECT_EQ(window.DataLoaded, 0) << c.name;
        EXPECT_FALSE(actionEnabled("MenuExtrasSuchen")) << c.name;
        EXPECT_FALSE(actionEnabled("MenuDateiSpeichernunter")) << c.name;
        // The status line has left simple mode even after the failed open.
        EXPECT_FALSE(window.statusLine()->simpleMode()) << c.name;
    }
}

TEST_F(DocumentCommandsTest, ADamagedFileOffersItsArticlesUnnamedAndChangedSoThatItIsNeverOverwritten)
{
    newCollection();
    for (const QByteArray nummer : {"100", "200", "300"})
        addRecord(nummer);
    const QString good = tmp.dataFolder() + "sammlung.kvd";
    ASSERT_TRUE(saveAs(good));
    // Cut inside the last article: its notes and marker (3 x 4 + 2 bytes)
    // and some of its own bytes are missing.
    const QByteArray damaged = fileBytes(good).chopped(3 * 4 + 2 + 20);
    const QString path = tmp.dataFolder() + "kaputt.kvd";
    putFile(path, damaged);
    // The expected question is filled with the native path and with 2 and 3; after Ja, 2 articles
    // load out of the 3 saved.
    const QString question = DataFileTexts::OpenDamaged.arg(QDir::toNativeSeparators(path)).arg(2).arg(3);

    boxes.asked.clear();
    boxes.queue(QMessageBox::No);
    dialogs.opens.push_back(OpenChoice{path, false});
    commands.MenuDateiOeffnenClick();
    EXPECT_EQ(boxes.asked, QStringList{question});
    // No loads nothing and leaves the view not loaded.
    EXPECT_EQ(collection().RecordCount(), 0);
    EXPECT_EQ(window.DataLoaded, 0);

    boxes.asked.clear();
    boxes.queue(QMessageBox::Yes);
    dialogs.opens.push_back(OpenChoice{path, false});
    commands.MenuDateiOeffnenClick();
    EXPECT_EQ(boxes.asked, QStringList{question});
    EXPECT_EQ(collection().RecordCount(), 2);
    // The articles come back unnamed and marked as changed, so a later save cannot silently write
    // over the damaged file.
    EXPECT_EQ(collection().FileNameSet, 0);
    // Named as any unnamed collection, in the caption too.
    EXPECT_EQ(window.ViewState().FilePath, QStringLiteral("[Unbenannt]"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" - [Unbenannt]"))) << window.windowTitle().toStdString();
    EXPECT_EQ(window.DataLoaded, 1);
    EXPECT_TRUE(window.IsModified());

    // Saving asks for a name; cancelled, the damaged file stays as it was.
    const int saveAsked = dialogs.saveAsked;
    EXPECT_FALSE(commands.MenuDateiSpeichernClick());
    EXPECT_EQ(dialogs.saveAsked, saveAsked + 1);
    // Cancelling the name dialog leaves the damaged file byte for byte as it was.
    EXPECT_EQ(fileBytes(path), damaged);
    EXPECT_TRUE(window.IsModified());
}

TEST_F(DocumentCommandsTest, TextKindsGoToImportAndExport)
{
    QStringList calls;
    // Import and export are replaced with recorders, so the test sees which path and separator
    // each one gets without touching text files.
    commands.ImportTextFile = [&calls](const QString &path) { calls << "import " + path; };
    commands.ExportTextFile = [&calls](const QString &path, char separator) {
        calls << "export " + path + QLatin1Char(separator);
    };
    newCollection();
    addRecord("1");
    dialogs.saves.push_back(SaveChoice{tmp.dataFolder() + "liste", SaveFilters::Csv});
    // A CSV save only exports: it reports no save, and the collection stays unnamed and changed.
    EXPECT_FALSE(commands.MenuDateiSpeichernunterClick(SaveFilters::Csv));
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(collection().FileNameSet, 0);

    boxes.queue(QMessageBox::No);  // keep the changes unsaved
    dialogs.opens.push_back(OpenChoice{tmp.dataFolder() + "liste.CSV", false});
    commands.MenuDateiOeffnenClick();
    // Export gets "liste" with ".csv" added and ';' as separator. The upper-case ".CSV" name is
    // still sent to import, unchanged.
    EXPECT_EQ(calls, QStringList({"export " + tmp.dataFolder() + "liste.csv;", "import " + tmp.dataFolder() + "liste.CSV"}));
    // The stub import adds nothing, so the one unsaved article is all that is left.
    EXPECT_EQ(collection().RecordCount(), 1);
}

TEST_F(DocumentCommandsTest, AutomaticSaveWaitsForDialogs)
{
    const QString path = savedCollection();
    addRecord("2");
    // A 20 ms interval makes the automatic save happen fast; qWaitFor then polls for up to three
    // seconds until the change is saved.
    window.SpeicherIntervall().start(20);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window.IsModified(); }, 3000));

    addRecord("3");
    bool modifiedWhileDialog = false;
    QDialog dialog(&window);
    // While the modal dialog is open, the timer fires at least once; the collection must still be
    // changed 300 ms later, so the automatic save waits for dialogs.
    QTimer::singleShot(300, &dialog, [&] {
        modifiedWhileDialog = window.IsModified();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(modifiedWhileDialog);
    // Once the dialog is gone the automatic save runs and clears the flag.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window.IsModified(); }, 3000));
    window.SpeicherIntervall().stop();

    dialogs.opens.push_back(OpenChoice{path, false});
    commands.MenuDateiOeffnenClick();
    // Reopening shows all three articles (100, 2 and 3) were written.
    EXPECT_EQ(collection().RecordCount(), 3);
}

TEST_F(DocumentCommandsTest, MenusReachTheCommandsAndThePasswordCommand)
{
    ASSERT_TRUE(actionEnabled("MenuDateiNeu"));
    ASSERT_TRUE(actionEnabled("MenuDateiOeffnen"));
    dialogs.newChoice = NewCollectionChoice{1, CurrencyChoice::EuroIso};
    window.action(QStringLiteral("MenuDateiNeu"))->trigger();
    EXPECT_EQ(collection().Currency, QByteArrayLiteral("EUR"));
    EXPECT_TRUE(actionEnabled("MenuDateiSpeichernunter"));

    // The menu entry and the toolbar button must reach the same password dialog; each pass starts
    // unchanged so the change flag shows the command's effect.
    for (const char *name : {"MenuDateiPasswort", "SpeedKey"}) {
        window.SetModified(false);
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), QStringLiteral("Passwort"));
            auto edits = dialog->findChildren<QLineEdit *>();
            // Every line edit gets the same text, so any repeat field matches the password.
            for (QLineEdit *edit : edits)
                edit->setText(QStringLiteral("geheim"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        });
        window.action(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(collection().FilePassword, QByteArrayLiteral("geheim")) << name;
        EXPECT_TRUE(window.IsModified()) << name;
    }
}

TEST_F(DocumentCommandsTest, OpensAProtectedFileThroughThePasswordPrompt)
{
    const QString path = savedCollection();
    // The password is set and the collection saved again, so the file on disk is protected.
    SetFilePassword(QByteArrayLiteral("geheim"), &window);
    window.SetModified(true);
    ASSERT_TRUE(commands.MenuDateiSpeichernClick());

    // The prompt is modal, so it is answered from a zero-delay timer that fires inside its event
    // loop.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("Passwort"))->setText(QStringLiteral("geheim"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    });
    dialogs.opens.push_back(OpenChoice{path, false});
    commands.MenuDateiOeffnenClick();
    EXPECT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(window.DataLoaded, 1);
    // Status panel 3 marks the opened collection as protected.
    EXPECT_EQ(window.statusLine()->panelText(3), QStringLiteral("Passwortgeschützt"));
}

TEST_F(DocumentCommandsTest, RecordPicturesGoIntoThePictureFolderUnderFreeNames)
{
    const QString path = savedCollection();
    Q_UNUSED(path);
    const QString folder = collection().PictureFolder;
    putFile(folder + "auto.jpg", "ALT");
    putFile(tmp.filePath("neu/auto.jpg"), "NEU");
    // The source is given with a backslash while the file was made under "neu/", so the copy
    // accepts either separator.
    const PictureCopyResult result = commands.CopyPictureIntoCollection(tmp.filePath("neu\\auto.jpg"));
    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(result.storedName, QStringLiteral("auto (2).jpg"));
    // The picture already in the folder is kept; the new one gets the next free name, "auto
    // (2).jpg".
    EXPECT_EQ(fileBytes(folder + "auto.jpg"), QByteArray("ALT"));
    EXPECT_EQ(fileBytes(folder + "auto (2).jpg"), QByteArray("NEU"));
}

TEST_F(DocumentCommandsTest, StartUpReadsTheTemplateSilentlyThenAsksForAFile)
{
    newCollection();
    const QString written = tmp.programFolder() + "vorlage.kvd";
    ASSERT_TRUE(saveAs(written));
    QByteArray bytes = fileBytes(written);
    bytes[8] = 'V';
    putFile(tmp.programFolder() + "normal.kvv", bytes);
    collection().Clear();
    window.DataLoaded = 0;  // as in a window that has just been made
    // A sentinel the new-collection dialog would overwrite, showing below that start-up never
    // asked for a new collection.
    dialogs.offeredCurrency = "nie gefragt";

    int templateCategories = -1;
    // The hook records how many categories the collection held when start-up took the template
    // snapshot: one, from normal.kvv.
    window.hooks().TakeTemplateSnapshot = [&templateCategories] {
        templateCategories = static_cast<int>(collection().Categories.size());
    };
    window.FormActivate();
    EXPECT_EQ(templateCategories, 1);
    EXPECT_EQ(dialogs.offeredCurrency, QByteArray("nie gefragt"));
    EXPECT_EQ(dialogs.openAsked, 1);
    // The open dialog was asked once and cancelled by the empty queue, so the template is dropped
    // and nothing is loaded.
    EXPECT_TRUE(collection().Categories.empty());
    EXPECT_EQ(window.DataLoaded, 0);
}

TEST_F(DocumentCommandsTest, ImportAfterAStartFileThatCouldNotBeReadStartsANewCollection)
{
    {
        TOptionen stored;
        stored.DateiAutoLaden = true;
        stored.Dateiname = tmp.dataFolder() + "verschwunden.kvd";
        stored.TippdesTages = false;
        stored.OnlineAutoCheckUpdates = false;
        // Stored settings make start-up try to load a file that does not exist, with the tip of
        // the day and the update check off so nothing else opens.
        stored.SaveSettings();
    }
    window.DataLoaded = 0;  // as in a window that has just been made
    window.FormActivate();
    // The start file could not be read, so no collection is open before the import.
    ASSERT_FALSE(window.CollectionOpen());

    QStringList imported;
    commands.ImportTextFile = [&imported](const QString &path) { imported << path; };
    const QString csv = tmp.dataFolder() + "liste.csv";
    putFile(csv, "Modell\r\nKaefer\r\n");
    dialogs.opens.push_back(OpenChoice{csv, false});
    commands.MenuDateiOeffnenClick(SaveFilters::Open::CsvFile);
    EXPECT_EQ(dialogs.errors, QStringList());
    EXPECT_EQ(imported, QStringList{csv});
    // Importing CSV with no collection open starts a new collection first: no error is shown, the
    // import gets the path, and the view counts as loaded.
    EXPECT_EQ(window.DataLoaded, 1);
}
