/*
 * Drives the real TDatAnz column chooser and TSortFenster sort dialog through RunColumnChooser and
 * RunSortDialog, using the process-wide collection() and a FakeListHost. Both runners block in a
 * modal dialog, so each test first queues its clicks with whenShown, then calls the runner. The
 * clicks run once the dialog is the active modal widget. Afterwards the test checks the layouts,
 * stored sort codes, record order and host calls. SetUp rebuilds three categories and the host
 * state, and TearDown empties the shared collection.
 */
#include "FakeListHost.h"
#include "TDatAnz.h"
#include "TSortFenster.h"

#include "CollectionState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs action on the modal dialog once it is shown.
template <typename Dialog>
void whenShown(std::function<void(Dialog &)> action)
{
    // The zero-delay timer fires from the event loop that the modal dialog runs. It must be queued
    // before the blocking Run call.
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

void click(QWidget &dialog, const char *name)
{
    // Buttons are found by object name, so the names in the tests must match the dialogs'
    // objectName values.
    auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

std::vector<qint32> fieldsOf(const ColumnLayout &layout)
{
    std::vector<qint32> ids;
    for (const TZelle &z : layout)
        ids.push_back(z.FieldId);
    return ids;
}

class ListDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // collection() is shared by the whole process, so it is emptied before refilling.
        collection().Clear();
        for (int i = 0; i < 3; ++i) {
            auto category = std::make_unique<TKategorie>();
            // Categories 1 and 2 get fields 0, 3, 4, 5. Category 3 then gets only 13, so any
            // alignment to it is visible.
            category->Spalten = ColumnLayout{{0, 30, 2}, {3, 63, 1}, {4, 50, 0}, {5, 50, 0}};
            collection().Categories.push_back(std::move(category));
        }
        collection().Categories[2]->Spalten = ColumnLayout{{13, 200, 0}};
        // View 1 is category index 0. The default layout holds only 81, so it too shows alignment.
        host.state.CurrentCategory = 1;
        host.state.DefaultLayout = ColumnLayout{{81, 20, 1}};
        host.state.LayoutQuestionAnswered = 0;
    }
    void TearDown() override { collection().Clear(); }

    FakeListHost host;
};

} // namespace

