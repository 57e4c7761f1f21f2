/*
 * Tests the pair of picture windows: first the pure placement and fitting functions, then
 * TBildfenster windows made by CreatePictureWindows with a fake loader that turns names like
 * "150x120" into one-colour pictures. Each test shows pictures beside a fixed caller rectangle and
 * checks where the windows land, how they are sized, how a picture is drawn fitted, and which
 * sizes are stored. Placement reads options.values at each show, so tests change the values first
 * and then call show. A last test checks the adapter between the settings object and the window
 * options.
 */
#include "EPictureError.h"
#include "OptionenPictureWindowOptions.h"
#include "PicturePlacement.h"
#include "PictureWindows.h"
#include "QtPrinters.h"
#include "TBildfenster.h"
#include "TOptionen.h"

#include <QLabel>
#include <QPointer>

#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Pictures named "WxH" of one colour; anything else fails to load.
QImage fakePicture(const QString &name)
{
    // For example, "40x30" gives a 40x30 picture, while "kaputt" has one part and throws like a
    // failed load.
    const QStringList parts = name.split(QLatin1Char('x'));
    if (parts.size() != 2)
        throw EPictureError(PictureMessages::invalidBitmap());
    QImage image(parts[0].toInt(), parts[1].toInt(), QImage::Format_RGB32);
    image.fill(QColor(200, 30, 60));
    return image;
}

// Left, top, width, height; the pictures beside it fit on the screen of the
// offscreen platform (800 x 600).
const QRect caller(100, 100, 300, 250);

} // namespace

// Window 2 alone (no anchor: window 1 is not shown) stands where window 1
// would; "as last time" keeps each window's own last place.
TEST(PicturePlacement, EverySettingForBothWindows)
{
    const QRect from(200, 100, 500, 400);
    const QRect anchor(700, 100, 150, 120);
    const QSize own(150, 120);
    struct Case { PicturePlacement place; QPoint first; QPoint second; QPoint secondAlone; };
    // With the caller at (200, 100) sized 500x400 and a 150x120 window: to the right is x 200 +
    // 500 = 700, below is y 100 + 400 = 500, above is y 100 - 120 = -20, and to the left is x 200
    // - 150 = 50. Against the anchor at (700, 100), window 2 goes under it at y 220 or beside it
    // at x 850. This function pulls nothing onto a screen, so -20 stays.
    const Case cases[] = {
        {PicturePlacement::GraphikAnzRechts, {700, 100}, {700, 220}, {700, 100}},
        {PicturePlacement::GraphikAnzUnten, {200, 500}, {850, 100}, {200, 500}},
        {PicturePlacement::GraphikObenLinks, {1, 1}, {1, 121}, {1, 1}},
        {PicturePlacement::GraphikAnzOben, {200, -20}, {850, -20}, {200, -20}},
        {PicturePlacement::GraphikAnzLinks, {50, 100}, {50, 220}, {50, 100}},
        {PicturePlacement::GraphikAnzFrei, {11, 22}, {33, 44}, {33, 44}},
    };
    PictureWindowSettings s;
    s.Graphik_Links = 11;
    s.Graphik_Oben = 22;
    s.Graphik2_Links = 33;
    s.Graphik2_Oben = 44;
    for (const Case &c : cases) {
        s.GraphikPos = c.place;
        EXPECT_EQ(PicturePlacementPosition(s, true, from, std::nullopt, own), c.first) << int(c.place);
        EXPECT_EQ(PicturePlacementPosition(s, false, from, anchor, own), c.second) << int(c.place);
        EXPECT_EQ(PicturePlacementPosition(s, false, from, std::nullopt, own), c.secondAlone) << int(c.place);
    }
}

TEST(PicturePlacement, FittingOnlyShrinksAndCentres)
{
    // The picture is shrunk by the tighter ratio and centred: 1600x1200 at a quarter is 400x300,
    // placed (400 - 300) / 2 = 50 from the top. 300x120 fits already and is only centred.
    EXPECT_EQ(FittedRect({1600, 1200}, {400, 400}), QRect(0, 50, 400, 300));
    EXPECT_EQ(FittedRect({300, 120}, {400, 400}), QRect(50, 140, 300, 120));
    // For 401x10, the height 10 scaled by 400/401 gives 9, centred at (400 - 9) / 2 = 195. An
    // empty area leaves the size alone and centres the picture around 0.
    EXPECT_EQ(FittedRect({401, 10}, {400, 400}), QRect(0, 195, 400, 9));
    EXPECT_EQ(FittedRect({50, 50}, {0, 0}), QRect(-25, -25, 50, 50));
}

class PictureWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both loaders are replaced, so no file is read. TearDown frees the pair before owner and
        // options are destroyed.
        CreatePictureWindows(options, &owner);
        Bildfenster1()->setLoader(fakePicture);
        Bildfenster2()->setLoader(fakePicture);
    }
    void TearDown() override { FreePictureWindows(); }

    bool show(TBildfenster *window, const QString &name, const TBildfenster *anchor = nullptr)
    {
        // Passes the caller rectangle in the order ShowPicture takes it: top, left, height, width.
        return window->ShowPicture(name, QStringLiteral("Titel"), caller.top(), caller.left(), caller.height(),
                                   caller.width(), anchor);
    }

    PlainPictureWindowOptions options;
    QWidget owner;
};

TEST_F(PictureWindowTest, CreatedPairMarksTheFirstWindow)
{
    EXPECT_TRUE(Bildfenster1()->isWindow1());
    EXPECT_FALSE(Bildfenster2()->isWindow1());
    EXPECT_TRUE(Bildfenster1()->ownPicture().isNull());
    FreePictureWindows();
    // FreePictureWindows sets both accessors back to null.
    EXPECT_EQ(Bildfenster1(), nullptr);
    EXPECT_EQ(Bildfenster2(), nullptr);

    auto other = std::make_unique<QWidget>();
    CreatePictureWindows(options, other.get());
    QPointer<TBildfenster> first = Bildfenster1();
    // The windows belong to their owner, so deleting the owner destroys window 1, and Bildfenster2
    // then reports null as well; FreePictureWindows is still called afterwards.
    other.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Bildfenster2(), nullptr);
    FreePictureWindows();
}

TEST_F(PictureWindowTest, AutoSizeKeepsAtLeastOneHundred)
{
    ASSERT_TRUE(show(Bildfenster1(), QStringLiteral("40x30")));
    TBildfenster *w = Bildfenster1();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Titel"));
    // A 40x30 picture still gets a 100x100 frame. The label fills the window and centres the
    // picture unscaled.
    EXPECT_EQ(w->frameGeometry().size(), QSize(100, 100));
    EXPECT_EQ(w->Bild()->geometry(), w->rect());
    EXPECT_EQ(w->Bild()->pixmap().size(), QSize(40, 30));
    EXPECT_EQ(w->Bild()->alignment(), Qt::AlignCenter);

    ASSERT_TRUE(show(Bildfenster1(), QStringLiteral("320x240")));
    // 320x240 is above the minimum, so the window's inner size equals the picture's.
    EXPECT_EQ(w->size(), QSize(320, 240));
    EXPECT_EQ(w->Bild()->size(), QSize(320, 240));
}

