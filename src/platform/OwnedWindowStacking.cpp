/*
 * The first keepAboveOwner call creates a single watcher, provided the X11 connection and the
 * stacking atom exist. The watcher then filters every native event. A change of the stacking
 * property on a root window starts the zero-interval check timer. The check reads the published
 * order and raises watched windows that stand below their owner, bottom first, as their rate bound
 * allows. A held-back raise arms the second timer.
 */
#include "OwnedWindowStacking.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct FreeReply
{
    // xcb replies are allocated with malloc and must be released with free.
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// More windows than any desktop holds; a longer list is not read.
constexpr std::uint32_t MostWindows = 65536;

QPointer<OwnedWindowStacking> &instance()
{
    // QPointer makes the watcher, a child of the application, read as null once it is destroyed.
    static QPointer<OwnedWindowStacking> watcher;
    return watcher;
}

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    // A failed request gives no reply, and that counts as no atom.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The root windows. Qt asks to be told of their property changes for its
// own use, so their events already reach the application.
QList<std::uint32_t> rootWindows(xcb_connection_t *connection)
{
    QList<std::uint32_t> roots;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        roots << it.data->root;
    return roots;
}

} // namespace

OwnedWindowStacking::OwnedWindowStacking(xcb_connection_t *connection, std::uint32_t stackingAtom, QList<X11Window> roots)
    : QObject(qApp)
    , m_connection(connection)
    , m_stackingAtom(stackingAtom)
    , m_roots(std::move(roots))
{
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    // With a zero interval, the check runs once the queued events are handled, so a run of changes
    // leads to a single look.
    connect(&m_check, &QTimer::timeout, this, &OwnedWindowStacking::raiseWindowsBelowTheirOwner);
    m_lookAgain.setSingleShot(true);
    // A coarse timer may fire a little early, while the bound still holds
    // the raise back.
    m_lookAgain.setTimerType(Qt::PreciseTimer);
    connect(&m_lookAgain, &QTimer::timeout, this, &OwnedWindowStacking::raiseWindowsBelowTheirOwner);
    m_clock.start();
    qApp->installNativeEventFilter(this);
}

void OwnedWindowStacking::keepAboveOwner(QWidget &window)
{
    if (!instance()) {
        xcb_connection_t *connection = x11Connection();
        if (!connection)
            return;
        const xcb_atom_t stacking = internAtom(connection, "_NET_CLIENT_LIST_STACKING");
        if (stacking == XCB_ATOM_NONE)
            return;
        instance() = new OwnedWindowStacking(connection, stacking, rootWindows(connection));
    }
    instance()->m_windows.push_back({QPointer<QWidget>(&window), RateBound(RaisesAtOnce, RaiseIntervalMs)});
}

bool OwnedWindowStacking::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client; masking it off lets such events count
    // too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *changed = static_cast<const xcb_property_notify_event_t *>(message);
    // Only the last changed root is kept, and the check reads that root's order.
    if (changed->atom == m_stackingAtom && m_roots.contains(changed->window)) {
        m_changedRoot = changed->window;
        m_check.start();
    }
    return false;
}

QList<WId> OwnedWindowStacking::stackingOrder() const
{
    // Reads at most MostWindows 32-bit values from offset 0. A longer list leaves bytes_after
    // above 0 and is refused below.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, false, m_changedRoot, m_stackingAtom, XCB_ATOM_WINDOW, 0, MostWindows),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || reply->bytes_after != 0)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    // The value holds 32-bit window ids, so its byte length must be a multiple of four; for
    // example, 12 bytes give three ids.
    if (length < 0 || length % 4 != 0)
        return {};
    const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    return QList<WId>(ids, ids + length / 4);
}

void OwnedWindowStacking::raiseWindowsBelowTheirOwner()
{
    // Drops entries whose window was destroyed, so the remaining ones can be dereferenced.
    std::erase_if(m_windows, [](const Watched &watched) { return !watched.window; });
    const QList<WId> order = stackingOrder();
    std::vector<std::pair<qsizetype, Watched *>> below;
    for (Watched &watched : m_windows) {
        const QWidget *window = watched.window;
        const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (!owner || !window->isVisible() || window->isMinimized() || !window->internalWinId()
            || !owner->internalWinId())
            continue;
        // The order runs bottom first, so a higher index for the owner means the window stands
        // below it. With the order [window, owner], the window is at 0 and the owner at 1, so the
        // window is raised.
        const qsizetype at = order.indexOf(window->internalWinId());
        if (at >= 0 && order.indexOf(owner->internalWinId()) > at)
            below.emplace_back(at, &watched);
    }
    // Bottom first, so that the windows keep their order among themselves.
    std::sort(below.begin(), below.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    const qint64 now = m_clock.elapsed();
    for (const auto &[at, watched] : below) {
        if (watched->raises.take(now))
            watched->window->raise();
        else
            lookAgainIn(watched->raises.waitAfter(now));
    }
    // Qt sends its requests when it next handles events from the X server;
    // after the second look none may be coming.
    xcb_flush(m_connection);
}

void OwnedWindowStacking::lookAgainIn(qint64 ms)
{
    // Keeps the earlier deadline: a shorter wait restarts the timer, while a longer wait leaves
    // the running timer alone.
    if (!m_lookAgain.isActive() || m_lookAgain.remainingTime() > ms)
        m_lookAgain.start(int(ms));
}
