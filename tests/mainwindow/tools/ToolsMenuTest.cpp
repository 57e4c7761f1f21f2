/*
 * Checks the tools menu built from the settings' tool list, the start of a tool's program, and the
 * help commands for the manual and the web page. Settings are reset around each test.
 * ToolsShellRecorder catches programs, addresses and messages, so nothing is started or shown.
 */
#include "ToolsMenu.h"

#include "HelpCommands.h"
#include "RegistryKey.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "ToolsUiSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

class ToolsMenuTest : public ::testing::Test
{
protected:
    // Defaults before and after each test keep one test's ToolsList and WebsiteURL out of the next
    // test.
    ToolsMenuTest() { Optionen() = TOptionen(); }
    ~ToolsMenuTest() override { Optionen() = TOptionen(); }

    // The entries as the menu shows them ("&&" is one "&", a single "&"
    // marks the shortcut letter and is not shown).
    QStringList captions() const
    {
        QStringList result;
        for (const QAction *action : menu.actions())
            result.append(action->iconText());
        return result;
    }

    TempDataFolder folder;
    ToolsShellRecorder shell;
    QMenu menu;
};

TEST_F(ToolsMenuTest, EntriesComeFromTheSettingsSortedAndStartTheirProgramWithoutAShell)
{
    {
        // The tools are written to the tools registry key and flushed, and the key is closed when
        // its block ends, before LoadSettings reads them back into ToolsList.
        const auto tools = RegistryKey::open(RegistryKey::toolsKeyPath(), true);
        ASSERT_TRUE(tools);
        tools->writeString("Malen & Zeichnen", "\"/opt/Mal Programm/mal\" \"Meine Bilder/auto 1.png\" -x");
        tools->writeString("bildschirm", "xmag");
        tools->writeString("Abgleich", "meld a b; rm -rf x");
        ASSERT_TRUE(tools->flush());
    }
    Optionen().LoadSettings();
    menu.menuAction()->setVisible(false);
    BuildToolsMenu(menu, Optionen().ToolsList);

    // The entries are sorted without regard to case, so bildschirm comes between Abgleich and
    // Malen. The & in a name is shown as written and is not taken as a shortcut mark.
    EXPECT_EQ(captions(), (QStringList{"Abgleich", "bildschirm", "Malen & Zeichnen"}));
    EXPECT_TRUE(menu.menuAction()->isVisible());

    // Triggering the third entry and then the first records their programs in that order. Quoted
    // parts keep their spaces, and the ; stays inside the argument b; because no shell runs.
    menu.actions().at(2)->trigger();
    menu.actions().at(0)->trigger();
    ASSERT_EQ(shell.programs, (QStringList{"/opt/Mal Programm/mal", "meld"}));
    EXPECT_EQ(shell.argumentLists.at(0), (QStringList{"Meine Bilder/auto 1.png", "-x"}));
    EXPECT_EQ(shell.argumentLists.at(1), (QStringList{"a", "b;", "rm", "-rf", "x"}));
    EXPECT_TRUE(shell.messages.isEmpty());

    // Building again replaces the entries.
    BuildToolsMenu(menu, QStringList{"Nur=eins"});
    EXPECT_EQ(captions(), QStringList{"Nur"});
}

TEST_F(ToolsMenuTest, StaysHiddenWithoutTools)
{
    menu.menuAction()->setVisible(false);
    // An empty list leaves no action and keeps the menu's action hidden.
    BuildToolsMenu(menu, {});
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.menuAction()->isVisible());
}

TEST_F(ToolsMenuTest, AProgramThatCannotStartOrIsMissingGivesAGermanError)
{
    shell.startSucceeds = false;
    // The tool name in the message is the one passed, rechner, while the entry says Rechner. A
    // blank command starts nothing and gives its own message, so only one program is recorded.
    EXPECT_FALSE(ToolClick(nullptr, {"Rechner=kcalc --heute"}, "rechner"));
    EXPECT_FALSE(ToolClick(nullptr, {"Leer=  "}, "Leer"));
    ASSERT_EQ(shell.messages.size(), 2);
    EXPECT_EQ(shell.messages.at(0), "Das Programm \"kcalc\" des Tools \"rechner\" kann nicht gestartet werden.");
    EXPECT_EQ(shell.messages.at(1), "Für das Tool \"Leer\" ist kein Programm eingetragen.");
    EXPECT_EQ(shell.kinds.at(0), MessageBoxes::Kind::Error);
    EXPECT_EQ(shell.programs, QStringList{"kcalc"});
}

TEST_F(ToolsMenuTest, ManualOpensWhenPresentElseTheMessage)
{
    // Without the manual file, both the manual command and the help topics command show
    // ManualMissingText and open no address.
    MenuHilfeHandbuchClick(nullptr);
    MenuHilfeHilfethemenClick(nullptr);
    EXPECT_TRUE(shell.urls.isEmpty());
    ASSERT_EQ(shell.messages.size(), 2);
    EXPECT_EQ(shell.messages.at(0), ManualMissingText());
    EXPECT_TRUE(ManualMissingText().startsWith("Das Handbuch kann leider nicht angezeigt werden."));

    // With a file at ManualPath under the program folder's Doku, the manual opens as a local file
    // address without a message. Once opening fails, a message follows.
    ASSERT_TRUE(QDir().mkpath(folder.programFolder() + "Doku"));
    QFile manual(ManualPath());
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    MenuHilfeHandbuchClick(nullptr);
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.at(0).toLocalFile(), ManualPath());
    EXPECT_EQ(shell.messages.size(), 2);

    shell.openSucceeds = false;
    MenuHilfeHandbuchClick(nullptr);
    EXPECT_EQ(shell.messages.size(), 3);

    // The web page's failure is not reported.
    Optionen().WebsiteURL = "https://www.example.org/karvelo";
    // openSucceeds is still false here, so the web address fails to open, yet no message is added.
    MenuHilfeInternetClick();
    EXPECT_EQ(shell.urls.last(), QUrl("https://www.example.org/karvelo"));
    EXPECT_EQ(shell.messages.size(), 3);
}

} // namespace
