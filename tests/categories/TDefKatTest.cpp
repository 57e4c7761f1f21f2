/*
 * Tests the category definition dialog TDefKat on the global collection by driving it as a user
 * would: selecting rows, clicking boxes on their tab page, typing, and pressing OK or closing. The
 * dialog edits a working copy; OK writes names, switches, captions, order and query mode back and
 * renumbers categories and articles, while closing leaves the collection as it was. Further cases
 * cover the query-mode gate, the short name and icon that enable the access button, characters
 * refused outside the code page, the wait window, and the forced Standard category. Others cover
 * the wrappers that run the definition and takeover dialogs and refresh the window through a host,
 * page layout, help, and a byte-for-byte check of a written collection file.
 */
#include "CategoryCommands.h"
#include "CategoryOffers.h"
#include "CollectionState.h"
#include "Cp1252Validator.h"
#include "DataFile.h"
#include "HelpCommands.h"
#include "RealisticArticles.h"
#include "ScriptedAnswers.h"
#include "ShellServices.h"
#include "SilentDataFileHost.h"
#include "TDefKat.h"
#include "TempDataFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Finds a named child of the dialog. A missing one is reported under its name by a non-fatal
// check, and the null pointer is still returned.
template <typename T>
T *child(QWidget &dialog, const QString &name)
{
    T *w = dialog.findChild<T *>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// A host that logs each window refresh it is asked for, in call order, and does nothing else.
class RecordingHost : public SilentDataFileHost
{
public:
    QStringList calls;
    void SetModified(bool modified) override { calls << QStringLiteral("SetModified %1").arg(modified); }
    void ShowCategory(qint32 view) override { calls << QStringLiteral("ShowCategory %1").arg(view); }
    void BuildCategoryControls() override { calls << QStringLiteral("BuildCategoryControls"); }
    void FindNewCategories() override { calls << QStringLiteral("FindNewCategories"); }
};

// The open collection with five categories A..E and one article in each.
class CategoryDialogTest : public ::testing::Test
{
protected:
    // Each category's short name is its name doubled, such as "AA", and its number is position +
    // 1; its one article carries that number. QueryMode 3 is the mode the dialog shows as
    // Mod_Voll.
    void SetUp() override
    {
        collection().Clear();
        collection().QueryMode = 3;
        for (const char *name : {"A", "B", "C", "D", "E"}) {
            const qint32 number = qint32(collection().Categories.size() + 1);
            auto category = std::make_unique<TKategorie>();
            category->Name = name;
            category->Kurzname = QByteArray(name) + name;
            category->KatNummer = number;
            collection().Categories.push_back(std::move(category));
            auto record = std::make_unique<TDaten>();
            record->Kategorie = number;
            articles.append(collection().AppendRecord(std::move(record)));
        }
    }
    void TearDown() override { collection().Clear(); }

    // Returns the current category numbers of the five articles, in the order they were added, for
    // checking renumbering after moves.
    QList<qint32> articleNumbers() const
    {
        QList<qint32> numbers;
        for (PDaten a : articles)
            numbers.append(a->Kategorie);
        return numbers;
    }

    TempDataFolder folder;
    QList<PDaten> articles;
};

// Categories as older files and other programs leave them: no short name
// and no icon with the button on, a short name longer than three characters,
// a model scope outside the list, vehicle kinds beyond the nine boxes, a
// caption of one blank, the undefined bytes of Windows-1252, flags stored
// as other bytes than 0 and 1, icons this system cannot show.
void addUnusualCategories(CollectionState &c)
{
    // Returns a reference to the stored category, which stays valid as the vector grows because
    // only the owning pointers move.
    const auto add = [&c](const char *name) -> TKategorie & {
        auto category = std::make_unique<TKategorie>();
        category->Name = name;
        category->KatNummer = qint32(c.Categories.size()) + 1;
        c.Categories.push_back(std::move(category));
        return *c.Categories.back();
    };
    TKategorie &plain = add("Ohne Kurzname");
    plain.Kurzname.clear();
    plain.Symbol.clear();
    plain.Zugriffsbutton = 1;
    TKategorie &odd = add("Sonderm\xFCll \x80\x81\x8D\x8F\x90\x9D\xFF");
    odd.Kurzname = "\xC4\x8A\x9F";
    odd.Umfang = 7;
    odd.Fahrzeugarten = VehicleLKW | VehicleBus | 0x1000 | 0x40000000;
    odd.Zusatzname[0] = " ";
    odd.Zusatzname[1] = "\x80\x81\x8D\x8F\x90\x9D\xA0\xFF";
    // Slots 0 and 1 go with the two KZ switches turned on below; slot 12 is filled with no switch
    // for it set here.
    odd.Zusatzname[12] = "L\xE4nge \x84innen\x93";
    odd.SetSwitch(QStringLiteral("KZZusatz1"), true);
    odd.SetSwitch(QStringLiteral("KZZusatz2"), true);
    TKategorie &old = add("Altbestand");
    // Five letters, more than the three the short-name edit accepts when typed.
    old.Kurzname = "MAERK";
    old.Umfang = -1;
    old.Menueaufnahme = 0;
    old.Zugriffsbutton = 2;
    old.Symbol = "C:\\Karvelo\\ICO\\bus.bmp";
    TKategorie &own = add("Eigenes Icon");
    own.Kurzname.clear();
    own.Symbol = "/nicht/vorhanden/lkw.bmp";
    own.Menueaufnahme = 255;
    TKategorie &hidden = add("Versteckt");
    hidden.Kurzname.clear();
    hidden.Zugriffsbutton = 0;
    // All bits are set, every kind box included.
    hidden.Fahrzeugarten = -1;
}

void select(TDefKat &dialog, int row)
{
    // Sets the current row directly, without a mouse click.
    child<QListWidget>(dialog, QStringLiteral("KategorieListe"))->setCurrentRow(row);
}

// Clicks a control as the user would, turning to its page first.
void click(TDefKat &dialog, const QString &name)
{
    QAbstractButton *button = child<QAbstractButton>(dialog, name);
    auto *pages = dialog.findChild<QTabWidget *>(QStringLiteral("Seiten"));
    // Makes the page holding the button current, so the button is shown when it is clicked.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(button))
            pages->setCurrentIndex(i);
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

TEST_F(CategoryDialogTest, OkWritesSwitchesCaptionsAndOrderBack)
{
    collection().Categories[4]->Kurzname = "EEEEE";  // longer than typing allows
    TDefKat dialog(collection());
    dialog.show();
    // The title follows the selected category, and the first row is current when the dialog opens.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kategorien definieren: A"));
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Mod_Voll"))->isChecked());

    select(dialog, 1);
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("KatName"))->text(), QStringLiteral("B"));
    // KLieferbarBis starts on, as C still has it at the end, so this click turns it off for B; the
    // Menueaufnahme click turns that flag to 0.
    click(dialog, QStringLiteral("KLieferbarBis"));
    click(dialog, QStringLiteral("Menueaufnahme"));
    QCheckBox *zusatz3 = child<QCheckBox>(dialog, QStringLiteral("KZZusatz3"));
    // A caption edit stays disabled until its box is checked.
    EXPECT_FALSE(child<QLineEdit>(dialog, QStringLiteral("KZZusatz3B"))->isEnabled());
    click(dialog, QStringLiteral("KZZusatz3"));
    ASSERT_TRUE(zusatz3->isChecked());
    QLineEdit *caption = child<QLineEdit>(dialog, QStringLiteral("KZZusatz3B"));
    EXPECT_TRUE(caption->isEnabled());
    // Clearing refills the caption with one selected blank while the working copy keeps the
    // caption empty. The first typed key replaces the blank, so the text becomes exactly "Breite".
    caption->clear();
    EXPECT_EQ(caption->text(), QStringLiteral(" "));
    EXPECT_EQ(caption->selectedText(), QStringLiteral(" "));
    EXPECT_TRUE(dialog.KatCache()[1].Kategorie->Zusatzname[2].isEmpty());
    QTest::keyClicks(caption, QStringLiteral("Breite"));
    EXPECT_EQ(caption->text(), QStringLiteral("Breite"));

    // The third of five moves up: it becomes 2, the former 2 becomes 3.
    select(dialog, 2);
    // In the copy, C moves above B and the selection follows it to row 1.
    click(dialog, QStringLiteral("KatAuf"));
    EXPECT_EQ(child<QListWidget>(dialog, QStringLiteral("KategorieListe"))->currentRow(), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kategorien definieren: C"));
    EXPECT_EQ(collection().Categories[1]->Name, QByteArray("B"));  // nothing written yet

    // E and A are viewed again before OK; viewing must neither cut E's five-letter short name nor
    // change A's.
    select(dialog, 4);
    select(dialog, 0);
    click(dialog, QStringLiteral("ButtonOK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(collection().Categories[4]->Kurzname, QByteArray("EEEEE"));
    EXPECT_EQ(collection().Categories[0]->Kurzname, QByteArray("AA"));
    const auto &cats = collection().Categories;
    ASSERT_EQ(cats.size(), 5u);
    // B moved to position 3 and carries its edited switch, flag and caption there, and the
    // articles of B and C swapped the numbers 2 and 3.
    EXPECT_EQ(cats[1]->Name, QByteArray("C"));
    EXPECT_EQ(cats[2]->Name, QByteArray("B"));
    EXPECT_EQ(cats[2]->KatNummer, 3);
    EXPECT_FALSE(cats[2]->Switch(FieldSwitch::KLieferbarBis));
    EXPECT_EQ(cats[2]->Menueaufnahme, 0);
    EXPECT_TRUE(cats[2]->Switch(QStringLiteral("KZZusatz3")));
    EXPECT_EQ(cats[2]->Zusatzname[2], QByteArray("Breite"));
    EXPECT_TRUE(cats[1]->Switch(FieldSwitch::KLieferbarBis));
    EXPECT_EQ(articleNumbers(), (QList<qint32>{1, 3, 2, 4, 5}));
    // The mode shown was never changed, so it stays 3.
    EXPECT_EQ(collection().QueryMode, 3);
}

TEST_F(CategoryDialogTest, ClosingWithoutOkChangesNothing)
{
    {
        TDefKat dialog(collection());
        dialog.show();
        select(dialog, 3);
        // After D moves up, the KPreis click and the mode change land in the copy only.
        click(dialog, QStringLiteral("KatAuf"));
        click(dialog, QStringLiteral("KPreis"));
        click(dialog, QStringLiteral("Mod_Standard"));
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        // close() rejects the dialog, so the collection keeps D at index 3, KPreis on, the article
        // numbers and mode 3.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(collection().Categories[3]->Name, QByteArray("D"));
    EXPECT_TRUE(collection().Categories[3]->Switch(FieldSwitch::KPreis));
    EXPECT_EQ(articleNumbers(), (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(collection().QueryMode, 3);
}

TEST_F(CategoryDialogTest, QueryModeGatesBoxesAndOddModesBecomeThree)
{
    collection().QueryMode = 2;
    collection().Categories[0]->SetSwitch(FieldSwitch::KSammelnummer, true);
    {
        TDefKat dialog(collection());
        dialog.show();
        // Mode 2 shows as Mod_Erweitert. Boxes gated off are disabled but keep their stored state,
        // as KSammelnummer does.
        EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Mod_Erweitert"))->isChecked());
        QCheckBox *sammel = child<QCheckBox>(dialog, QStringLiteral("KSammelnummer"));
        EXPECT_FALSE(sammel->isEnabled());
        EXPECT_TRUE(sammel->isChecked());
        EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("KSeriennummer"))->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(dialog, QStringLiteral("KFirma"))->isEnabled());
        // Switching to Mod_Standard re-gates the boxes at once: KSeriennummer is disabled, while
        // KPreis, which is never gated, stays enabled.
        click(dialog, QStringLiteral("Mod_Standard"));
        EXPECT_FALSE(child<QCheckBox>(dialog, QStringLiteral("KSeriennummer"))->isEnabled());
        EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("KPreis"))->isEnabled());
        click(dialog, QStringLiteral("Mod_Erweitert"));
        // Back in Erweitert, OK writes mode 2, and the disabled KSammelnummer keeps its switch.
        click(dialog, QStringLiteral("ButtonOK"));
    }
    EXPECT_EQ(collection().QueryMode, 2);
    EXPECT_TRUE(collection().Categories[0]->Switch(FieldSwitch::KSammelnummer));

    // A stored mode outside 1 to 3 checks no radio button and gates the boxes as in full mode, and
    // OK writes it back as 3.
    collection().QueryMode = 7;
    TDefKat dialog(collection());
    dialog.show();
    for (const char *radio : {"Mod_Standard", "Mod_Erweitert", "Mod_Voll"})
        EXPECT_FALSE(child<QRadioButton>(dialog, QString::fromLatin1(radio))->isChecked()) << radio;
    EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("KSammelnummer"))->isEnabled());
    click(dialog, QStringLiteral("ButtonOK"));
    EXPECT_EQ(collection().QueryMode, 3);
}

