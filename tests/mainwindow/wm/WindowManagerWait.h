#pragma once

#include "QtPrinters.h"
#include "WindowManagerAnswer.h"
#include "WindowPlacer.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <optional>

// Helpers of the tests that run under a real window manager. They wait for
// what the window manager reports, never for a quiet time, which a busy
// machine can stretch past any bound.
namespace WindowManagerWait {

// Where the window manager put a window's frame. QWidget::frameGeometry()
// goes by the frame the widget last heard of, which a window shown again
// in the very place it left may not hear of anew.
inline QRect frameOf(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

inline bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Where the window manager has the window's frame once it has handled every
// request made so far; the events that came before its answer have reached
// the window.
inline std::optional<QPoint> askWindowManager(QWidget &window)
{
    QObject receiver;
    std::optional<QPoint> clientAt;
    bool answered = false;
    if (!WindowManagerAnswer::ask(*window.windowHandle(), receiver, [&](const std::optional<QPoint> &at) {
            clientAt = at;
            answered = true;
        })
        || !QTest::qWaitFor([&answered] { return answered; }, 10000) || !clientAt)
        return std::nullopt;
    const QMargins margins = window.windowHandle()->frameMargins();
    return *clientAt - QPoint(margins.left(), margins.top());
}

// Whether the program still checks the place it gave the window.
inline bool placing(const QWidget &window)
{
    const auto *placer = window.findChild<WindowPlacer *>(QString(), Qt::FindDirectChildrenOnly);
    return placer && placer->checking();
}

// Waits until the window manager has framed the window, the program has
// checked its place, and it stands still: two answers of the window
// manager in a row agree, and the window agrees with them.
inline bool waitUntilSettled(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window, 5000)
        || !QTest::qWaitFor([&window] { return frameOf(window).size() != window.size(); }, 5000)
        || !QTest::qWaitFor([&window] { return !placing(window); }, 10000))
        return false;
    std::optional<QPoint> last;
    for (int answers = 0; answers < 20; ++answers) {
        const std::optional<QPoint> now = askWindowManager(window);
        if (!now)
            return false;
        if (now == last && frameOf(window).topLeft() == *now)
            return true;
        last = now;
    }
    return false;
}

// Moves a framed window's frame to topLeft as a drag by the user ends: the
// window manager is asked for the client area's place, which it cannot
// mistake for the frame's.
inline bool dragFrameTo(QWidget &window, const QPoint &topLeft)
{
    const QMargins margins = window.windowHandle()->frameMargins();
    window.setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), window.size()));
    return waitUntilSettled(window) && frameOf(window).topLeft() == topLeft;
}

// The pointer as the user moves it: through the X server's test extension,
// so the window manager sees presses and motions as from the mouse.
inline void pointerTo(const QPoint &at)
{
    xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, XCB_NONE, int16_t(at.x()),
                        int16_t(at.y()), 0);
    xcb_flush(connection());
}

inline void leftButton(bool down)
{
    xcb_test_fake_input(connection(), down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE,
                        0, 0, 0);
    xcb_flush(connection());
}

// Where the frame stands on the screen right now, as the X server has it.
// While the user drags a window, openbox moves the frame and tells the
// window nothing until the drag ends.
inline QPoint frameOnScreen(const QWidget &window)
{
    xcb_connection_t *x = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, root, 0, 0), nullptr);
    const QMargins margins = window.windowHandle()->frameMargins();
    const QPoint frame = at ? QPoint(at->dst_x - margins.left(), at->dst_y - margins.top()) : QPoint();
    free(at);
    return frame;
}

// The user drags the window by its title bar: presses there, pulls it away
// (openbox starts moving the window at a motion past its drag threshold),
// moves the pointer on through the given places of the frame (openbox may
// let a frame on the way stick to another window's edge) and lets go on
// the last. True when the frame has reached the last.
inline bool dragTitleBar(QWidget &window, const QList<QPoint> &frameSteps)
{
    const QPoint from = frameOf(window).topLeft();
    const QPoint grip(frameOf(window).width() / 3, window.windowHandle()->frameMargins().top() / 2);
    pointerTo(from + grip);
    leftButton(true);
    for (int pull = 1; pull <= 20 && frameOnScreen(window) == from; ++pull) {
        pointerTo(from + grip + QPoint(0, 3 * pull));
        QTest::qWait(20);
    }
    for (const QPoint &step : frameSteps)
        pointerTo(step + grip);
    const QPoint to = frameSteps.last();
    const bool reached = QTest::qWaitFor([&window, to] { return frameOnScreen(window) == to; }, 5000);
    leftButton(false);
    return reached;
}

} // namespace WindowManagerWait
