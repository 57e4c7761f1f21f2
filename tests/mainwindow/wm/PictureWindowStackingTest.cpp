#include "ProgramUnderWindowManager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <optional>

namespace {

using WindowManagerWait::dragFrameTo;
using WindowManagerWait::frameOf;
using WindowManagerWait::waitUntilSettled;

// The client windows as the window manager stacks them, bottom first.
QList<WId> stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000))
        return {};
    QList<WId> order;
    const QString listed = QString::fromLatin1(xprop.readAllStandardOutput()).section(QLatin1Char('#'), 1);
    for (const QRegularExpressionMatch &id : QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(listed))
        order << id.captured().toULongLong(nullptr, 16);
    return order;
}

// The order once the window manager has answered every request made so far,
// the program's own raises included: three readings, each after an answer
// of the window manager, agree.
QList<WId> settledStacking(QWidget &owner)
{
    QList<WId> last = stacking();
    for (int agreeing = 0, answers = 0; answers < 20; ++answers) {
        if (!WindowManagerWait::askWindowManager(owner)) {
            ADD_FAILURE() << "the window manager did not answer";
            return last;
        }
        const QList<WId> now = stacking();
        agreeing = now == last ? agreeing + 1 : 0;
        last = now;
        if (agreeing >= 2)
            return last;
    }
    ADD_FAILURE() << "the window manager kept restacking";
    return last;
}

QList<QWidget *> pictureWindows()
{
    return {Bildfenster1(), Bildfenster2()};
}

// Whether every picture window stands above its owner; says which does not.
::testing::AssertionResult picturesAbove(QWidget &owner)
{
    const QList<WId> order = settledStacking(owner);
    const qsizetype ownerAt = order.indexOf(owner.winId());
    if (ownerAt < 0)
        return ::testing::AssertionFailure() << "the owner is not stacked";
    for (const QWidget *picture : pictureWindows()) {
        if (order.indexOf(picture->winId()) <= ownerAt)
            return ::testing::AssertionFailure() << picture->windowTitle().toStdString() << " stands below its owner";
    }
    return ::testing::AssertionSuccess();
}

bool activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 5000);
}

bool allShown(const QList<QWidget *> &windows)
{
    return std::all_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->windowHandle()->isExposed() && !w->isMinimized();
    });
}

// A left click where the user's pointer would make it: the X server hands it
// to whatever stands there, the window manager's frames included. False when
// the X server cannot make clicks.
bool clickOnScreen(const QPoint &at)
{
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(WindowManagerWait::connection(), &xcb_test_id);
    if (!xtest || !xtest->present)
        return false;
    WindowManagerWait::pointerTo(at);
    WindowManagerWait::leftButton(true);
    WindowManagerWait::leftButton(false);
    return true;
}

// A place in the middle part of the window's title bar that no picture
// window covers.
std::optional<QPoint> titleBarPlace(const QWidget &window)
{
    const QRect frame = frameOf(window);
    const int y = frame.top() + window.windowHandle()->frameMargins().top() / 2;
    for (int x = frame.left() + frame.width() / 4; x < frame.right() - frame.width() / 4; x += 10) {
        const QPoint place(x, y);
        const QList<QWidget *> pictures = pictureWindows();
        if (std::none_of(pictures.cbegin(), pictures.cend(),
                         [&place](const QWidget *picture) { return frameOf(*picture).contains(place); }))
            return place;
    }
    return std::nullopt;
}

class PictureWindowStackingTest : public ProgramUnderWindowManager
{
protected:
    void SetUp() override
    {
        ProgramUnderWindowManager::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The main window shows the selected article's pictures.
        TOptionen stored;
        stored.LoadSettings();
        stored.LoadWindowPositions();
        stored.GraphikZeige = TOptionen::PictureShow::Always;
        stored.SaveSettings();
    }

