/*
 * Drives the aux-list dialogs without a user: the entry dialog, the address dialog, the
 * maintenance dialog over all address and value lists, and the maintenance command that loads,
 * edits and saves the list file. FakePrompter is handed to each dialog in place of message boxes,
 * file choosers, pauses and modal exec, and records what would have been shown. Each exec runs the
 * test's onExec handler, which fills or clicks the child dialog and returns its result, so nested
 * dialogs run one inside the other within a single call. Widgets are found by object name, so a
 * renamed widget makes these helpers dereference null.
 */
#include "AppPaths.h"
#include "AuxDatabases.h"
#include "AuxListFile.h"
#include "AuxListPrompter.h"
#include "Cp1252Validator.h"
#include "FileBytes.h"
#include "HilfsDBNames.h"
#include "RealisticLists.h"
#include "ScriptedAnswers.h"
#include "TAddressformular.h"
#include "TempDataFolder.h"
#include "THilfsDBPflegeformular.h"
#include "THilfsDBformular.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers every box and chooser from the test and records what was shown.
class FakePrompter : public AuxListPrompter
{
public:
    // Boxes only record their text; nothing is shown.
    void information(QWidget *, const QString &text) override { infos << text; }
    void error(QWidget *, const QString &text) override { errors << text; }
    bool confirm(QWidget *, const QString &text) override
    {
        questions << text;
        // One fixed answer for every question, changed by the test between steps.
        return confirmAnswer;
    }
    QString openFileName(QWidget *, const QString &title, const QString &start, const QString &filter) override
    {
        openCalls << QStringList{title, start, filter};
        // Answers are used front first; an empty list answers an empty name, as a cancelled
        // chooser would.
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &title, const QString &, const QString &) override
    {
        saveTitles << title;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    // Records the wait instead of sleeping, so retries cost no time and their count and length can
    // be checked.
    void pause(int milliseconds) override { pauses << milliseconds; }
    int exec(QDialog &dialog) override
    {
        // A copy: the handler may replace itself while it runs.
        const auto handler = onExec;
        // Without a handler every dialog counts as cancelled, which is how the tests cancel "Neu"
        // and "Ändern".
        return handler ? handler(dialog) : int(QDialog::Rejected);
    }

    QStringList infos, errors, questions, saveTitles, openAnswers, saveAnswers;
    QList<int> pauses;
    QList<QStringList> openCalls;
    bool confirmAnswer = true;
    // Called for every modal dialog; a handler may set another one for the dialogs it opens in
    // turn.
    std::function<int(QDialog &)> onExec;
};

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    for (QChar c : text) {
        // A key event carrying only text, one per character, goes through the field's validator as
        // typing does; setText would skip the validator.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Both helpers return null when no child has that name.
QLineEdit *edit(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QLatin1String(name)); }
QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(QLatin1String(name)); }

// Fills an entry or address dialog and confirms it.
std::function<int(QDialog &)> fillAndConfirm(QString name, QString kuerzel = {})
{
    // Captured by value: the returned handler runs after this function has returned.
    return [name, kuerzel](QDialog &dialog) {
        // The entry dialog has name and abbreviation fields and an "Ok" button; the address dialog
        // has a display name and an "OK" button.
        if (auto *entry = qobject_cast<THilfsDBformular *>(&dialog)) {
            edit(*entry, "Name")->setText(name);
            edit(*entry, "Kuerzel")->setText(kuerzel);
            button(*entry, "ButtonOk")->click();
        } else {
            edit(dialog, "Anzeigename")->setText(name);
            // With an empty text typeInto only puts the focus on the field; the name itself is set
            // directly.
            typeInto(edit(dialog, "Anzeigename"), QString());
            typeInto(edit(dialog, "Kuerzel"), kuerzel);
            button(dialog, "ButtonOK")->click();
        }
        // Stays non-accepted when the dialog refused the input, so the caller sees a cancelled
        // dialog.
        return dialog.result();
    };
}

// In the maintenance dialog: a new entry in the list of scales (chooser
// item 2), as the user makes it.
void addScale(QDialog &dialog, FakePrompter &prompter, const QString &scale)
{
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("Auswahlbox"));
    box->setCurrentIndex(2);
    // A changed index alone does not emit activated; it is emitted here as the user's choice
    // would.
    emit box->activated(2);
    prompter.onExec = fillAndConfirm(scale);
    button(dialog, "ButtonNeu")->click();
    // Cleared so a later dialog in the same test counts as cancelled unless it sets its own
    // handler.
    prompter.onExec = nullptr;
}

