/*
 * Google Test fixture and tests that drive the main window THauptfenster through its public
 * members, hooks and actions. They cover the caption and category views, the category menu,
 * buttons and digit keys, which commands are enabled, the modified state and saving, opening a
 * file at start-up, the auto-save timer, the quit questions, progress and status panels, picture
 * windows, toolbars, and the window placement kept under the main registry key. Each test gets a
 * new window built after the global options and collection are reset, and both are reset again
 * afterwards. The save command is replaced by a counter whose success each test chooses, so save
 * paths run without dialogs. Queued message-box replies in answers stand for the user, and the
 * question texts they receive are recorded for checking.
 */
#include "SilentListPrompter.h"
#include "CollectionGrid.h"
#include "CollectionState.h"
#include "RegionalSettings.h"
#include "ScriptedAnswers.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "WindowPlacement.h"
#include "PictureWindows.h"
#include "TBildfenster.h"
#include "RegistryKey.h"
#include "SecretStore.h"
#include "ServiceWait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Commands of other parts of the program; the tests give them empty
// handlers. The window binds the list file's maintenance, the column
// chooser and the sort dialog itself.
const QStringList allCommands = {
    QStringLiteral("SpeedSuchen"), QStringLiteral("SpeedGesamt"),
    QStringLiteral("SpeedEinfuegen"), QStringLiteral("MenuExtrasGesamt"),
    QStringLiteral("MenuExtrasSuchen"), QStringLiteral("MenuDateiImportieren"), QStringLiteral("MenuDateiExportieren"),
    QStringLiteral("MenuExtrasKategorien"), QStringLiteral("SpeedDruck"), QStringLiteral("SpeedNeu"),
    QStringLiteral("SpeedAendern"), QStringLiteral("SpeedLoeschen"), QStringLiteral("MenuKategorie"),
    QStringLiteral("MenuDateiSpeichern"), QStringLiteral("SpeedSpeichern"), QStringLiteral("MenuBearbeitenNeu"),
    QStringLiteral("DatenPopUpNeu"), QStringLiteral("MenuBearbeitenEinfuegen")};

// Builds one main window per test on reset global state and counts the saves it starts.
class THauptfensterTest : public ::testing::Test
{
protected:
    THauptfensterTest()
    {
        // The prompter is installed before the window is built so the window never meets a missing
        // prompter; the destructor removes it only after the window is gone.
        THauptfenster::setAuxListPrompter(&listPrompter);
        // Options and collection are reset before the window exists so that its constructor reads
        // defaults; FileNameSet 0 marks the collection as having no file name.
        Optionen() = TOptionen();
        collection().Clear();
        collection().FileNameSet = 0;
        window = std::make_unique<THauptfenster>();
        // Stands in for File > Save: counts each call, and on success clears the modified flag as
        // a real save would, so a following close() finds nothing changed; the result tells the
        // window whether saving worked.
        window->hooks().MenuDateiSpeichernClick = [this] {
            ++saves;
            if (saveSucceeds)
                window->SetModified(false);
            return saveSucceeds;
        };
        // A command with no handler stays disabled (see CommandWithoutHandlerStaysDisabled), so
        // every listed command gets an empty handler to let the enable and disable lists be
        // checked.
        for (const QString &name : allCommands)
            window->setCommand(name, [] {});
    }

    ~THauptfensterTest() override
    {
        // The window goes first so that anything it does while closing still sees the prompter and
        // the options the test left. The regional settings are restored last because
        // DateFormatGetsFourDigitYears rewrites the global ones.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        collection().Clear();
        Optionen() = TOptionen();
        RegionalSettings::setCurrent(RegionalSettings::germanGermany());
    }

    // Appends a category to the global collection with the first three bytes of its name as short
    // name, for example "Kategorie 1" gives "Kat". Menu and buttons change only when
    // BuildCategoryControls runs afterwards.
    void addCategory(const QByteArray &name)
    {
        auto category = std::make_unique<TKategorie>();
        category->Name = name;
        category->Kurzname = name.left(3);
        collection().Categories.push_back(std::move(category));
    }

    // Dereferences the action without a check, so the name must belong to an existing action.
    bool enabled(const QString &name) const { return window->action(name)->isEnabled(); }

    // Temporary program and data folders for the files that tests write and read.
    TempDataFolder folder;
    SilentListPrompter listPrompter;
    // Queued replies for the window's questions, plus the texts and button sets of the questions
    // asked.
    ScriptedAnswers answers;
    std::unique_ptr<THauptfenster> window;
    // Number of calls to the save hook since the fixture was built.
    int saves = 0;
    // What the save hook reports; tests set it to false to check the paths taken after a failed
    // save.
    bool saveSucceeds = true;
};

} // namespace

