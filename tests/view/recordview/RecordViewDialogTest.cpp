/*
 * Drives the modal record view TAnsicht, both through RunRecordView and directly, with message
 * boxes and address dialogs answered by recorders so nothing waits for a user. The fixture gives
 * category 1 all switches but Anzahl and adds an empty category 2. It uses query mode 3 and EUR,
 * writes single-colour BMP pictures into a temporary folder, and gives the main window picture
 * windows that TearDown frees. ViewScript polls on a timer for the visible modal view and runs one
 * step per showing, since RunRecordView blocks until the view closes. The tests check field texts,
 * which record is shown, who owns the picture windows and where they stand, the address lookups,
 * print requests and elided values.
 */
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "FittedLabel.h"
#include "MessageBoxes.h"
#include "AuxListPrompter.h"
#include "PictureWindows.h"
#include "QtPrinters.h"
#include "RecordViewCommand.h"
#include "TAddressLists.h"
#include "TAddressformular.h"
#include "TAnsicht.h"
#include "TBildfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace FieldSwitch;

namespace {

const QColor kRed(200, 30, 30);
const QColor kBlue(30, 30, 200);

// The constructor installs the recorder as the message-box answerer and the destructor puts back
// the previous one, so boxes are recorded only while the object is in scope. Every box is answered
// Ok, and its text is kept.
class BoxRecorder : public MessageBoxes::Answerer
{
public:
    BoxRecorder() { m_previous = MessageBoxes::setAnswerer(this); }
    ~BoxRecorder() override { MessageBoxes::setAnswerer(m_previous); }
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        texts << text;
        return QMessageBox::Ok;
    }
    QStringList texts;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
};

// Notes what the address dialog showed instead of showing it.
class AddressPrompter : public AuxListPrompter
{
public:
    // Returns Rejected without running the dialog. A dialog that is not a TAddressformular is
    // noted as an empty title and not editable.
    int exec(QDialog &dialog) override
    {
        auto *form = qobject_cast<TAddressformular *>(&dialog);
        opened << (form ? form->windowTitle() : QString());
        editable << (form && form->Editable());
        return QDialog::Rejected;
    }
    QStringList opened;
    QList<bool> editable;
};

// Runs one step for each showing of the modal view; a view still open
// after the steps (or after a few seconds) is closed so no test hangs.
class ViewScript
{
public:
    using Step = std::function<void(TAnsicht &view)>;
    // Arming in the constructor means the script must exist before RunRecordView starts blocking.
    explicit ViewScript(QList<Step> steps) : m_steps(std::move(steps)) { arm(); }
    int stepsRun = 0;
    bool timedOut = false;

private:
    // The timers die with the script.
    void arm() { QTimer::singleShot(10, &m_context, [this] { poll(); }); }
    // When a view is visible but no steps are left, the view is rejected and the run counts as
    // timed out. Re-arming before the step keeps polling going even if the step does not return at
    // once. Only polls that find no visible view count toward the limit: 500 × 10 ms, about five
    // seconds.
    void poll()
    {
        auto *view = qobject_cast<TAnsicht *>(QApplication::activeModalWidget());
        if (view && view->isVisible()) {
            if (m_steps.isEmpty()) {
                timedOut = true;
                view->reject();
                return;
            }
            Step step = m_steps.takeFirst();
            ++stepsRun;
            arm();
            step(*view);
            return;
        }
        if (++m_polls > 500) {
            timedOut = true;
            return;
        }
        arm();
    }
    QObject m_context;
    QList<Step> m_steps;
    int m_polls = 0;
};