// Shows an entry or address dialog and confirms it without typing: every
// other one is walked through field by field first, every third one is
// confirmed by Enter in its first field, the others by a click on OK.
std::function<int(QDialog &)> confirmUntouched(int &opened)
{
    // The counter is captured by reference and must outlive the handler; its value picks the way
    // each dialog is confirmed.
    return [&opened](QDialog &dialog) {
        ++opened;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
        // On even counts focus is tabbed through twice as many steps as there are fields, so each
        // field gains and loses focus before confirming.
        if (opened % 2 == 0) {
            edits.first()->setFocus(Qt::TabFocusReason);
            for (int k = 0; k < 2 * edits.size(); ++k)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Every third dialog is confirmed by Return in its first field; at count 6 it is also
        // walked through first.
        if (opened % 3 == 0) {
            edits.first()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edits.first(), Qt::Key_Return);
        } else {
            auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("ButtonOK"));
            (ok ? ok : dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk")))->click();
        }
        // Hidden again so the next dialog can become the active window.
        dialog.hide();
        return dialog.result();
    };
}

QStringList lines(QListWidget *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// -1 means no line is selected.
int selectedLine(QListWidget *box)
{
    const auto sel = box->selectedItems();
    return sel.isEmpty() ? -1 : box->row(sel.first());
}

class Maintenance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fills the chooser and the list; the chooser starts on item 0 with nothing loaded into
        // the list.
        dialog.SetData(addresses, lists);
        chooser = dialog.findChild<QComboBox *>(QStringLiteral("Auswahlbox"));
        data = dialog.findChild<QListWidget *>(QStringLiteral("Datenbox"));
    }

    void choose(int item)
    {
        chooser->setCurrentIndex(item);
        // Emitted by hand as in addScale, since setCurrentIndex does not emit activated.
        emit chooser->activated(item);
    }

    void addEntries(int item, const QStringList &texts)
    {
        choose(item);
        for (const QString &t : texts) {
            // Every entry gets the abbreviation "k", so lists that need one accept it too.
            prompter.onExec = fillAndConfirm(t, QStringLiteral("k"));
            button(dialog, "ButtonNeu")->click();
        }
        prompter.onExec = nullptr;
    }

    QAction *action(const char *name) { return dialog.findChild<QAction *>(QLatin1String(name)); }

    TempDataFolder folder;
    FakePrompter prompter;
    TAddressLists addresses;
    THilfsDBLists lists;
    // Constructed after the prompter and the lists it works on, so they exist whenever the dialog
    // calls them.
    THilfsDBPflegeformular dialog{nullptr, &prompter};
    QComboBox *chooser = nullptr;
    QListWidget *data = nullptr;
    // The chooser index of the colour list: the address lists come first, then the value lists in
    // their own order.
    static constexpr int Farben = AddressListCount + hdbFarben;
};

} // namespace

TEST(EntryDialog, OkNeedsTheNameAndTheAbbreviationWhenAsked)
{
    FakePrompter prompter;
    for (bool withKuerzel : {true, false}) {
        THilfsDBformular dialog(nullptr, &prompter);
        // No entry given: the dialog starts blank, asking for an abbreviation only when
        // withKuerzel is set.
        dialog.SetEntry(nullptr, withKuerzel);
        QPushButton *ok = button(dialog, "ButtonOk");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_EQ(!edit(dialog, "Kuerzel")->isHidden(), withKuerzel);
        EXPECT_EQ(!dialog.findChild<QLabel *>(QStringLiteral("KuerzelText"))->isHidden(), withKuerzel);
        edit(dialog, "Name")->setText(QStringLiteral("Maßstab 1:87"));
        // With a name typed, OK depends only on whether an abbreviation is still needed.
        EXPECT_EQ(ok->isEnabled(), !withKuerzel);
        edit(dialog, "Kuerzel")->setText(QStringLiteral("H0"));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        THilfsDB entry;
        dialog.GetEntry(entry);
        // The typed text is stored as single-byte text, one byte per character.
        EXPECT_EQ(entry.Text, QByteArray("Ma\xDF" "stab 1:87"));
        EXPECT_EQ(entry.Kuerzel, withKuerzel ? QByteArray("H0") : QByteArray());
    }
    THilfsDBformular dialog(nullptr, &prompter);
    // Help only shows one information box through the prompter.
    button(dialog, "ButtonHilfe")->click();
    EXPECT_EQ(prompter.infos.size(), 1);
}