TEST_F(ListDialogsTest, ChooserBoxesAndPartners)
{
    // Built without exec, so the boxes can be inspected directly.
    TDatAnz dialog(collection().Categories[0]->Spalten);
    EXPECT_EQ(dialog.findChildren<QCheckBox *>().size(), 98);
    // Boxes start ticked for the fields in the layout passed in.
    EXPECT_TRUE(dialog.Box(0)->isChecked());
    EXPECT_TRUE(dialog.Box(5)->isChecked());
    EXPECT_FALSE(dialog.Box(15)->isChecked());
    // Field 39 has no chooser box at all.
    EXPECT_EQ(dialog.Box(39), nullptr);
    EXPECT_EQ(dialog.Box(112)->text(), "Zusatzfeld 1");
    EXPECT_TRUE(dialog.Box(5)->isEnabled());
    // Box 9 starts disabled, while box 5 is enabled as long as box 4 is ticked.
    EXPECT_FALSE(dialog.Box(9)->isEnabled());

    // Unticking 4 disables its partner box 5.
    dialog.Box(4)->click();
    EXPECT_FALSE(dialog.Box(5)->isEnabled());
    auto *ok = dialog.findChild<QPushButton *>("OK");
    for (qint32 id : {0, 3})
        dialog.Box(id)->click();
    // Only Nach-Nummer 2 is left, and it goes with its partner on OK.
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    // Since dropping 5 with 4 leaves nothing ticked, OK rejects instead of accepting, returns no
    // fields and then disables OK.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.TickedFields().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(ListDialogsTest, ChooserRemovesSecondPartAndAppendsPreis)
{
    whenShown<TDatAnz>([](TDatAnz &d) {
        d.Box(4)->click();   // Nach-Nummer 1 off: Nach-Nummer 2 goes too
        d.Box(15)->click();  // Preis on
        click(d, "OK");
    });
    // The chooser edits the current view's layout, which is category index 0 here.
    ASSERT_TRUE(RunColumnChooser(nullptr, host, collection()));
    // 0 and 3 keep their widths, 5 is gone with 4, and 15 is appended with width 100 and alignment
    // 1.
    EXPECT_EQ(collection().Categories[0]->Spalten, (ColumnLayout{{0, 30, 2}, {3, 63, 1}, {15, 100, 1}}));
    // KatGl off: the other layouts stay.
    EXPECT_EQ(collection().Categories[2]->Spalten.size(), 1);
    // One SetModified(true) and one FillGrid are logged, with ShowCategory(1) first.
    EXPECT_EQ(host.count("SetModified(true)"), 1);
    EXPECT_EQ(host.count("FillGrid"), 1);
    EXPECT_EQ(host.calls.first(), "ShowCategory(1)");
    // NachNr1 is recomputed from the new layout, which no longer holds 4.
    EXPECT_EQ(collection().Categories[0]->Marken.NachNr1, 0);
    EXPECT_TRUE(host.questions.isEmpty());
}

TEST_F(ListDialogsTest, ChooserWithAlignSettings)
{
    struct Case { const char *name; bool katGl; bool frage; quint8 answered; std::deque<bool> answers;
                  int questions; bool aligned; };
    // Layouts are aligned when KatGl is on and the question is off, was answered before, or is
    // answered yes. Only the last two cases ask.
    const Case cases[] = {
        {"KatGl off", false, true, 0, {}, 0, false},
        {"KatGl without question", true, false, 0, {}, 0, true},
        {"question answered before", true, true, 1, {}, 0, true},
        {"question yes", true, true, 0, {true}, 1, true},
        {"question no", true, true, 0, {false}, 1, false},
    };
    for (const Case &c : cases) {
        // All cases run in one test, so SetUp is called by hand to restore fresh categories and
        // host state.
        SetUp();
        host.calls.clear();
        host.questions.clear();
        host.align = {c.katGl, c.frage};
        host.state.LayoutQuestionAnswered = c.answered;
        host.answers = c.answers;
        whenShown<TDatAnz>([](TDatAnz &d) {
            // Ticking 80 appends it after the kept fields 0, 3, 4, 5.
            d.Box(80)->click();
            click(d, "OK");
        });
        ASSERT_TRUE(RunColumnChooser(nullptr, host, collection())) << c.name;
        const std::vector<qint32> chosen{0, 3, 4, 5, 80};
        EXPECT_EQ(fieldsOf(collection().Categories[0]->Spalten), chosen) << c.name;
        EXPECT_EQ(host.questions.size(), c.questions) << c.name;
        // Alignment shows in two places: category 3's layout and the default layout both equal the
        // chosen fields.
        EXPECT_EQ(fieldsOf(collection().Categories[2]->Spalten) == chosen, c.aligned) << c.name;
        EXPECT_EQ(fieldsOf(host.state.DefaultLayout) == chosen, c.aligned) << c.name;
        EXPECT_GE(host.count("SetModified(true)"), 1) << c.name;
        if (c.aligned) {
            // Aligning also marks the question as answered.
            EXPECT_EQ(host.state.LayoutQuestionAnswered, 1) << c.name;
        }
    }
}

TEST_F(ListDialogsTest, ChooserCancelChangesNothing)
{
    const ColumnLayout before = collection().Categories[0]->Spalten;
    whenShown<TDatAnz>([](TDatAnz &d) {
        d.Box(15)->click();
        click(d, "Abbruch");
    });
    // Cancel returns false and makes no host call at all, not even ShowCategory.
    EXPECT_FALSE(RunColumnChooser(nullptr, host, collection()));
    EXPECT_EQ(collection().Categories[0]->Spalten, before);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ListDialogsTest, SortDialogShowsStoredCodes)
{
    struct Case { std::array<qint32, 3> codes; bool standard; bool freeMode; std::array<int, 3> entries;
                  std::array<bool, 3> down; };
    // Free mode is selected when standard is false or the first code decodes to a real entry. Case
    // 5's invalid first code keeps standard order despite a valid 5. Every list shows its decoded
    // entry either way.
    const Case cases[] = {
        {{65535, 65535, 65535}, true, false, {0, 0, 0}, {false, false, false}},
        {{80, -102, 3}, false, true, {80, 83, 3}, {false, true, false}},
        {{-123, 1, 65535}, true, true, {104, 1, 0}, {true, false, false}},
        {{9999, 90, -200}, false, true, {0, 0, 0}, {false, false, false}},
        {{9999, 5, 0}, true, false, {0, 5, 0}, {false, false, false}},
    };
    for (const Case &c : cases) {
        TSortFenster dialog;
        dialog.SortCode1 = c.codes[0];
        dialog.SortCode2 = c.codes[1];
        dialog.SortCode3 = c.codes[2];
        dialog.Prepare(c.standard);
        EXPECT_EQ(dialog.findChild<QRadioButton *>("FreieSort")->isChecked(), c.freeMode) << c.codes[0];
        // The lists are enabled only in free mode.
        EXPECT_EQ(dialog.findChild<QComboBox *>("Sortierung1")->isEnabled(), c.freeMode);
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            auto *list = dialog.findChild<QComboBox *>("Sortierung" + n);
            // Each list holds the 105 entries of SortChoices.
            EXPECT_EQ(list->count(), 105);
            EXPECT_EQ(list->currentIndex(), c.entries[size_t(i)]) << c.codes[size_t(i)];
            EXPECT_EQ(dialog.findChild<QRadioButton *>("Sort" + n + "Ab")->isChecked(), c.down[size_t(i)]);
        }
    }
}

