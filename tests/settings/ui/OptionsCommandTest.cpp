/*
 * Runs the options menu command end to end on a real main window, with a two-entry currency table
 * and a two-record collection in DM. A zero-delay timer fills in the dialog, and the test checks
 * that accepting a change to EUR converts the prices and starts the save interval. The sound
 * player, program folder, list prompter, options and collection are shared globals, so they are
 * set first and reset at the end.
 */
#include "ScriptedAnswers.h"
#include "SilentListPrompter.h"

#include "AppPaths.h"
#include "CollectionState.h"
#include "OptionsCommand.h"
#include "SecretStore.h"
#include "Sound.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The menu command on a real window: OK converts the prices, takes the new
// currency, marks the collection modified and starts the automatic save.
TEST(OptionsCommandTest, OkAppliesSettingsAndConvertsTheCollection)
{
    TempDataFolder folder;
    Sound::setPlayer([](BeepKind) {});
    QDir().mkpath(folder.programFolder());
    AppPaths::setProgramFolder(folder.programFolder());
    {
        QFile table(folder.programFolder() + QStringLiteral("waehrung.umr"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("EUR=1\r\nDM=1,95583\r\n");
    }
    SilentListPrompter listPrompter;
    THauptfenster::setAuxListPrompter(&listPrompter);
    SessionSecretStore secrets;
    Optionen() = TOptionen();
    Optionen().setSecretStore(&secrets);
    collection().Clear();
    collection().Currency = "DM";
    for (const double price : {19.99, 100.0}) {
        auto record = std::make_unique<TDaten>();
        record->Preis = price;
        record->Kaufpreis = price;
        collection().AppendRecord(std::move(record));
    }
    {
        THauptfenster window;
        InstallOptionsCommand(window);
        window.DataLoaded = 1;
        ScriptedAnswers answers;
        // Answers the currency-change warning that OK asks.
        answers.queue(QMessageBox::Yes);
        // trigger() below blocks in the modal dialog, so these edits are queued to run once its
        // event loop is running.
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QCheckBox *>(QStringLiteral("AutoSave"))->setChecked(true);
            dialog->findChild<QLineEdit *>(QStringLiteral("AutoSaveTime"))->setText(QStringLiteral("7"));
            dialog->findChild<QComboBox *>(QStringLiteral("WaehrungBox"))->setCurrentText(QStringLiteral("EUR"));
            dialog->findChild<QPushButton *>(QStringLiteral("ButtonOK"))->click();
        });
        window.action(QStringLiteral("MenuExtrasOptionen"))->trigger();

        EXPECT_EQ(answers.asked.size(), 1);
        EXPECT_EQ(collection().Currency, QByteArray("EUR"));
        // 19.99 DM × 1 / 1.95583 = 10.22 EUR, and 100 DM becomes 51.13 EUR.
        EXPECT_DOUBLE_EQ(collection().RecordListHead->Preis, 10.22);
        EXPECT_DOUBLE_EQ(collection().RecordListHead->GetNext()->Kaufpreis, 51.13);
        EXPECT_TRUE(window.IsModified());
        EXPECT_TRUE(window.SpeicherIntervall().isActive());
        // Seven minutes in milliseconds: 7 × 60000 = 420000.
        EXPECT_EQ(window.SpeicherIntervall().interval(), 7 * 60000);
        // The conversion flag is back to 0 once the command has finished.
        EXPECT_EQ(Optionen().WaehrungUmrechnen, 0);
    }
    // Restores the shared globals so later tests start from their defaults.
    THauptfenster::setAuxListPrompter(nullptr);
    collection().Clear();
    Optionen() = TOptionen();
    Sound::setPlayer({});
}

} // namespace