TEST(AddressDialog, AbbreviationIsLowerCaseAndRespectsTheMinimumLength)
{
    FakePrompter prompter;
    TAddressformular dialog(nullptr, &prompter);
    dialog.SetMinKuerzelLength(2);
    QPushButton *ok = button(dialog, "ButtonOK");
    QLineEdit *kuerzel = edit(dialog, "Kuerzel");
    EXPECT_FALSE(ok->isEnabled());
    // Typed capitals are turned into lower case.
    typeInto(kuerzel, QStringLiteral("W"));
    EXPECT_EQ(kuerzel->text(), QStringLiteral("w"));
    EXPECT_FALSE(ok->isEnabled());
    // Typing stops after three characters, so the "x" is dropped.
    typeInto(kuerzel, QStringLiteral("IKX"));
    EXPECT_EQ(kuerzel->text(), QStringLiteral("wik"));
    EXPECT_TRUE(ok->isEnabled());
    // A minimum above the three-character cap behaves as three: "ab" stays too short, "abc" is
    // enough.
    dialog.SetMinKuerzelLength(5);
    kuerzel->setText(QStringLiteral("ab"));
    EXPECT_FALSE(ok->isEnabled());
    kuerzel->setText(QStringLiteral("abc"));
    EXPECT_TRUE(ok->isEnabled());
}

// An abbreviation of an older list file or of the old list import is shown
// and kept whole; typing stops at three characters, and a longer one may
// get shorter, never longer.
TEST(AddressDialog, LongStoredAbbreviationIsKeptAndTypingStopsAtThree)
{
    FakePrompter prompter;
    TAddress stored;
    stored.Anzeigename = "M\xE4rklin";
    stored.Kuerzel = "MAERK";
    TAddressformular dialog(nullptr, &prompter);
    // The five-character stored abbreviation is shown and returned unchanged when OK is clicked
    // without edits.
    dialog.LoadAddress(stored);
    QLineEdit *kuerzel = edit(dialog, "Kuerzel");
    EXPECT_EQ(kuerzel->text(), QStringLiteral("MAERK"));
    button(dialog, "ButtonOK")->click();
    TAddress result;
    dialog.GetAddress(result);
    EXPECT_EQ(result.Kuerzel, QByteArray("MAERK"));

    // At five characters, more than the cap of three, typing adds nothing.
    typeInto(kuerzel, QStringLiteral("x"));
    EXPECT_EQ(kuerzel->text(), QStringLiteral("MAERK"));
    // The first edit of the stored text turns it to lower case as well as deleting.
    QTest::keyClick(kuerzel, Qt::Key_Backspace);
    EXPECT_EQ(kuerzel->text(), QStringLiteral("maer"));
    // At four characters it is still over the cap, so typing stays refused.
    typeInto(kuerzel, QStringLiteral("k"));
    EXPECT_EQ(kuerzel->text(), QStringLiteral("maer"));
    kuerzel->selectAll();
    // Typing over a selection replaces it and again stops at three characters.
    typeInto(kuerzel, QStringLiteral("abcdef"));
    EXPECT_EQ(kuerzel->text(), QStringLiteral("abc"));
    button(dialog, "ButtonOK")->click();
    dialog.GetAddress(result);
    EXPECT_EQ(result.Kuerzel, QByteArray("abc"));
}

// The list dialogs refuse, where they are typed, characters a list file
// cannot hold, and say which.
TEST(AddressDialog, CharactersOutsideTheCodePageAreRefusedWhereTyped)
{
    ScriptedAnswers answers;
    FakePrompter prompter;
    TAddressformular address(nullptr, &prompter);
    // Characters outside the code page are dropped and the others kept, in both dialogs.
    typeInto(edit(address, "Ort"), QStringLiteral("\u0141\u00F3d\u017A"));
    EXPECT_EQ(edit(address, "Ort")->text(), QStringLiteral("\u00F3d"));
    THilfsDBformular entry(nullptr, &prompter);
    typeInto(edit(entry, "Name"), QStringLiteral("Tatra \u2116"));
    EXPECT_EQ(edit(entry, "Name")->text(), QStringLiteral("Tatra "));
    // The refusal texts are compared only after pending events have run.
    QApplication::processEvents();
    // One message per refused character, in the order typed, naming that character.
    EXPECT_EQ(answers.asked, (QStringList{Cp1252Validator::refusalText(QChar(0x0141)),
                                           Cp1252Validator::refusalText(QChar(0x017A)),
                                           Cp1252Validator::refusalText(QChar(0x2116))}));
}

