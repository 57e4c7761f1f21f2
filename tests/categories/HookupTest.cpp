/*
 * Drives the main window with the category commands installed, and checks that the takeover and
 * definition menu actions reach the collection and the menus. Each test sets the global
 * collection's categories, takes a template snapshot through the window's hooks where offers are
 * needed, and triggers an action whose modal dialog is answered by a timer queued just before. The
 * fixture installs a prompter that asks nothing and resets the options and the collection. It
 * destroys the window before unhooking the prompter.
 */
#include "SilentListPrompter.h"

#include "CategoryCommandsInstaller.h"
#include "CategoryOffers.h"
#include "CollectionState.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Replaces all categories of the global collection, numbered from 1 in the given order.
void setCategories(std::initializer_list<const char *> names)
{
    collection().ClearCategories();
    for (const char *name : names) {
        auto category = std::make_unique<TKategorie>();
        category->Name = name;
        category->KatNummer = qint32(collection().Categories.size() + 1);
        collection().Categories.push_back(std::move(category));
    }
}

// Presses a button of the next modal dialog, after running prepare on it.
void answerNextDialog(const char *button, std::function<void(QWidget *)> prepare = {})
{
    // The zero timer fires only once an event loop runs, which happens inside the modal dialog's
    // own loop after trigger(); if no modal widget is active, the test fails there.
    QTimer::singleShot(0, [button, prepare] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        if (prepare)
            prepare(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    });
}

class CategoryHookupTest : public ::testing::Test
{
protected:
    CategoryHookupTest()
    {
        // The prompter is set and the options and collection are reset before the window is
        // created, so no earlier test's state reaches it.
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        window = std::make_unique<THauptfenster>();
        // This adds the category actions that the tests look up by name.
        InstallCategoryCommands(*window);
    }
    ~CategoryHookupTest() override
    {
        // The window is destroyed first, while the prompter it was given is still set; then the
        // prompter and collection are reset for the next test.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        collection().Clear();
    }

    QAction *action(const char *name) { return window->action(QString::fromLatin1(name)); }

    // Declared first, so the temporary data folder is destroyed after the window and the prompter.
    TempDataFolder folder;
    SilentListPrompter listPrompter;
    std::unique_ptr<THauptfenster> window;
};

} // namespace

TEST_F(CategoryHookupTest, TakeoverCommandFollowsTheOffers)
{
    setCategories({"Busse", "Lkw"});
    // The snapshot holds Busse and Lkw, and the loaded LKW matches Lkw, so Busse is the only
    // offer.
    window->hooks().TakeTemplateSnapshot();
    setCategories({"LKW"});
    window->DataLoaded = 1;
    window->BuildCategoryControls();
    window->EnableDataCommands();
    window->FindNewCategories();
    // With data loaded and an offer found, the takeover action is shown and enabled.
    ASSERT_TRUE(action("MenuExtrasKategorienUebernahme")->isVisible());
    EXPECT_TRUE(action("MenuExtrasKategorienUebernahme")->isEnabled());

    // Checks the single offer, Busse, and accepts with BitBtn1.
    answerNextDialog("BitBtn1", [](QWidget *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("Liste"))->item(0)->setCheckState(Qt::Checked);
    });
    action("MenuExtrasKategorienUebernahme")->trigger();
    ASSERT_EQ(collection().Categories.size(), 2u);
    EXPECT_EQ(collection().Categories[1]->Name, QByteArray("Busse"));
    // Busse becomes category 2 and the rebuilt menu has an entry for it; with no offer left, the
    // action hides.
    EXPECT_NE(action("MenuKategorie2"), nullptr);
    EXPECT_TRUE(window->IsModified());
    EXPECT_FALSE(action("MenuExtrasKategorienUebernahme")->isVisible());
}

// The layouts a user arranged are never replaced by the takeover: with
// nothing checked nothing changes at all, and a category taken over brings
// its own layout.
TEST_F(CategoryHookupTest, TakeoverKeepsArrangedLayouts)
{
    // Two distinct layouts, so after the takeover each can be told apart: ownLayout goes to the
    // template's Busse and arranged to the loaded LKW.
    const ColumnLayout ownLayout = {TZelle{13, 200, 0}, TZelle{15, 90, 1}};
    const ColumnLayout arranged = {TZelle{79, 120, 0}, TZelle{80, 140, 0}, TZelle{19, 80, 1}};
    setCategories({"Busse", "Lkw"});
    collection().Categories[0]->Spalten = ownLayout;
    window->hooks().TakeTemplateSnapshot();
    setCategories({"LKW"});
    collection().Categories[0]->Spalten = arranged;
    window->DataLoaded = 1;
    window->BuildCategoryControls();
    window->FindNewCategories();

    // Accepting with nothing checked changes neither the categories nor the layout, leaves the
    // collection unmodified and keeps the offer, so the action stays visible.
    answerNextDialog("BitBtn1");
    action("MenuExtrasKategorienUebernahme")->trigger();
    ASSERT_EQ(collection().Categories.size(), 1u);
    EXPECT_EQ(collection().Categories[0]->Spalten, arranged);
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(action("MenuExtrasKategorienUebernahme")->isVisible());

    answerNextDialog("BitBtn1", [](QWidget *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("Liste"))->item(0)->setCheckState(Qt::Checked);
    });
    // Taking Busse over appends it with the layout it had in the template, while LKW keeps the
    // arranged one.
    action("MenuExtrasKategorienUebernahme")->trigger();
    ASSERT_EQ(collection().Categories.size(), 2u);
    EXPECT_EQ(collection().Categories[0]->Spalten, arranged);
    EXPECT_EQ(collection().Categories[1]->Spalten, ownLayout);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(CategoryHookupTest, DefinitionDialogRebuildsTheCategoryMenu)
{
    setCategories({"PKW", "LKW"});
    window->DataLoaded = 1;
    window->BuildCategoryControls();
    window->EnableDataCommands();
    ASSERT_TRUE(action("MenuExtrasKategorien")->isEnabled());

    // Selects row 1, LKW, moves it up with KatAuf and accepts with ButtonOK.
    answerNextDialog("ButtonOK", [](QWidget *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("KategorieListe"))->setCurrentRow(1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("KatAuf")), Qt::LeftButton);
    });
    action("MenuExtrasKategorien")->trigger();
    EXPECT_EQ(collection().Categories[0]->Name, QByteArray("LKW"));
    // The menu entry for category 1 is rebuilt with the new name, and the view goes back to all
    // articles.
    EXPECT_EQ(action("MenuKategorie1")->text(), QStringLiteral("LKW"));
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(window->CurrentCategory(), ViewAllArticles);
}
