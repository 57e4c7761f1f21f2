#include "DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace DialogPlacement {

namespace {

// The part of a frame that must be reachable to move the window: its top
// strip, about one title bar high, and up to 100 pixels of it.
constexpr int TitleBarHeight = 24;
constexpr int TitleBarGrip = 100;

const QWidget *ownerOf(const QWidget &window)
{
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The frame a window will have once shown. Before its first showing it is
// known at most to its native window; under a window manager not even
// there, and the owner's frame is the best guess.
QSize frameSize(const QWidget &window, const QWidget *owner)
{
    if (window.isVisible())
        return window.frameGeometry().size();
    QMargins margins;
    if (const QWindow *native = window.windowHandle())
        margins = native->frameMargins();
    if (margins.isNull() && owner) {
        const QRect outer = owner->frameGeometry();
        const QRect inner = owner->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    return window.size().grownBy(margins);
}

} // namespace

bool TitleBarOnScreen(const QPoint &topLeft, int width)
{
    const QRect strip(topLeft, QSize(qBound(1, width, TitleBarGrip), TitleBarHeight));
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&strip](const QScreen *screen) { return screen->availableGeometry().contains(strip); });
}

QPoint CentredOn(const QRect &owner, const QSize &size, const QRect &screen)
{
    QPoint at = owner.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
    if (screen.isValid()) {
        at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
        at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
    }
    return at;
}

void Place(QWidget &window, const QPoint &stored, const QPoint &designDefault)
{
    if (stored != designDefault && TitleBarOnScreen(stored, window.width())) {
        window.move(stored);
        return;
    }
    CentreOnOwner(window);
}

void CentreOnOwner(QWidget &window)
{
    const QWidget *owner = ownerOf(window);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    window.move(CentredOn(owner ? owner->frameGeometry() : area, frameSize(window, owner), area));
}

} // namespace DialogPlacement