TEST(AddressDialog, RefusedEmailKeepsTheDialogOpen)
{
    FakePrompter prompter;
    TAddressformular dialog(nullptr, &prompter);
    typeInto(edit(dialog, "Anzeigename"), QStringLiteral("Müller"));
    typeInto(edit(dialog, "Ort"), QStringLiteral("Köln"));
    edit(dialog, "Email")->setText(QStringLiteral("mueller"));
    edit(dialog, "Webseite")->setText(QStringLiteral("www.mueller.de"));
    // A malformed e-mail makes OK report the error through the prompter and leaves the dialog open
    // for correcting.
    button(dialog, "ButtonOK")->click();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Keine gültige Emailadresse!")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // The surrounding blanks are trimmed when the address is taken over.
    edit(dialog, "Email")->setText(QStringLiteral(" info@mueller.de "));
    button(dialog, "ButtonOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TAddress result;
    dialog.GetAddress(result);
    EXPECT_EQ(result.Anzeigename, QByteArray("M\xFCller"));
    EXPECT_EQ(result.Ort, QByteArray("K\xF6ln"));
    EXPECT_EQ(result.Email(), "info@mueller.de");
    EXPECT_EQ(result.Webseite(), "http://www.mueller.de");
    EXPECT_EQ(edit(dialog, "Webseite")->text(), QStringLiteral("www.mueller.de"));
}

TEST(AddressDialog, AStoredAddressTheCheckRefusesIsMarkedButNeverBlocks)
{
    FakePrompter prompter;
    TAddress stored;
    stored.Anzeigename = "Altbestand";
    QList<QByteArray> fields = stored.Fields();
    fields[15] = "bestellung@altbestand";  // no dot: refused when typed
    fields[16] = "service@altbestand.de";
    stored.SetFieldsUnchecked(fields);

    TAddressformular dialog(nullptr, &prompter);
    dialog.LoadAddress(stored);
    QLineEdit *email = edit(dialog, "Email");
    // A stored address the check would refuse is only marked, by a property and a tooltip on its
    // field.
    EXPECT_TRUE(email->property("invalidEmail").toBool());
    EXPECT_EQ(email->toolTip(), QStringLiteral("Keine gültige Emailadresse!"));
    EXPECT_FALSE(edit(dialog, "Email_2")->property("invalidEmail").toBool());

    typeInto(edit(dialog, "Ort"), QStringLiteral("Bonn"));
    // OK still accepts, with no error, and keeps the stored e-mail as it is.
    button(dialog, "ButtonOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.errors.isEmpty());
    TAddress result;
    dialog.GetAddress(result);
    EXPECT_EQ(result.Email(), "bestellung@altbestand");
    EXPECT_EQ(result.Ort, "Bonn");

    // A newly typed address still has to pass; any ending of letters does.
    TAddressformular second(nullptr, &prompter);
    second.LoadAddress(stored);
    // A text entered anew is checked like a typed one, even though the loaded value was let
    // through.
    edit(second, "Email")->setText(QStringLiteral("neu@altbestand"));
    button(second, "ButtonOK")->click();
    EXPECT_NE(second.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Keine gültige Emailadresse!")});
    // Any case of letters in the ending passes and clears the mark.
    edit(second, "Email")->setText(QStringLiteral("Neu@Altbestand.SHOP"));
    EXPECT_FALSE(edit(second, "Email")->property("invalidEmail").toBool());
    button(second, "ButtonOK")->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
}

TEST(AddressDialog, ReadOnlyModeShowsAndOpensButChangesNothing)
{
    FakePrompter prompter;
    TAddress address;
    address.Anzeigename = "Wiking";
    address.SetEmail("info@wiking.de");
    TAddressformular dialog(nullptr, &prompter);
    QList<QUrl> opened;
    dialog.setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    dialog.LoadAddress(address);
    // Read-only mode with its own title: Help and Cancel are hidden and the fields cannot be
    // edited.
    dialog.SetMode(false, QStringLiteral("Hersteller Wiking"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hersteller Wiking"));
    EXPECT_TRUE(button(dialog, "ButtonHilfe")->isHidden());
    EXPECT_TRUE(button(dialog, "ButtonAbbrechen")->isHidden());
    EXPECT_TRUE(edit(dialog, "Anzeigename")->isReadOnly());
    EXPECT_EQ(edit(dialog, "Anzeigename")->text(), QStringLiteral("Wiking"));

    // The e-mail opens through the injected opener; the empty web site reports an error instead of
    // opening.
    dialog.findChild<QToolButton *>(QStringLiteral("OpenEmail1"))->click();
    dialog.findChild<QToolButton *>(QStringLiteral("OpenWebsite"))->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:info@wiking.de"))});
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Keine Webseite vorhanden!")});

    // OK in read-only mode returns the address exactly as loaded.
    button(dialog, "ButtonOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TAddress result;
    dialog.GetAddress(result);
    EXPECT_EQ(result.Fields(), address.Fields());
}

TEST_F(Maintenance, ChooserListsAddressListsThenValueLists)
{
    // 27 items: the address lists, with manufacturers at 0 and dealers at 1, then the 25 value
    // lists starting with the scales.
    ASSERT_EQ(chooser->count(), 27);
    EXPECT_EQ(chooser->itemText(1), QStringLiteral("Händler"));
    EXPECT_EQ(chooser->itemText(2), QStringLiteral("Maßstäbe"));
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(data->count(), 0);
}

TEST_F(Maintenance, NewEntriesAreSortedAndSelected)
{
    // Lines sort without regard to case, and the last added entry, "grün", is selected at its
    // sorted place.
    addEntries(Farben, {QStringLiteral("rot"), QStringLiteral("Blau"), QStringLiteral("grün")});
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("Blau"), QStringLiteral("grün"), QStringLiteral("rot")}));
    EXPECT_EQ(selectedLine(data), 1);

    // A cancelled "Neu" ends silently.
    button(dialog, "ButtonNeu")->click();
    EXPECT_EQ(data->count(), 3);
    EXPECT_TRUE(prompter.errors.isEmpty());

    // Item 0 is the manufacturer list; it asks for the abbreviation, which is stored with the
    // address.
    addEntries(0, {QStringLiteral("Wiking")});
    EXPECT_EQ(lines(data), QStringList{QStringLiteral("Wiking")});
    // The edits reach the caller's lists only through GetData.
    dialog.GetData(addresses, lists);
    EXPECT_EQ(addresses.GetList(alHersteller)->GetItem(0)->Kuerzel, "k");
    EXPECT_EQ(lists.GetList(hdbFarben)->Count(), 3);
}

TEST_F(Maintenance, AbbreviationAskedOnlyForListsThatCarryOne)
{
    THilfsDBLists withFlag;
    withFlag.AddNew("Mit", true);
    // One value list created with the abbreviation flag set.
    dialog.SetData(addresses, withFlag);
    bool shown = false;
    prompter.onExec = [&](QDialog &d) {
        shown = !edit(d, "Kuerzel")->isHidden();
        return int(QDialog::Rejected);
    };
    // Item 2 is the flagged list, so the entry dialog shows the abbreviation field; item 3 is not
    // flagged and hides it.
    choose(2);
    button(dialog, "ButtonNeu")->click();
    EXPECT_TRUE(shown);
    choose(3);
    button(dialog, "ButtonNeu")->click();
    EXPECT_FALSE(shown);
}

TEST_F(Maintenance, ChangeAndDeleteNeedASelection)
{
    addEntries(Farben, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    data->clearSelection();
    // Neither button acts without a selection; each reports the same error.
    button(dialog, "ButtonAendern")->click();
    button(dialog, "ButtonLoeschen")->click();
    EXPECT_EQ(prompter.errors, QStringList(2, QStringLiteral("Kein Datensatz ausgewählt!")));

    // A cancelled change leaves the entry as it was, without a word.
    data->setCurrentRow(0);
    // With no handler the change dialog is cancelled: no change and no message.
    button(dialog, "ButtonAendern")->click();
    EXPECT_EQ(lines(data).first(), QStringLiteral("a"));
    EXPECT_EQ(prompter.errors.size(), 2);

    prompter.onExec = fillAndConfirm(QStringLiteral("z"));
    button(dialog, "ButtonAendern")->click();
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("z")}));
    EXPECT_EQ(selectedLine(data), 3);
}

TEST_F(Maintenance, DeleteAsksWhenSwitchedOnAndSelectsTheLineBefore)
{
    addEntries(Farben, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    data->setCurrentRow(2);
    prompter.confirmAnswer = false;
    button(dialog, "ButtonLoeschen")->click();
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("Soll der gewählte Datensatz tatsächlich gelöscht werden?")});
    // A no to the question keeps all four entries.
    EXPECT_EQ(data->count(), 4);

    prompter.confirmAnswer = true;
    button(dialog, "ButtonLoeschen")->click();
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}));
    // After "c" is deleted, the line before it, "b" at 1, is selected.
    EXPECT_EQ(selectedLine(data), 1);

    // Switches the question off: the next delete asks nothing, so the count stays 2.
    action("MenuEinstellungenSicherungvorloeschen")->trigger();
    data->setCurrentRow(0);
    button(dialog, "ButtonLoeschen")->click();
    EXPECT_EQ(prompter.questions.size(), 2);
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(selectedLine(data), -1);
}

