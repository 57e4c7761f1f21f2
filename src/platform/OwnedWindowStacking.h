#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

struct xcb_connection_t;

// Keeps windows above the window that owns them on X11. Some window managers
// (openbox) put a modal owner above its own windows whenever they raise it,
// also on a click into its title bar, and tell the program nothing: only the
// stacking order the window manager publishes on the root window changes.
// Whenever it does, a watched window that stands below its owner is raised.
// Elsewhere (another window system, offscreen) nothing is watched.
class OwnedWindowStacking : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches `window` until it is destroyed. Its owner is the window of its
    // parent widget at the time the stacking changes.
    static void keepAboveOwner(QWidget &window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    using X11Window = std::uint32_t;

    OwnedWindowStacking(xcb_connection_t *connection, std::uint32_t stackingAtom, QList<X11Window> roots);
    // Reads the published order, bottom first; empty when it cannot be read
    // whole.
    QList<WId> stackingOrder() const;
    void raiseWindowsBelowTheirOwner();

    xcb_connection_t *m_connection;
    std::uint32_t m_stackingAtom;
    QList<X11Window> m_roots;
    X11Window m_changedRoot = 0;
    QList<QPointer<QWidget>> m_windows;
    // Several changes in a row are looked at once.
    QTimer m_check;
    // The order last answered with a raise: a window manager that refuses
    // the raise publishes it again and is not asked once more.
    QList<WId> m_raisedFor;
};
