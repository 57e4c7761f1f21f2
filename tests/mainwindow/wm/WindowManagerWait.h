#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Helpers of the tests that run under a real window manager.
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

// Waits until the window manager has framed the window and has stopped
// moving it for a moment.
inline bool waitUntilSettled(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window, 5000)
        || !QTest::qWaitFor([&window] { return frameOf(window).size() != window.size(); }, 5000))
        return false;
    QRect last;
    return QTest::qWaitFor(
        [&window, &last, quiet = 0]() mutable {
            QTest::qWait(50);
            quiet = frameOf(window) == last ? quiet + 1 : 0;
            last = frameOf(window);
            return quiet >= 4;
        },
        5000);
}

// Moves a framed window's frame to topLeft as a drag by the user ends: the
// window manager is asked for the client area's place, which it cannot
// mistake for the frame's, and the frame is then awaited there.
inline bool dragFrameTo(QWidget &window, const QPoint &topLeft)
{
    const QMargins margins = window.windowHandle()->frameMargins();
    window.setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), window.size()));
    return QTest::qWaitFor([&window, topLeft] { return frameOf(window).topLeft() == topLeft; })
        && waitUntilSettled(window) && frameOf(window).topLeft() == topLeft;
}

} // namespace WindowManagerWait
