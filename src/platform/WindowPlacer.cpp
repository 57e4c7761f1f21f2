#include "WindowPlacer.h"

#include "DialogPlacement.h"
#include "WindowManagerAnswer.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <memory>
#include <utility>

namespace {
// How often a window being mapped is looked at until it is framed, in ms,
// and how often at most: a window that stays mapped without a frame has no
// window manager, and one still unmapped is looked at again as it is
// exposed.
constexpr int FramingPoll = 50;
constexpr int FramingLooks = 20;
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

void WindowPlacer::checkWherePut(QWidget &window, Where where)
{
    (new WindowPlacer(window, std::move(where)))->m_checksOnly = true;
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
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    // The margins of the framed window serve its closing and its next
    // opening, when the window system no longer or not yet tells them.
    if (moved && m_window.testAttribute(Qt::WA_Mapped))
        DialogPlacement::FrameMargins(m_window);
    if (event->type() == QEvent::WindowStateChange && m_waitingAt
        && DialogPlacement::HasOwnPlace(m_window.windowState()))
        resumeCheck();
    if (m_placedAt && (moved || event->type() == QEvent::Paint))
        checkFramedPlace();
    if (event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Sent as the window opens, before it is mapped.
        ++m_opening;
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
        endCheck();
        m_waitingAt.reset();
        // The frame's place from the client area and the margins the window
        // had while framed: pos() would follow the window system, which may
        // already have taken the frame away.
        if (m_noted)
            m_noted(DialogPlacement::FrameGeometry(m_window).topLeft());
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacer::place()
{
    m_placing = true;
    m_waitingAt.reset();
    if (m_checksOnly) {
        m_placedAt = m_where();
        m_clientPut.reset();
    } else {
        if (const std::optional<QPoint> at = m_where())
            DialogPlacement::MoveFrame(m_window, *at);
        else
            DialogPlacement::CentreOnOwner(m_window);
        m_placedAt = DialogPlacement::FrameGeometry(m_window).topLeft();
        m_clientPut = m_window.geometry().topLeft();
    }
    m_asked = false;
    m_corrected = false;
    m_settled = false;
    m_unframedLooks = 0;
    m_placing = false;
}

// The window is placed before it is mapped, with StaticGravity: the window
// manager keeps the client area where it was put. Yet openbox takes the
// position now and then for the frame's (NorthWest) or puts the client area
// at the frame's place, when a window is closed and opened again before it
// has finished releasing it, or when the window resizes itself on showing:
// the order in which the window manager hears of the old frame, the new
// position and the new size decides, and nothing before mapping rules it
// out. So once the window is framed, the window manager is asked where it
// has the frame; its answer comes after it has handled the opening's
// requests, however late a busy machine makes that. A frame exactly one
// frame offset off its place, either way, is that mistake and is put back
// once. A window that stands where it was put is then settled once: its
// frame goes exactly to its place, which margins told before the window
// was framed may have missed (a window placed before any window was
// framed knows none, one whose owner is maximised knows a frame without
// borders), and wholly onto the screen it is mostly on, pulled by just
// what sticks out and shrunk first where it is larger. The check ends with
// the answer that finds the frame settled, or anywhere else. Every move
// after that is the user's (or the window manager's own choice), whatever
// its length, and a maximised or minimised window has no place of its own.
// A window put in place by its own code may open maximised or minimised,
// its normal place unframed and fitted to the screen by margins that were
// not yet known: the check waits until the window first stands in the
// normal state, so that its frame comes wholly onto the screen there too.
void WindowPlacer::checkFramedPlace()
{
    if (!DialogPlacement::HasOwnPlace(m_window.windowState())) {
        if (m_checksOnly)
            m_waitingAt = m_placedAt;
        endCheck();
        return;
    }
    const QWindow *native = m_window.windowHandle();
    const QMargins margins = native ? native->frameMargins() : QMargins();
    if (!m_window.testAttribute(Qt::WA_Mapped) || margins.isNull()) {
        lookAgainLater();
        return;
    }
    if (!m_asked)
        askWindowManager();
}

// The event that moved the frame may have come before the window was mapped
// and framed, and no later one need come; a window that is exposed later is
// looked at again then.
void WindowPlacer::lookAgainLater()
{
    if (m_unframedLooks >= FramingLooks) {
        if (m_window.testAttribute(Qt::WA_Mapped))
            endCheck();
        return;
    }
    if (m_framingPolled)
        return;
    m_framingPolled = true;
    ++m_unframedLooks;
    QTimer::singleShot(FramingPoll, this, [this] {
        m_framingPolled = false;
        if (m_placedAt)
            checkFramedPlace();
    });
}

void WindowPlacer::askWindowManager()
{
    m_asked = true;
    const int opening = m_opening;
    const bool asked = WindowManagerAnswer::ask(*m_window.windowHandle(), *this,
                                                [this, opening](const std::optional<QPoint> &clientAt) {
                                                    if (opening == m_opening)
                                                        answered(clientAt);
                                                });
    if (!asked)
        endCheck();
}

void WindowPlacer::answered(const std::optional<QPoint> &clientAt)
{
    const QMargins margins = DialogPlacement::FrameMargins(m_window);
    const QPoint offset(margins.left(), margins.top());
    if (!m_placedAt || !clientAt || margins.isNull()) {
        endCheck();
        return;
    }
    const QRect frame(*clientAt - offset, m_window.size().grownBy(margins));
    const bool misplaced = frame.topLeft() == *m_placedAt + offset || frame.topLeft() == *m_placedAt - offset;
    const bool wherePut = frame.topLeft() == *m_placedAt || clientAt == m_clientPut;
    if (misplaced && !m_corrected) {
        m_corrected = true;
        putFrame(QRect(*m_placedAt, frame.size()), margins);
    } else if (!wherePut || m_settled || !settle(frame, margins)) {
        endCheck();
        return;
    }
    // The answer to this question follows the correction.
    askWindowManager();
}

bool WindowPlacer::settle(const QRect &frame, const QMargins &margins)
{
    m_settled = true;
    const QRect meant(*m_placedAt, frame.size());
    const std::optional<QRect> area = DialogPlacement::ScreenAreaOf(meant);
    const QRect wanted = area ? DialogPlacement::FittedInto(meant, *area) : meant;
    if (wanted == frame)
        return false;
    putFrame(wanted, margins);
    return true;
}

void WindowPlacer::putFrame(const QRect &frame, const QMargins &margins)
{
    const QRect client = frame.marginsRemoved(margins);
    m_placedAt = frame.topLeft();
    m_clientPut = client.topLeft();
    m_window.setGeometry(client);
}

void WindowPlacer::resumeCheck()
{
    m_placedAt = std::exchange(m_waitingAt, std::nullopt);
    m_asked = false;
    m_unframedLooks = 0;
    checkFramedPlace();
}

void WindowPlacer::endCheck()
{
    m_placedAt.reset();
}
