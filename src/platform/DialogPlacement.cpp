#include "DialogPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace DialogPlacement {

namespace {

// About one title bar high, and the room beside the caption: the window
// icon, up to three title bar buttons and the frame's edges.
constexpr int TitleBarHeight = 24;
constexpr int CaptionRoom = 4 * TitleBarHeight + 16;

const QWidget *ownerOf(const QWidget &window)
{
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

const char *const knownMarginsProperty = "karveloFrameMargins";

// The margins the window system reports; none before it knows them.
QMargins reportedMargins(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return native ? native->frameMargins() : QMargins();
}

// Whether the window manager has framed the window as it is shown now.
// Only then are the reported margins the frame's: before a window is
// framed, and once it is no longer, X11 works them out from whatever
// holds the window, which may be nothing at all, so that a window whose
// size changed since the X server last reported it seems to have a frame
// as wide as the change on one side only.
bool framed(const QWidget &window)
{
    return window.isVisible() && window.testAttribute(Qt::WA_Mapped) && !reportedMargins(window).isNull();
}

// A maximised or full-screen window is framed without borders; the frame a
// window opening in the normal state will get is told by one framed in the
// normal state.
bool framedNormally(const QWidget &window)
{
    return framed(window) && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The margins of the window last seen framed in the normal state, which
// outlive it: the picture windows are made anew for every record view.
std::optional<QMargins> &lastNormalMargins()
{
    static std::optional<QMargins> margins;
    return margins;
}

// The margins of the window's owner, else of another window of the
// program, framed as `framedAs` says.
std::optional<QMargins> marginsOfOthers(const QWidget &window, bool (*framedAs)(const QWidget &))
{
    if (const QWidget *owner = ownerOf(window); owner && framedAs(*owner))
        return reportedMargins(*owner);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other != &window && framedAs(*other))
            return reportedMargins(*other);
    }
    return std::nullopt;
}

} // namespace

QMargins FrameMargins(const QWidget &window)
{
    const QMargins reported = reportedMargins(window);
    if (framed(window)) {
        const_cast<QWidget &>(window).setProperty(knownMarginsProperty, QVariant::fromValue(reported));
        if (framedNormally(window))
            lastNormalMargins() = reported;
        return reported;
    }
    if (const QVariant known = window.property(knownMarginsProperty); known.isValid())
        return known.value<QMargins>();
    if (const std::optional<QMargins> others = marginsOfOthers(window, framedNormally))
        return *others;
    if (lastNormalMargins())
        return *lastNormalMargins();
    if (const std::optional<QMargins> others = marginsOfOthers(window, framed))
        return *others;
    // A window system without a window manager to ask, or no window framed
    // yet: what it reports is all there is.
    return reported;
}

QRect FrameGeometry(const QWidget &window)
{
    return window.geometry().marginsAdded(FrameMargins(window));
}

void MoveFrame(QWidget &window, const QPoint &topLeft)
{
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(topLeft);
        return;
    }
    const QMargins margins = FrameMargins(window);
    window.setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), window.size()));
}


int WidthForCaption(const QWidget &window)
{
    QFont title = window.font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + CaptionRoom;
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

std::optional<QRect> ScreenAreaOf(const QRect &frame)
{
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(frame);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > bestOverlap) {
            bestOverlap = area;
            best = screen->availableGeometry();
        }
    }
    return best;
}

std::optional<QPoint> PulledOnScreen(const QRect &frame)
{
    const std::optional<QRect> area = ScreenAreaOf(frame);
    if (!area)
        return std::nullopt;
    return QPoint(qMax(area->left(), qMin(frame.left(), area->right() + 1 - frame.width())),
                  qMax(area->top(), qMin(frame.top(), area->bottom() + 1 - frame.height())));
}

QRect FittedInto(const QRect &frame, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size());
    return {QPoint(qBound(area.left(), frame.left(), area.right() + 1 - size.width()),
                   qBound(area.top(), frame.top(), area.bottom() + 1 - size.height())),
            size};
}

std::optional<QPoint> StoredPlace(const QWidget &window, const QPoint &stored, const QPoint &designDefault)
{
    if (stored == designDefault)
        return std::nullopt;
    return PulledOnScreen(QRect(stored, FrameGeometry(window).size()));
}

void CentreOnOwner(QWidget &window)
{
    const QWidget *owner = ownerOf(window);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    MoveFrame(window, CentredOn(owner ? FrameGeometry(*owner) : area, FrameGeometry(window).size(), area));
}

bool HasOwnPlace(Qt::WindowStates state)
{
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

} // namespace DialogPlacement