    // The user drags picture window 1 over its owner, clicks it, then the
    // owner, the owner once more (also into `nativeChild`, a window of its
    // own inside the owner), minimises and restores the owner: the picture
    // windows stand above the owner after each step, and where they stood.
    void checkAboveThroughActivationAndMinimising(QWidget &owner, QWindow *nativeChild = nullptr)
    {
        QList<QWidget *> windows{&owner};
        windows << pictureWindows();
        for (QWidget *shown : windows)
            ASSERT_TRUE(shown && shown->isVisible() && waitUntilSettled(*shown));
        ASSERT_TRUE(dragFrameTo(*Bildfenster1(), frameOf(owner).topLeft() + QPoint(40, 40)));
        const Frames before = framesOf(windows);

        ASSERT_TRUE(activate(*Bildfenster1()));
        ASSERT_TRUE(activate(owner));
        EXPECT_TRUE(picturesAbove(owner)) << "after activating the owner";

        // Clicks into the active owner: the window manager raises it first.
        owner.raise();
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(2, owner.height() - 2));
        EXPECT_TRUE(picturesAbove(owner)) << "after clicking the active owner";
        if (nativeChild) {
            owner.raise();
            QTest::mouseClick(nativeChild, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_TRUE(picturesAbove(owner)) << "after clicking into " << nativeChild->objectName().toStdString();
        }
        // A click into the active owner's title bar reaches the window
        // manager alone.
        const std::optional<QPoint> titleBar = titleBarPlace(owner);
        ASSERT_TRUE(titleBar);
        ASSERT_EQ(QApplication::activeWindow(), &owner);
        ASSERT_TRUE(clickOnScreen(*titleBar));
        EXPECT_TRUE(picturesAbove(owner)) << "after clicking the active owner's title bar";
        EXPECT_EQ(QApplication::activeWindow(), &owner);

        // The window manager minimises the picture windows along with their
        // owner.
        owner.showMinimized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&windows] {
                return std::none_of(windows.cbegin(), windows.cend(),
                                    [](const QWidget *w) { return w->windowHandle()->isExposed(); });
            },
            5000));
        owner.showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&windows] { return allShown(windows); }, 5000));
        for (QWidget *shown : windows)
            ASSERT_TRUE(waitUntilSettled(*shown));
        EXPECT_TRUE(picturesAbove(owner)) << "after minimising and restoring the owner";
        EXPECT_EQ(framesOf(windows), before);
    }
};

TEST_F(PictureWindowStackingTest, PictureWindowsStayAboveTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(activate(window()));
    window().ShowRecordPicture();
    ASSERT_NO_FATAL_FAILURE(checkAboveThroughActivationAndMinimising(window()));
}

// The record view owns the picture windows while it is open, the main
// window again once it is closed.
TEST_F(PictureWindowStackingTest, PictureWindowsStayAboveTheRecordViewAndThenTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    whileOpen(command("MenuBearbeitenOeffnen"), [this](const QList<QWidget *> &shown) {
        ASSERT_EQ(shown.size(), 3);
        QWidget &view = *shown.first();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 5000));
        // The note is a native window of its own.
        const QWidget *note = view.findChild<QWidget *>(QStringLiteral("AnsichtText"));
        ASSERT_NO_FATAL_FAILURE(checkAboveThroughActivationAndMinimising(view, note->windowHandle()));

        // Asked for again, the pictures come back in front of the view,
        // which keeps the keyboard.
        const auto press = [&view](const char *name) {
            view.findChild<QToolButton *>(QLatin1String(name))->click();
        };
        press("ZeigeBildKeins");
        press("ZeigeBildAlle");
        for (QWidget *picture : pictureWindows())
            ASSERT_TRUE(picture->isVisible() && waitUntilSettled(*picture));
        EXPECT_TRUE(picturesAbove(view));
        EXPECT_EQ(QApplication::activeWindow(), &view);
    });
    ASSERT_NO_FATAL_FAILURE(checkAboveThroughActivationAndMinimising(window()));
}

} // namespace
