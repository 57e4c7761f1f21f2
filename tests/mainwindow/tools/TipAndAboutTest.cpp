/*
 * Checks the tip-of-the-day form, the about box and the tools command installer through their
 * visible widgets, which it finds by object name. Each test starts and ends with default settings
 * in Optionen(). It writes the tips file at its default path while a TempDataFolder exists, and
 * ToolsShellRecorder catches message boxes, opened addresses and started programs. Modal windows
 * are driven by OnNextModal, which has to be called before the click that opens them, because that
 * click only returns once the window is closed.
 */
#include "TDialogUeber.h"
#include "TTippform.h"

#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "TestPipe.h"
#include "ToolsCommandsInstaller.h"
#include "ToolsUiSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class TipAndAboutTest : public ::testing::Test
{
protected:
    // Resets the global settings both before and after each test, so a value one test sets, such
    // as LastTipIndex, cannot reach the next test.
    TipAndAboutTest() { Optionen() = TOptionen(); }
    ~TipAndAboutTest() override { Optionen() = TOptionen(); }

    void writeTips(const QByteArray &content)
    {
        QFile file(TipsFile::defaultPath());
        // A failed ASSERT_TRUE here only returns from this helper, and the test then goes on
        // without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Read the counter label and the tip text by their object names, as the form shows them.
    static QString number(const QWidget &form)
    {
        return form.findChild<QLabel *>("Tippnummer")->text();
    }
    static QString tip(const QWidget &form)
    {
        return form.findChild<QPlainTextEdit *>("Tipp")->toPlainText();
    }

    // The temporary data folder holds the tips file for this test, and shell keeps every message,
    // address and program that the code under test hands out.
    TempDataFolder folder;
    ToolsShellRecorder shell;
};

TEST_F(TipAndAboutTest, TipsFollowInOrderWrapAndTheIndexIsKept)
{
    writeTips("[Tipps]\r\neins=Erster Tipp\r\nzwei=Zweiter Tipp\r\ndrei=Dritter Tipp\r\n");
    // With three tips, a stored index of 2 wraps, so the form opens on index 0, shown as tip 1 of
    // 3.
    Optionen().LastTipIndex = 2;
    {
        TTippform form;
        EXPECT_EQ(number(form), "Tipp Nr. 1 (von 3)");
        EXPECT_EQ(tip(form), "Erster Tipp");
        // The next button moves to index 1, and leaving the block destroys the form, after which
        // LastTipIndex holds 1.
        form.findChild<QPushButton *>("Naechster")->click();
        EXPECT_EQ(number(form), "Tipp Nr. 2 (von 3)");
        EXPECT_EQ(tip(form), "Zweiter Tipp");
    }
    EXPECT_EQ(Optionen().LastTipIndex, 1);
    // From index 1 the next form opens on index 2, the third tip, and one more click wraps to the
    // first.
    TTippform again;
    EXPECT_EQ(tip(again), "Dritter Tipp");
    again.findChild<QPushButton *>("Naechster")->click();
    EXPECT_EQ(tip(again), "Erster Tipp");
    EXPECT_EQ(again.windowTitle(), "Tipp des Tages");
}

TEST_F(TipAndAboutTest, MissingOrDamagedTipsShowTheNoTipsTextAndTheCounter)
{
    // With no tips file yet, the form shows the three-language no-tips text and counts 1 of 0.
    TTippform missing;
    EXPECT_EQ(tip(missing), "Keine Tipps gefunden.\nNo tips found.\nNe pas trouver les tuyaus.");
    EXPECT_EQ(number(missing), "Tipp Nr. 1 (von 0)");

    writeTips(QByteArray("\xFF\xFE\x00\x01 kein [INI", 12));
    // With no readable tips, a stored index of -40 is set to 0, and this already holds while the
    // form is still open.
    Optionen().LastTipIndex = -40;
    TTippform damaged;
    EXPECT_TRUE(tip(damaged).startsWith("Keine Tipps gefunden."));
    EXPECT_EQ(Optionen().LastTipIndex, 0);
}

TEST_F(TipAndAboutTest, APipeOrFolderInPlaceOfTheTipsFileShowsTheNoTipsText)
{
    const QString path = TipsFile::defaultPath();
    {
        // A pipe stands at the tips path, and a true released() would mean the form waited for a
        // writer, so the form must read nothing and show the no-tips text.
        const TestPipe pipe(path);
        ASSERT_TRUE(pipe.made());
        const TestPipe::Guard guard(pipe);
        TTippform form;
        EXPECT_FALSE(guard.released()) << "waited for a writer";
        EXPECT_TRUE(tip(form).startsWith("Keine Tipps gefunden."));
    }
    // The pipe is gone once its block ends, and a folder at the same path is then read as no tips,
    // 1 of 0.
    ASSERT_TRUE(QDir().mkpath(path));
    TTippform form;
    EXPECT_TRUE(tip(form).startsWith("Keine Tipps gefunden."));
    EXPECT_EQ(number(form), "Tipp Nr. 1 (von 0)");
}

TEST_F(TipAndAboutTest, TheShowAtStartBoxWritesTheSettingBack)
{
    writeTips("[Tipps]\nA=Nur ein Tipp\n");
    // The box means the opposite of TippdesTages: with the setting true it opens unchecked, and
    // checking it and pressing Ok stores false.
    Optionen().TippdesTages = true;
    bool boxStartedUnchecked = false;
    // This is scheduled before the click, since MenuExtrasTippClick only returns once the modal
    // form is closed.
    OnNextModal([&](QWidget &form) {
        auto *box = form.findChild<QCheckBox *>("NoMoreTipps");
        boxStartedUnchecked = !box->isChecked();
        box->setChecked(true);
        form.findChild<QPushButton *>("Ok")->click();
    });
    MenuExtrasTippClick(nullptr);
    EXPECT_TRUE(boxStartedUnchecked);
    EXPECT_FALSE(Optionen().TippdesTages);

    // The second round starts from false, so the box opens checked, and clearing it stores true
    // again.
    bool boxStartedChecked = false;
    OnNextModal([&](QWidget &form) {
        auto *box = form.findChild<QCheckBox *>("NoMoreTipps");
        boxStartedChecked = box->isChecked();
        box->setChecked(false);
        form.findChild<QPushButton *>("Ok")->click();
    });
    MenuExtrasTippClick(nullptr);
    EXPECT_TRUE(boxStartedChecked);
    EXPECT_TRUE(Optionen().TippdesTages);
}

TEST_F(TipAndAboutTest, AboutBoxShowsVersionAndWebAddressAndKeepsItsPlace)
{
    Optionen().WebsiteURL = "https://www.example.org/karvelo";
    // WdLinksUeber and WdObenUeber are the about box's stored left and top, and moving the dialog
    // to 300, 200 before closing must write them back.
    Optionen().WdLinksUeber = 123;
    Optionen().WdObenUeber = 45;
    QString title, address, caption, closeText, windowTitle;
    OnNextModal([&](QWidget &dialog) {
        windowTitle = dialog.windowTitle();
        title = dialog.findChild<QLabel *>("UeberText1")->text();
        caption = dialog.findChild<QLabel *>("Internetadresse")->text();
        auto *link = dialog.findChild<QLabel *>("Internetadressenanzeige");
        address = link->text();
        // Activating the link must open the address through ShellServices, which the recorder
        // notes in shell.urls.
        emit link->linkActivated("https://www.example.org/karvelo");
        dialog.move(300, 200);
        auto *close = dialog.findChild<QPushButton *>("UeberOk");
        closeText = close->text();
        close->click();
    });
    MenuHilfeUeberClick(nullptr);
    EXPECT_EQ(windowTitle, "Über das Programm");
    EXPECT_EQ(title, "Karvelo Version 2.5.1");
    EXPECT_EQ(caption, "Karvelo im Internet:");
    EXPECT_TRUE(address.contains("https://www.example.org/karvelo"));
    EXPECT_EQ(closeText, "Schließen");
    EXPECT_EQ(shell.urls, QList<QUrl>{QUrl("https://www.example.org/karvelo")});
    EXPECT_EQ(Optionen().WdLinksUeber, 300);
    EXPECT_EQ(Optionen().WdObenUeber, 200);
}

TEST_F(TipAndAboutTest, InstallerFillsTheWindowsHooksAndHelpCommands)
{
    THauptfenster window;
    // InstallToolsCommands sets the window's hooks, and both must be set before they are called.
    InstallToolsCommands(window);
    ASSERT_TRUE(window.hooks().BuildToolsMenu);
    ASSERT_TRUE(window.hooks().MenuExtrasTippClick);

    // A tools entry has the form name=command; one entry gives one visible menu action, and
    // triggering it starts the command's program.
    Optionen().ToolsList = QStringList{"Rechner=kcalc"};
    window.hooks().BuildToolsMenu();
    QMenu *tools = window.menu("MenuTools");
    ASSERT_EQ(tools->actions().size(), 1);
    EXPECT_TRUE(tools->menuAction()->isVisible());
    tools->actions().at(0)->trigger();
    EXPECT_EQ(shell.programs, QStringList{"kcalc"});

    for (const char *name : {"MenuHilfeHandbuch", "MenuHilfeInternet", "MenuHilfeUeber", "MenuExtrasTipp"})
        EXPECT_TRUE(window.action(name)->isEnabled()) << name;
    // With no manual present, the manual command only shows one message.
    window.action("MenuHilfeHandbuch")->trigger();
    EXPECT_EQ(shell.messages.size(), 1);

    // With no tips file and the default LastTipIndex, closing the form with Ok leaves the index at
    // 0.
    OnNextModal([](QWidget &form) { form.findChild<QPushButton *>("Ok")->click(); });
    window.action("MenuExtrasTipp")->trigger();
    EXPECT_EQ(Optionen().LastTipIndex, 0);
}

} // namespace
