#include "ProgramUnderWindowManager.h"

#include "OwnedWindowStacking.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QToolButton>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using WindowManagerWait::dragFrameTo;
using WindowManagerWait::frameOf;
using WindowManagerWait::waitUntilSettled;

// The root window's property with the stacking order.
xcb_atom_t stackingAtom()
{
    xcb_connection_t *x = WindowManagerWait::connection();
    const char *name = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, false, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The client windows as the window manager stacks them, bottom first.
QList<WId> stacking()
{
    xcb_connection_t *x = WindowManagerWait::connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_get_property_reply_t *listed = xcb_get_property_reply(
        x, xcb_get_property(x, false, root, stackingAtom(), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    QList<WId> order;
    if (listed && listed->type == XCB_ATOM_WINDOW && listed->format == 32) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(listed));
        order = QList<WId>(ids, ids + xcb_get_property_value_length(listed) / 4);
    }
    std::free(listed);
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

// Whether every picture window stands above its owner in `order`; says
// which does not.
::testing::AssertionResult picturesAboveIn(const QList<WId> &order, const QWidget &owner)
{
    const qsizetype ownerAt = order.indexOf(owner.winId());
    if (ownerAt < 0)
        return ::testing::AssertionFailure() << "the owner is not stacked";
    for (const QWidget *picture : pictureWindows()) {
        if (order.indexOf(picture->winId()) <= ownerAt)
            return ::testing::AssertionFailure() << picture->windowTitle().toStdString() << " stands below its owner";
    }
    return ::testing::AssertionSuccess();
}

// The same once the window manager has answered every request.
::testing::AssertionResult picturesAbove(QWidget &owner)
{
    return picturesAboveIn(settledStacking(owner), owner);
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

// A place in the middle part of the window's title bar that none of the
// `covering` windows covers; the picture windows when none are given.
std::optional<QPoint> titleBarPlace(const QWidget &window, const QList<QWidget *> &covering = pictureWindows())
{
    const QRect frame = frameOf(window);
    const int y = frame.top() + window.windowHandle()->frameMargins().top() / 2;
    for (int x = frame.left() + frame.width() / 4; x < frame.right() - frame.width() / 4; x += 10) {
        const QPoint place(x, y);
        if (std::none_of(covering.cbegin(), covering.cend(),
                         [&place](const QWidget *above) { return frameOf(*above).contains(place); }))
            return place;
    }
    return std::nullopt;
}

// A place inside the window, not in its frame, that none of the `covering`
// windows covers.
std::optional<QPoint> uncoveredPlace(const QWidget &window, const QList<QWidget *> &covering)
{
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (int y = inside.bottom() - 10; y > inside.top(); y -= 20) {
        for (int x = inside.left() + 10; x < inside.right(); x += 20) {
            const QPoint place(x, y);
            if (std::none_of(covering.cbegin(), covering.cend(),
                             [&place](const QWidget *above) { return frameOf(*above).contains(place); }))
                return place;
        }
    }
    return std::nullopt;
}

// A window manager that raises the owner again at each change of the
// stacking that leaves it below another window, as it learns of each raise
// of a picture window. Counts the changes.
class RaisingTheOwnerAgain : public QAbstractNativeEventFilter
{
public:
    explicit RaisingTheOwnerAgain(QWidget &owner)
        : m_owner(owner)
        , m_stacking(stackingAtom())
    {
        qApp->installNativeEventFilter(this);
    }
    ~RaisingTheOwnerAgain() override { qApp->removeNativeEventFilter(this); }

    int changes() const { return m_changes; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY
            || static_cast<const xcb_property_notify_event_t *>(message)->atom != m_stacking)
            return false;
        ++m_changes;
        const QList<WId> order = stacking();
        if (!order.isEmpty() && order.last() != m_owner.winId())
            m_owner.raise();
        return false;
    }

private:
    QWidget &m_owner;
    xcb_atom_t m_stacking;
    int m_changes = 0;
};

class PictureWindowStackingTest : public ProgramUnderWindowManager
{
protected:
    // Opens the selected article in the record view with its two pictures
    // and, once the view has the keyboard, runs `check` with the view and
    // every window shown.
    void whileRecordViewOpen(const std::function<void(QWidget &view, const QList<QWidget *> &shown)> &check)
    {
        whileOpen(command("MenuBearbeitenOeffnen"), [&check](const QList<QWidget *> &shown) {
            ASSERT_EQ(shown.size(), 3);
            QWidget &view = *shown.first();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 5000));
            check(view, shown);
        });
    }

    void SetUp() override
    {
        ProgramUnderWindowManager::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The main window shows the selected article's pictures.
        storePictureChoices(TOptionen::PictureShow::Always);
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

// How often the user clicks on one place, and how long apart: about a
// second, as a collector clicks, yet not so fast that the window manager
// takes two clicks for a double click.
constexpr int RepeatedClicks = 12;
constexpr int ClickInterval = 1000;

// Whether the picture windows stand above `owner` again before the user's
// next click. The window manager answers the test's questions on a
// connection of its own, so on a busy machine a settled reading can still
// come before it has carried out the program's raise; what counts for the
// user is that the pictures come back, not the first reading.
::testing::AssertionResult picturesBackAboveBeforeTheNextClick(QWidget &owner)
{
    QElapsedTimer waited;
    waited.start();
    ::testing::AssertionResult above = picturesAbove(owner);
    while (!above && waited.elapsed() < ClickInterval / 2) {
        QTest::qWait(50);
        above = picturesAbove(owner);
    }
    return above;
}

// The user clicks the same place again and again, each a while after the
// last; the picture windows stand above the record view after every click.
void checkAboveThroughRepeatedClicks(QWidget &view, const QPoint &place)
{
    QElapsedTimer sinceClick;
    for (int click = 1; click <= RepeatedClicks; ++click) {
        if (sinceClick.isValid())
            QTest::qWait(std::max(0, ClickInterval - int(sinceClick.elapsed())));
        sinceClick.start();
        ASSERT_TRUE(clickOnScreen(place));
        // A click that leaves the pictures behind ends the clicking: the
        // clicks after it would start from the wrong order.
        ASSERT_TRUE(picturesBackAboveBeforeTheNextClick(view)) << "after click " << click;
    }
}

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
    whileRecordViewOpen([this](QWidget &view, const QList<QWidget *> &) {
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

// The window manager raises the record view at each click into its title
// bar.
TEST_F(PictureWindowStackingTest, PictureWindowsStayAboveTheRecordViewThroughRepeatedClicksOnItsTitleBar)
{
    ASSERT_NO_FATAL_FAILURE(start());
    whileRecordViewOpen([](QWidget &view, const QList<QWidget *> &) {
        const std::optional<QPoint> titleBar = titleBarPlace(view);
        ASSERT_TRUE(titleBar);
        ASSERT_NO_FATAL_FAILURE(checkAboveThroughRepeatedClicks(view, *titleBar));
    });
}

// A click into the main window, which the view blocks, raises the view
// more than once: the window manager raises it, and raises it again as the
// view is activated in place of the main window.
TEST_F(PictureWindowStackingTest, PictureWindowsStayAboveTheRecordViewThroughRepeatedClicksOnTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(start());
    whileRecordViewOpen([this](QWidget &view, const QList<QWidget *> &shown) {
        const std::optional<QPoint> mainWindow = uncoveredPlace(window(), shown);
        ASSERT_TRUE(mainWindow) << "the record view covers the main window";
        ASSERT_NO_FATAL_FAILURE(checkAboveThroughRepeatedClicks(view, *mainWindow));
    });
}

// A window manager that raises the view again at each raise of a picture
// window: the program raises each picture a burst of times, then a few
// times a second; once the window manager lets them be, the pictures come
// back above the view without any further change of the stacking.
TEST_F(PictureWindowStackingTest, AWindowManagerThatRaisesTheOwnerAgainGetsAFewRaisesAndThenThePictures)
{
    ASSERT_NO_FATAL_FAILURE(start());
    whileRecordViewOpen([](QWidget &view, const QList<QWidget *> &) {
        ASSERT_TRUE(picturesAbove(view));

        constexpr int ExchangeMs = 2000;
        int changes = 0;
        {
            RaisingTheOwnerAgain windowManager(view);
            view.raise();
            QTest::qWait(ExchangeMs);
            changes = windowManager.changes();
        }
        // Each raise of a picture window changes the stacking once, and so
        // does the window manager's answer to it; the first change is the
        // test's own raise of the view.
        constexpr int burst = 2 * OwnedWindowStacking::RaisesAtOnce;
        constexpr int mostRaises = burst + 2 * (ExchangeMs / OwnedWindowStacking::RaiseIntervalMs + 1);
        EXPECT_GE(changes, burst) << "the exchange did not happen";
        EXPECT_LE(changes, 2 * mostRaises + 1) << "the program kept raising the pictures";
        // Left alone, the program looks once more and raises the pictures
        // by itself: nothing else changes the stacking now, and the single
        // reading sends nothing to the window manager before it.
        QTest::qWait(4 * OwnedWindowStacking::RaiseIntervalMs);
        EXPECT_TRUE(picturesAboveIn(stacking(), view));
    });
}

} // namespace