// Returns an invalid QColor when the label has no pixmap, so a comparison with kRed or kBlue fails
// instead of crashing.
QColor centreColour(const QLabel *image)
{
    const QPixmap p = image->pixmap();
    if (p.isNull())
        return {};
    return p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

// Sends only a button release at (2, 2). The tests rely on the view's labels acting on the release
// alone.
void clickLabel(QWidget *label)
{
    const QPointF at(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}

// Notes, as each picture window opens, whether the window that owns it is
// already on the screen: a window manager takes a window as standing above
// its owner only when it has taken the owner in first.
class PictureOpeningWatch : public QObject
{
public:
    PictureOpeningWatch() { qApp->installEventFilter(this); }
    int openings = 0;
    int beforeOwner = 0;

protected:
    // Counts only non-spontaneous Show events, the ones the program itself causes. beforeOwner
    // grows when the owning window has no native handle yet or is not visible. Returning false
    // lets every event go on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *picture = qobject_cast<TBildfenster *>(watched);
        if (picture && event->type() == QEvent::Show && !event->spontaneous()) {
            ++openings;
            const QWindow *owner = picture->parentWidget()->window()->windowHandle();
            if (!owner || !owner->isVisible())
                ++beforeOwner;
        }
        return false;
    }
};

class RecordViewDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Options are reset in both SetUp and TearDown, so picture settings changed by one test
        // never reach another.
        Optionen() = TOptionen();
        redPicture = writePicture(u"rot.bmp"_qs, QSize(40, 30), kRed);
        bluePicture = writePicture(u"blau.bmp"_qs, QSize(60, 20), kBlue);

        auto category = std::make_unique<TKategorie>();
        category->Name = "Lastwagen";
        for (int i = 0; i < Count; ++i)
            category->SetSwitch(i, true);
        // With KAnzahl off, AAnzahl and its caption AAnzahlT must stay hidden in the view and in
        // print requests.
        category->SetSwitch(KAnzahl, false);
        collection().Categories.push_back(std::move(category));
        collection().Categories.push_back(std::make_unique<TKategorie>());
        collection().QueryMode = 3;
        collection().Currency = "EUR";
        // The main window owns picture windows before each test. The browsing tests check that the
        // view replaces them and that the main window gets new ones back afterwards.
        CreatePictureWindows(&mainWindow);
    }
    void TearDown() override
    {
        FreePictureWindows();
        collection().Clear();
        Optionen() = TOptionen();
    }

    QString writePicture(const QString &name, QSize size, const QColor &colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        image.save(path, "BMP");
        return path;
    }

    PDaten addRecord(qint32 category, const QByteArray &inventory, const QString &picture1 = {},
                     const QString &picture2 = {})
    {
        auto record = std::make_unique<TDaten>();
        record->Kategorie = category;
        record->SetInventarnr(inventory);
        // The record stores picture names as CP1252 bytes, so the Unicode path is converted. A
        // price of 20 shows as "20,00 EUR". "Bergmann" is in the address book used below, and
        // "Unbekannt" is not.
        record->SetBild1(Cp1252Codec::fromUnicode(picture1));
        record->SetBild2(Cp1252Codec::fromUnicode(picture2));
        record->Preis = 20;
        record->SetFirmaLang("Bergmann");
        record->SetHaendler("Unbekannt");
        return collection().AppendRecord(std::move(record));
    }

    TempDataFolder folder;
    QWidget mainWindow;
    QString redPicture;
    QString bluePicture;
};

} // namespace

