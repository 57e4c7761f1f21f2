/*
 * Keeps a stored position when some screen shows enough of the title bar to grab it, and otherwise
 * clamps the frame into the primary screen's available area.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace ScreenPlacement {

namespace {

// Enough of the title bar to take hold of it with the mouse.
constexpr int GripWidth = 40;
constexpr int GripHeight = 20;

bool grippable(const QRect &titleBar)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(titleBar);
        // A title bar narrower than the grip needs only its own width shown.
        if (shown.width() >= qMin(GripWidth, titleBar.width()) && shown.height() >= qMin(GripHeight, titleBar.height()))
            return true;
    }
    return false;
}

} // namespace

QPoint reachable(const QPoint &stored, const QSize &frameSize)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary || grippable(QRect(stored, QSize(frameSize.width(), GripHeight))))
        return stored;
    const QRect area = primary->availableGeometry();
    // qMax keeps the upper bound valid for a frame wider than the area: with area 0..1919, width
    // 800 bounds x at 1120, and width 2500 pins it at 0.
    return {qBound(area.left(), stored.x(), qMax(area.left(), area.right() - frameSize.width() + 1)),
            qBound(area.top(), stored.y(), qMax(area.top(), area.bottom() - frameSize.height() + 1))};
}

} // namespace ScreenPlacement
