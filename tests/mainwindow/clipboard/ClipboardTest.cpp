/*
 * Tests how a collection article is turned into a clipboard block and back, and how the window's
 * copy, cut and paste commands use that block. The helpers at the top add categories and articles
 * to the global collection() and put a raw block on the system clipboard under ClipboardRecord's
 * MIME type. ClipboardRecordTest calls Encode and Decode directly, with one category and a picture
 * folder set. ClipboardCommandsTest builds a full THauptfenster holding two categories and one
 * article in each, binds ClipboardCommands, and drives it through named actions or
 * MenuBearbeitenEinfuegenClick, with questions answered through ScriptedAnswers. Collection,
 * options, prompter and clipboard are global, so each fixture resets them in SetUp and TearDown to
 * keep tests independent.
 */
#include "ScriptedAnswers.h"
#include "SilentListPrompter.h"

#include "ClipboardCommands.h"
#include "ClipboardRecord.h"
#include "CollectionGrid.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "RealisticArticles.h"
#include "RecordCommands.h"
#include "Scrambling.h"
#include "TFensterEingabeFenster.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Appends a named category; the tests refer to categories as 1, 2, … in the order they were added,
// so the first one added is 1.
void addCategory(const QByteArray &name)
{
    auto category = std::make_unique<TKategorie>();
    category->Name = name;
    collection().Categories.push_back(std::move(category));
}

// Builds an article with a description, an inventory number and a note, hands it to the collection
// and returns the pointer the collection keeps, which the tests compare against later.
PDaten addRecord(qint32 category, const QByteArray &description, const QByteArray &inventory)
{
    auto record = std::make_unique<TDaten>();
    record->Kategorie = category;
    record->SetBeschreibung(description);
    record->SetInventarnr(inventory);
    // Each article gets a note derived from its description, so the paste tests can check that the
    // text part travels along with the fields.
    record->EnsureText().Text = "Notiz zu " + description;
    return collection().AppendRecord(std::move(record));
}

// QClipboard takes ownership of the QMimeData passed to setMimeData, so the object is made with
// new and never deleted here.
void putOnClipboard(const QByteArray &block)
{
    auto data = new QMimeData;
    data->setData(ClipboardRecord::MimeType, block);
    QGuiApplication::clipboard()->setMimeData(data);
}

class ClipboardRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        collection().Clear();
        addCategory("PKW");
        // Encode puts this folder in front of bare picture names by plain concatenation, so the
        // trailing slash is needed: "/daten/sammlung/" + "kaefer.jpg" gives the path checked
        // below.
        collection().PictureFolder = QStringLiteral("/daten/sammlung/");
    }
    void TearDown() override { collection().Clear(); }
};

TEST_F(ClipboardRecordTest, EncodeDecodeKeepsTheArticleAndItsNote)
{
    TDaten record;
    record.Kategorie = 1;
    // The literal is split in two because a hex escape swallows every hex digit after it;
    // "\xe4fer" would read the 'f' into the escape.
    record.SetBeschreibung("K\xe4" "fer");
    record.SetInventarnr("17");
    record.SetBild1("kaefer.jpg");
    record.SetBild2("/bilder/heck.jpg");
    record.EnsureText().Text = "Erstausgabe";

    // Decoded carries either a record or an error text; the error is streamed into the assertion
    // message so that a failed round trip shows the reason.
    const ClipboardRecord::Decoded decoded = ClipboardRecord::Decode(ClipboardRecord::Encode(record));
    ASSERT_NE(decoded.record, nullptr) << decoded.error.toStdString();
    EXPECT_EQ(decoded.record->Beschreibung(), record.Beschreibung());
    EXPECT_EQ(decoded.record->Inventarnr(), QByteArray("17"));
    // A bare picture name travels with the picture folder in front.
    EXPECT_EQ(decoded.record->Bild1(), QByteArray("/daten/sammlung/kaefer.jpg"));
    // A picture given as a full path comes back unchanged; only bare names get the folder in
    // front.
    EXPECT_EQ(decoded.record->Bild2(), QByteArray("/bilder/heck.jpg"));
    EXPECT_EQ(decoded.record->Text()->Text, QByteArray("Erstausgabe"));
}

