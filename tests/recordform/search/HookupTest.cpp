/*
 * Drives the search and filter commands through a real THauptfenster. A FakeQueryForm stands in
 * for the record form, and NoBoxes records message-box texts instead of showing them. The fixture
 * resets the shared options and collection and adds the categories PKW and LKW and three articles.
 * It then installs the commands, marks data as loaded and shows category 1. Tests trigger actions
 * by object name and check the title, the grid and the checked or enabled states.
 */
#include "FakeQueryForm.h"
#include "SilentListPrompter.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "MessageBoxes.h"
#include "SearchCommandsInstaller.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class NoBoxes : public MessageBoxes::Answerer
{
public:
    // It answers in place of the previous answerer for the test's lifetime and puts that answerer
    // back on destruction.
    NoBoxes() { m_previous = MessageBoxes::setAnswerer(this); }
    ~NoBoxes() override { MessageBoxes::setAnswerer(m_previous); }
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text, QMessageBox::StandardButtons,
                                       QMessageBox::StandardButton) override
    {
        asked.append(text);
        // Every box is answered with Ok, and its text is kept in asked.
        return QMessageBox::Ok;
    }
    QStringList asked;

private:
    MessageBoxes::Answerer *m_previous;
};

// The commands bound to a real main window over a small collection.
class HookupTest : public ::testing::Test
{
protected:
    HookupTest()
    {
        // The prompter, options and collection are shared beyond this fixture, so each test sets
        // them fresh and the destructor resets them.
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        for (const char *name : {"PKW", "LKW"}) {
            auto category = std::make_unique<TKategorie>();
            category->Name = name;
            collection().Categories.push_back(std::move(category));
        }
        for (const auto &[category, maker] : {std::pair{1, "Opel"}, {1, "Ford"}, {2, "Opel"}}) {
            auto record = std::make_unique<TDaten>();
            record->Kategorie = category;
            record->SetHersteller(maker);
            collection().AppendRecord(std::move(record));
        }
        window = std::make_unique<THauptfenster>();
        // The search template must exist before the commands are installed and first used.
        window->SearchTemplate = std::make_unique<TDaten>();
        auto fake = std::make_unique<FakeQueryForm>();
        // A plain pointer is kept for setting the fill; ownership passes to InstallSearchCommands.
        form = fake.get();
        InstallSearchCommands(*window, std::move(fake));
        window->DataLoaded = 1;
        window->ShowCategory(1);
        window->EnableDataCommands();
    }

    ~HookupTest() override
    {
        // The window goes first, before the prompter and the collection it was built over are
        // reset.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        collection().Clear();
    }

    void trigger(const char *name) { window->action(QString::fromLatin1(name))->trigger(); }
    bool checked(const char *name) { return window->action(QString::fromLatin1(name))->isChecked(); }
    bool enabled(const char *name) { return window->action(QString::fromLatin1(name))->isEnabled(); }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    NoBoxes boxes;
    std::unique_ptr<THauptfenster> window;
    FakeQueryForm *form = nullptr;
};

TEST_F(HookupTest, FilterButtonSetsAndClearsTheFilter)
{
    // Category 1 holds an Opel and a Ford, so the folded "opel" filter leaves one row.
    form->fill = [](TDaten &t, TQuery &) { t.SetHersteller("opel"); };
    trigger("SpeedFilter");
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - [Filter]")));
    EXPECT_EQ(window->collectionGrid()->ShownCount(), 1);
    EXPECT_TRUE(checked("SpeedFilter"));
    EXPECT_TRUE(checked("MenuExtrasFilter"));

    // The menu entry on an active filter clears it without opening the form, so the form was used
    // only once.
    trigger("MenuExtrasFilter");
    EXPECT_EQ(form->uses.size(), 1u);
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("[Filter]")));
    EXPECT_EQ(window->collectionGrid()->ShownCount(), 2);
    EXPECT_FALSE(checked("SpeedFilter"));
    EXPECT_FALSE(checked("MenuExtrasFilter"));
}

TEST_F(HookupTest, SearchSelectsHitsAndContinueSearchFollowsThem)
{
    // Continue stays disabled until a search has found something.
    EXPECT_FALSE(enabled("MenuExtrasWeitersuchen"));
    EXPECT_FALSE(enabled("SpeedSuchenWeiter"));
    form->fill = [](TDaten &t, TQuery &) { t.SetHersteller("Opel"); };
    trigger("MenuExtrasSuchen");
    EXPECT_EQ(window->collectionGrid()->SelectedRecord(), collection().RecordListHead);
    EXPECT_TRUE(enabled("MenuExtrasWeitersuchen"));
    trigger("SpeedSuchenWeiter");
    // The only other Opel is in category 2, so continuing switches the view there.
    EXPECT_EQ(window->CurrentCategory(), 2);
    ASSERT_NE(window->collectionGrid()->SelectedRecord(), nullptr);
    EXPECT_EQ(window->collectionGrid()->SelectedRecord()->Kategorie, 2);
    // Nothing follows that hit, so continue is disabled again, and no message box was shown along
    // the way.
    EXPECT_FALSE(enabled("MenuExtrasWeitersuchen"));
    EXPECT_TRUE(boxes.asked.isEmpty());
}

} // namespace
