#include "ProgramTest.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "TOptionen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString programCaption = QStringLiteral("Karvelo Version 2.5.1");

// Every command of the menus, tool buttons and the grid's popup, and
// whether it is enabled with a collection open for editing, with one
// opened write-protected, and with none (each time with an article of the
// first category selected, when there is one).
struct CommandState
{
    const char *name;
    bool editable;
    bool writeProtected;
    bool noCollection;
};

const CommandState commandStates[] = {
    // changing the collection
    {"MenuBearbeitenNeu", true, false, false},
    {"DatenPopUpNeu", true, false, false},
    {"SpeedNeu", true, false, false},
    {"MenuBearbeitenAendern", true, false, false},
    {"DatenPopUpAendern", true, false, false},
    {"SpeedAendern", true, false, false},
    {"MenuBearbeitenLoeschen", true, false, false},
    {"DatenPopUpLoeschen", true, false, false},
    {"SpeedLoeschen", true, false, false},
    {"MenuBearbeitenAusschneiden", true, false, false},
    {"DatenPopUpAusschneiden", true, false, false},
    {"SpeedAusschneiden", true, false, false},
    {"MenuBearbeitenEinfuegen", true, false, false},
    {"DatenPopUpEinfuegen", true, false, false},
    {"SpeedEinfuegen", true, false, false},
    {"MenuBearbeitenPreisaendern", true, false, false},
    {"MenuExtrasKategorien", true, false, false},
    {"MenuExtrasKategorienUebernahme", true, false, false},
    {"MenuDateiImportieren", true, false, false},
    {"MenuDateiPasswort", true, false, false},
    {"SpeedKey", true, false, false},
    // nothing to save yet
    {"MenuDateiSpeichern", false, false, false},
    {"SpeedSpeichern", false, false, false},
    // copying goes with the other commands on the selected article
    {"MenuBearbeitenKopieren", true, false, false},
    {"DatenPopUpKopieren", true, false, false},
    {"SpeedKopieren", true, false, false},
    // reading and showing the collection
    {"MenuDateiSpeichernunter", true, true, false},
    {"MenuDateiExportieren", true, true, false},
    {"MenuDateiDrucken", true, true, false},
    {"SpeedDruck", true, true, false},
    {"MenuBearbeitenOeffnen", true, true, false},
    {"DatenPopUpOeffnen", true, true, false},
    {"MenuKategorie", true, true, false},
    {"MenuKategorie1", true, true, false},
    {"KategorieButton2", true, true, false},
    {"SpeedAlles", true, true, false},
    {"MenuExtrasSuchen", true, true, false},
    {"SpeedSuchen", true, true, false},
    {"MenuExtrasFilter", true, true, false},
    {"SpeedFilter", true, true, false},
    {"MenuExtrasSortierung", true, true, false},
    {"SpeedSortierung", true, true, false},
    {"MenuExtrasFelder", true, true, false},
    {"MenuExtrasGesamt", true, true, false},
    {"SpeedGesamt", true, true, false},
    // nothing found yet to search on from
    {"MenuExtrasWeitersuchen", false, false, false},
    {"SpeedSuchenWeiter", false, false, false},
    // needing no collection
    {"MenuDateiNeu", true, true, true},
    {"SpeedNeueDatei", true, true, true},
    {"MenuDateiOeffnen", true, true, true},
    {"SpeedLaden", true, true, true},
    {"MenuDateiBeenden", true, true, true},
    {"MenuExtrasHilfsDB", true, true, true},
    {"MenuExtrasOptionen", true, true, true},
    {"MenuExtrasTipp", true, true, true},
    {"MenuDockDatei", true, true, true},
    {"MenuHilfeHandbuch", true, true, true},
    {"MenuHilfeUeber", true, true, true},
    {"OnlineCheckUpdates", true, true, true},
};

} // namespace

TEST_F(ProgramTest, EveryCommandFollowsTheCollectionsState)
{
    const auto check = [this](bool CommandState::*column, const char *state) {
        // Commands of categories exist only with their collection.
        for (const CommandState &command : commandStates) {
            if (!window().action(QLatin1String(command.name)))
                continue;
            EXPECT_EQ(enabled(QLatin1String(command.name)), command.*column) << command.name << " " << state;
        }
    };

    startUp();
    ASSERT_EQ(dialogs.openAsked, 1);
    check(&CommandState::noCollection, "without a collection");

    open(true);
    ASSERT_EQ(window().DataLoaded, 0);
    ASSERT_EQ(collection().RecordCount(), 3);
    window().collectionGrid()->SelectRecordRow(collection().FirstRecord);
    check(&CommandState::writeProtected, "write-protected");

    open(false);
    ASSERT_EQ(window().DataLoaded, 1);
    ASSERT_TRUE(window().action(QStringLiteral("MenuExtrasKategorienUebernahme"))->isVisible());
    window().collectionGrid()->SelectRecordRow(collection().FirstRecord);
    check(&CommandState::editable, "editable");
}

