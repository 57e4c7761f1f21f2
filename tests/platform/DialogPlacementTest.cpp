#include "DialogPlacement.h"
#include "QtPrinters.h"
#include "WindowPlacer.h"

#include <QDialog>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace {

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// A frame that sticks out of an area moves by just what sticks out, on
// each side; a side longer than the area's shrinks to it first.
TEST(DialogPlacement, FittedIntoAnAreaByWhatSticksOut)
{
    const QRect area(100, 50, 1600, 1000);
    const struct
    {
        QRect frame;
        QRect fitted;
    } cases[] = {
        {{300, 200, 400, 300}, {300, 200, 400, 300}},
        {{40, 200, 400, 300}, {100, 200, 400, 300}},
        {{1500, 200, 400, 300}, {1300, 200, 400, 300}},
        {{300, -20, 400, 300}, {300, 50, 400, 300}},
        {{300, 900, 400, 300}, {300, 750, 400, 300}},
        {{1600, 950, 400, 300}, {1300, 750, 400, 300}},
        {{-500, 700, 2000, 1200}, {100, 50, 1600, 1000}},
        {{900, 300, 1700, 200}, {100, 300, 1600, 200}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DialogPlacement::FittedInto(c.frame, area), c.fitted) << ::testing::PrintToString(c.frame);
    EXPECT_EQ(DialogPlacement::ScreenAreaOf(QRect(screenArea().topLeft() - QPoint(50, 50), QSize(100, 100))),
              screenArea());
    EXPECT_EQ(DialogPlacement::ScreenAreaOf(QRect(-5000, -5000, 100, 100)), std::nullopt);
}

TEST(DialogPlacement, CentredOnTheOwnerAndKeptOnItsScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    const QRect owner(400, 300, 600, 400);
    EXPECT_EQ(DialogPlacement::CentredOn(owner, {200, 100}, screen).x() + 100, owner.center().x() + 1);
    EXPECT_EQ(QRect(DialogPlacement::CentredOn(owner, {200, 100}, screen), QSize(200, 100)).center(),
              owner.center());
    // An owner at the screen's edge: the dialog stays whole on the screen.
    EXPECT_EQ(DialogPlacement::CentredOn(QRect(1500, 900, 300, 300), {400, 300}, screen), QPoint(1200, 700));
    EXPECT_EQ(DialogPlacement::CentredOn(QRect(-100, -50, 200, 100), {400, 300}, screen), QPoint(0, 0));
}

TEST(DialogPlacement, StoredPlaceAppliesOnlyWhenChosenAndOnAScreen)
{
    QDialog owner;
    owner.setGeometry(120, 140, 500, 400);
    owner.show();
    const QRect ownerFrame = owner.frameGeometry();
    const QRect area = screenArea();
    const QPoint designDefault(1, 22);
    // A place partly off the screen comes back pulled on by just what
    // sticks out; one on no screen, or the design default, is centred.
    // (The frame's width decides how far a frame sticking out to the right
    // comes back.)
    const auto rightEdge = [&area](int width) { return area.right() + 1 - width; };
    const struct
    {
        QPoint stored;
        std::optional<QPoint> at;
        bool atRightEdge = false;
    } cases[] = {{{60, 70}, QPoint(60, 70)},
                 {designDefault, std::nullopt},
                 {{-4000, 70}, std::nullopt},
                 {{60, 9000}, std::nullopt},
                 {{area.left() - 30, 70}, QPoint(area.left(), 70)},
                 {{area.right() - 50, area.top() - 10}, QPoint(0, area.top()), true}};
    for (const auto &c : cases) {
        int left = c.stored.x();
        int top = c.stored.y();
        QDialog dialog(&owner);
        dialog.resize(200, 100);
        WindowPlacer::keepInSettings(dialog, left, top, designDefault);
        dialog.show();
        const QRect frame = dialog.frameGeometry();
        if (c.at)
            EXPECT_EQ(frame.topLeft(), c.atRightEdge ? QPoint(rightEdge(frame.width()), c.at->y()) : *c.at)
                << c.stored.x() << "," << c.stored.y();
        else
            EXPECT_EQ(frame.center(), ownerFrame.center()) << c.stored.x() << "," << c.stored.y();
        // Where the user leaves it is what the settings keep.
        dialog.move(dialog.pos() + QPoint(5, 3));
        dialog.hide();
        EXPECT_EQ(QPoint(left, top), dialog.pos());
    }
}

// Where no window manager can be asked where it framed the window (here the
// offscreen platform), the place is not checked on while the window stays
// open.
TEST(DialogPlacement, PlaceIsNoLongerCheckedWhereNoWindowManagerAnswers)
{
    QDialog dialog;
    dialog.resize(200, 100);
    WindowPlacer::centreOnOwner(dialog);
    dialog.show();
    const auto *placer = dialog.findChild<WindowPlacer *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(placer);
    EXPECT_TRUE(QTest::qWaitFor([placer] { return !placer->checking(); }, 5000));
}