TEST_F(Maintenance, BackupRoundTripAndDamagedBackup)
{
    addEntries(Farben, {QStringLiteral("Rot")});
    const QString backup = folder.filePath(QStringLiteral("Sicherung"));
    // The chosen name has no extension; the backup is written with ".rdh" added.
    prompter.saveAnswers = {backup};
    action("MenuDateiSicherungSpeichern")->trigger();
    EXPECT_EQ(prompter.saveTitles, QStringList{QStringLiteral("Sicherungskopie anlegen")});
    ASSERT_TRUE(QFile::exists(backup + QStringLiteral(".rdh")));

    addEntries(Farben, {QStringLiteral("Blau")});
    const QString damaged = folder.filePath(QStringLiteral("kaputt.rdh"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Eleven bytes that cannot be read as a list file.
        f.write("HDB\xDC\x00\x00\x00\x02\x00\x00\x00", 11);
    }
    prompter.openAnswers = {damaged};
    action("MenuDateiSicherungLaden")->trigger();
    // One error, and the lists in the dialog stay as they were, "Blau" included.
    EXPECT_EQ(prompter.errors.size(), 1);
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("Blau"), QStringLiteral("Rot")}));

    prompter.openAnswers = {backup + QStringLiteral(".rdh")};
    action("MenuDateiSicherungLaden")->trigger();
    EXPECT_EQ(prompter.openCalls.last().at(0), QStringLiteral("Sicherungskopie einladen"));
    // The chooser keeps its place, and the list now shows the backup's contents, without "Blau".
    EXPECT_EQ(chooser->currentIndex(), Farben);
    EXPECT_EQ(lines(data), QStringList{QStringLiteral("Rot")});
}

