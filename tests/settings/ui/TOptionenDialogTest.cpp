/*
 * Exercises the options dialog on a TOptionen owned by the fixture. Edits stay in the dialog until
 * OK writes them back and saves them, while Cancel leaves both the object and the stored settings
 * untouched. Choosing another currency fills the conversion rates from the table file in the
 * temporary program folder, and OK confirms the change through a scripted message box. Further
 * cases cover the printer font size bounds, a missing or damaged table, the start file name, the
 * help button and a window position stored off every screen.
 */
#include "ScriptedAnswers.h"

#include "AppPaths.h"
#include "HelpCommands.h"
#include "ProgramTexts.h"
#include "SecretStore.h"
#include "Sound.h"
#include "THilfsDBLists.h"
#include "TOptionen.h"
#include "TOptionenDialog.h"
#include "TempDataFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class TOptionenDialogTest : public ::testing::Test
{
protected:
    // Silences beeps, gives the settings a per-session secret store and points the program folder
    // at the temporary one, where the dialog looks for its currency table.
    TOptionenDialogTest()
    {
        Sound::setPlayer([](BeepKind) {});
        settings.setSecretStore(&secrets);
        QDir().mkpath(folder.programFolder());
        AppPaths::setProgramFolder(folder.programFolder());
    }
    // Restores the process-wide sound player and file chooser that tests replace.
    ~TOptionenDialogTest() override
    {
        Sound::setPlayer({});
        TOptionenDialog::setFileChooser({});
    }

    // The dialog reads the table when it is built, so this must run before the dialog is created.
    void writeTable(const QByteArray &content)
    {
        QFile file(folder.programFolder() + QStringLiteral("waehrung.umr"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing widget fails the test with its name but still returns null.
    template <typename T>
    static T *child(const QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TempDataFolder folder;
    SessionSecretStore secrets;
    TOptionen settings;
    ScriptedAnswers answers;
};

TEST_F(TOptionenDialogTest, OkWritesTheCopyBackAndSavesIt)
{
    THilfsDBLists lists;
    // An auxiliary list under this name feeds the scale combo box in its stored order.
    THilfsDBList *scales = lists.AddNew("Ma\xDFst\xE4" "be", false);
    for (const char *scale : {"1:87", "1:43"})
        scales->AddNew()->Text = scale;
    settings.OMassstab = QStringLiteral("1:87");
    TOptionenDialog dialog(settings, QStringLiteral("DM"), &lists);
    auto *scaleBox = child<QComboBox>(dialog, "OMassstab");
    ASSERT_EQ(scaleBox->count(), 2);
    EXPECT_EQ(scaleBox->itemText(1), QStringLiteral("1:43"));
    EXPECT_EQ(scaleBox->currentText(), QStringLiteral("1:87"));
    scaleBox->setCurrentIndex(1);
    child<QCheckBox>(dialog, "AutoSaveEnd")->setChecked(true);
    child<QRadioButton>(dialog, "GraphikZeigeImmer")->setChecked(true);
    child<QRadioButton>(dialog, "GraphikAnzRechts")->setChecked(true);
    child<QCheckBox>(dialog, "DateiAutoLaden")->setChecked(true);
    child<QLineEdit>(dialog, "Dateiname")->setText(QStringLiteral("/daten/Sammlung.kvd"));
    child<QLineEdit>(dialog, "OnlineProxyServer")->setText(QStringLiteral("proxy.example"));
    // 2 is below the smallest size, so 3 is stored, as the next test shows.
    child<QLineEdit>(dialog, "DruckerSchrift")->setText(QStringLiteral("2"));
    EXPECT_FALSE(settings.AutoSaveEnd);  // nothing reaches the settings before OK
    child<QPushButton>(dialog, "ButtonOK")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(settings.AutoSaveEnd);
    EXPECT_EQ(settings.OMassstab, QStringLiteral("1:43"));
    EXPECT_EQ(settings.GraphikZeige, TOptionen::PictureShow::Always);
    EXPECT_EQ(settings.GraphikPosition, TOptionen::PicturePlace::RightOf);
    EXPECT_EQ(settings.PrinterFontSize, 3);
    // The currency is unchanged, so no conversion is requested and no question is asked.
    EXPECT_EQ(settings.WaehrungUmrechnen, 0);
    EXPECT_TRUE(answers.asked.isEmpty());

    // A fresh object loaded from storage proves that OK also saved the settings, not only copied
    // them back.
    TOptionen reread;
    reread.setSecretStore(&secrets);
    reread.LoadSettings();
    EXPECT_TRUE(reread.AutoSaveEnd);
    EXPECT_TRUE(reread.DateiAutoLaden);
    EXPECT_EQ(reread.Dateiname, QStringLiteral("/daten/Sammlung.kvd"));
    EXPECT_EQ(reread.OnlineProxyServer, QStringLiteral("proxy.example"));
    EXPECT_EQ(reread.PrinterFontSize, 3);
}

TEST_F(TOptionenDialogTest, FontSizeStaysWithinWhatTheUpDownOffers)
{
    // Typed size to kept size: an empty field and 2 become the minimum 3, 72 stays, and 100 is cut
    // to the maximum 72. The edit is rewritten to the kept value.
    for (const auto &[typed, kept] : {std::pair{"", 3}, std::pair{"2", 3}, std::pair{"72", 72}, std::pair{"100", 72}}) {
        TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
        auto *edit = child<QLineEdit>(dialog, "DruckerSchrift");
        edit->setText(QString::fromLatin1(typed));
        child<QPushButton>(dialog, "ButtonOK")->click();
        EXPECT_EQ(settings.PrinterFontSize, kept) << typed;
        EXPECT_EQ(edit->text(), QString::number(kept)) << typed;
    }
}

TEST_F(TOptionenDialogTest, CancelChangesNothing)
{
    TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
    child<QCheckBox>(dialog, "TippdesTages")->setChecked(false);
    child<QLineEdit>(dialog, "AutoSaveTime")->setText(QStringLiteral("30"));
    EXPECT_TRUE(child<QCheckBox>(dialog, "AutoSave")->isChecked());  // typing the interval switches it on
    child<QPushButton>(dialog, "ButtonAbbruch")->click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The fixture's defaults remain: tip on, auto save off, interval 10.
    EXPECT_TRUE(settings.TippdesTages);
    EXPECT_FALSE(settings.AutoSave);
    EXPECT_EQ(settings.AutoSaveTime, QStringLiteral("10"));
    TOptionen reread;
    reread.setSecretStore(&secrets);
    reread.LoadSettings();
    EXPECT_TRUE(reread.TippdesTages);
    EXPECT_FALSE(reread.AutoSave);
}

TEST_F(TOptionenDialogTest, ConfirmedCurrencyChangeRecordsTheTableRates)
{
    writeTable("EUR=1\r\nDM=1,95583\r\n");
    TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
    auto *rateOld = child<QLineEdit>(dialog, "UmrAltBox");
    auto *rateNew = child<QLineEdit>(dialog, "UmrNeuBox");
    // Before a currency is chosen, the old rate shows 100 and the conversion group is disabled;
    // the combo lists both table entries.
    EXPECT_EQ(rateOld->text(), QStringLiteral("100"));
    EXPECT_FALSE(child<QGroupBox>(dialog, "Umrechnung")->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "WaehrungBox")->count(), 2);

    // Switching to EUR fills the old rate from DM's table value and the new rate from EUR's. It
    // also enables the group and names the new currency in the label.
    child<QComboBox>(dialog, "WaehrungBox")->setCurrentText(QStringLiteral("EUR"));
    EXPECT_EQ(rateOld->text(), QStringLiteral("1,95583"));
    EXPECT_EQ(rateNew->text(), QStringLiteral("1"));
    EXPECT_TRUE(child<QGroupBox>(dialog, "Umrechnung")->isEnabled());
    EXPECT_EQ(child<QLabel>(dialog, "UmrNeuWaehrung")->text(), QStringLiteral("EUR"));

    answers.queue(QMessageBox::Yes);
    child<QPushButton>(dialog, "ButtonOK")->click();
    // Yes to the single warning stores the rates as numbers parsed from the comma texts, so
    // 1,95583 becomes 1.95583.
    ASSERT_EQ(answers.asked, QStringList{ProgramTexts::CurrencyChangeWarning});
    EXPECT_EQ(settings.WaehrungUmrechnen, 1);
    EXPECT_DOUBLE_EQ(settings.KursNeu, 1.0);
    EXPECT_DOUBLE_EQ(settings.KursAlt, 1.95583);
    EXPECT_EQ(dialog.NewCurrency(), QStringLiteral("EUR"));
}

TEST_F(TOptionenDialogTest, CurrencyChangeIsRefusedOrDeclined)
{
    writeTable("EUR=1\r\nDM=1,95583\r\n");
    struct Case
    {
        QMessageBox::StandardButton reply;
        const char *rateOld;
        int messages;
    };
    // Declining the warning gives one message. Accepting with an unreadable old rate gives a
    // second message saying the currency stays. In both cases the flag preset to 1 is cleared and
    // the dialog still closes as accepted.
    for (const Case &c : {Case{QMessageBox::No, "1,95583", 1}, Case{QMessageBox::Yes, "zwei", 2}}) {
        ScriptedAnswers local;
        settings.WaehrungUmrechnen = 1;
        TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
        child<QComboBox>(dialog, "WaehrungBox")->setCurrentText(QStringLiteral("EUR"));
        child<QLineEdit>(dialog, "UmrAltBox")->setText(QString::fromLatin1(c.rateOld));
        local.queue(c.reply);
        // Answers the second message; the No case never reaches it.
        local.queue(QMessageBox::Ok);
        child<QPushButton>(dialog, "ButtonOK")->click();
        EXPECT_EQ(settings.WaehrungUmrechnen, 0);
        ASSERT_EQ(local.asked.size(), c.messages);
        if (c.messages == 2) {
            EXPECT_EQ(local.asked.at(1), ProgramTexts::CurrencyNotChanged);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST_F(TOptionenDialogTest, MissingOrDamagedTableIsReportedInTheDialog)
{
    // The first pass runs with no table file, the second with one that has no valid line.
    for (const bool damaged : {false, true}) {
        if (damaged) {
            static const char bytes[] = "\x01\x02 kein Eintrag\n\xFF\xFE";
            writeTable(QByteArray(bytes, sizeof bytes - 1));
        }
        TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
        EXPECT_FALSE(dialog.CurrencyTableError().isEmpty());
        EXPECT_FALSE(child<QLabel>(dialog, "WaehrungstabelleMeldung")->isHidden());
        EXPECT_EQ(child<QComboBox>(dialog, "WaehrungBox")->count(), 0);
        // With no entries, the combo shows the passed currency as its edit text.
        EXPECT_EQ(child<QComboBox>(dialog, "WaehrungBox")->currentText(), QStringLiteral("DM"));
        // A currency typed by hand still needs its rates typed by hand.
        child<QComboBox>(dialog, "WaehrungBox")->setEditText(QStringLiteral("EUR"));
        EXPECT_TRUE(child<QLineEdit>(dialog, "UmrNeuBox")->text().isEmpty());
    }
}

TEST_F(TOptionenDialogTest, ChosenStartFileGetsKvdOnlyWithoutExtension)
{
    // Only the file part's extension counts, so a dot in the folder name still gets .kvd appended.
    EXPECT_EQ(TOptionenDialog::StartFileName(QStringLiteral("/daten/Autos")), QStringLiteral("/daten/Autos.kvd"));
    EXPECT_EQ(TOptionenDialog::StartFileName(QStringLiteral("/daten/Autos.kvv")), QStringLiteral("/daten/Autos.kvv"));
    EXPECT_EQ(TOptionenDialog::StartFileName(QStringLiteral("/daten.neu/Autos")),
              QStringLiteral("/daten.neu/Autos.kvd"));

    // Replaces the file dialog with one that returns a name without an extension.
    TOptionenDialog::setFileChooser([](QWidget *) { return QStringLiteral("/daten/Sammlung"); });
    TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
    auto *choose = child<QPushButton>(dialog, "DateiNameWahl");
    // The choose button is enabled only while the auto-load check box is ticked.
    EXPECT_FALSE(choose->isEnabled());
    child<QCheckBox>(dialog, "DateiAutoLaden")->setChecked(true);
    ASSERT_TRUE(choose->isEnabled());
    choose->click();
    EXPECT_EQ(child<QLineEdit>(dialog, "Dateiname")->text(), QStringLiteral("/daten/Sammlung.kvd"));
}

} // namespace

namespace {

// The help button opens the program's help as the Help menu does (here:
// the manual is missing, so its message); a position stored off every
// screen comes back onto one.
TEST_F(TOptionenDialogTest, HelpAndAPositionOnScreen)
{
    // These coordinates lie far outside any screen; once shown, the dialog must sit within the
    // primary screen's available area.
    settings.WdLinksOptionen = -30000;
    settings.WdObenOptionen = 30000;
    TOptionenDialog dialog(settings, QStringLiteral("DM"), nullptr);
    // Without a manual, the help button shows the missing-manual message through the scripted
    // answers.
    child<QPushButton>(dialog, "ButtonHilfe")->click();
    EXPECT_EQ(answers.asked, QStringList{ManualMissingText()});
    dialog.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry().topLeft()));
    dialog.reject();
}

} // namespace