// Every kind of article a collection holds comes back from the clipboard
// byte for byte (a collection not yet saved has no picture folder to put in
// front of bare picture names).
TEST_F(ClipboardRecordTest, EveryArticleOfARealisticCollectionComesBackWhole)
{
    collection().PictureFolder.clear();
    const auto articles = RealisticArticles::Articles(4 * RealisticArticles::EdgeWalk);
    for (const auto &article : articles) {
        const ClipboardRecord::Decoded decoded = ClipboardRecord::Decode(ClipboardRecord::Encode(*article));
        ASSERT_NE(decoded.record, nullptr) << decoded.error.toStdString();
        // The articles are compared through their byte form; the inventory number is streamed so a
        // failure names the article that broke.
        EXPECT_EQ(RealisticArticles::Bytes(*decoded.record), RealisticArticles::Bytes(*article))
            << article->Inventarnr().toByteArray().toStdString();
    }
}

TEST_F(ClipboardRecordTest, DamagedBlocksGiveTheMessage)
{
    TDaten record;
    record.Kategorie = 1;
    const QByteArray block = ClipboardRecord::Encode(record);
    const QByteArray hugeCount = QByteArray("\x01\x00\x00\x00", 4) + QByteArray(16, '\0') + QByteArray("\xff\xff\xff\x7f", 4);
    // The inputs cover an empty block, bytes that are no block, a valid block one byte short, a
    // valid block with one extra byte, and a hand-built header. Each one must give no record and
    // the fixed DamagedMessage; no partial article may come back.
    for (const QByteArray &bad : {QByteArray(), QByteArray("xy"), block.left(block.size() - 1), block + "z",
                                  hugeCount}) {
        const ClipboardRecord::Decoded decoded = ClipboardRecord::Decode(bad);
        EXPECT_EQ(decoded.record, nullptr);
        EXPECT_EQ(decoded.error, ClipboardRecord::DamagedMessage);
    }
}

class ClipboardCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The prompter is installed before the window is made and removed in TearDown only after
        // the window is gone.
        THauptfenster::setAuxListPrompter(&listPrompter);
        // The options are reset to their defaults and picture copying is switched off, so a paste
        // never copies pictures unless a test asks for it, as the picture test does.
        Optionen() = TOptionen();
        Optionen().GraphikKopieren = TOptionen::PictureCopy::Never;
        collection().Clear();
        addCategory("PKW");
        addCategory("LKW");
        // Kadett sits in category 1 (PKW) with inventory number 7, and Blitz in category 2 (LKW)
        // with 12.
        kadett = addRecord(1, "Kadett", "7");
        addRecord(2, "Blitz", "12");
        window = std::make_unique<THauptfenster>();
        commands = new ClipboardCommands(*window);
        // Binding ties the commands to the window's named actions, which copyKadett and the cut
        // tests trigger.
        commands->BindCommands();
        // A file name, FileNameSet and DataLoaded make the collection look saved and loaded;
        // without a file name a paste only asks to save first, as
        // PasteWithoutFileNameAsksToSaveFirst shows.
        window->SetFileName(folder.path() + QStringLiteral("/sammlung.kvd"));
        collection().FileNameSet = 1;
        collection().PictureFolder = folder.path() + QStringLiteral("/sammlung/");
        window->DataLoaded = 1;
        // This matches the highest number present (12), so the first pasted article is numbered 13
        // and the next one 14.
        window->ViewState().HighestInventoryNumber = 12;
        window->ShowCategory(1);
        // Refreshing after the category is shown lets the action states match the loaded
        // collection before any action is triggered.
        window->refreshCommandStates();
    }

    void TearDown() override
    {
        // The window is destroyed first, while the prompter it uses is still installed and the
        // collection still holds its records.
        window.reset();
        THauptfenster::setAuxListPrompter(nullptr);
        collection().Clear();
        // The clipboard is system-wide, so it is emptied to keep one test's block from reaching
        // the next.
        QGuiApplication::clipboard()->clear();
    }

    void copyKadett()
    {
        // The row is selected first because the copy action works on the grid's selected article;
        // triggering the action also tests the menu wiring.
        window->collectionGrid()->SelectRecordRow(kadett);
        window->action(QStringLiteral("MenuBearbeitenKopieren"))->trigger();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    ScriptedAnswers answers;
    std::unique_ptr<THauptfenster> window;
    ClipboardCommands *commands = nullptr;
    PDaten kadett = nullptr;
};