TEST_F(Maintenance, OldListFileImportTwiceAddsNothingNew)
{
    const QString old = AppPaths::programFolder() + QStringLiteral("db.kvb");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The colour section holds "Rot" and "rot", which differ only in case, plus "Blau".
        f.write("[Hersteller]\r\nwik=Wiking\r\n[Haendler]\r\n1=M\xFCller\r\n[Farben]\r\na=Rot\r\nb=rot\r\nc=Blau\r\n");
    }
    choose(Farben);
    prompter.openAnswers = {old, old};
    action("AlteHilfsdatenbankenbernehmen1")->trigger();
    // Only one chooser so far; the second queued answer serves the second import below.
    ASSERT_EQ(prompter.openCalls.size(), 1);
    EXPECT_EQ(prompter.openCalls[0], (QStringList{QStringLiteral("Importieren alter Hilfsdatenbanken"), old,
                                                  QStringLiteral("Alte Hilfsdatenbankendateien(*.kvb)")}));
    EXPECT_EQ(lines(data), (QStringList{QStringLiteral("Blau"), QStringLiteral("rot")}));
    EXPECT_EQ(selectedLine(data), 1);
    action("AlteHilfsdatenbankenbernehmen1")->trigger();
    // The same file imported again adds nothing.
    EXPECT_EQ(data->count(), 2);
    choose(1);
    // The dealer section of the old file fills item 1, the dealer list.
    EXPECT_EQ(lines(data), QStringList{QStringLiteral("Müller")});
}

