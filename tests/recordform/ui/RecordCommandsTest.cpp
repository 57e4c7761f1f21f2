/*
 * Drives the record commands of the real main window through the real record form: new, change,
 * delete, entry of several articles in a row, and the grid's popup. Message boxes are answered No
 * and their texts are kept, and a silent list prompter is used. onForm acts once, through a
 * zero-delay timer, on the form that is shown; FormScript uses an application-wide event filter on
 * Show to run one step for each showing in order. Each test starts with categories PKW and LKW and
 * two category-1 articles numbered 7 and 12, and checks both the file chain and the view chain
 * afterwards.
 */
#include "SilentListPrompter.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "DataFileHost.h"
#include "MessageBoxes.h"
#include "RecordCommands.h"
#include "TFensterEingabeFenster.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Records every message text and answers No, which turns down every question the commands ask.
class SilentAnswerer : public MessageBoxes::Answerer
{
public:
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text, QMessageBox::StandardButtons,
                                       QMessageBox::StandardButton) override
    {
        texts << text;
        return QMessageBox::No;
    }
    QStringList texts;
};

// Runs `action` on the record form once it is shown.
void onForm(std::function<void(QWidget &)> action)
{
    // The timer fires inside the command's modal loop; if no record form is active then, ASSERT_NE
    // ends only this lambda, not the test.
    QTimer::singleShot(0, [action] {
        QWidget *form = qobject_cast<TFensterEingabeFenster *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        action(*form);
    });
}

// Looks the button up by object name, so the name must exist in the form.
void click(QWidget &form, const char *name) { form.findChild<QPushButton *>(QLatin1String(name))->click(); }

// Sets the text directly, without focus changes or key events.
void type(QWidget &form, const char *field, const QString &text)
{
    form.findChild<QLineEdit *>(QLatin1String(field))->setText(text);
}

QString typed(QWidget &form, const char *field)
{
    return form.findChild<QLineEdit *>(QLatin1String(field))->text();
}

// Runs one step on the record form at each of its showings, in order, as
// the user would act on it; a form shown more often than there are steps
// is cancelled.
class FormScript : public QObject
{
public:
    // Watching the whole application catches every Show of the form, including the ones the same
    // command opens again.
    explicit FormScript(std::vector<std::function<void(QWidget &)>> steps)
        : m_steps(std::move(steps))
    {
        qApp->installEventFilter(this);
    }
    // The filter is removed on destruction, so a script acts only while the test holds it.
    ~FormScript() override { qApp->removeEventFilter(this); }

    // Counts every showing, including showings beyond the steps.
    size_t Shown() const { return m_next; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = qobject_cast<TFensterEingabeFenster *>(watched);
        if (!form || event->type() != QEvent::Show)
            return false;
        // The step index is taken at Show time, so each showing keeps its own step even when the
        // timers run later.
        const size_t step = m_next++;
        // Runs after the show, inside the form's modal loop; because the timer is bound to the
        // form, it is dropped if the form goes away first.
        QTimer::singleShot(0, form, [this, form, step] {
            if (step < m_steps.size())
                m_steps[step](*form);
            else
                click(*form, "EingabeAbbruch");
        });
        // Returning false lets the Show event reach the form.
        return false;
    }

private:
    std::vector<std::function<void(QWidget &)>> m_steps;
    size_t m_next = 0;
};

// The articles in display order, as the grid walks them.
QList<QByteArray> displayOrder()
{
    QList<QByteArray> names;
    // The view chain, from FirstRecord through GetNextInView.
    for (PDaten r = collection().FirstRecord; r; r = r->GetNextInView())
        names.append(r->Beschreibung().toByteArray());
    return names;
}

QList<QByteArray> fileOrder()
{
    QList<QByteArray> names;
    // The file chain, from RecordListHead through GetNext, whatever the view shows.
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
        names.append(r->Beschreibung().toByteArray());
    return names;
}

class RecordCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are replaced before the window exists and put back in TearDown once it is
        // gone.
        MessageBoxes::setAnswerer(&answerer);
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        // Started first, as the program is, so that showing it later
        // starts nothing.
        window = std::make_unique<THauptfenster>();
        InstallRecordCommands(*window);
        window->FormActivate();
        for (const char *name : {"PKW", "LKW"}) {
            auto category = std::make_unique<TKategorie>();
            category->Name = name;
            // KatNummer follows the position: PKW is 1 and LKW is 2.
            category->KatNummer = qint32(collection().Categories.size()) + 1;
            collection().Categories.push_back(std::move(category));
        }
        for (const char *text : {"Kadett", "Rekord"}) {
            auto record = std::make_unique<TDaten>();
            record->Kategorie = 1;
            record->SetBeschreibung(text);
            // Kadett gets 7 and Rekord 12; with the highest number set to 12 below, New proposes
            // 13.
            record->SetInventarnr(text[0] == 'K' ? "7" : "12");
            collection().AppendRecord(std::move(record));
        }
        window->BuildCategoryControls();
        // The data file lives in the temporary folder.
        window->SetFileName(folder.path() + QStringLiteral("sammlung.kvd"));
        window->DataLoaded = 1;
        window->ViewState().HighestInventoryNumber = 12;
        window->ShowCategory(1);
    }

    void TearDown() override
    {
        // The window is destroyed first, while the answerer and prompter it may use are still
        // installed.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        MessageBoxes::setAnswerer(nullptr);
        collection().Clear();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    SilentAnswerer answerer;
    std::unique_ptr<THauptfenster> window;
};

TEST_F(RecordCommandsTest, NewArticleGetsTheNextInventoryNumberAndJoinsTheCollection)
{
    onForm([](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Eingabe eines Artikels - PKW"));
        // 13 is the highest number, 12, plus one.
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("EInventarnr"))->text(), QStringLiteral("13"));
        form.findChild<QLineEdit *>(QStringLiteral("EInventarnr"))->setText(QStringLiteral("40"));
        form.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Admiral"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 3);
    EXPECT_TRUE(window->IsModified());
    // Storing 40 raises the highest inventory number to 40.
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 40);
    EXPECT_EQ(window->collectionGrid()->SelectedRecord()->Beschreibung(), QByteArray("Admiral"));
}