TEST_F(RecordViewDialogTest, BrowsingShowsFieldsAndPicturesAndStepsThroughTheFilteredView)
{
    Optionen().GraphikZeige = TOptionen::PictureShow::WithRecordView;
    Optionen().GraphikPosition = TOptionen::PicturePlace::TopLeftCorner;
    Optionen().Graphik_Links = 500;
    Optionen().Graphik2_Oben = 500;
    // Category 1 holds first, filtered and last, and the filter hook rejects filtered. Next from
    // first therefore reaches last, and Prev returns to first.
    const PDaten first = addRecord(1, "1", redPicture, bluePicture);
    addRecord(2, "2");
    const PDaten filtered = addRecord(1, "3");
    const PDaten last = addRecord(1, "4");

    QList<PDaten> selected;
    RecordViewHooks hooks;
    hooks.CurrentCategory = 1;
    hooks.PassesFilter = [filtered](const TDaten &r) { return &r != filtered; };
    hooks.SelectRecordRow = [&selected](PDaten r) { selected << r; };

    // The QPointer turns null once the main window's picture window is deleted, which the first
    // step checks.
    QPointer<TBildfenster> mainWindowsPicture = Bildfenster1();
    const PictureOpeningWatch pictureOpenings;
    ViewScript script({
        [&](TAnsicht &view) {
            EXPECT_EQ(view.findChild<QLabel *>(u"AInventarnr"_qs)->text(), u"Inventarnummer: 1"_qs);
            EXPECT_TRUE(view.findChild<QLabel *>(u"AAnzahl"_qs)->isHidden());
            EXPECT_TRUE(view.findChild<QLabel *>(u"AAnzahlT"_qs)->isHidden());
            const QLabel *price = view.findChild<QLabel *>(u"APreis"_qs);
            EXPECT_FALSE(price->isHidden());
            EXPECT_EQ(price->text(), u"20,00 EUR"_qs);
            EXPECT_FALSE(view.Next()->isHidden());
            EXPECT_FALSE(view.Prev()->isHidden());
            EXPECT_TRUE(view.Abbruch()->isHidden());
            EXPECT_TRUE(view.AnsichtMenuDatei()->isEnabled());
            // The view owns fresh picture windows showing the article's pictures.
            EXPECT_TRUE(mainWindowsPicture.isNull());
            ASSERT_TRUE(Bildfenster1() && Bildfenster2());
            EXPECT_EQ(Bildfenster1()->parentWidget(), &view);
            EXPECT_TRUE(Bildfenster1()->isVisible());
            EXPECT_TRUE(Bildfenster2()->isVisible());
            EXPECT_EQ(Bildfenster1()->ownPicture().size(), QSize(40, 30));
            EXPECT_EQ(Bildfenster2()->ownPicture().size(), QSize(60, 20));
            EXPECT_TRUE(view.findChild<QToolButton *>(u"ZeigeBild1"_qs)->isChecked());
            EXPECT_EQ(centreColour(view.findChild<QLabel *>(u"AnsichtBild1"_qs)), kRed);
            // Each click shows the next record in the same view, and the script runs the next step
            // on that showing.
            view.Next()->click();
        },
        [&](TAnsicht &view) {
            EXPECT_EQ(view.findChild<QLabel *>(u"AInventarnr"_qs)->text(), u"Inventarnummer: 4"_qs);
            EXPECT_FALSE(view.findChild<QToolButton *>(u"ZeigeBild1"_qs)->isEnabled());
            EXPECT_FALSE(view.findChild<QToolButton *>(u"ZeigeBildAlle"_qs)->isEnabled());
            EXPECT_TRUE(view.findChild<QLabel *>(u"AnsichtBild1"_qs)->pixmap().isNull());
            EXPECT_FALSE(Bildfenster1()->isVisible());
            view.Prev()->click();
        },
        [&](TAnsicht &view) {
            EXPECT_EQ(view.findChild<QLabel *>(u"AInventarnr"_qs)->text(), u"Inventarnummer: 1"_qs);
            view.findChild<QPushButton *>(u"Ok"_qs)->click();
        },
    });
    RunRecordView(&mainWindow, first, hooks);

    EXPECT_FALSE(script.timedOut);
    EXPECT_EQ(script.stepsRun, 3);
    // SelectRecordRow is called once per shown record, in the order of showing.
    EXPECT_EQ(selected, (QList<PDaten>{first, last, first}));
    // Afterwards the main window owns new, closed picture windows again.
    ASSERT_TRUE(Bildfenster1() && Bildfenster2());
    EXPECT_EQ(Bildfenster1()->parentWidget(), &mainWindow);
    EXPECT_FALSE(Bildfenster1()->isVisible());
    EXPECT_FALSE(Bildfenster2()->isVisible());
    EXPECT_TRUE(Bildfenster1()->ownPicture().isNull());
    // The picture windows opened only once the view stood on the screen.
    EXPECT_EQ(pictureOpenings.openings, 4);
    EXPECT_EQ(pictureOpenings.beforeOwner, 0);
    // Closing the view keeps where its picture windows stood.
    EXPECT_EQ(Optionen().Graphik_Links, 1);
    EXPECT_GT(Optionen().Graphik2_Oben, 1);
}

TEST_F(RecordViewDialogTest, NextAtTheEndOfTheViewClosesIt)
{
    // The only record of category 1 means Next has nowhere to go, and that closes the view.
    const PDaten only = addRecord(1, "1");
    addRecord(2, "2");
    int showRecordPictureCalls = 0;
    Optionen().GraphikZeige = TOptionen::PictureShow::Always;
    Optionen().Graphik_Links = 123;
    Optionen().Graphik2_Oben = 45;
    RecordViewHooks hooks;
    hooks.CurrentCategory = 1;
    hooks.ShowRecordPicture = [&] { ++showRecordPictureCalls; };
    ViewScript script({[](TAnsicht &view) { view.Next()->click(); }});
    RunRecordView(&mainWindow, only, hooks);
    EXPECT_EQ(script.stepsRun, 1);
    EXPECT_FALSE(script.timedOut);
    EXPECT_EQ(showRecordPictureCalls, 1);
    // Picture windows that never showed keep the places remembered last time.
    EXPECT_EQ(Optionen().Graphik_Links, 123);
    EXPECT_EQ(Optionen().Graphik2_Oben, 45);
}