TEST_F(THauptfensterTest, CaptionShowsViewFileFilterAndWriteProtection)
{
    addCategory("PKW");
    addCategory("LKW");
    window->BuildCategoryControls();
    window->SetFileName(QStringLiteral("/daten/sammlung.kvd"));
    // DataLoaded 1 means the collection is open for editing; 0 adds the write-protection mark to
    // the caption, as the third check shows.
    window->DataLoaded = 1;

    // Categories are numbered from 1, so 1 is "PKW", and its menu entry becomes the checked one.
    window->ShowCategory(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvelo - Übersicht über PKW - sammlung"));
    EXPECT_TRUE(window->action(QStringLiteral("MenuKategorie1"))->isChecked());

    window->FilterTemplate = std::make_unique<TDaten>();
    window->FilterLabel = QStringLiteral("[Filter]");
    // ViewRefresh keeps category 1 and rebuilds the caption, which now ends with the filter label.
    window->ShowCategory(ViewRefresh);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvelo - Übersicht über PKW - sammlung - [Filter]"));

    window->FilterTemplate.reset();
    // Without a filter and without an editable collection the mark follows the file name; the
    // all-articles view checks its menu entry and its tool button and unchecks the category's
    // entry.
    window->DataLoaded = 0;
    window->ShowCategory(ViewAllArticles);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvelo - Übersicht über alle Artikel - sammlung [Schreibgeschützt]"));
    EXPECT_TRUE(window->action(QStringLiteral("MenuKategorieAlleartikel"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("SpeedAlles"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("MenuKategorie1"))->isChecked());

    window->DataLoaded = 1;
    // Without a category view the caption loses its view part and becomes the plain application
    // title.
    window->ShowCategory(ViewNoCategory);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvelo - sammlung"));
    EXPECT_EQ(window->ApplicationTitle(), QStringLiteral("Karvelo - sammlung"));
}

TEST_F(THauptfensterTest, RedrawArgumentsKeepTheViewAndFarViewsAreSafe)
{
    addCategory("PKW");
    addCategory("LKW");
    addCategory("Bus");
    window->BuildCategoryControls();
    window->DataLoaded = 1;
    window->ShowCategory(3);
    // Both redraw codes leave category 3 current and its button checked.
    for (qint32 redraw : {ViewRefresh, ViewNone}) {
        window->ShowCategory(redraw);
        EXPECT_EQ(window->CurrentCategory(), 3);
        EXPECT_TRUE(window->action(QStringLiteral("KategorieButton3"))->isChecked());
    }
    // A file may store a view beyond its categories.
    window->ShowCategory(17);
    // A number beyond the three categories is kept as the current view, but the caption part falls
    // back to the all-articles text.
    EXPECT_EQ(window->CurrentCategory(), 17);
    EXPECT_EQ(window->ViewTitle(), QStringLiteral("alle Artikel"));
}

TEST_F(THauptfensterTest, DigitKeysReachCategoriesKeptOutOfTheMenu)
{
    // Turning off the update check before FormActivate keeps the check from running during the
    // test.
    Optionen().OnlineAutoCheckUpdates = false;
    window->FormActivate();
    for (int i = 1; i <= 21; ++i)
        addCategory("Kategorie " + QByteArray::number(i));
    // Categories 2, 12 and 21 (indices 1, 11 and 20) are kept out of the menu, so they can only be
    // reached by key.
    for (int hidden : {2, 12, 21})
        collection().Categories[hidden - 1]->Menueaufnahme = 0;
    window->BuildCategoryControls();
    window->DataLoaded = 1;
    // The category menu must be enabled for any digit key to work, as the check after it is
    // disabled shows.
    window->enableAction(QStringLiteral("MenuKategorie"), true);
    window->ShowCategory(ViewAllArticles);
    window->show();
    window->activateWindow();
    // Key clicks reach the grid only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Shown and hidden entries alike, each key once and unambiguous.
    const struct
    {
        // The key and modifiers pressed, and the category expected to become current.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint32 category;
    } presses[] = {
        {Qt::Key_1, Qt::NoModifier, 1},    {Qt::Key_2, Qt::NoModifier, 2},
        {Qt::Key_2, Qt::ControlModifier, 12}, {Qt::Key_3, Qt::ControlModifier, 13},
        {Qt::Key_1, Qt::AltModifier, 21},  {Qt::Key_0, Qt::NoModifier, 10},
    };
    // In the table a plain digit d reaches category d with 0 standing for 10, Control adds 10
    // (Control+2 gives 12), and Alt adds 20 (Alt+1 gives 21); hidden categories 2, 12 and 21
    // answer like shown ones.
    for (const auto &press : presses) {
        // Each press starts from the all-articles view, so a press that does nothing shows up as
        // ViewAllArticles rather than as the category of the press before.
        window->ShowCategory(ViewAllArticles);
        QTest::keyClick(window->grid(), press.key, press.modifiers);
        EXPECT_EQ(window->CurrentCategory(), press.category) << press.category;
    }

    // Taken into the menu later, the entry's own shortcut takes over.
    window->showAction(QStringLiteral("MenuKategorie2"), true);
    window->ShowCategory(ViewAllArticles);
    QTest::keyClick(window->grid(), Qt::Key_2);
    EXPECT_EQ(window->CurrentCategory(), 2);

    // Without an open collection the menu and all its keys rest.
    window->enableAction(QStringLiteral("MenuKategorie"), false);
    window->ShowCategory(ViewAllArticles);
    QTest::keyClick(window->grid(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentCategory(), ViewAllArticles);
    window->enableAction(QStringLiteral("MenuKategorie"), true);

    // Rebuilt controls leave no stale keys behind.
    window->ClearCategoryControls();
    window->ShowCategory(ViewAllArticles);
    QTest::keyClick(window->grid(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentCategory(), ViewAllArticles);
}

// A category's name and short name show as they are: "&" is no shortcut
// mark. A category whose icon cannot be shown and that has no short name
// shows its name on its button.
TEST_F(THauptfensterTest, CategoryTextsShowLiterallyInMenuAndButtons)
{
    // Name and short name both contain "&", which must show as a literal character rather than
    // mark a shortcut letter.
    addCategory("LKW & Anh\xe4nger");
    collection().Categories[0]->Kurzname = "L&A";
    addCategory("Busse");
    collection().Categories[1]->Kurzname.clear();
    // No short name, and an icon path from another platform that cannot be loaded here, so the
    // button must fall back to the full name.
    collection().Categories[1]->Symbol = "C:\\Karvelo\\ICO\\bus.bmp";
    window->BuildCategoryControls();

    const QAction *entry = window->action(QStringLiteral("MenuKategorie1"));
    EXPECT_EQ(entry->iconText(), QStringLiteral("LKW & Anhänger"));
    // An empty mnemonic means the menu text holds no shortcut letter, so the "&" was not taken as
    // one.
    EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
    const auto buttonText = [this](const char *name) {
        return window->action(QLatin1String(name))->iconText();
    };
    // Buttons show the short name as it is, or the full name when it is missing; the tooltip
    // always carries the full name.
    EXPECT_EQ(buttonText("KategorieButton1"), QStringLiteral("L&A"));
    EXPECT_EQ(buttonText("KategorieButton2"), QStringLiteral("Busse"));
    EXPECT_EQ(window->action(QStringLiteral("KategorieButton1"))->toolTip(), QStringLiteral("LKW & Anhänger"));
}

// A collection file names its categories' icons, absolute names too: a
// pipe there must not hold up the window.
TEST_F(THauptfensterTest, ACategoryIconNamingAPipeShowsNoIconWithoutWaiting)
{
    // The pipe is made in a temporary folder and named by the category's icon path.
    QTemporaryDir dir;
    const TestPipe pipe(dir.filePath(QStringLiteral("bus.bmp")));
    ASSERT_TRUE(pipe.made());
    addCategory("Busse");
    collection().Categories[0]->Symbol = QFile::encodeName(pipe.path());
    {
        // The build runs while the guard is held; released() would be true if the build had waited
        // on the pipe, which is what the failure message names.
        const TestPipe::Guard guard(pipe);
        window->BuildCategoryControls();
        EXPECT_FALSE(guard.released()) << "waited for a writer";
    }
    // A pipe is not an image, so the button gets no icon.
    EXPECT_TRUE(window->action(QStringLiteral("KategorieButton1"))->icon().isNull());
}

// An icon chosen outside the program folder is stored with its full path;
// menu and button show it as the category dialog does, and an icon in the
// program folder is found by its relative name.
TEST_F(THauptfensterTest, CategoryIconsInsideAndOutsideTheProgramFolder)
{
    // A 32 by 16 image, not square, so the checks below show that the menu icon is scaled to 16 by
    // 16.
    QImage icon(32, 16, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(QDir().mkpath(folder.programFolder() + QStringLiteral("ICO")));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("eigene"))));
    ASSERT_TRUE(icon.save(folder.programFolder() + QStringLiteral("ICO/pkw.bmp")));
    const QString outside = folder.filePath(QStringLiteral("eigene/lkw.bmp"));
    // The second icon must have an absolute name for this case to test a full stored path.
    ASSERT_TRUE(outside.startsWith(QLatin1Char('/')));
    ASSERT_TRUE(icon.save(outside));
    addCategory("PKW");
    // A relative name with a backslash separator, to be found under the program folder.
    collection().Categories[0]->Symbol = "ICO\\pkw.bmp";
    addCategory("LKW");
    collection().Categories[1]->Symbol = outside.toLatin1();
    window->BuildCategoryControls();

    for (int number : {1, 2}) {
        const QAction *entry = window->action(QStringLiteral("MenuKategorie%1").arg(number));
        EXPECT_FALSE(entry->icon().isNull()) << number;
        // The first size the menu icon offers is 16 by 16 for both icons, whatever size the file
        // has.
        EXPECT_EQ(entry->icon().availableSizes().value(0), QSize(16, 16)) << number;
        const QAction *button = window->action(QStringLiteral("KategorieButton%1").arg(number));
        EXPECT_FALSE(button->icon().isNull()) << number;
    }
}

TEST_F(THauptfensterTest, AllArticlesDisablesNewAndPaste)
{
    addCategory("PKW");
    window->DataLoaded = 1;
    // A single category view allows new records and pasting; the all-articles view then disables
    // every way of creating a record.
    window->ShowCategory(1);
    EXPECT_TRUE(enabled(QStringLiteral("MenuBearbeitenNeu")));
    EXPECT_TRUE(enabled(QStringLiteral("MenuBearbeitenEinfuegen")));
    window->ShowCategory(ViewAllArticles);
    for (const QString &name : {QStringLiteral("MenuBearbeitenNeu"), QStringLiteral("DatenPopUpNeu"),
                                QStringLiteral("SpeedNeu"), QStringLiteral("MenuBearbeitenEinfuegen")})
        EXPECT_FALSE(enabled(name)) << name.toStdString();

    // Asking for another view's title does not move the view.
    EXPECT_EQ(window->UpdateNewRecordCommandsFor(1), QStringLiteral("PKW"));
    EXPECT_EQ(window->CurrentCategory(), ViewAllArticles);
    EXPECT_FALSE(enabled(QStringLiteral("SpeedNeu")));
}

TEST_F(THauptfensterTest, EnableAndDisableListsOfDataCommands)
{
    // The lists as they apply to a collection open for editing.
    window->DataLoaded = 1;
    window->SetFileName(QStringLiteral("/daten/sammlung.kvd"));
    // Enables the listed commands, which include the list-file, column and sort commands that the
    // window binds itself.
    window->EnableDataCommands();
    for (const QString &name :
         {QStringLiteral("SpeedAlles"), QStringLiteral("SpeedSuchen"), QStringLiteral("SpeedGesamt"),
          QStringLiteral("SpeedEinfuegen"), QStringLiteral("SpeedSortierung"), QStringLiteral("MenuExtrasGesamt"),
          QStringLiteral("MenuExtrasSuchen"), QStringLiteral("MenuDateiImportieren"),
          QStringLiteral("MenuDateiExportieren"), QStringLiteral("MenuExtrasKategorien"),
          QStringLiteral("MenuExtrasFelder"), QStringLiteral("MenuExtrasSortierung"), QStringLiteral("MenuExtrasHilfsDB")})
        EXPECT_TRUE(enabled(name)) << name.toStdString();
    // SpeedDruck and the category menu are not in the enable list, so they are turned on here to
    // show that the disable list turns them off.
    window->enableAction(QStringLiteral("SpeedDruck"), true);
    window->enableAction(QStringLiteral("MenuKategorie"), true);

    // Disables the listed data and record commands; MenuExtrasHilfsDB stays enabled, and the
    // categories and fields commands are left as they were.
    window->DisableDataCommands();
    for (const QString &name :
         {QStringLiteral("SpeedAlles"), QStringLiteral("SpeedSuchen"), QStringLiteral("SpeedGesamt"),
          QStringLiteral("SpeedEinfuegen"), QStringLiteral("MenuExtrasGesamt"), QStringLiteral("MenuExtrasSuchen"),
          QStringLiteral("MenuDateiImportieren"), QStringLiteral("MenuDateiExportieren"),
          QStringLiteral("MenuExtrasSortierung"), QStringLiteral("SpeedSortierung"), QStringLiteral("SpeedDruck"),
          QStringLiteral("SpeedNeu"), QStringLiteral("SpeedAendern"), QStringLiteral("SpeedLoeschen"),
          QStringLiteral("MenuKategorie")})
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    EXPECT_TRUE(enabled(QStringLiteral("MenuExtrasHilfsDB")));
    // left as they were
    EXPECT_TRUE(enabled(QStringLiteral("MenuExtrasKategorien")));
    EXPECT_TRUE(enabled(QStringLiteral("MenuExtrasFelder")));
}

TEST_F(THauptfensterTest, CommandWithoutHandlerStaysDisabled)
{
    window->DataLoaded = 1;
    window->EnableDataCommands();
    // MenuExtrasOptionen has no handler in this fixture, so enabling the data commands leaves it
    // off; SpeedSuchenWeiter turns on as soon as it gets a handler.
    EXPECT_FALSE(enabled(QStringLiteral("MenuExtrasOptionen")));
    EXPECT_FALSE(enabled(QStringLiteral("SpeedSuchenWeiter")));
    window->setCommand(QStringLiteral("SpeedSuchenWeiter"), [] {});
    EXPECT_TRUE(enabled(QStringLiteral("SpeedSuchenWeiter")));
}

TEST_F(THauptfensterTest, SetModifiedNeedsAnEditableCollection)
{
    window->DataLoaded = 0;
    // Without an editable collection, marking it changed is ignored: no flag, no text in panel 4,
    // no save commands.
    window->SetModified(true);
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(window->statusLine()->panelText(4).isEmpty());
    EXPECT_FALSE(enabled(QStringLiteral("MenuDateiSpeichern")));
    EXPECT_FALSE(enabled(QStringLiteral("SpeedSpeichern")));

    window->DataLoaded = 1;
    // With an editable collection, panel 4 shows the changed mark and both save commands turn on;
    // clearing the flag undoes all three.
    window->SetModified(true);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(window->statusLine()->panelText(4), QStringLiteral("Geändert"));
    EXPECT_TRUE(enabled(QStringLiteral("MenuDateiSpeichern")));
    EXPECT_TRUE(enabled(QStringLiteral("SpeedSpeichern")));

    window->SetModified(false);
    EXPECT_TRUE(window->statusLine()->panelText(4).isEmpty());
    EXPECT_FALSE(enabled(QStringLiteral("SpeedSpeichern")));
}

TEST_F(THauptfensterTest, SetFileNameSplitsWindowsNames)
{
    // A Windows-style name splits at its last backslash even here: the folder keeps its trailing
    // backslash, the name loses ".kvd", and the collection gets the same name.
    window->SetFileName(QStringLiteral("C:\\Daten\\Meine.kvd"));
    EXPECT_EQ(window->DataFileName, QStringLiteral("Meine"));
    EXPECT_EQ(window->DataFileFolder, QStringLiteral("C:\\Daten\\"));
    EXPECT_EQ(window->ApplicationTitle(), QStringLiteral("Karvelo - Meine"));
    EXPECT_EQ(collection().DataFileName, QStringLiteral("Meine"));
    // An empty name leaves only the application name in the title.
    window->SetFileName(QString());
    EXPECT_EQ(window->ApplicationTitle(), QStringLiteral("Karvelo"));
}

TEST_F(THauptfensterTest, SecondActivationChangesNothing)
{
    int placementLoads = 0;
    int opens = 0;
    window->hooks().LoadWindowPlacement = [&] { ++placementLoads; };
    window->hooks().MenuDateiOeffnenClick = [&] { ++opens; };
    Optionen().OnlineAutoCheckUpdates = false;

    // The first activation loads the window placement once, opens the Open dialog because no file
    // is named, sets the versioned caption, and sets the default sort codes {0, 3, 4}.
    window->FormActivate();
    EXPECT_TRUE(window->FirstActivationDone());
    EXPECT_EQ(placementLoads, 1);
    EXPECT_EQ(opens, 1);  // no file named: the Open dialog follows
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Karvelo Version 2.5.1"));
    EXPECT_EQ(window->ViewState().SortCodes, (std::array<qint32, 3>{0, 3, 4}));

    // Changed sort codes and caption show whether a second activation resets anything.
    window->ViewState().SortCodes = {1, 2, 3};
    window->setWindowTitle(QStringLiteral("anders"));
    window->FormActivate();
    EXPECT_EQ(placementLoads, 1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(window->ViewState().SortCodes, (std::array<qint32, 3>{1, 2, 3}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("anders"));
}

TEST_F(THauptfensterTest, CommandLineFileIsOpenedWhole)
{
    QString loaded;
    int opens = 0;
    window->hooks().LoadDataFile = [&](const QString &path) {
        loaded = path;
        return DataFileReadStatus::Loaded;
    };
    window->hooks().MenuDateiOeffnenClick = [&] { ++opens; };
    Optionen().OnlineAutoCheckUpdates = false;
    // The two arguments are joined with one space into the single path given to the loader, as the
    // first check shows.
    window->setCommandLine({QStringLiteral("/home/anna/Meine"), QStringLiteral("Sammlung.kvd")});

    // After a successful load the collection is open for editing with a file name set, no Open
    // dialog follows, and data commands such as import and print are enabled.
    window->FormActivate();
    EXPECT_EQ(loaded, QStringLiteral("/home/anna/Meine Sammlung.kvd"));
    EXPECT_EQ(window->DataLoaded, 1);
    EXPECT_EQ(collection().FileNameSet, 1);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(enabled(QStringLiteral("MenuDateiImportieren")));
    EXPECT_TRUE(enabled(QStringLiteral("SpeedDruck")));
}

TEST_F(THauptfensterTest, ArticlesRescuedFromADamagedStartFileStayOpenUnnamedAndChanged)
{
    int loads = 0;
    int opens = 0;
    // Recovered stands for articles read from a damaged file; the window then treats the
    // collection as unnamed and changed.
    window->hooks().LoadDataFile = [&](const QString &) {
        ++loads;
        window->SetFileName(QStringLiteral("[Unbenannt]"));  // as the reader does for a rescued file
        return DataFileReadStatus::Recovered;
    };
    window->hooks().MenuDateiOeffnenClick = [&] { ++opens; };
    Optionen().OnlineAutoCheckUpdates = false;
    {
        // A separate TOptionen writes a start file to the stored settings; the in-memory
        // Optionen() is not changed by this.
        TOptionen stored;
        stored.DateiAutoLaden = true;
        stored.Dateiname = QStringLiteral("/home/anna/Start.kvd");
        stored.SaveSettings();
    }
    window->setCommandLine({QStringLiteral("/home/anna/Kaputt.kvd")});
    // Although a start file is stored, exactly one load happens and no Open dialog follows.
    window->FormActivate();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(opens, 0);
    // The rescued data is open and marked changed but has no file name, so a later save has to ask
    // for one.
    EXPECT_EQ(collection().FileNameSet, 0);
    EXPECT_EQ(window->DataLoaded, 1);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - [Unbenannt]")));
}

TEST_F(THauptfensterTest, StartFileWithoutNameEndsInTheOpenDialog)
{
    int loads = 0;
    int opens = 0;
    window->hooks().LoadDataFile = [&](const QString &) { return ++loads, DataFileReadStatus::Loaded; };
    window->hooks().MenuDateiOeffnenClick = [&] { ++opens; };
    Optionen().OnlineAutoCheckUpdates = false;
    {
        // Automatic loading is on but the stored start file name is empty, so no load runs and the
        // Open dialog follows.
        TOptionen stored;
        stored.DateiAutoLaden = true;
        stored.Dateiname.clear();
        stored.SaveSettings();
    }
    window->FormActivate();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(opens, 1);
}

TEST_F(THauptfensterTest, AutoSaveTimerFollowsTheSettings)
{
    QTimer &timer = window->SpeicherIntervall();
    Optionen().AutoSave = true;

    // An unreadable interval falls back to 600000 ms (10 minutes) and does not start a timer that
    // was not running.
    Optionen().AutoSaveTime = QStringLiteral("abc");
    window->ApplyAutoSaveSettings(true);
    EXPECT_EQ(timer.interval(), 600000);
    EXPECT_FALSE(timer.isActive());

    // "5" gives 5 × 60000 = 300000 ms, and the timer starts.
    Optionen().AutoSaveTime = QStringLiteral("5");
    window->ApplyAutoSaveSettings(true);
    EXPECT_EQ(timer.interval(), 300000);
    EXPECT_TRUE(timer.isActive());

    // A bad text at start-up leaves a running timer running...
    Optionen().AutoSaveTime = QStringLiteral("abc");
    window->ApplyAutoSaveSettings(true);
    EXPECT_TRUE(timer.isActive());
    // ...and an interval of 0 or less never runs.
    for (const char *minutes : {"0", "-3"}) {
        window->ApplyAutoSaveSettings(true);
        Optionen().AutoSaveTime = QString::fromLatin1(minutes);
        window->ApplyAutoSaveSettings(true);
        EXPECT_FALSE(timer.isActive()) << minutes;
    }
}

// "0 minutes" means no timed save, and a restart keeps it so: the settings
// read "0" back from the registry and write it again as it is.
TEST_F(THauptfensterTest, AutoSaveIntervalOfZeroStaysOffAfterARestart)
{
    // Each round saves, resets and reloads the options, then starts the timer by hand to show that
    // applying the reloaded "0" stops it.
    Optionen().AutoSave = true;
    Optionen().AutoSaveTime = QStringLiteral("0");
    for (int start = 0; start < 2; ++start) {
        Optionen().SaveSettings();
        Optionen() = TOptionen();
        Optionen().LoadSettings();
        EXPECT_EQ(Optionen().AutoSaveTime, QStringLiteral("0")) << start;
        EXPECT_TRUE(Optionen().AutoSave) << start;
        window->SpeicherIntervall().start();
        window->ApplyAutoSaveSettings(true);
        EXPECT_FALSE(window->SpeicherIntervall().isActive()) << start;
    }
}

TEST_F(THauptfensterTest, AutoSaveWaitsWhileTheWindowIsBusy)
{
    window->DataLoaded = 1;
    // Calls the timer's handler directly: with nothing changed it must not save.
    window->SpeicherIntervallTimer();
    EXPECT_EQ(saves, 0);  // nothing changed

    window->SetModified(true);
    {
        // While the BusyScope lives, a tick finds the collection changed but still does not save;
        // the first tick after the scope ends saves once.
        THauptfenster::BusyScope busy(*window);
        window->SpeicherIntervallTimer();
        EXPECT_EQ(saves, 0);
    }
    window->SpeicherIntervallTimer();
    EXPECT_EQ(saves, 1);
}

// Answers like the desktop keyring: later, through the event loop.
class SlowKeyring : public SecretStore
{
public:
    // Lets the event loop run until the reply arrives, then reports that no secret is stored.
    std::optional<QString> read(const QString &) override
    {
        answer();
        return std::nullopt;
    }
    // Lets the event loop run until the reply arrives, then reports that the value was written.
    bool write(const QString &, const QString &) override
    {
        answer();
        return true;
    }

private:
    // Waits for a single-shot 60 ms timer: waitFor gets the timer, its timeout signal, a starter
    // that arms the timer, and 5000 as the limit. Other timers, such as the window's auto-save
    // timer, can fire during the wait.
    static void answer()
    {
        QTimer reply;
        reply.setSingleShot(true);
        ServiceWait::waitFor(&reply, &QTimer::timeout, [&reply] { reply.start(60); }, 5000);
    }
};

TEST_F(THauptfensterTest, AutoSaveWaitsWhileTheKeyringIsAskedForTheSettings)
{
    // Routes the settings' secret reads and writes through the slow keyring, so saving and loading
    // the settings each spin the event loop.
    SlowKeyring keyring;
    Optionen().setSecretStore(&keyring);
    window->DataLoaded = 1;
    window->SetModified(true);
    // A 1 ms auto-save interval is certain to fall due during the keyring waits; saves still at 0
    // shows the window holds off while the settings are in use.
    window->SpeicherIntervall().start(1);
    Optionen().SaveSettings();
    Optionen().LoadSettings();
    EXPECT_EQ(saves, 0);
    // The keyring is removed before the wait so that no later settings access calls it.
    Optionen().setSecretStore(nullptr);

    // Once the settings are done, the timer saves as ever; a busy machine may
    // take its time to run the 1 ms timer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return saves > 0; }, 5000));
    EXPECT_EQ(saves, 1);
}

TEST_F(THauptfensterTest, QuittingUnchangedCollectionAsksOnlyWhenWanted)
{
    window->DataLoaded = 1;
    // With default options and nothing changed, closing asks no question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(answers.asked.isEmpty());
}

TEST_F(THauptfensterTest, QuitQuestionKeepsTheProgramOnNo)
{
    window->DataLoaded = 1;
    // With the quit question turned on, No keeps the window open and the question text is recorded
    // once.
    Optionen().AnfrageProgrammEnde = true;
    answers.queue(QMessageBox::No);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_EQ(answers.asked.front(), QStringLiteral("Möchten Sie das Programm wirklich beenden?"));
    // Outside quitting (New, Open) the question is not asked.
    EXPECT_TRUE(window->AskSaveChanges());
    EXPECT_EQ(answers.asked.size(), 1);

    answers.queue(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
}

TEST_F(THauptfensterTest, ModifiedCollectionAsksToSaveAndStaysOnCancelOrFailure)
{
    window->DataLoaded = 1;
    window->SetModified(true);

    // Cancel on the save question keeps the window open without saving; the question offers Yes,
    // No and Cancel.
    answers.queue(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(answers.asked.back(), QStringLiteral("Die Daten wurden geändert. Möchten Sie sie speichern?"));
    EXPECT_EQ(answers.offered.back(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(saves, 0);

    // Yes with a failing save also keeps the window open, after one save attempt.
    saveSucceeds = false;
    answers.queue(QMessageBox::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(saves, 1);

    // No lets a New or Open go ahead without saving; the collection stays changed for the next
    // close.
    answers.queue(QMessageBox::No);
    EXPECT_TRUE(window->AskSaveChanges());
    EXPECT_EQ(saves, 1);

    saveSucceeds = true;
    // Yes with a working save closes the window after the second save.
    answers.queue(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(saves, 2);
}

TEST_F(THauptfensterTest, AutoSaveOnQuitSavesWithoutTheSaveQuestion)
{
    window->DataLoaded = 1;
    window->SetModified(true);
    Optionen().AutoSaveEnd = true;

    // With saving on quit turned on, a failing save keeps the window open and no question is
    // asked.
    saveSucceeds = false;
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(answers.asked.isEmpty());

    // With the quit question also on, No keeps the window open; one save has been counted by this
    // point.
    Optionen().AnfrageProgrammEnde = true;
    answers.queue(QMessageBox::No);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(saves, 1);

    saveSucceeds = true;
    // Yes and a working save let the window close; two saves are counted in all.
    answers.queue(QMessageBox::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(saves, 2);
}

TEST_F(THauptfensterTest, ProgressRepaintsInFivePercentSteps)
{
    TStatuszeile *line = window->statusLine();
    // A progress text puts the status line into its single-text mode.
    window->SetProgressText(QStringLiteral("Lade Datei: "));
    EXPECT_TRUE(line->simpleMode());
    window->SetProgressMax(1000);
    const int before = line->immediateRepaints();
    // Setting the start value does not force a repaint.
    window->SetProgress(0);
    EXPECT_EQ(line->immediateRepaints(), before);
    // 1000 steps at 5 % each repaint 20 times, once every 50 steps, and end at "100%".
    for (int i = 0; i < 1000; ++i)
        window->StepProgress();
    EXPECT_EQ(line->immediateRepaints() - before, 20);
    EXPECT_EQ(line->simpleText(), QStringLiteral("Lade Datei: 100%"));

    // With a maximum of 3 each step moves more than 5 %, so each one shows: 1/3 rounds to 33 %,
    // 2/3 (66.7 %) to 67 %, and 3/3 is 100 %.
    window->SetProgressMax(3);
    window->SetProgress(0);
    QStringList shown;
    for (int i = 1; i <= 3; ++i) {
        window->SetProgress(i);
        shown.append(line->simpleText());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Lade Datei: 33%"), QStringLiteral("Lade Datei: 67%"),
                                  QStringLiteral("Lade Datei: 100%")}));

    // An empty progress text returns the status line to its panels.
    window->SetProgressText(QString());
    EXPECT_FALSE(line->simpleMode());
}

TEST_F(THauptfensterTest, ProgressWithoutCountDoesNothing)
{
    TStatuszeile *line = window->statusLine();
    window->SetProgressText(QStringLiteral("Exportiere: "));
    // A maximum of 0 leaves setting and stepping the progress without any repaint.
    window->SetProgressMax(0);
    const int before = line->immediateRepaints();
    window->SetProgress(0);
    window->StepProgress();
    EXPECT_EQ(line->immediateRepaints(), before);
}

TEST_F(THauptfensterTest, StatusPanelsFollowTheWindowWidth)
{
    // At a width of 630 the panels are laid out as 100, 100 and 75 pixels for panels 2, 3 and 1.
    window->resize(630, 400);
    window->LayoutStatusPanels();
    EXPECT_EQ(window->statusLine()->panelWidth(2), 100);
    EXPECT_EQ(window->statusLine()->panelWidth(3), 100);
    EXPECT_EQ(window->statusLine()->panelWidth(1), 75);

    // A text wider than its panel widens it.
    window->statusLine()->setPanelText(2, QStringLiteral("1.234.567.890,00 € und noch viel mehr Text"));
    window->LayoutStatusPanels();
    EXPECT_GT(window->statusLine()->panelWidth(2), 100);
}

// A long running text (a picture copy names its files) or a long panel text
// is cut with "…" and never makes the window wider than it was.
TEST_F(THauptfensterTest, LongStatusTextsNeverWidenTheWindow)
{
    window->FormActivate();
    window->resize(640, 480);
    window->show();
    // The narrowest width the window allows before any long text is set.
    const int narrowest = window->minimumSizeHint().width();
    const QString longText = QStringLiteral("Kopiere Bild /home/sammler/Bilder/Modellautos/") + QString(300, QLatin1Char('x'));

    window->statusLine()->setPanelText(2, longText);
    window->resize(1600, 480);
    window->LayoutStatusPanels();
    // A long panel text and a long progress text at a wide size must not raise the window's
    // minimum width.
    window->SetProgressText(longText);
    QCoreApplication::processEvents();
    EXPECT_LE(window->minimumSizeHint().width(), narrowest);

    // Shrinking back to 500 must work, and the running text's label then ends with "…" while
    // simpleText() keeps the whole text.
    window->resize(500, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->width(), 500);
    const auto *running = window->statusLine()->findChild<QLabel *>(QStringLiteral("StatusSimpleText"));
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->text().endsWith(QChar(0x2026))) << running->text().toStdString();
    EXPECT_EQ(window->statusLine()->simpleText(), longText);
    // Leaving progress mode brings back panel 2's text unchanged.
    window->SetProgressText(QString());
    EXPECT_EQ(window->statusLine()->panelText(2), longText);
}

TEST_F(THauptfensterTest, SelectedArticlesPicturesShowWhenShownAlways)
{
    window->FormActivate();
    // Pictures are shown for each selected article, and the picture windows take the picture's
    // size.
    Optionen().GraphikZeige = TOptionen::PictureShow::Always;
    Optionen().GraphikAnzAutoGroesse = true;
    // The pictures lie in the collection's picture folder beside the data file, with two different
    // sizes so each window's size can be checked.
    const QString pictures = folder.path() + QStringLiteral("sammlung/");
    ASSERT_TRUE(QDir().mkpath(pictures));
    for (const auto &[name, size] : {std::pair{"front.bmp", QSize(40, 30)}, std::pair{"heck.bmp", QSize(60, 45)}}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(pictures + QLatin1String(name), "BMP"));
    }
    collection().PictureFolder = pictures;
    addCategory("PKW");
    // Appends an article of category 1 with the given description and picture names, and returns
    // the record for selecting it.
    const auto article = [](const QByteArray &description, const QByteArray &bild1, const QByteArray &bild2) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetFirmaLang("Opel");
        record->SetNummer("4711");
        record->SetBeschreibung(description);
        record->SetBild1(bild1);
        record->SetBild2(bild2);
        return collection().AppendRecord(std::move(record));
    };
    const PDaten kadett = article("Kadett", "front.bmp", "heck.bmp");
    const PDaten rekord = article("Rekord", "", "");
    const PDaten blitz = article("Blitz", "fehlt.bmp", "");
    window->DataLoaded = 1;
    window->SetFileName(folder.path() + QStringLiteral("sammlung.kvd"));
    window->ShowCategory(1);

    // Selecting an article with two pictures shows both windows at their pictures' sizes, titled
    // with firm, number and description joined by spaces.
    window->collectionGrid()->SelectRecordRow(kadett);
    ASSERT_TRUE(Bildfenster1() && Bildfenster2());
    EXPECT_TRUE(Bildfenster1()->isVisible());
    EXPECT_EQ(Bildfenster1()->windowTitle(), QStringLiteral("Opel 4711 Kadett"));
    EXPECT_EQ(Bildfenster1()->ownPicture().size(), QSize(40, 30));
    EXPECT_TRUE(Bildfenster2()->isVisible());
    EXPECT_EQ(Bildfenster2()->ownPicture().size(), QSize(60, 45));

    // An article without pictures hides both windows.
    window->collectionGrid()->SelectRecordRow(rekord);
    EXPECT_FALSE(Bildfenster1()->isVisible());
    EXPECT_FALSE(Bildfenster2()->isVisible());

    // A named picture that does not exist hides the window and names the file in status panel 0.
    window->collectionGrid()->SelectRecordRow(blitz);
    EXPECT_FALSE(Bildfenster1()->isVisible());
    EXPECT_TRUE(window->statusLine()->panelText(0).contains(QStringLiteral("fehlt.bmp")));

    // Shown on request only: the list closes the windows.
    window->collectionGrid()->SelectRecordRow(kadett);
    ASSERT_TRUE(Bildfenster1()->isVisible());
    // Switching to pictures on request and refilling the list closes an open picture window.
    Optionen().GraphikZeige = TOptionen::PictureShow::OnRequest;
    window->FillGrid();
    EXPECT_FALSE(Bildfenster1()->isVisible());
}

TEST_F(THauptfensterTest, EnterOpensTheSelectedArticleLikeTheDoubleClick)
{
    int opened = 0;
    // Counts each time the open-article command runs.
    window->setCommand(QStringLiteral("DatenPopUpOeffnen"), [&opened] { ++opened; });
    window->FormActivate();
    addCategory("PKW");
    addCategory("LKW");
    auto record = std::make_unique<TDaten>();
    record->Kategorie = 1;
    collection().AppendRecord(std::move(record));
    window->DataLoaded = 1;
    window->SetFileName(folder.path() + QStringLiteral("sammlung.kvd"));
    window->ShowCategory(1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Both Return and the keypad's Enter open the selected article.
    QTest::keyClick(window->grid(), Qt::Key_Return);
    QTest::keyClick(window->grid(), Qt::Key_Enter);
    EXPECT_EQ(opened, 2);
    // Nothing to open in an empty view.
    window->ShowCategory(2);
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_EQ(opened, 2);
}

TEST_F(THauptfensterTest, HintsGoToPanelZero)
{
    // A status tip sent to the window lands in panel 0; an action keeps a longer status tip and a
    // shorter tool tip.
    QStatusTipEvent tip(QStringLiteral("Artikel suchen"));
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(window->statusLine()->panelText(0), QStringLiteral("Artikel suchen"));
    EXPECT_EQ(window->action(QStringLiteral("SpeedSuchen"))->statusTip(), QStringLiteral("Einen Artikel suchen"));
    EXPECT_EQ(window->action(QStringLiteral("SpeedSuchen"))->toolTip(), QStringLiteral("Suchen"));
}

TEST_F(THauptfensterTest, DoubleClickNearTheModifiedMarkSaves)
{
    window->resize(630, 400);
    window->DataLoaded = 1;
    // MouseX stands for the last mouse position on the status line; at a width of 630, x = 550 is
    // 80 pixels from the right edge and x = 557 is 73 pixels.
    window->MouseX = 630 - 80;
    window->StatuszeileDblClick();
    EXPECT_EQ(saves, 0);
    window->MouseX = 630 - 73;
    window->StatuszeileDblClick();
    // Near the mark but with nothing changed, no save is started.
    EXPECT_EQ(saves, 0);  // nothing to save

    // Once the collection is changed, only the double-click 73 pixels from the edge saves; the one
    // at 80 does not.
    window->SetModified(true);
    window->MouseX = 630 - 80;
    window->StatuszeileDblClick();
    EXPECT_EQ(saves, 0);
    window->MouseX = 630 - 73;
    window->StatuszeileDblClick();
    EXPECT_EQ(saves, 1);
}

TEST_F(THauptfensterTest, DateFormatGetsFourDigitYears)
{
    RegionalSettings regional = RegionalSettings::germanGermany();
    // A two-digit year format with a slash separator, written to the global regional settings.
    regional.shortDateFormat = QStringLiteral("dd.MM.yy");
    regional.dateSeparator = QLatin1Char('/');
    RegionalSettings::setCurrent(regional);
    // The year becomes four digits, in the window's own format text and in the global settings,
    // and the separator is set to a dot.
    window->SetupDateFormat();
    EXPECT_EQ(window->DateFormatText(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(RegionalSettings::current().shortDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(RegionalSettings::current().dateSeparator, QLatin1Char('.'));
}

TEST_F(THauptfensterTest, ToolbarsAndTheirMenuEntriesStayInStep)
{
    // All five toolbars must exist before their switches are checked.
    for (const QString &name : {QStringLiteral("Datei"), QStringLiteral("Datensatz"), QStringLiteral("Zwischenablage"),
                                QStringLiteral("Kategorie"), QStringLiteral("Extras")})
        ASSERT_NE(window->toolBar(name), nullptr) << name.toStdString();
    // The dock-area entry hides the Extras bar and unchecks both its own entry and the matching
    // menu entry; the menu entry then shows the bar again and checks both.
    window->action(QStringLiteral("DockMenuExtras"))->trigger();
    EXPECT_TRUE(window->toolBar(QStringLiteral("Extras"))->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("MenuDockExtras"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("DockMenuExtras"))->isChecked());
    window->action(QStringLiteral("MenuDockExtras"))->trigger();
    EXPECT_FALSE(window->toolBar(QStringLiteral("Extras"))->isHidden());
    EXPECT_TRUE(window->action(QStringLiteral("DockMenuExtras"))->isChecked());
}

TEST_F(THauptfensterTest, DockAreaPopupSwitchesToolbarsWithTheirCheckMarks)
{
    // The popup menu belongs to the caller and offers the same actions as DockMenu; the second of
    // them switches the Datensatz bar.
    const std::unique_ptr<QMenu> popup(window->createPopupMenu());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions(), window->menu(QStringLiteral("DockMenu"))->actions());
    popup->actions().at(1)->trigger();
    EXPECT_TRUE(window->toolBar(QStringLiteral("Datensatz"))->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("MenuDockDatensatz"))->isChecked());
}

TEST_F(THauptfensterTest, CheckMarksFollowAToolbarSwitchedPastTheMenus)
{
    window->FormActivate();
    window->show();
    QCoreApplication::processEvents();
    QToolBar *bar = window->toolBar(QStringLiteral("Kategorie"));
    // Switching the bar through its own toggle action, past both menus, still keeps both menu
    // check marks in step.
    bar->toggleViewAction()->trigger();
    ASSERT_TRUE(bar->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("MenuDockKategorie"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("DockMenuKategorie"))->isChecked());
    bar->toggleViewAction()->trigger();
    EXPECT_TRUE(window->action(QStringLiteral("MenuDockKategorie"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("DockMenuKategorie"))->isChecked());
}

TEST_F(THauptfensterTest, ListFileIsWrittenAtCloseOnlyWhenItWasRead)
{
    // The fixture's window never read the list file, so closing it must not write one.
    const QString listFile = folder.dataFolder() + QStringLiteral("Hilfsdatenbanken.hdb");
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFile::exists(listFile));

    auto second = std::make_unique<THauptfenster>();
    // A window that has read the lists writes the file when it closes and shows the saving text in
    // its status line.
    second->LoadAuxLists();
    EXPECT_TRUE(second->close());
    EXPECT_TRUE(QFile::exists(listFile));
    EXPECT_EQ(second->statusLine()->simpleText(), QStringLiteral("Speichere Hilfsdatenbanken, bitte warten..."));
}

TEST_F(THauptfensterTest, FirstRunPlacesTheWindowAtItsDefault)
{
    // A position and size that the load must replace, so the default placement can be seen.
    window->move(300, 200);
    window->resize(900, 700);
    WindowPlacement::LoadWindowPlacement(*window);
    // With nothing stored, the window goes to (1, 1) at 640 by 491.
    EXPECT_EQ(window->pos(), QPoint(1, 1));
    EXPECT_EQ(window->size(), QSize(640, 491));
}

TEST_F(THauptfensterTest, PlacementAndHiddenToolbarsComeBack)
{
    window->move(40, 60);
    window->resize(700, 500);
    // Position, size and a hidden Clipboard bar are stored, and the window is destroyed so that a
    // new one has to read them back.
    window->toolBar(QStringLiteral("Zwischenablage"))->setVisible(false);
    WindowPlacement::SaveWindowPlacement(*window);
    WindowPlacement::SaveToolbarPositions(*window);
    window.reset();

    window = std::make_unique<THauptfenster>();
    Optionen().OnlineAutoCheckUpdates = false;
    // FormActivate restores the stored placement and toolbars, and the check marks follow the
    // hidden bar.
    window->FormActivate();
    EXPECT_EQ(window->pos(), QPoint(40, 60));
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_TRUE(window->toolBar(QStringLiteral("Zwischenablage"))->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("MenuDockZwischenablage"))->isChecked());
    EXPECT_FALSE(window->action(QStringLiteral("DockMenuZwischenablage"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("MenuDockDatei"))->isChecked());
}

TEST_F(THauptfensterTest, UnknownWindowStateKeepsTheWindowsState)
{
    WindowPlacement::SaveWindowPlacement(*window);
    // A state code the loader does not know leaves the current maximized state in place.
    RegistryKey::open(RegistryKey::mainKeyPath(), true)->writeString(QStringLiteral("WdStatus"), QStringLiteral("004"));
    window->setWindowState(Qt::WindowMaximized);
    WindowPlacement::LoadWindowPlacement(*window);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(THauptfensterTest, MaximizedCloseKeepsTheNormalFramePosition)
{
    // A plain window: showing the main window would start the program.
    QMainWindow plain;
    // The window is moved, sized and shown so that its frame is known before it is maximized.
    plain.move(40, 60);
    plain.resize(500, 400);
    plain.show();
    QCoreApplication::processEvents();
    // Unequal frame corner and position show that the window has a frame; without one the test
    // could not tell frame from content.
    ASSERT_NE(plain.geometry().topLeft(), plain.pos()) << "the test needs a window frame";
    plain.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    // Saving a maximized window stores its normal frame position and size, and "002" as its state.
    WindowPlacement::SaveWindowPlacement(plain);

    const auto key = RegistryKey::open(RegistryKey::mainKeyPath(), false);
    EXPECT_EQ(key->readInteger(QStringLiteral("WdLinks")), 40);
    EXPECT_EQ(key->readInteger(QStringLiteral("WdOben")), 60);
    EXPECT_EQ(key->readInteger(QStringLiteral("WdBreite")), 500);
    EXPECT_EQ(key->readInteger(QStringLiteral("WdHoehe")), 400);
    EXPECT_EQ(key->readString(QStringLiteral("WdStatus")), QStringLiteral("002"));

    QMainWindow next;
    // A new window loaded from these values comes up maximized with a normal size of 500 by 400,
    // and returns to (40, 60) when no longer maximized.
    WindowPlacement::LoadWindowPlacement(next);
    EXPECT_TRUE(next.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(next.normalGeometry().size(), QSize(500, 400));
    next.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(next.pos(), QPoint(40, 60));
}

TEST_F(THauptfensterTest, MissingWindowStateKeepsStateButTakesTheBounds)
{
    window->move(40, 60);
    window->resize(700, 500);
    WindowPlacement::SaveWindowPlacement(*window);
    // With the state value removed, the stored bounds are still taken while the current maximized
    // state stays.
    RegistryKey::open(RegistryKey::mainKeyPath(), true)->deleteValue(QStringLiteral("WdStatus"));
    window->move(300, 200);
    window->resize(700, 500);
    window->setWindowState(Qt::WindowMaximized);
    WindowPlacement::LoadWindowPlacement(*window);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(window->pos(), QPoint(40, 60));
    EXPECT_EQ(window->size(), QSize(700, 500));

    // A missing number still gives the default placement.
    RegistryKey::open(RegistryKey::mainKeyPath(), true)->deleteValue(QStringLiteral("WdHoehe"));
    WindowPlacement::LoadWindowPlacement(*window);
    EXPECT_EQ(window->pos(), QPoint(1, 1));
    EXPECT_EQ(window->size(), QSize(640, 491));
}

TEST_F(THauptfensterTest, DamagedBoundsStayOnTheScreen)
{
    // The expected bounds depend on the primary screen's available area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        // Bounds written to the registry, and the position and size the window must end up with.
        QRect stored;
        QRect expected;
    } cases[] = {
        {QRect(40, 60, 0, -5), QRect(40, 60, 640, 491)},
        {QRect(40, 60, 50000, 40000), area},
        // a screen that was once wider: brought back whole onto this one
        {QRect(area.right() - 99, 60, 300, 200), QRect(area.right() - 299, 60, 300, 200)},
        {QRect(area.left() + 30, 60, area.width() + 243, 200), QRect(area.left(), 60, area.width(), 200)},
        {QRect(30000, 20000, 300, 200), QRect(area.right() - 299, area.bottom() - 199, 300, 200)},
        {QRect(-5000, 60, 300, 200), QRect(area.left(), 60, 300, 200)},
    };
    // Each case is written as four numbers and a state, flushed, and loaded. A zero or negative
    // size gives the default 640 by 491 at the stored corner, and an oversized window fills the
    // area. A window off the right is moved back whole: left at right − 299 with width 300 puts
    // its right edge at right − 299 + 300 − 1, the area's right. A too wide one shrinks to the
    // area's width at its left. One far off goes to the bottom right corner, one far left to the
    // left edge.
    for (const auto &test : cases) {
        const auto key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
        key->writeInteger(QStringLiteral("WdLinks"), test.stored.left());
        key->writeInteger(QStringLiteral("WdOben"), test.stored.top());
        key->writeInteger(QStringLiteral("WdBreite"), test.stored.width());
        key->writeInteger(QStringLiteral("WdHoehe"), test.stored.height());
        key->writeString(QStringLiteral("WdStatus"), QStringLiteral("001"));
        key->flush();
        WindowPlacement::LoadWindowPlacement(*window);
        EXPECT_EQ(QRect(window->pos(), window->size()), test.expected) << test.stored.left();
    }
}

TEST_F(THauptfensterTest, DoubleClickOnTheStatusLineReachesTheSave)
{
    window->resize(630, 400);
    window->DataLoaded = 1;
    window->SetModified(true);
    TStatuszeile *line = window->statusLine();
    // Sends a real double-click to the status line at the given x, 5 pixels from its top.
    const auto doubleClickAt = [line](int x) {
        const QPointF at(x, 5);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, line->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(line, &event);
    };
    // The event itself sets MouseX; far from the mark at x = 100 nothing is saved.
    doubleClickAt(100);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(window->MouseX, 100);
    // At x = 620, 10 pixels from the right edge of the 630-wide window, the changed collection is
    // saved.
    doubleClickAt(620);
    EXPECT_EQ(saves, 1);
}