// After the largest inventory number there is no next one: New proposes the
// largest again, never a negative number.
TEST_F(RecordCommandsTest, NewArticleAfterTheLargestInventoryNumber)
{
    // At the qint32 maximum there is nothing to add one to.
    window->ViewState().HighestInventoryNumber = std::numeric_limits<qint32>::max();
    QString proposed;
    onForm([&proposed](QWidget &form) {
        proposed = form.findChild<QLineEdit *>(QStringLiteral("EInventarnr"))->text();
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    EXPECT_EQ(proposed, QStringLiteral("2147483647"));
    ASSERT_EQ(collection().RecordCount(), 3);
    // The new article heads the file chain, stored with the maximum as its number; the highest
    // number stays the same.
    EXPECT_EQ(collection().RecordListHead->Inventarnr(), QByteArray("2147483647"));
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, std::numeric_limits<qint32>::max());
}

TEST_F(RecordCommandsTest, ChangeTakesTheCopyBackAndDeleteRemovesAfterConfirming)
{
    const PDaten rekord = collection().RecordListHead->GetNext();
    window->collectionGrid()->SelectRecordRow(rekord);
    onForm([](QWidget &form) {
        // The change title names the article's category.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ändern eines Artikels - PKW"));
        form.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Rekord P2"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenAendern"))->trigger();
    EXPECT_EQ(rekord->Beschreibung(), QByteArray("Rekord P2"));
    // Taking the changed copy back puts Rekord at the head of the file chain, ahead of Kadett.
    EXPECT_EQ(collection().RecordListHead, rekord);
    EXPECT_TRUE(window->IsModified());

    window->collectionGrid()->SelectRecordRow(rekord);
    // Cancelling the delete form keeps both articles.
    onForm([](QWidget &form) { click(form, "EingabeAbbruch"); });
    window->action(QStringLiteral("MenuBearbeitenLoeschen"))->trigger();
    EXPECT_EQ(collection().RecordCount(), 2);

    window->collectionGrid()->SelectRecordRow(rekord);
    onForm([](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Löschen eines Artikels - PKW"));
        click(form, "EingabeOk");
    });
    window->action(QStringLiteral("MenuBearbeitenLoeschen"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 1);
    EXPECT_EQ(collection().RecordListHead->Beschreibung(), QByteArray("Kadett"));
    // With Rekord gone, the highest inventory number falls back to Kadett's 7.
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 7);
}

// "Weiterer Artikel" takes the article and opens the form again for the
// next one, each with the next inventory number; the last one ends with OK.
TEST_F(RecordCommandsTest, NewWithFurtherArticleEntersSeveralInARow)
{
    FormScript script({
        [](QWidget &form) {
            EXPECT_EQ(typed(form, "EInventarnr"), QStringLiteral("13"));
            type(form, "EBeschreibung", QStringLiteral("Admiral"));
            // Weiterer Artikel stores this article and shows the form again.
            click(form, "EingabeNaechster");
        },
        [](QWidget &form) {
            EXPECT_EQ(typed(form, "EInventarnr"), QStringLiteral("14"));
            // The description starts empty for the next article while the number moves on.
            EXPECT_TRUE(typed(form, "EBeschreibung").isEmpty());
            type(form, "EBeschreibung", QStringLiteral("Diplomat"));
            click(form, "EingabeNaechster");
        },
        [](QWidget &form) {
            EXPECT_EQ(typed(form, "EInventarnr"), QStringLiteral("15"));
            // The third showing is cancelled, so 15 goes unused and the highest number stays at
            // 14.
            click(form, "EingabeAbbruch");
        },
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    EXPECT_EQ(script.Shown(), 3u);
    ASSERT_EQ(collection().RecordCount(), 4);
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 14);
    QList<QByteArray> inventory;
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
        if (r->Beschreibung() == "Admiral" || r->Beschreibung() == "Diplomat")
            inventory.append(r->Beschreibung().toByteArray() + " " + r->Inventarnr().toByteArray());
    // Sorted so the check does not depend on where the two new articles stand in the chain.
    std::sort(inventory.begin(), inventory.end());
    EXPECT_EQ(inventory, (QList<QByteArray>{"Admiral 13", "Diplomat 14"}));
    EXPECT_EQ(window->collectionGrid()->ShownCount(), 4);
    // The last stored article, Diplomat, ends up selected.
    EXPECT_EQ(window->collectionGrid()->SelectedRecord()->Beschreibung(), QByteArray("Diplomat"));
    EXPECT_TRUE(window->IsModified());
}

// Ending a series with Escape or the window's close button adds nothing
// more, although the form took an article before.
TEST_F(RecordCommandsTest, SeriesEndedByEscapeOrClosingAddsNoFurtherArticle)
{
    // Both ways of ending are run, Escape first and then closing the window.
    for (const bool escape : {true, false}) {
        const int before = collection().RecordCount();
        FormScript script({
            [](QWidget &form) {
                type(form, "EBeschreibung", QStringLiteral("Admiral"));
                click(form, "EingabeNaechster");
            },
            [escape](QWidget &form) {
                type(form, "EBeschreibung", QStringLiteral("verworfen"));
                if (escape)
                    QTest::keyClick(&form, Qt::Key_Escape);
                else
                    form.close();
            },
        });
        window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
        EXPECT_EQ(script.Shown(), 2u) << escape;
        // Only Admiral from the first showing is stored; the text typed into the second showing is
        // dropped.
        EXPECT_EQ(collection().RecordCount(), before + 1) << escape;
        EXPECT_FALSE(fileOrder().contains("verworfen")) << escape;
    }
}

// Choosing another category inside the form shows the form again for the
// same article, with what was typed, and the accepted article moves there;
// the view follows it.
TEST_F(RecordCommandsTest, CategorySwitchInsideTheFormMovesTheArticle)
{
    const PDaten rekord = collection().RecordListHead->GetNext();
    window->collectionGrid()->SelectRecordRow(rekord);
    FormScript script({
        [](QWidget &form) {
            type(form, "EBeschreibung", QStringLiteral("Rekord Caravan"));
            // Choosing index 1, LKW, makes the form come up a second time for the same article.
            form.findChild<QComboBox *>(QStringLiteral("Kategoriewahl"))->setCurrentIndex(1);
        },
        [](QWidget &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Ändern eines Artikels - LKW"));
            EXPECT_EQ(typed(form, "EBeschreibung"), QStringLiteral("Rekord Caravan"));
            click(form, "EingabeOk");
        },
    });
    window->action(QStringLiteral("MenuBearbeitenAendern"))->trigger();
    EXPECT_EQ(script.Shown(), 2u);
    EXPECT_EQ(rekord->Kategorie, 2);
    EXPECT_EQ(rekord->Beschreibung(), QByteArray("Rekord Caravan"));
    // The view moves to category 2 with the article selected.
    EXPECT_EQ(window->CurrentCategory(), 2);
    EXPECT_EQ(window->collectionGrid()->SelectedRecord(), rekord);
    EXPECT_TRUE(window->IsModified());

    // Cancelled after a switch: the article and the view stay where they were.
    window->ShowCategory(1);
    // Since Rekord has moved, the first row of category 1 is now Kadett.
    const PDaten kadett = collection().Category(1) ? window->collectionGrid()->RecordAtRow(1) : nullptr;
    ASSERT_NE(kadett, nullptr);
    window->collectionGrid()->SelectRecordRow(kadett);
    FormScript cancelled({
        [](QWidget &form) { form.findChild<QComboBox *>(QStringLiteral("Kategoriewahl"))->setCurrentIndex(1); },
        [](QWidget &form) { click(form, "EingabeAbbruch"); },
    });
    window->action(QStringLiteral("MenuBearbeitenAendern"))->trigger();
    // Cancelling the second showing drops the switch: Kadett keeps category 1 and the view stays
    // on 1.
    EXPECT_EQ(kadett->Kategorie, 1);
    EXPECT_EQ(window->CurrentCategory(), 1);
}

// The Delete key on a selected row removes exactly that article from both
// chains, once confirmed, and the highest inventory number follows.
TEST_F(RecordCommandsTest, DeleteKeyRemovesExactlyTheSelectedArticle)
{
    // Two more category-1 articles, numbered 30 and 31, so deleting Senator lowers the highest
    // number to 30.
    for (const char *name : {"Admiral", "Senator"}) {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = 1;
        record->SetBeschreibung(name);
        record->SetInventarnr(name[0] == 'A' ? "30" : "31");
        collection().AppendRecord(std::move(record));
    }
    window->ViewState().HighestInventoryNumber = 31;
    window->ShowCategory(1);
    // The window is made active so the key press reaches the grid as a real key event.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    PDaten senator = nullptr;
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
        if (r->Beschreibung() == "Senator")
            senator = r;
    window->collectionGrid()->SelectRecordRow(senator);
    // The expected orders are the present ones minus Senator, so every other article must keep its
    // place in both chains.
    QList<QByteArray> expectedDisplay = displayOrder();
    expectedDisplay.removeOne("Senator");
    QList<QByteArray> expectedFile = fileOrder();
    expectedFile.removeOne("Senator");

    FormScript script({[](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Löschen eines Artikels - PKW"));
        EXPECT_EQ(typed(form, "EBeschreibung"), QStringLiteral("Senator"));
        click(form, "EingabeOk");
    }});
    // The Delete key opens the form in delete mode, and OK confirms.
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(script.Shown(), 1u);
    EXPECT_EQ(displayOrder(), expectedDisplay);
    EXPECT_EQ(fileOrder(), expectedFile);
    EXPECT_EQ(collection().RecordCount(), 3);
    EXPECT_EQ(window->collectionGrid()->ShownCount(), 3);
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 30);
    EXPECT_TRUE(window->IsModified());
}

// The grid's popup opens on the row under the mouse and its commands work
// on that row's article; over the header there is no popup.
TEST_F(RecordCommandsTest, PopupWorksOnTheRowUnderTheMouse)
{
    // Shown, with events processed, so the grid has row geometry for visualRect.
    window->show();
    QCoreApplication::processEvents();
    CollectionGrid *grid = window->collectionGrid();
    grid->SelectRecordRow(grid->RecordAtRow(1));
    const PDaten second = grid->RecordAtRow(2);
    // Model row 1 is the second row; its centre is where the right click lands.
    const QRect row = grid->visualRect(grid->model()->index(1, 0));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, row.center(), grid->viewport()->mapToGlobal(row.center()));
    // Sent to the viewport, as a real right click would be.
    QApplication::sendEvent(grid->viewport(), &rightClick);
    QMenu *popup = window->menu(QStringLiteral("DatenPopUpMenu"));
    ASSERT_TRUE(popup->isVisible());
    // Opening the popup moves the selection from the first row to the row under the mouse.
    EXPECT_EQ(grid->SelectedRecord(), second);

    QString shown;
    FormScript script({[&shown](QWidget &form) {
        shown = typed(form, "EBeschreibung");
        type(form, "EBeschreibung", shown + QStringLiteral(" L"));
        click(form, "EingabeOk");
    }});
    popup->hide();
    window->action(QStringLiteral("DatenPopUpAendern"))->trigger();
    // The form showed the description without the two characters " L" that were appended.
    EXPECT_EQ(shown, QString::fromLatin1(second->Beschreibung()).chopped(2));
    EXPECT_TRUE(second->Beschreibung().endsWith(" L"));

    // Over the header: nothing.
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, QPoint(5, 5),
                               grid->horizontalHeader()->mapToGlobal(QPoint(5, 5)));
    // A click on the header's viewport finds no row, so the popup stays hidden.
    QApplication::sendEvent(grid->horizontalHeader()->viewport(), &onHeader);
    EXPECT_FALSE(popup->isVisible());
}

} // namespace