TEST(MaintenanceCommand, OkReplacesAndSavesCancelChangesNothing)
{
    TempDataFolder folder;
    FakePrompter prompter;
    TAddressLists addresses;
    THilfsDBLists lists;
    // The standard lists are created first so the scale list exists for addScale.
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();

    prompter.onExec = [&](QDialog &d) {
        addScale(d, prompter, QStringLiteral("1:43"));
        return int(QDialog::Rejected);
    };
    // A cancelled dialog returns false, leaves the caller's lists unchanged and writes no file.
    EXPECT_FALSE(RunAuxListMaintenance(nullptr, lists, addresses, &prompter));
    EXPECT_EQ(lists.GetList(hdbMassstaebe)->Count(), 0);
    EXPECT_FALSE(QFile::exists(AuxListFile::standardPath()));

    prompter.onExec = [&](QDialog &d) {
        addScale(d, prompter, QStringLiteral("1:43"));
        return int(QDialog::Accepted);
    };
    // On OK the dialog's lists replace the caller's and are saved to the standard path.
    EXPECT_TRUE(RunAuxListMaintenance(nullptr, lists, addresses, &prompter));
    ASSERT_EQ(lists.GetList(hdbMassstaebe)->Count(), 1);
    EXPECT_EQ(lists.GetList(hdbMassstaebe)->GetItem(0)->Text, "1:43");
    TAddressLists savedAddresses;
    THilfsDBLists savedLists;
    // readFile answers an empty text when it succeeds.
    EXPECT_EQ(AuxListFile::readFile(AuxListFile::standardPath(), savedAddresses, savedLists), QString());
    EXPECT_EQ(savedLists.GetList(hdbMassstaebe)->Count(), 1);
}