TEST_F(CategoryDialogTest, ShortNameIconAndAccessButton)
{
    // A real 16 by 16 image in the program folder's ICO directory, so the chosen icon can be
    // loaded.
    QDir().mkpath(folder.programFolder() + QStringLiteral("ICO"));
    const QString iconFile = folder.programFolder() + QStringLiteral("ICO/pkw.bmp");
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(iconFile));

    TDefKat dialog(collection());
    QString askedFolder;
    // Stands in for the file dialog: it records the folder the dialog would open in and returns
    // the prepared file.
    dialog.setIconChooser([&](QWidget *, const QString &start) {
        askedFolder = start;
        return iconFile;
    });
    dialog.show();
    QCheckBox *buttonerz = child<QCheckBox>(dialog, QStringLiteral("Buttonerz"));
    // A starts with short name "AA", so its access button box is enabled and checked.
    EXPECT_TRUE(buttonerz->isEnabled());
    EXPECT_TRUE(buttonerz->isChecked());

    // Without a short name the box is disabled and unchecked and Zugriffsbutton in the copy drops
    // to 0; SpeedButton2 does not enable it again.
    child<QLineEdit>(dialog, QStringLiteral("KatKurz"))->clear();
    EXPECT_FALSE(buttonerz->isEnabled());
    EXPECT_FALSE(buttonerz->isChecked());
    EXPECT_EQ(dialog.KatCache()[0].Kategorie->Zugriffsbutton, 0);
    click(dialog, QStringLiteral("SpeedButton2"));
    EXPECT_FALSE(buttonerz->isEnabled());

    // SpeedButton1 opens the chooser in the program folder's ICO directory and stores the path
    // relative to the program folder. With an icon set the box is enabled again, and checking it
    // sets Zugriffsbutton to 1.
    click(dialog, QStringLiteral("SpeedButton1"));
    EXPECT_EQ(askedFolder, folder.programFolder() + QStringLiteral("ICO/"));
    EXPECT_EQ(dialog.KatCache()[0].Kategorie->Symbol, QByteArray("ICO/pkw.bmp"));
    EXPECT_TRUE(buttonerz->isEnabled());
    click(dialog, QStringLiteral("Buttonerz"));
    EXPECT_EQ(dialog.KatCache()[0].Kategorie->Zugriffsbutton, 1);

    // The vehicle kinds hide behind Ctrl+D.
    QWidget *panel = child<QWidget>(dialog, QStringLiteral("Panel1"));
    EXPECT_TRUE(panel->isHidden());
    // Ctrl+D toggles the vehicle-kind panel, both from a child edit and on the dialog itself.
    QTest::keyClick(child<QLineEdit>(dialog, QStringLiteral("KatKurz")), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(panel->isHidden());
    click(dialog, QStringLiteral("LKW"));
    click(dialog, QStringLiteral("Bus"));
    // The two clicked boxes leave exactly their two kind bits set in the copy.
    EXPECT_EQ(dialog.KatCache()[0].Kategorie->Fahrzeugarten, VehicleLKW | VehicleBus);
    QTest::keyClick(&dialog, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(panel->isHidden());
}

// The short name and the captions take only what the collection file can
// hold, and say which character they refused; the short name is typed with
// at most three characters.
TEST_F(CategoryDialogTest, ShortNameAndCaptionsRefuseCharactersOutsideTheCodePage)
{
    // Records each message the dialog would show, in order, as answers.asked.
    ScriptedAnswers answers;
    TDefKat dialog(collection());
    dialog.show();
    // Sends each character as a separate key press that carries only text, with key code 0.
    const auto type = [](QLineEdit *edit, const QString &text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    };
    QLineEdit *kurz = child<QLineEdit>(dialog, QStringLiteral("KatKurz"));
    kurz->clear();
    // The first character is outside the code page and refused; the next three fill the short
    // name, so "z" no longer fits.
    type(kurz, QStringLiteral("\u0141\u00C4xyz"));
    EXPECT_EQ(kurz->text(), QStringLiteral("\u00C4xy"));
    click(dialog, QStringLiteral("KZZusatz1"));
    QLineEdit *caption = child<QLineEdit>(dialog, QStringLiteral("KZZusatz1B"));
    caption->clear();
    // The last character is refused, and the rest, including the blank, is kept.
    type(caption, QStringLiteral("Breite \u2116"));
    EXPECT_EQ(caption->text(), QStringLiteral("Breite "));
    // Queued events are run before checking for exactly one refusal message per refused character,
    // in typing order.
    QApplication::processEvents();
    EXPECT_EQ(answers.asked, (QStringList{Cp1252Validator::refusalText(QChar(0x0141)),
                                           Cp1252Validator::refusalText(QChar(0x2116))}));
    click(dialog, QStringLiteral("ButtonOK"));
    // OK stores the accepted text in code-page bytes.
    EXPECT_EQ(collection().Categories[0]->Kurzname, QByteArray("\xC4xy"));
    EXPECT_EQ(collection().Categories[0]->Zusatzname[0], QByteArray("Breite "));
}

// An icon this system cannot show (a Windows path, a missing file) is still
// the category's icon: viewing the category and pressing OK keeps its name
// and the category's button.
TEST_F(CategoryDialogTest, UnshownIconKeepsTheAccessButton)
{
    // B gets a Windows path as its icon, no short name and the access button on.
    TKategorie &bus = *collection().Categories[1];
    bus.Kurzname.clear();
    bus.Symbol = "C:\\Karvelo\\ICO\\bus.bmp";
    bus.Zugriffsbutton = 1;
    TDefKat dialog(collection());
    dialog.show();
    // B is only viewed, never edited, before OK.
    child<QListWidget>(dialog, QStringLiteral("KategorieListe"))->setCurrentRow(1);
    click(dialog, QStringLiteral("ButtonOK"));
    EXPECT_EQ(collection().Categories[1]->Zugriffsbutton, 1);
    EXPECT_EQ(collection().Categories[1]->Symbol, QByteArray("C:\\Karvelo\\ICO\\bus.bmp"));
}

// "Arbeite. Bitte warten..." stands while the working copy is made and
// while OK writes it back, and is gone afterwards.
TEST_F(CategoryDialogTest, WaitWindowShowsWhileCopying)
{
    // Sees every Show event in the application, checks the title of each wait window and records
    // its progress maximum; it never consumes the event.
    struct ShownWaitWindows : QObject
    {
        QList<int> maxima;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Waitwindow")) {
                auto *window = static_cast<QWidget *>(watched);
                EXPECT_EQ(window->windowTitle(), QStringLiteral("Arbeite. Bitte warten..."));
                maxima.append(window->findChild<QProgressBar *>(QStringLiteral("Fortschritt"))->maximum());
            }
            return false;
        }
    } shown;
    qApp->installEventFilter(&shown);
    {
        TDefKat dialog(collection());
        dialog.show();
        click(dialog, QStringLiteral("ButtonOK"));
    }
    qApp->removeEventFilter(&shown);
    // Destroys the widgets scheduled for deletion before checking that no wait window is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // five articles: first the copy (articles + 2), then OK (entries + articles + 1)
    EXPECT_EQ(shown.maxima, (QList<int>{7, 11}));
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), QStringLiteral("Waitwindow"));
}

