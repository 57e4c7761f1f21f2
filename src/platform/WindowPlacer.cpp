#include "WindowPlacer.h"

#include "DialogPlacement.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <memory>

namespace {
// How often a window being mapped is looked at until it is framed, in ms.
constexpr int FramingPoll = 50;
} // namespace

WindowPlacer::WindowPlacer(QWidget &window, Where where, Noted noted)
    : QObject(&window)
    , m_window(window)
    , m_where(std::move(where))
    , m_noted(std::move(noted))
{
    window.installEventFilter(this);
}

void WindowPlacer::keepInSettings(QWidget &window, int &left, int &top, const QPoint &designDefault)
{
    new WindowPlacer(
        window,
        [&window, &left, &top, designDefault] {
            return DialogPlacement::StoredPlace(window, {left, top}, designDefault);
        },
        [&left, &top](const QPoint &at) {
            left = at.x();
            top = at.y();
        });
}

void WindowPlacer::centreOnOwner(QWidget &window)
{
    new WindowPlacer(window, [] { return std::nullopt; });
}

void WindowPlacer::keepBetweenOpenings(QWidget &window)
{
    auto leftAt = std::make_shared<std::optional<QPoint>>();
    new WindowPlacer(window, [leftAt] { return *leftAt; }, [leftAt](const QPoint &at) { *leftAt = at; });
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if (m_placedAt
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Paint))
        checkFramedPlace();
    if (event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Sent as the window opens, before it is mapped.
        place();
        break;
    case QEvent::Resize:
        // Mapped only once the opening's show event has been handled: a
        // window that sizes itself in its own show handling is placed at
        // the size it shows with.
        if (m_window.isVisible() && !m_window.testAttribute(Qt::WA_Mapped) && !m_placing)
            place();
        break;
    case QEvent::Hide:
        m_placedAt.reset();
        // The frame's place from the client area and the margins the window
        // had while shown, which serve the next opening too: pos() would
        // follow the window system, which may already have taken the frame
        // away.
        if (m_noted)
            m_noted(DialogPlacement::FrameGeometry(m_window).topLeft());
        else
            DialogPlacement::FrameMargins(m_window);
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacer::place()
{
    m_placing = true;
    if (const std::optional<QPoint> at = m_where())
        DialogPlacement::MoveFrame(m_window, *at);
    else
        DialogPlacement::CentreOnOwner(m_window);
    m_placedAt = DialogPlacement::FrameGeometry(m_window).topLeft();
    m_placing = false;
}

// The window is placed before it is mapped, with StaticGravity: the window
// manager keeps the client area where it was put. Yet openbox takes the
// position now and then for the frame's (NorthWest) or puts the client area
// at the frame's place, when a window is closed and opened again before it
// has finished releasing it, or when the window resizes itself on showing:
// the order in which the window manager hears of the old frame, the new
// position and the new size decides, and nothing before mapping rules it
// out. How late that mistake shows depends on how busy the machine is, so
// no time limit bounds the watch: the one correction after the fact holds
// for the whole opening, and mends only a frame exactly one frame offset
// off its place, either way. Any other place is the window manager's or
// the user's, and a maximised or minimised window has no place of its own.
void WindowPlacer::checkFramedPlace()
{
    if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        m_placedAt.reset();
        return;
    }
    const QWindow *native = m_window.windowHandle();
    const QMargins margins = native ? native->frameMargins() : QMargins();
    if (!m_window.testAttribute(Qt::WA_Mapped) || margins.isNull()) {
        // The event that moved the frame may have come before the window
        // was mapped and framed, and no later one need come: look again
        // until it is framed.
        if (!m_framingPolled) {
            m_framingPolled = true;
            QTimer::singleShot(FramingPoll, this, [this] {
                m_framingPolled = false;
                if (m_placedAt)
                    checkFramedPlace();
            });
        }
        return;
    }
    const QPoint offset(margins.left(), margins.top());
    const QPoint frame = native->frameGeometry().topLeft();
    if (frame == *m_placedAt + offset || frame == *m_placedAt - offset)
        m_window.setGeometry(QRect(*m_placedAt + offset, m_window.size()));
}