TEST(MaintenanceCommand, AddressesTheCheckRefusesNeitherBlockTheDialogNorCostTheSession)
{
    TempDataFolder folder;
    FakePrompter prompter;
    TAddressLists addresses;
    THilfsDBLists lists;
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    QList<QByteArray> fields = TAddress().Fields();
    fields[1] = "Altbestand";
    // A first e-mail with a space and no dot in the host, which SetEmail would refuse.
    fields[15] = "kein punkt@altbestand";
    addresses.GetList(1)->AddNew()->SetFieldsUnchecked(fields);

    // A backup holding such an address too, read during the session.
    const QString backup = folder.filePath(QStringLiteral("Sicherung.rdh"));
    // saveFile writes the address unchecked as well, so the backup holds it as it is.
    ASSERT_EQ(AuxListFile::saveFile(backup, addresses, lists), QString());

    prompter.openAnswers = {backup};
    // The backup is loaded inside the open dialog before a new scale is added and OK given.
    prompter.onExec = [&](QDialog &d) {
        d.findChild<QAction *>(QStringLiteral("MenuDateiSicherungLaden"))->trigger();
        addScale(d, prompter, QStringLiteral("1:87"));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(RunAuxListMaintenance(nullptr, lists, addresses, &prompter));
    // No message from loading the backup or from saving, despite the refused address.
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(lists.GetList(hdbMassstaebe)->GetItem(0)->Text, "1:87");
    // The address survives the backup load, the dialog and the save unchanged.
    EXPECT_EQ(addresses.GetList(1)->GetItem(0)->Email(), "kein punkt@altbestand");

    TAddressLists saved;
    THilfsDBLists savedLists;
    ASSERT_EQ(AuxListFile::readFile(AuxListFile::standardPath(), saved, savedLists), QString());
    EXPECT_EQ(saved.GetList(1)->GetItem(0)->Fields(), addresses.GetList(1)->GetItem(0)->Fields());
}

TEST(MaintenanceCommand, LoadAndSaveGoThroughThePrompter)
{
    TempDataFolder folder;
    QFile damaged(AuxListFile::standardPath());
    // Three bytes that cannot be read as a list file, at the standard path.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("HDB");
    damaged.close();
    FakePrompter prompter;
    TAddressLists addresses;
    THilfsDBLists lists;
    const AuxListLoader::Result result = LoadAuxDatabases(nullptr, addresses, lists, &prompter);
    EXPECT_FALSE(result.loaded);
    // Ten waits of 200 ms through the prompter, then one error and one chooser for another file.
    EXPECT_EQ(prompter.pauses, QList<int>(10, 200));
    EXPECT_EQ(prompter.errors.size(), 1);
    ASSERT_EQ(prompter.openCalls.size(), 1);
    EXPECT_EQ(prompter.openCalls[0].at(0), QStringLiteral("Hilfsdatenbanken öffnen"));
    // Although nothing could be read, the 25 value lists are there for the session.
    EXPECT_EQ(lists.Count(), 25);

    EXPECT_TRUE(SaveAuxDatabases(nullptr, addresses, lists, &prompter));
    // Points the data folder below the path of the list file just saved, so the folder cannot be
    // created; saving must then fail and report the reason.
    AppPaths::setDataFolder(folder.filePath(QStringLiteral("data/Hilfsdatenbanken.hdb/unmöglich")));
    EXPECT_FALSE(SaveAuxDatabases(nullptr, addresses, lists, &prompter));
    EXPECT_TRUE(prompter.errors.last().startsWith(
        QStringLiteral("Fehler beim Schreiben der Hilfsdatenbanken. Bitte prüfen Sie, ob Sie Schreibrechte im "
                       "Verzeichnis haben und die Festplatte nicht voll ist.\n\nGrund: Der Ordner")))
        << prompter.errors.last().toStdString();
}

// Every element of every list opened with "Ändern" and confirmed without
// typing, then the maintenance dialog confirmed: the list file stays byte
// for byte as it was, with its long and upper-case abbreviations, its e-mail
// addresses the check refuses, its web site without "http://" and its lists
// out of order. An entry that cannot be confirmed (no text) stays too.
TEST(MaintenanceCommand, ChangeAndOkWithoutTypingKeepTheListFile)
{
    TempDataFolder folder;
    FakePrompter prompter;
    {
        TAddressLists addresses;
        THilfsDBLists lists;
        // Fills both sets with data that holds the oddities listed above, then saves it as the
        // reference file.
        RealisticLists::FillAddressBook(addresses);
        RealisticLists::FillValueLists(lists);
        ASSERT_TRUE(SaveAuxDatabases(nullptr, addresses, lists, &prompter));
    }
    // The bytes before any dialog, to compare with after OK.
    const QByteArray before = fileBytes(AuxListFile::standardPath());
    TAddressLists addresses;
    THilfsDBLists lists;
    ASSERT_TRUE(LoadAuxDatabases(nullptr, addresses, lists, &prompter).loaded);

    int opened = 0;
    int elements = 0;
    // The outer handler replaces onExec while it runs; FakePrompter::exec works on a copy, so this
    // handler stays alive until it returns.
    prompter.onExec = [&](QDialog &maintenance) {
        auto *chooser = maintenance.findChild<QComboBox *>(QStringLiteral("Auswahlbox"));
        auto *data = maintenance.findChild<QListWidget *>(QStringLiteral("Datenbox"));
        for (int item = 0; item < chooser->count(); ++item) {
            chooser->setCurrentIndex(item);
            emit chooser->activated(item);
            const QStringList shown = lines(data);
            for (int row = 0; row < data->count(); ++row) {
                ++elements;
                data->setCurrentRow(row);
                // Set anew for each element, so the counter picks a different way to confirm as it
                // grows.
                prompter.onExec = confirmUntouched(opened);
                button(maintenance, "ButtonAendern")->click();
                // Confirming without typing must keep both the order and the selection of the
                // list.
                EXPECT_EQ(lines(data), shown) << item << "/" << row;
                EXPECT_EQ(selectedLine(data), row) << item << "/" << row;
            }
        }
        // Cleared so clicking OK below opens no further handler.
        prompter.onExec = nullptr;
        button(maintenance, "ButtonOK")->click();
        return maintenance.result();
    };
    EXPECT_TRUE(RunAuxListMaintenance(nullptr, lists, addresses, &prompter));
    // Every element was opened exactly once.
    EXPECT_EQ(opened, elements);
    // Guards against an empty fill, which would make the byte comparison prove nothing.
    EXPECT_GT(elements, 20);
    EXPECT_EQ(prompter.errors, QStringList());
    EXPECT_EQ(prompter.infos, QStringList());
    // Byte for byte the same file as before the session.
    EXPECT_EQ(fileBytes(AuxListFile::standardPath()), before);
}