// A write-protected collection keeps its currency and its prices: the
// options dialog offers no conversion for it.
TEST_F(ProgramTest, WriteProtectedCollectionOffersNoCurrencyConversion)
{
    startUp();
    for (const bool writeProtected : {true, false}) {
        open(writeProtected);
        bool currencyBoxEnabled = !writeProtected;
        QTimer::singleShot(0, [&currencyBoxEnabled] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            currencyBoxEnabled = dialog->findChild<QComboBox *>(QStringLiteral("WaehrungBox"))->isEnabled();
            dialog->reject();
        });
        window().action(QStringLiteral("MenuExtrasOptionen"))->trigger();
        EXPECT_EQ(currencyBoxEnabled, !writeProtected);
    }
}

// Until a collection is read the caption is the program's own, also while
// start-up reads the new-collection template behind the scenes.
TEST_F(ProgramTest, FirstCaptionIsTheProgramsOwn)
{
    QStringList captions;
    QObject::connect(&window(), &QWidget::windowTitleChanged, [&captions](const QString &c) { captions << c; });
    startUp();
    EXPECT_EQ(window().windowTitle(), programCaption);
    for (const QString &caption : std::as_const(captions))
        EXPECT_EQ(caption, programCaption);
}

// A start file or command-line file that cannot be read leaves the state
// of a start without a file; after a rejected command-line file the Open
// dialog follows, after a rejected start file it does not.
TEST_F(ProgramTest, RejectedFirstFileLeavesNoCollection)
{
    const QString damaged = folder.programFolder() + QStringLiteral("kaputt.kvd");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keine Sammlung");
    }
    {
        TOptionen stored;
        stored.OnlineAutoCheckUpdates = false;
        stored.TippdesTages = false;
        stored.DateiAutoLaden = true;
        stored.Dateiname = damaged;
        stored.SaveSettings();
    }
    startUp();

    EXPECT_FALSE(answers.asked.isEmpty());
    EXPECT_EQ(dialogs.openAsked, 0);
    EXPECT_EQ(window().windowTitle(), programCaption);
    EXPECT_EQ(window().DataLoaded, 0);
    EXPECT_TRUE(window().FilePath().isEmpty());
    EXPECT_EQ(window().CurrentCategory(), 0);
    EXPECT_TRUE(collection().Categories.empty());
    for (const char *command : {"MenuBearbeitenEinfuegen", "SpeedEinfuegen", "MenuExtrasKategorien", "SpeedNeu",
                                "MenuDateiImportieren", "MenuKategorie", "MenuDateiSpeichernunter", "SpeedAlles"})
        EXPECT_FALSE(enabled(QLatin1String(command))) << command;
}

TEST_F(ProgramTest, RejectedCommandLineFileIsFollowedByTheOpenDialog)
{
    window().setCommandLine({folder.programFolder() + QStringLiteral("fehlt.kvd")});
    startUp();
    EXPECT_EQ(dialogs.openAsked, 1);
    EXPECT_EQ(window().windowTitle(), programCaption);
    EXPECT_FALSE(enabled(QStringLiteral("MenuExtrasKategorien")));
}

// Dialogs open centred on the main window, wherever that stands, unless the
// user put them somewhere before and that place is on a screen.
TEST_F(ProgramTest, DialogsOpenCentredOnTheMainWindow)
{
    startUp();
    open(false);
    window().collectionGrid()->SelectRecordRow(collection().FirstRecord);
    window().resize(560, 420);
    window().show();
    window().move(150, 170);
    QCoreApplication::processEvents();
    const QRect owner = window().frameGeometry();
    const QRect screen = window().screen()->availableGeometry();

    const auto openedAt = [this](const char *command) {
        QRect at;
        QTimer::singleShot(0, [&at] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            at = dialog->frameGeometry();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        window().action(QLatin1String(command))->trigger();
        return at;
    };
    for (const char *command : {"MenuBearbeitenAendern", "MenuBearbeitenOeffnen", "MenuExtrasKategorien",
                                "MenuExtrasOptionen", "MenuExtrasGesamt", "MenuHilfeUeber", "MenuExtrasTipp"}) {
        const QRect at = openedAt(command);
        ASSERT_FALSE(at.isEmpty()) << command;
        EXPECT_TRUE(screen.contains(at)) << command;
        // Centred, or as close to it as the screen allows.
        if (at.left() > screen.left() && at.right() < screen.right()) {
            EXPECT_NEAR(at.center().x(), owner.center().x(), 2) << command;
        }
        if (at.top() > screen.top() && at.bottom() < screen.bottom()) {
            EXPECT_NEAR(at.center().y(), owner.center().y(), 2) << command;
        }
    }

    // A place the user chose applies when it is on a screen, pulled onto it
    // by what sticks out.
    Optionen().WdLinksEingabe = 40;
    Optionen().WdObenEingabe = 60;
    const QRect form = openedAt("MenuBearbeitenAendern");
    EXPECT_EQ(form.topLeft(), QPoint(qMax(screen.left(), qMin(40, screen.right() + 1 - form.width())), 60));
    Optionen().WdLinksEingabe = 5000;
    Optionen().WdObenEingabe = -3000;
    EXPECT_TRUE(screen.contains(openedAt("MenuBearbeitenAendern")));
}