TEST_F(RecordViewDialogTest, PictureClickCyclesAndBrokenPicturesReleaseTheirButton)
{
    // Picture 1 points to a file that does not exist, while picture 2 is the 60×20 blue one.
    const PDaten record = addRecord(1, "1", folder.filePath(u"fehlt.bmp"_qs), bluePicture);
    TAnsicht view(&mainWindow);
    CreatePictureWindows(&view);
    view.Picture1Name = Cp1252Codec::toUnicode(record->Bild1());
    view.Picture2Name = bluePicture;
    view.ShowRecord(*record, nullptr);
    const QLabel *image = view.findChild<QLabel *>(u"AnsichtBild1"_qs);
    // Picture 1 does not load: picture 2 shows at once, also on the other pages.
    EXPECT_EQ(centreColour(image), kBlue);
    EXPECT_EQ(centreColour(view.findChild<QLabel *>(u"AnsichtBild3"_qs)), kBlue);
    // Small pictures keep their size, centred on the button face.
    const QImage drawn = image->pixmap().toImage();
    EXPECT_EQ(drawn.pixelColor(0, 0), view.palette().color(QPalette::Button));
    // The 60 px wide picture is centred, spanning centre − 30 to centre + 29. So centre − 29 is
    // blue and centre − 31 is the button face.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2 - 29, drawn.height() / 2), kBlue);
    EXPECT_NE(drawn.pixelColor(drawn.width() / 2 - 31, drawn.height() / 2), kBlue);

    // Each click on the picture or its panel switches to the other picture, red then blue, reading
    // Picture1Name anew.
    view.Picture1Name = redPicture;
    clickLabel(view.findChild<QWidget *>(u"Panel3"_qs));
    EXPECT_EQ(centreColour(image), kRed);
    clickLabel(view.findChild<QWidget *>(u"AnsichtBild1"_qs));
    EXPECT_EQ(centreColour(image), kBlue);

    BoxRecorder boxes;
    view.Picture1Name = folder.filePath(u"fehlt.bmp"_qs);
    auto *button = view.findChild<QToolButton *>(u"ZeigeBild1"_qs);
    // Picture 1 is missing again: one message box appears, and the button ends up unchecked and
    // disabled, with no window shown.
    button->click();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(Bildfenster1()->isVisible());

    // "All" still shows picture 2 at its own size, and "none" hides it.
    view.findChild<QToolButton *>(u"ZeigeBildAlle"_qs)->click();
    EXPECT_TRUE(Bildfenster2()->isVisible());
    EXPECT_EQ(Bildfenster2()->ownPicture().size(), QSize(60, 20));
    view.findChild<QToolButton *>(u"ZeigeBildKeins"_qs)->click();
    EXPECT_FALSE(Bildfenster2()->isVisible());
    // Frees the view's picture windows while the view still exists.
    FreePictureWindows();
}

// Picture 2 stands below picture 1; when picture 1 is closed it stays where
// it is, and when picture 1 opens again it stands below it again.
TEST_F(RecordViewDialogTest, ClosingPictureOneLeavesPictureTwoWhereItStands)
{
    Optionen().GraphikPosition = TOptionen::PicturePlace::RightOf;
    const PDaten record = addRecord(1, "1", redPicture, bluePicture);
    TAnsicht view(&mainWindow);
    CreatePictureWindows(&view);
    view.Picture1Name = redPicture;
    view.Picture2Name = bluePicture;
    view.ShowRecord(*record, nullptr);
    view.findChild<QToolButton *>(u"ZeigeBildAlle"_qs)->click();
    // "Below" means one pixel under the bottom-left corner of picture 1's frame.
    const QPoint belowFirst = Bildfenster1()->frameGeometry().bottomLeft() + QPoint(0, 1);
    EXPECT_EQ(Bildfenster2()->frameGeometry().topLeft(), belowFirst);

    // Moving picture 2 by hand lets the test tell "stayed where it is" apart from "placed below
    // picture 1".
    Bildfenster2()->move(Bildfenster2()->pos() + QPoint(20, 10));
    const QPoint moved = Bildfenster2()->frameGeometry().topLeft();
    view.findChild<QToolButton *>(u"ZeigeBild1"_qs)->click();
    EXPECT_FALSE(Bildfenster1()->isVisible());
    EXPECT_EQ(Bildfenster2()->frameGeometry().topLeft(), moved);

    view.findChild<QToolButton *>(u"ZeigeBild1"_qs)->click();
    EXPECT_TRUE(Bildfenster1()->isVisible());
    EXPECT_EQ(Bildfenster2()->frameGeometry().topLeft(), belowFirst);
    FreePictureWindows();
}