namespace {

// "Weiterer Artikel" shows the same form again: the prices, the estimate
// and the condition typed for one article stand ready for the next, and a
// category chosen inside the form holds for it too.
TEST_F(RecordCommandsTest, SeriesEntryCarriesPricesConditionAndCategoryOver)
{
    // A third category is appended with no KatNummer; choosing index 1 below still lands in
    // category 2.
    auto lorries = std::make_unique<TKategorie>();
    lorries->Name = "LKW";
    collection().Categories.push_back(std::move(lorries));
    // Each onForm is queued before the step that makes the form appear again, so it is already
    // waiting when the next showing starts.
    onForm([](QWidget &first) {
        first.findChild<QLineEdit *>(QStringLiteral("EPreis"))->setText(QStringLiteral("1.234,50"));
        first.findChild<QLineEdit *>(QStringLiteral("EKaufpreis"))->setText(QStringLiteral("1.000,00"));
        first.findChild<QLineEdit *>(QStringLiteral("ESchaetzwert"))->setText(QStringLiteral("1.500,00"));
        first.findChild<QRadioButton *>(QStringLiteral("Zust_Gut"))->setChecked(true);
        onForm([](QWidget &again) {
            EXPECT_EQ(again.windowTitle(), QStringLiteral("Eingabe eines Artikels - LKW"));
            onForm([](QWidget &next) {
                EXPECT_EQ(next.windowTitle(), QStringLiteral("Eingabe eines Artikels - LKW"));
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("EPreis"))->text(), QStringLiteral("1.234,50"));
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("ESchaetzwert"))->text(), QStringLiteral("1.500,00"));
                EXPECT_TRUE(next.findChild<QRadioButton *>(QStringLiteral("Zust_Gut"))->isChecked());
                // The description does not carry over to the next article.
                EXPECT_EQ(next.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->text(), QString());
                click(next, "EingabeOk");
            });
            again.findChild<QLineEdit *>(QStringLiteral("EBeschreibung"))->setText(QStringLiteral("Actros"));
            // Actros is stored with the carried values, and the form comes up for one more
            // article.
            click(again, "EingabeNaechster");
        });
        // Switching to category 2 shows the form again; the prices and the condition set above
        // stay in it.
        first.findChild<QComboBox *>(QStringLiteral("Kategoriewahl"))->setCurrentIndex(1);
    });
    window->action(QStringLiteral("MenuBearbeitenNeu"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 4);
    // Walks from the head for as long as the articles are in category 2, where the two new ones
    // stand ahead of Kadett and Rekord.
    for (PDaten r = collection().RecordListHead; r && r->Kategorie == 2; r = r->GetNext()) {
        EXPECT_EQ(r->Preis, 1234.5);
        EXPECT_EQ(r->Kaufpreis, 1000.0);
        EXPECT_EQ(r->Schaetzwert, 1500.0);
        // The Zust_Gut button is stored as condition 5.
        EXPECT_EQ(r->Zustand, 5);
    }
    EXPECT_EQ(collection().RecordListHead->Kategorie, 2);
    EXPECT_EQ(collection().RecordListHead->GetNext()->Kategorie, 2);
}

} // namespace