TEST_F(CategoryDialogTest, CollectionWithoutCategoriesLeavesOnlyByOk)
{
    // This leaves a collection with one article and no categories.
    collection().Clear();
    auto record = std::make_unique<TDaten>();
    PDaten article = collection().AppendRecord(std::move(record));

    TDefKat dialog(collection());
    dialog.show();
    // Without categories the dialog has no close button and ignores both close() and Escape, so OK
    // is the only way out.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QListWidget *list = child<QListWidget>(dialog, QStringLiteral("KategorieListe"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Standard"));
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    click(dialog, QStringLiteral("ButtonOK"));
    ASSERT_EQ(collection().Categories.size(), 1u);
    const TKategorie &standard = *collection().Categories[0];
    // OK gives the forced Standard category the first three letters of its name as short name, the
    // access button and number 1, and moves the article into it.
    EXPECT_EQ(standard.Kurzname, QByteArray("Sta"));
    EXPECT_EQ(standard.Zugriffsbutton, 1);
    EXPECT_EQ(standard.KatNummer, 1);
    EXPECT_EQ(article->Kategorie, 1);
}

TEST_F(CategoryDialogTest, RunCategoryDialogRefreshesTheWindowOnOkOnly)
{
    RecordingHost host;
    // The timer closes the dialog once it runs modally; closing returns false and asks the host
    // for nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(RunCategoryDialog(nullptr, host));
    EXPECT_TRUE(host.calls.isEmpty());

    QTimer::singleShot(0, [] {
        auto *dialog = QApplication::activeModalWidget();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    // OK returns true, rebuilds the category controls, shows all articles and marks the collection
    // modified last.
    EXPECT_TRUE(RunCategoryDialog(nullptr, host));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("BuildCategoryControls")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("ShowCategory %1").arg(ViewAllArticles)));
    EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified 1"));
}