TEST_F(RecordViewDialogTest, MakerOpensTheAddressBookReadOnlyAndPrintingGetsTheShownTexts)
{
    const PDaten record = addRecord(1, "7");
    TAddressLists addresses;
    TAddressList *makers = addresses.Add(std::make_unique<TAddressList>("Hersteller"));
    // The dealer list stays empty, so "Unbekannt" cannot be found.
    addresses.Add(std::make_unique<TAddressList>("Händler"));
    auto maker = std::make_unique<TAddress>();
    maker->Anzeigename = "Bergmann";
    makers->Add(std::move(maker));

    AddressPrompter prompter;
    BoxRecorder boxes;
    QList<RecordPrintRequest> printed;
    TAnsicht view(&mainWindow);
    view.setPrompter(&prompter);
    // The print button stays disabled until a print command is set.
    EXPECT_FALSE(view.ButtonDrucken()->isEnabled());
    view.setPrintCommand([&printed](QWidget *, const RecordPrintRequest &r) { printed << r; });
    view.CategoryNumber = 1;
    view.ShowRecord(*record, &addresses);

    // Clicking the maker label looks up "Bergmann" in the maker list and opens the address form
    // read-only.
    clickLabel(view.findChild<QWidget *>(u"AFirmaLang"_qs));
    ASSERT_EQ(prompter.opened.size(), 1);
    EXPECT_EQ(prompter.opened[0], u"Bergmann"_qs);
    EXPECT_FALSE(prompter.editable[0]);
    // A dealer the address book lacks gives the list's message; the view stays.
    clickLabel(view.findChild<QWidget *>(u"AHaendler"_qs));
    EXPECT_EQ(prompter.opened.size(), 1);
    EXPECT_EQ(boxes.texts, QStringList{u"Datensatz nicht gefunden"_qs});

    // "Print with pictures" marks only its own request. The view's flag is false again afterwards,
    // so the plain button asks without pictures.
    view.ButtonDruckenBilder()->click();
    view.ButtonDrucken()->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].PrintWithPictures);
    EXPECT_FALSE(printed[1].PrintWithPictures);
    EXPECT_FALSE(view.PrintWithPictures);
    EXPECT_EQ(printed[0].CategoryNumber, 1);
    // The request carries the content as shown: no maker or model gives "(Lastwagen)", and the
    // fixture's switch keeps AAnzahl hidden.
    EXPECT_EQ(printed[0].Content.Caption, u"(Lastwagen)"_qs);
    EXPECT_FALSE(printed[0].Content.label(u"AAnzahl"_qs)->Shown);
}

// A value wider than its place ends in "…" on the screen, as in the grid
// and on the printed sheet; the label still holds the whole text.
TEST_F(RecordViewDialogTest, ValuesTooWideForTheirPlaceEndInAnEllipsis)
{
    const PDaten record = addRecord(1, "1");
    const QString place = QStringLiteral("Vitrine im Wohnzimmer, oberste Reihe links hinter der Drehleiter "
                                         "und den Bussen aus dem Sonderkatalog");
    record->SetAufbewahrungsort(Cp1252Codec::fromUnicode(place));
    TAnsicht view(&mainWindow);
    view.ShowRecord(*record, nullptr);
    // The view has to be on screen with real widths before anything is elided. The ASSERT_LT makes
    // sure the text really is wider than its label.
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto *stored = view.findChild<FittedLabel *>(u"AOrt"_qs);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->text(), place);
    ASSERT_LT(stored->width(), stored->fontMetrics().horizontalAdvance(place));
    EXPECT_TRUE(stored->shownText().endsWith(QStringLiteral("…")));
    // Dropping the ellipsis leaves a prefix of the full text. A short value such as the dealer
    // shows unchanged.
    EXPECT_TRUE(place.startsWith(stored->shownText().chopped(1)));
    const auto *dealer = view.findChild<FittedLabel *>(u"AHaendler"_qs);
    ASSERT_NE(dealer, nullptr);
    EXPECT_EQ(dealer->shownText(), QStringLiteral("Unbekannt"));
    view.close();
}
