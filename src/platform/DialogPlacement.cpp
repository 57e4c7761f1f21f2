#include "DialogPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace DialogPlacement {

namespace {

// The part of a frame that must be reachable to move the window: its top
// strip, about one title bar high, and up to 100 pixels of it.
constexpr int TitleBarHeight = 24;
constexpr int TitleBarGrip = 100;
// Beside the caption: the window icon, up to three title bar buttons and
// the frame's edges.
constexpr int CaptionRoom = 4 * TitleBarHeight + 16;
// How long after framing a window its place is still checked, in ms.
constexpr int SettleTime = 1000;

const QWidget *ownerOf(const QWidget &window)
{
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

const char *const knownMarginsProperty = "karveloFrameMargins";
const char *const placedProperty = "karveloPlacedBeforeShowing";

class PlaceKeeper : public QObject
{
public:
    explicit PlaceKeeper(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::Show) {
            if (m_leftAt)
                MoveFrame(m_window, *m_leftAt);
            else
                CentreOnOwner(m_window);
        } else if (event->type() == QEvent::Hide) {
            m_leftAt = m_window.pos();
        }
        return false;
    }

private:
    QWidget &m_window;
    std::optional<QPoint> m_leftAt;
};

// The margins the window system reports; none before it knows them.
QMargins nativeMargins(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return native ? native->frameMargins() : QMargins();
}

// Whether the window manager has framed the window as it is shown now.
bool framed(const QWidget &window)
{
    return window.isVisible() && !nativeMargins(window).isNull();
}

// A position given before the window manager framed the window may yet be
// taken for the other geometry (which one depends on the order in which the
// window manager learns of position and frame, and on a resize before the
// window is mapped); once framed, a frame that stands one frame offset
// off its place, either way, goes back there. One check per window, armed
// by each placing.
class FramedPlaceCheck : public QObject
{
public:
    static void arm(QWidget &window, const QPoint &topLeft)
    {
        FramedPlaceCheck *check = of(window);
        if (!check)
            check = new FramedPlaceCheck(window);
        check->m_topLeft = topLeft;
        check->m_armed = true;
        check->m_settling = false;
    }

    static void disarm(QWidget &window)
    {
        if (FramedPlaceCheck *check = of(window))
            check->m_armed = false;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || !m_armed)
            return false;
        if (event->type() == QEvent::Hide) {
            m_armed = false;
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize
                   || event->type() == QEvent::Paint) {
            if (!framed(m_window))
                return false;
            // A maximized window has no place of its own to keep.
            if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
                m_armed = false;
                return false;
            }
            // The window manager may settle the window a moment after it
            // framed it; the watch lasts that moment.
            if (!m_settling) {
                m_settling = true;
                QTimer::singleShot(SettleTime, this, [this] { m_armed = m_settling = false; });
            }
            // Only that mistake is mended; any other place is the user's.
            const QMargins margins = nativeMargins(m_window);
            const QPoint offset(margins.left(), margins.top());
            const QPoint frame = m_window.frameGeometry().topLeft();
            if (frame == m_topLeft + offset || frame == m_topLeft - offset)
                m_window.setGeometry(QRect(m_topLeft + offset, m_window.size()));
        }
        return false;
    }

private:
    static FramedPlaceCheck *of(const QWidget &window)
    {
        for (QObject *child : window.children()) {
            if (auto *check = dynamic_cast<FramedPlaceCheck *>(child))
                return check;
        }
        return nullptr;
    }

    explicit FramedPlaceCheck(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    QWidget &m_window;
    QPoint m_topLeft;
    bool m_armed = false;
    bool m_settling = false;
};

} // namespace

QMargins FrameMargins(const QWidget &window)
{
    if (const QMargins own = nativeMargins(window); !own.isNull()) {
        const_cast<QWidget &>(window).setProperty(knownMarginsProperty, QVariant::fromValue(own));
        return own;
    }
    if (const QVariant known = window.property(knownMarginsProperty); known.isValid())
        return known.value<QMargins>();
    if (const QWidget *owner = ownerOf(window); owner && framed(*owner))
        return nativeMargins(*owner);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        if (other != &window && framed(*other))
            return nativeMargins(*other);
    }
    return {};
}

QRect FrameGeometry(const QWidget &window)
{
    return window.geometry().marginsAdded(FrameMargins(window));
}

void MoveFrame(QWidget &window, const QPoint &topLeft)
{
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(topLeft);
        FramedPlaceCheck::arm(window, topLeft);
        return;
    }
    if (!framed(window))
        FramedPlaceCheck::arm(window, topLeft);
    else
        FramedPlaceCheck::disarm(window);
    const QMargins margins = FrameMargins(window);
    window.setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), window.size()));
}


int WidthForCaption(const QWidget &window)
{
    QFont title = window.font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + CaptionRoom;
}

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

void PlaceBeforeShowing(QWidget &window, const QPoint &stored, const QPoint &designDefault)
{
    const bool applies = stored != designDefault && TitleBarOnScreen(stored, window.width());
    if (applies)
        MoveFrame(window, stored);
    window.setProperty(placedProperty, applies);
}

void CentreUnlessPlaced(QWidget &window)
{
    if (!window.property(placedProperty).toBool())
        CentreOnOwner(window);
    window.setProperty(placedProperty, false);
}

void Place(QWidget &window, const QPoint &stored, const QPoint &designDefault)
{
    if (stored != designDefault && TitleBarOnScreen(stored, window.width())) {
        MoveFrame(window, stored);
        return;
    }
    CentreOnOwner(window);
}

void CentreOnOwner(QWidget &window)
{
    const QWidget *owner = ownerOf(window);
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    MoveFrame(window, CentredOn(owner ? FrameGeometry(*owner) : area, FrameGeometry(window).size(), area));
}

void KeepPlaceBetweenShowings(QWidget &window)
{
    new PlaceKeeper(window);
}

} // namespace DialogPlacement