TEST_F(CategoryDialogTest, TakeoverAddsTheCheckedOffers)
{
    CollectionState tmpl;
    for (const char *name : {"Busse", "b", "Zubehoer"}) {
        auto category = std::make_unique<TKategorie>();
        category->Name = name;
        tmpl.Categories.push_back(std::move(category));
    }
    categoryOffers().SnapshotCategories(tmpl);
    ASSERT_TRUE(FindNewCategoryOffers());  // "b" is there as "B"
    RecordingHost host;
    // The host gets a default column layout; the test checks that the first existing category
    // keeps its own layout.
    host.state.DefaultLayout = {TZelle{3, 80, 0}, TZelle{14, 90, 0}};
    const ColumnLayout firstLayout = collection().Categories[0]->Spalten;

    // Closing the takeover dialog returns false and adds nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(RunCategoryTakeover(nullptr, host));
    EXPECT_EQ(collection().Categories.size(), 5u);

    QTimer::singleShot(0, [] {
        auto *dialog = QApplication::activeModalWidget();
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Liste"));
        // The two offers are listed in template order and unchecked; the second, Zubehoer, is
        // checked and accepted.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Busse"));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        list->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_TRUE(RunCategoryTakeover(nullptr, host));
    // Zubehoer is appended with number 6. Existing layouts and article numbers stay, the host is
    // asked last to search for offers, and Busse remains on offer.
    ASSERT_EQ(collection().Categories.size(), 6u);
    EXPECT_EQ(collection().Categories[5]->Name, QByteArray("Zubehoer"));
    EXPECT_EQ(collection().Categories[5]->KatNummer, 6);
    EXPECT_EQ(collection().Categories[0]->Spalten, firstLayout);
    EXPECT_EQ(host.calls.last(), QStringLiteral("FindNewCategories"));
    EXPECT_EQ(articleNumbers(), (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(FindNewCategoryOffers());
    EXPECT_EQ(categoryOffers().OfferNamesInListOrder(), (QList<QByteArray>{"Busse"}));
}

// Every page shows whole at the size the dialog opens with: no control
// below its smallest size, none over another, nothing to scroll.
TEST_F(CategoryDialogTest, OpensWithEveryPageWhole)
{
    TDefKat dialog(collection());
    dialog.show();
    auto *tabs = child<QTabWidget>(dialog, QStringLiteral("Seiten"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Lets the newly shown page finish its layout before sizes are read.
        QCoreApplication::processEvents();
        auto *page = qobject_cast<QScrollArea *>(tabs->widget(i));
        ASSERT_NE(page, nullptr);
        // The page content being no taller than the viewport means there is nothing to scroll
        // vertically.
        EXPECT_LE(page->widget()->height(), page->viewport()->height()) << i;
        // Every widget inside the page, plus the content widget itself, is checked as the parent
        // of its visible direct children.
        QList<QWidget *> containers = page->widget()->findChildren<QWidget *>();
        containers.append(page->widget());
        for (const QWidget *parent : std::as_const(containers)) {
            QList<const QWidget *> shown;
            for (const QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    shown.append(w);
            for (const QWidget *w : shown) {
                const std::string name = w->metaObject()->className() + (" " + w->objectName().toStdString());
                // Each visible child must be at least its minimum size hint, tall enough for its
                // width where its height depends on width, and clear of all its visible siblings.
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name;
                if (w->hasHeightForWidth()) {
                    EXPECT_GE(w->height(), w->heightForWidth(w->width())) << name;
                }
                for (const QWidget *other : shown) {
                    if (other != w) {
                        EXPECT_FALSE(w->geometry().intersects(other->geometry())) << name;
                    }
                }
            }
        }
    }
}

// The help button opens the program's help as the Help menu does: the
// manual, or the message that it is missing.
TEST_F(CategoryDialogTest, HelpButtonOpensTheProgramsHelp)
{
    QList<QUrl> opened;
    // Captures URLs instead of opening them; the opener is reset before the checks, so later tests
    // get the default.
    ShellServices::setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    ScriptedAnswers answers;
    TDefKat dialog(collection());
    child<QPushButton>(dialog, QStringLiteral("ButtonHilfe"))->click();
    ShellServices::setUrlOpener({});
    // The test passes if the help was opened or, with no manual, the only message asked is the
    // missing-manual text.
    EXPECT_TRUE(!opened.isEmpty() || answers.asked == QStringList{ManualMissingText()});
}

// Looking at every category in turn and pressing OK changes no byte of the
// collection: no button is switched off, no short name cut, no scope, kind,
// caption or flag rewritten. What OK itself does (all articles shown, the
// collection marked modified) is no part of the file here, as the view
// already shows all articles.
TEST_F(CategoryDialogTest, LookingAtEveryCategoryAndOkKeepsTheCollection)
{
    articles.clear();
    // Thirty generated articles plus the unusual categories, so the file holds data that viewing
    // could alter.
    RealisticArticles::Fill(collection(), 30);
    addUnusualCategories(collection());
    SilentDataFileHost host;
    host.state.CurrentCategory = ViewAllArticles;
    // Writes the whole collection through the host into memory and returns the bytes; the write
    // must succeed.
    const auto written = [&host] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WriteDataFile(out, host));
        return out.data();
    };
    const QByteArray before = written();

    int shown = 0;
    QTimer::singleShot(0, [&shown] {
        auto *dialog = static_cast<TDefKat *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *list = child<QListWidget>(*dialog, QStringLiteral("KategorieListe"));
        auto *pages = child<QTabWidget>(*dialog, QStringLiteral("Seiten"));
        // Down the list and up again, each page of each category looked at.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < list->count(); ++i) {
                // The first pass goes down the rows and the second goes up from the last row.
                const int row = pass == 0 ? i : list->count() - 1 - i;
                // Scrolls the row into view and clicks its centre, then checks that it became
                // current.
                list->scrollToItem(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
                EXPECT_EQ(list->currentRow(), row);
                // Visits every tab page of the category, then returns to the first.
                for (int page = 0; page < pages->count(); ++page)
                    pages->setCurrentIndex(page);
                pages->setCurrentIndex(0);
                ++shown;
            }
        }
        click(*dialog, QStringLiteral("ButtonOK"));
    });
    ASSERT_TRUE(RunCategoryDialog(nullptr, host));
    // Every category was looked at twice, and the file written afterwards must equal the one
    // written before, byte for byte.
    EXPECT_EQ(shown, 2 * int(collection().Categories.size()));
    EXPECT_EQ(written(), before);
}