TEST_F(ClipboardCommandsTest, CopyPutsThePrivateFormatAndPlainText)
{
    copyKadett();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(ClipboardRecord::MimeType));
    // The private format must decode back to the copied article, so a paste in this program sees
    // the whole record.
    EXPECT_EQ(ClipboardRecord::Decode(data->data(ClipboardRecord::MimeType)).record->Beschreibung(),
              QByteArray("Kadett"));
    EXPECT_TRUE(data->text().contains(QStringLiteral("Kadett")));
    // The plain-text form uses CRLF line ends, so other programs can read it as well.
    EXPECT_TRUE(data->text().contains(QStringLiteral("\r\n")));
    // Copying reads the collection without changing it, so the document must not be marked as
    // changed.
    EXPECT_FALSE(window->IsModified());
}

TEST_F(ClipboardCommandsTest, PasteIntoAnotherCategoryAsksAndTakesANewInventoryNumber)
{
    copyKadett();
    window->ShowCategory(2);
    // The answer is queued before the paste; this Yes takes the shown category 2 in place of the
    // article's own category 1.
    answers.queue(QMessageBox::Yes);
    commands->MenuBearbeitenEinfuegenClick();
    ASSERT_EQ(collection().RecordCount(), 3);
    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_TRUE(answers.asked.first().startsWith(QStringLiteral("Der einzufügende Artikel")));
    // The test relies on a paste putting the new article at the head of the record list.
    const PDaten pasted = collection().RecordListHead;
    EXPECT_EQ(pasted->Beschreibung(), QByteArray("Kadett"));
    EXPECT_EQ(pasted->Text()->Text, QByteArray("Notiz zu Kadett"));
    EXPECT_EQ(pasted->Kategorie, 2);
    // The pasted article gets highest + 1, that is 12 + 1 = 13, and the stored highest number
    // moves up with it.
    EXPECT_EQ(pasted->Inventarnr(), QByteArray("13"));
    EXPECT_EQ(window->ViewState().HighestInventoryNumber, 13);
    EXPECT_TRUE(window->IsModified());
    // The grid selects the new article, so the user sees where it went.
    EXPECT_EQ(window->collectionGrid()->SelectedRecord(), pasted);

    // "Nein" keeps the article's own category.
    answers.queue(QMessageBox::No);
    window->ShowCategory(2);
    commands->MenuBearbeitenEinfuegenClick();
    // After No the article keeps its own category 1, but it still takes the next number, 14.
    EXPECT_EQ(collection().RecordListHead->Kategorie, 1);
    EXPECT_EQ(collection().RecordListHead->Inventarnr(), QByteArray("14"));
}

TEST_F(ClipboardCommandsTest, PasteChoosesTheCategoryWithoutAskingWhereItIsPlain)
{
    struct Case { qint32 view; qint32 ownCategory; qint32 expected; };
    // No question comes up in any of these cases. With all articles shown, an article whose
    // category exists keeps it (2 stays 2), and one whose category does not exist goes to 1 (9
    // becomes 1). With category 2 shown, a missing category 9 gives 2. If the shown category is
    // the article's own, it stays (1 stays 1).
    for (const Case c : {Case{ViewAllArticles, 2, 2}, Case{ViewAllArticles, 9, 1}, Case{2, 9, 2}, Case{1, 1, 1}}) {
        TDaten record;
        record.Kategorie = c.ownCategory;
        putOnClipboard(ClipboardRecord::Encode(record));
        window->ShowCategory(c.view);
        commands->MenuBearbeitenEinfuegenClick();
        EXPECT_EQ(collection().RecordListHead->Kategorie, c.expected) << c.view << " " << c.ownCategory;
    }
    EXPECT_TRUE(answers.asked.isEmpty());
}