TEST_F(ListDialogsTest, SortDialogStoresCodesAndSorts)
{
    auto addRecord = [](const char *fa, double price) {
        auto r = std::make_unique<TDaten>();
        r->Kategorie = 1;
        r->SetFirma(fa);
        r->Preis = price;
        collection().AppendRecord(std::move(r));
    };
    addRecord("A", 1);
    addRecord("B", 2);
    // The run starts in standard order, with A before B in file order.
    host.state.StandardSort = 1;

    whenShown<TSortFenster>([](TSortFenster &d) {
        click(d, "FreieSort");
        // Entry 16 is field 15, so descending stores -16. Entry 83 descending stores -102, and the
        // untouched third list stores 65535.
        d.findChild<QComboBox *>("Sortierung1")->setCurrentIndex(16);  // Preis
        click(d, "Sort1Ab");
        d.findChild<QComboBox *>("Sortierung2")->setCurrentIndex(83);  // Zusatz 1 Zugmaschine
        click(d, "Sort2Ab");
        click(d, "OK");
    });
    ASSERT_TRUE(RunSortDialog(nullptr, host, collection()));
    EXPECT_EQ(host.state.SortCodes, (std::array<qint32, 3>{-16, -102, 65535}));
    // A free order clears StandardSort.
    EXPECT_EQ(host.state.StandardSort, 0);
    // Price descending puts B (2) before A (1), both at the list head and at FirstRecord.
    EXPECT_EQ(collection().RecordListHead->Firma(), "B");
    EXPECT_EQ(collection().FirstRecord->Firma(), "B");
    // These are the only two host calls: the view is shown before the file is marked modified.
    EXPECT_EQ(host.calls, (QStringList{"ShowCategory(2147483645)", "SetModified(true)"}));

    // The standard order stores empty levels.
    whenShown<TSortFenster>([](TSortFenster &d) {
        click(d, "Standardsort");
        click(d, "OK");
    });
    ASSERT_TRUE(RunSortDialog(nullptr, host, collection()));
    // Standard order stores 65535 in all three levels. Records go back to Firma order, A before B.
    EXPECT_EQ(host.state.SortCodes, (std::array<qint32, 3>{65535, 65535, 65535}));
    EXPECT_EQ(host.state.StandardSort, 1);
    EXPECT_EQ(collection().RecordListHead->Firma(), "A");

    // Free order with every list empty is the standard order too.
    host.state.SortCodes = {-16, 65535, 65535};
    host.state.StandardSort = 0;
    whenShown<TSortFenster>([](TSortFenster &d) {
        // The dialog opens in free mode since -16 is a valid first code. Choosing the blank entry
        // leaves all three lists empty.
        d.findChild<QComboBox *>("Sortierung1")->setCurrentIndex(0);
        click(d, "OK");
    });
    ASSERT_TRUE(RunSortDialog(nullptr, host, collection()));
    EXPECT_EQ(host.state.StandardSort, 1);

    // Cancel changes nothing and does not sort.
    host.calls.clear();
    host.state.SortCodes = {-16, 65535, 65535};
    host.state.StandardSort = 0;
    whenShown<TSortFenster>([](TSortFenster &d) {
        click(d, "Standardsort");
        click(d, "Abbruch");
    });
    // Clicking Standardsort before cancelling changes nothing: codes, record order and host calls
    // stay as they were.
    EXPECT_FALSE(RunSortDialog(nullptr, host, collection()));
    EXPECT_EQ(host.state.SortCodes[0], -16);
    EXPECT_EQ(collection().RecordListHead->Firma(), "A");
    EXPECT_TRUE(host.calls.isEmpty());
}
