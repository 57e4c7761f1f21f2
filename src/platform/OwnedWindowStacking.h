#pragma once

#include "RateBound.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

// Keeps windows above the window that owns them on X11. Some window managers
// (openbox) put a modal owner above its own windows whenever they raise it,
// also on a click into its title bar, and tell the program nothing: only the
// stacking order the window manager publishes on the root window changes.
// Whenever it does, a watched window that stands below its owner is raised,
// also when the order is the same as one answered before: a click into the
// window that the owner blocks raises the owner, and raises it once more as
// the owner is activated, and a repeat left unanswered would leave the
// window behind for good.
//
// Two guards bound the answers. The rate bound guards against an endless
// exchange with a window manager that answers each raise by raising the
// owner again, or refuses it and publishes the same order once more: a
// window is raised a burst of times at once, then a few times a second.
// The second look guards against the rate bound leaving a window behind:
// when it holds a raise back, the order is looked at once more as soon as
// the raise is allowed, as no further change may come.
// Elsewhere (another window system, offscreen) nothing is watched.
class OwnedWindowStacking : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The rate bound of each window. A click into the window its owner
    // blocks takes two raises, and a quick user clicks several times in a
    // row: the burst holds them. Once it is spent, one raise a quarter of a
    // second.
    static constexpr int RaisesAtOnce = 8;
    static constexpr qint64 RaiseIntervalMs = 250;

    // Watches `window` until it is destroyed. Its owner is the window of its
    // parent widget at the time the stacking changes.
    static void keepAboveOwner(QWidget &window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    using X11Window = std::uint32_t;

    struct Watched
    {
        QPointer<QWidget> window;
        RateBound raises;
    };

    OwnedWindowStacking(xcb_connection_t *connection, std::uint32_t stackingAtom, QList<X11Window> roots);
    // Reads the published order, bottom first; empty when it cannot be read
    // whole.
    QList<WId> stackingOrder() const;
    void raiseWindowsBelowTheirOwner();
    void lookAgainIn(qint64 ms);

    xcb_connection_t *m_connection;
    std::uint32_t m_stackingAtom;
    QList<X11Window> m_roots;
    X11Window m_changedRoot = 0;
    std::vector<Watched> m_windows;
    // Several changes in a row are looked at once.
    QTimer m_check;
    // The second look, once a raise that the rate bound held back is allowed.
    QTimer m_lookAgain;
    QElapsedTimer m_clock;
};