// An article copied from a password-protected collection arrives whole in
// a collection without password and in one with another password.
TEST_F(ClipboardCommandsTest, ArticleTravelsBetweenCollectionsWithDifferentPasswords)
{
    kadett->SetFirma("M\xe4rklin");
    // These fields hold bytes above 0x7F and the note holds CRLF, so the check covers text that a
    // password-bound encoding could change.
    kadett->SetFirmaLang("M\xe4rklin & S\xf6hne \x80");
    kadett->SetBild1("/bilder/kadett.jpg");
    kadett->EnsureText().Text = "Erste Zeile\r\nZweite Zeile mit \xdf";
    SetPassword("geheim");
    copyKadett();
    TDaten copied;
    // A copy is taken before any paste so the original fields can be compared with each pasted
    // article.
    copied.Assign(*kadett);

    for (const QByteArray &password : {QByteArray(), QByteArray("anderes")}) {
        SetPassword(password);
        window->ShowCategory(1);
        commands->MenuBearbeitenEinfuegenClick();
        const PDaten pasted = window->collectionGrid()->SelectedRecord();
        ASSERT_TRUE(pasted && pasted != kadett);
        // Only the inventory number may differ, because a paste assigns a fresh one; it is copied
        // over before the fields are compared.
        copied.SetInventarnr(pasted->Inventarnr());
        // The comparison runs through the TDatenFelder part; the long company name and the note
        // are checked on their own below.
        EXPECT_TRUE(static_cast<const TDatenFelder &>(*pasted) == copied) << password.constData();
        EXPECT_EQ(pasted->FirmaLang(), kadett->FirmaLang());
        EXPECT_EQ(pasted->Text()->Text, kadett->Text()->Text);
    }
    SetKey(0);
}

TEST_F(ClipboardCommandsTest, DamagedOrForeignClipboardChangesNothing)
{
    putOnClipboard("kaputt");
    commands->MenuBearbeitenEinfuegenClick();
    // A block under the private type that does not decode brings up exactly DamagedMessage and
    // nothing else.
    EXPECT_EQ(answers.asked, QStringList{ClipboardRecord::DamagedMessage});

    QGuiApplication::clipboard()->setText(QStringLiteral("Kadett"));
    // A clipboard holding only plain text is ignored: no further question, no new article, and the
    // document is not marked as changed.
    commands->MenuBearbeitenEinfuegenClick();
    EXPECT_EQ(answers.asked.size(), 1);
    EXPECT_EQ(collection().RecordCount(), 2);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(ClipboardCommandsTest, PasteWithoutFileNameAsksToSaveFirst)
{
    copyKadett();
    // Both the window's file name and the collection flag are cleared, so the collection counts as
    // never saved.
    window->SetFileName(QString());
    collection().FileNameSet = 0;
    commands->MenuBearbeitenEinfuegenClick();
    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_TRUE(answers.asked.first().startsWith(QStringLiteral("Bevor Sie Daten")));
    // The paste stops at the question, so the collection still holds its two articles.
    EXPECT_EQ(collection().RecordCount(), 2);
}

TEST_F(ClipboardCommandsTest, PastedPicturesOutsideThePictureFolderAreCopiedWhenWanted)
{
    Optionen().GraphikKopieren = TOptionen::PictureCopy::Always;
    QStringList copied;
    // The picture copier is replaced: it records each source it gets and reports a copy under the
    // bare name "heck.jpg".
    commands->CopyPicture = [&copied](const QString &name) {
        copied << name;
        return PictureCopyResult{CopyOutcome::Copied, QStringLiteral("heck.jpg")};
    };
    kadett->SetBild1("innen.jpg");  // in the picture folder: stays as it came
    kadett->SetBild2("/bilder/heck.jpg");
    copyKadett();
    commands->MenuBearbeitenEinfuegenClick();
    // Only the picture outside the picture folder reaches the copier.
    EXPECT_EQ(copied, QStringList{QStringLiteral("/bilder/heck.jpg")});
    // The bare name was sent with the picture folder in front, so it arrives as a full path in
    // that folder, encoded in CP1252, and is not copied.
    EXPECT_EQ(collection().RecordListHead->Bild1(), Cp1252Codec::fromUnicode(collection().PictureFolder + "innen.jpg"));
    EXPECT_EQ(collection().RecordListHead->Bild2(), QByteArray("heck.jpg"));
}

TEST_F(ClipboardCommandsTest, CutCopiesAndRemovesOnlyWhenConfirmedInTheCuttingForm)
{
    // The record commands are installed here rather than in SetUp, so only the cut tests get them.
    InstallRecordCommands(*window);
    window->refreshCommandStates();
    // Cancel runs first and OK second, so Kadett still exists for the second cut and is removed
    // only by it.
    for (const char *button : {"EingabeAbbruch", "EingabeOk"}) {
        QGuiApplication::clipboard()->clear();
        QString title;
        // A zero-delay timer fires only once an event loop runs, which here is the loop inside the
        // modal form started by the cut action. The lambda then finds the form as the active modal
        // widget. An ASSERT inside the lambda leaves only the lambda.
        QTimer::singleShot(0, [&title, button] {
            QWidget *form = qobject_cast<TFensterEingabeFenster *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            title = form->windowTitle();
            form->findChild<QPushButton *>(QLatin1String(button))->click();
        });
        window->collectionGrid()->SelectRecordRow(kadett);
        window->action(QStringLiteral("MenuBearbeitenAusschneiden"))->trigger();
        EXPECT_EQ(title, QStringLiteral("Ausschneiden eines Artikels - PKW"));
        // The block is on the clipboard after Cancel as well as after OK; the clipboard was
        // emptied at the top of each pass.
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ClipboardRecord::MimeType));
        // The cut flag goes back to 0 whether the form was confirmed or cancelled.
        EXPECT_EQ(window->CutInProgress, 0);
    }
    // Only Blitz is left: the cancelled cut removed nothing and the confirmed one removed Kadett.
    EXPECT_EQ(collection().RecordCount(), 1);
    EXPECT_TRUE(window->IsModified());
}

