#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

// Where a window stands, from opening to opening. Attached once to a window,
// it places the window at every opening (a show that follows a hide or
// close) and notes where the user left it at every closing. The window
// system's own showing and hiding (minimising and restoring, also of the
// window that owns it) changes nothing: the window comes back where it was.
//
// The place is that of the frame, title bar included, and is given before
// the window is mapped, so the window manager frames the window there. A
// window that changes its size while it is being shown is placed again at
// its new size, still unmapped. Once the window is framed, the window
// manager is asked where it put the frame, one mistake of its own is
// mended, and the frame is settled at its place, wholly on the screen (see
// checkFramedPlace).
class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    // The frame's place for this opening; none centres the window on the
    // window that owns it.
    using Where = std::function<std::optional<QPoint>()>;
    // Told the frame's place as the window closes.
    using Noted = std::function<void(const QPoint &)>;

    WindowPlacer(QWidget &window, Where where, Noted noted = {});

    // A window its own code puts in place before it opens (the main
    // window, from its stored bounds, before the window manager has told
    // any frame's margins): at every opening the frame's place, as `where`
    // tells it (none: nothing to check), is only checked against the
    // window manager's framing.
    static void checkWherePut(QWidget &window, Where where);

    // A window whose place lives in the settings (left, top): the stored
    // place when the user chose it and it touches a screen, pulled onto
    // that screen by what sticks out; else centred on its owner.
    static void keepInSettings(QWidget &window, int &left, int &top, const QPoint &designDefault);
    // Centred on its owner at every opening.
    static void centreOnOwner(QWidget &window);
    // For a window asked again and again while it lives (one question per
    // article): centred on its owner at its first opening, and at every
    // later one where the user left it.
    static void keepBetweenOpenings(QWidget &window);

    // Whether the place this opening gave the window is still being
    // checked against the window manager's framing of it.
    bool checking() const { return m_placedAt.has_value(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void checkFramedPlace();
    void resumeCheck();
    void lookAgainLater();
    void askWindowManager();
    void answered(const std::optional<QPoint> &clientAt);
    bool settle(const QRect &frame, const QMargins &margins);
    void putFrame(const QRect &frame, const QMargins &margins);
    void endCheck();

    QWidget &m_window;
    Where m_where;
    Noted m_noted;
    // The window is put in place by its own code; the placer only checks.
    bool m_checksOnly = false;
    bool m_placing = false;
    // Where this opening put the frame, while its place is checked, and
    // where it asked the window system to put the client area (unknown for
    // a window put in place by its own code).
    std::optional<QPoint> m_placedAt;
    std::optional<QPoint> m_clientPut;
    // The place of a window put in place by its own code that opened
    // maximised or minimised: checked once it first stands in the normal
    // state.
    std::optional<QPoint> m_waitingAt;
    // The window manager has been asked where it framed the window; the
    // opening the question belongs to, as an opening may end before the
    // answer comes.
    bool m_asked = false;
    int m_opening = 0;
    // The frame has been put back once in this opening.
    bool m_corrected = false;
    // The frame has been settled at its place, on the screen, once in this
    // opening.
    bool m_settled = false;
    // A look at the frame is due once the window is framed.
    bool m_framingPolled = false;
    // Looks taken at a window not yet framed in this opening.
    int m_unframedLooks = 0;
};