TEST_F(PictureWindowTest, RememberedSizeDrawsTheWindowFitted)
{
    options.values.GraphikAnzAutoGroesse = false;
    // With the remembered size in use and nothing stored yet (0x0), the window falls back to
    // 100x100.
    ASSERT_TRUE(show(Bildfenster2(), QStringLiteral("1600x1200")));
    EXPECT_EQ(Bildfenster2()->frameGeometry().size(), QSize(100, 100));

    options.values.Graphik_Breite = 400;
    options.values.Graphik_Hoehe = 400;
    TBildfenster *w = Bildfenster1();
    ASSERT_TRUE(show(w, QStringLiteral("1600x1200")));
    ASSERT_EQ(w->frameGeometry().size(), QSize(400, 400));
    // The palette's button colour is the background around a fitted picture.
    const QColor face = w->palette().color(QPalette::Button);
    for (const QSize picture : {QSize(1600, 1200), QSize(300, 120)}) {
        ASSERT_TRUE(show(w, QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        const QImage drawn = w->Bild()->pixmap().toImage();
        ASSERT_EQ(drawn.size(), w->Bild()->size());
        // The fitted rectangle shows the picture colour and the pixels just above and below it
        // show the background, so the picture is shrunk and centred, never stretched.
        const QRect fitted = FittedRect(picture, drawn.size());
        EXPECT_LE(fitted.width(), picture.width());
        EXPECT_EQ(drawn.pixelColor(fitted.center()), QColor(200, 30, 60));
        EXPECT_EQ(drawn.pixelColor(fitted.topLeft()), QColor(200, 30, 60));
        EXPECT_EQ(drawn.pixelColor(fitted.bottomRight()), QColor(200, 30, 60));
        EXPECT_EQ(drawn.pixelColor(fitted.center().x(), fitted.top() - 1), face);
        EXPECT_EQ(drawn.pixelColor(fitted.center().x(), fitted.bottom() + 1), face);
    }
    // Sized by the user while shown: drawn again for the new size.
    w->resize(200, 300);
    EXPECT_EQ(w->Bild()->pixmap().size(), QSize(200, 300));
}

TEST_F(PictureWindowTest, SecondWindowIsPlacedAgainstTheFirst)
{
    TBildfenster *one = Bildfenster1();
    TBildfenster *two = Bildfenster2();

    options.values.GraphikPos = PicturePlacement::GraphikAnzRechts;
    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
    // caller.topRight() is the caller's last column, so adding 1 puts window 1 right beside it, at
    // x 100 + 300 = 400 and y 100.
    EXPECT_EQ(one->frameGeometry().topLeft(), caller.topRight() + QPoint(1, 0));
    // Window 2 starts one pixel below window 1's bottom edge, at the same x.
    EXPECT_EQ(two->frameGeometry().topLeft(), one->frameGeometry().bottomLeft() + QPoint(0, 1));

    options.values.GraphikPos = PicturePlacement::GraphikAnzUnten;
    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
    EXPECT_EQ(one->frameGeometry().topLeft(), caller.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(two->frameGeometry().topLeft(), one->frameGeometry().topRight() + QPoint(1, 0));

    options.values.GraphikPos = PicturePlacement::GraphikAnzOben;
    ASSERT_TRUE(show(one, QStringLiteral("150x50")));
    // Above the caller, window 1's bottom edge lies one pixel over the caller's top.
    EXPECT_EQ(one->frameGeometry().bottomLeft(), caller.topLeft() - QPoint(0, 1));

    // "As last time" takes the last place when it can be reached.
    options.values.GraphikPos = PicturePlacement::GraphikAnzFrei;
    options.values.Graphik2_Links = 30;
    options.values.Graphik2_Oben = 40;
    ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
    // "As last time" places window 2 at its own stored (30, 40).
    EXPECT_EQ(two->frameGeometry().topLeft(), QPoint(30, 40));
}

// A window shown again without a new picture opens where the user left it;
// a new picture places it by the setting again.
TEST_F(PictureWindowTest, ShownAgainItOpensWhereItWasLeft)
{
    TBildfenster *one = Bildfenster1();
    options.values.GraphikPos = PicturePlacement::GraphikAnzRechts;
    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    const QPoint left = one->frameGeometry().topLeft() + QPoint(37, 21);
    // A manual move followed by hide and show keeps the moved place; only a new ShowPicture call
    // places the window by the setting again.
    one->move(left);
    one->hide();
    one->show();
    EXPECT_EQ(one->frameGeometry().topLeft(), left);

    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    EXPECT_EQ(one->frameGeometry().topLeft(), caller.topRight() + QPoint(1, 0));
}

// A window is never placed where its title bar lies on no screen, and "as
// last time" before any last time opens window 1 centred on the caller and
// window 2 beside it.
TEST_F(PictureWindowTest, WindowsOpenWhereTheyCanBeReached)
{
    TBildfenster *one = Bildfenster1();
    TBildfenster *two = Bildfenster2();
    options.values.GraphikPos = PicturePlacement::GraphikAnzFrei;
    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
    // With no last place stored, window 1 is centred on the caller and window 2 stands right
    // beside it.
    EXPECT_EQ(one->frameGeometry().center(), caller.center());
    EXPECT_EQ(two->frameGeometry().topLeft(), one->frameGeometry().topRight() + QPoint(1, 0));

    const QRect screen = one->screen()->availableGeometry();
    // A stored x of -3000 would leave the title bar off every screen, so x is pulled to the
    // screen's left edge while y 40 stays.
    options.values.Graphik2_Links = -3000;
    options.values.Graphik2_Oben = 40;
    ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
    EXPECT_EQ(two->frameGeometry().topLeft(), QPoint(screen.left(), 40));

    // Above a caller at the screen's top edge: pushed down onto the screen.
    options.values.GraphikPos = PicturePlacement::GraphikAnzOben;
    ASSERT_TRUE(show(one, QStringLiteral("150x120")));
    // A window at least 120 high above a caller whose top is at 100 would start at -20 or higher,
    // so it is moved down to the screen's top while keeping the caller's x.
    EXPECT_EQ(one->frameGeometry().topLeft(), QPoint(caller.left(), screen.top()));
}

// An article with only picture 2: window 2 opens where window 1 would have,
// beside the caller, whether window 1 was never shown or has been closed;
// "as last time" keeps window 2's own last place.
TEST_F(PictureWindowTest, SecondWindowAloneTakesTheFirstOnesPlace)
{
    options.values.Graphik_Links = 30;
    options.values.Graphik_Oben = 40;
    options.values.Graphik2_Links = 300;
    options.values.Graphik2_Oben = 200;
    const PicturePlacement choices[] = {PicturePlacement::GraphikAnzRechts, PicturePlacement::GraphikAnzUnten,
                                        PicturePlacement::GraphikObenLinks, PicturePlacement::GraphikAnzOben,
                                        PicturePlacement::GraphikAnzLinks,  PicturePlacement::GraphikAnzFrei};
    for (const PicturePlacement choice : choices) {
        SCOPED_TRACE(int(choice));
        options.values.GraphikPos = choice;
        // Each round creates a fresh pair, so no place from an earlier round carries over; the new
        // windows need the fake loader again.
        CreatePictureWindows(options, &owner);
        TBildfenster *one = Bildfenster1();
        TBildfenster *two = Bildfenster2();
        one->setLoader(fakePicture);
        two->setLoader(fakePicture);

        // Window 2 is shown first, with window 1 as its anchor but never shown.
        ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
        const QPoint alone = two->frameGeometry().topLeft();
        ASSERT_TRUE(show(one, QStringLiteral("90x60")));
        const QPoint firstsPlace = one->frameGeometry().topLeft();
        // "As last time" keeps window 2's own stored place (300, 200) rather than window 1's (30,
        // 40).
        if (choice == PicturePlacement::GraphikAnzFrei)
            EXPECT_EQ(alone, QPoint(300, 200));
        else
            EXPECT_EQ(alone, firstsPlace);

        // A closed window 1 counts as absent too, so window 2 returns to the same place.
        one->close();
        ASSERT_TRUE(show(two, QStringLiteral("90x60"), one));
        EXPECT_EQ(two->frameGeometry().topLeft(), alone) << "window 1 closed";
    }
}

// Beside a caller at the screen's right edge, or a maximised one, the
// windows are pulled onto the screen by just what sticks out and keep the
// picture's size; window 2 still stands below window 1.
TEST_F(PictureWindowTest, BesideACallerAtTheScreensEdgeThePicturesStayOnTheScreen)
{
    TBildfenster *one = Bildfenster1();
    TBildfenster *two = Bildfenster2();
    const QRect screen = one->screen()->availableGeometry();
    options.values.GraphikPos = PicturePlacement::GraphikAnzRechts;
    // One caller sits flush with the screen's right edge, and one is as large as the screen, so
    // the space to the right of it lies wholly off the screen.
    const QRect callers[] = {QRect(screen.right() - 299, 100, 300, 250), screen};
    for (const QRect &at : callers) {
        SCOPED_TRACE(at.x());
        ASSERT_TRUE(one->ShowPicture(QStringLiteral("150x120"), QStringLiteral("Titel"), at.top(), at.left(),
                                     at.height(), at.width(), nullptr));
        ASSERT_TRUE(two->ShowPicture(QStringLiteral("300x100"), QStringLiteral("Titel"), at.top(), at.left(),
                                     at.height(), at.width(), one));
        const QRect first = one->frameGeometry();
        const QRect second = two->frameGeometry();
        EXPECT_EQ(one->size(), QSize(150, 120));
        EXPECT_EQ(two->size(), QSize(300, 100));
        // The window is pulled back by just the overflow: the right frame edge ends on the
        // screen's last column, and y stays at the caller's top.
        EXPECT_EQ(first.topLeft(), QPoint(screen.right() + 1 - first.width(), at.top()));
        // Window 2 still stands under window 1, aligned to the screen's right edge by its own
        // width.
        EXPECT_EQ(second.topLeft(), QPoint(screen.right() + 1 - second.width(), first.bottom() + 1));
        EXPECT_TRUE(screen.contains(first));
        EXPECT_TRUE(screen.contains(second));
    }
}

// A picture larger than the screen: the window fills the screen, title bar
// and buttons on it, and the picture is drawn shrunk to fit; a window that
// can take it again shows it at its own size.
TEST_F(PictureWindowTest, APictureLargerThanTheScreenIsShownFitted)
{
    TBildfenster *one = Bildfenster1();
    const QRect screen = one->screen()->availableGeometry();
    options.values.GraphikPos = PicturePlacement::GraphikAnzRechts;
    // At twice the screen's size in each direction, the frame is clamped to exactly the available
    // area.
    const QSize huge = screen.size() * 2;
    ASSERT_TRUE(show(one, QStringLiteral("%1x%2").arg(huge.width()).arg(huge.height())));
    EXPECT_EQ(one->frameGeometry(), screen);
    const QImage drawn = one->Bild()->pixmap().toImage();
    ASSERT_EQ(drawn.size(), one->Bild()->size());
    // The centre of the picture fitted into the label shows the picture colour.
    EXPECT_EQ(drawn.pixelColor(FittedRect(huge, drawn.size()).center()), QColor(200, 30, 60));

    // Once the window can take the picture, it is drawn at its own size and no longer fitted.
    one->resize(huge);
    EXPECT_EQ(one->Bild()->pixmap().size(), huge);
}

TEST_F(PictureWindowTest, SizesAreStoredOnlyWhileVisible)
{
    TBildfenster *w = Bildfenster2();
    // Resizing a hidden window stores nothing, so the stored sizes stay 0.
    w->resize(250, 180);
    EXPECT_EQ(options.values.Graphik2_Breite, 0);
    EXPECT_EQ(options.values.Graphik2_Hoehe, 0);

    ASSERT_TRUE(show(w, QStringLiteral("50x50")));
    w->resize(260, 190);
    // While the window is visible, a resize stores window 2's frame size, which is at least the
    // inner 260, and leaves window 1's setting alone.
    EXPECT_EQ(options.values.Graphik2_Breite, w->frameGeometry().width());
    EXPECT_EQ(options.values.Graphik2_Hoehe, w->frameGeometry().height());
    EXPECT_GE(options.values.Graphik2_Breite, 260);
    EXPECT_EQ(options.values.Graphik_Breite, 0);
}

TEST_F(PictureWindowTest, EmptyNameClosesAndFailureChangesNothing)
{
    TBildfenster *w = Bildfenster1();
    ASSERT_TRUE(show(w, QStringLiteral("60x60")));
    // An empty name hides the window and returns false.
    EXPECT_FALSE(show(w, QString()));
    EXPECT_FALSE(w->isVisible());

    // A failed load throws before anything changes: the window stays hidden, and it keeps its
    // title and its earlier 60x60 picture.
    EXPECT_THROW(show(w, QStringLiteral("kaputt")), EPictureError);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Titel"));
    EXPECT_EQ(w->ownPicture().size(), QSize(60, 60));
}

TEST(PictureWindowOptions, ReadAndWriteTheSettingsObject)
{
    TOptionen settings;
    settings.GraphikAnzAutoGroesse = false;
    settings.GraphikPosition = TOptionen::PicturePlace::Below;
    settings.Graphik2_Links = 17;
    // The adapter maps TOptionen's Below to GraphikAnzUnten and passes the other fields through.
    OptionenPictureWindowOptions options(settings);
    const PictureWindowSettings s = options.current();
    EXPECT_FALSE(s.GraphikAnzAutoGroesse);
    EXPECT_EQ(s.GraphikPos, PicturePlacement::GraphikAnzUnten);
    EXPECT_EQ(s.Graphik2_Links, 17);
    // storeSize with false writes window 2's size only, so window 1's stays 0.
    options.storeSize(false, QSize(321, 123));
    EXPECT_EQ(settings.Graphik2_Breite, 321);
    EXPECT_EQ(settings.Graphik2_Hoehe, 123);
    EXPECT_EQ(settings.Graphik_Breite, 0);
}