// Cut and paste moves an article: gone from its category once the cutting
// form is confirmed, whole in the other one after pasting.
TEST_F(ClipboardCommandsTest, CutAndPasteMovesTheArticle)
{
    InstallRecordCommands(*window);
    window->refreshCommandStates();
    kadett->SetFirma("Schuco");
    kadett->Preis = 1234.5;
    kadett->SetBild1("/bilder/kadett.jpg");
    TDaten moved;
    // A snapshot of the edited article is taken before the cut, to compare with what the paste
    // brings back.
    moved.Assign(*kadett);

    QTimer::singleShot(0, [] {
        QWidget *form = qobject_cast<TFensterEingabeFenster *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->findChild<QPushButton *>(QStringLiteral("EingabeOk"))->click();
    });
    window->collectionGrid()->SelectRecordRow(kadett);
    // The toolbar action is used here, so the test checks that it opens the same cutting form as
    // the menu entry.
    window->action(QStringLiteral("SpeedAusschneiden"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 1);
    // Kadett was the only PKW article, so the PKW view is empty after the cut.
    EXPECT_EQ(window->collectionGrid()->ShownCount(), 0);

    window->ShowCategory(2);
    answers.queue(QMessageBox::Yes);
    window->action(QStringLiteral("MenuBearbeitenEinfuegen"))->trigger();
    ASSERT_EQ(collection().RecordCount(), 2);
    const PDaten pasted = window->collectionGrid()->SelectedRecord();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Kategorie, 2);
    // Category and inventory number are the only fields the move may change; the expectation is
    // set to the pasted values for both before comparing.
    moved.Kategorie = 2;
    moved.SetInventarnr(pasted->Inventarnr());
    EXPECT_TRUE(static_cast<const TDatenFelder &>(*pasted) == moved);
    EXPECT_EQ(pasted->Text()->Text, QByteArray("Notiz zu Kadett"));
    EXPECT_TRUE(window->IsModified());
}

} // namespace
