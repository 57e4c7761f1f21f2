#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Where dialogs and other secondary windows open. A position remembered in
// the settings applies when the user put the window there (it differs from
// the design default that every first run starts with) and the window would
// lie at least partly on a screen, which it is then pulled onto by what
// sticks out; otherwise the window opens centred on the window that owns
// it. WindowPlacer applies these rules at every opening.
namespace DialogPlacement {

// Every window placed from a stored or computed position goes through
// MoveFrame, and every stored position is the frame's (the widget's pos()
// while shown): what a close stores, the next opening gives back exactly.

// The frame margins a window has, or will have once the window manager
// frames it: its own while it is framed, else those it had when last
// framed, else those of its owner or of another window of the program
// framed in the normal state (one window manager frames them alike), else
// those such a window last had, else those of a maximised one.
QMargins FrameMargins(const QWidget &window);
// The outer bounds of a window, also before the window manager has framed
// it: its client area grown by FrameMargins.
QRect FrameGeometry(const QWidget &window);
// Puts the window's frame, title bar included, at topLeft. Before the
// native window exists the position is handed over as the frame's; later
// the client area goes where a frame of FrameMargins leaves it, which the
// window manager keeps whether or not it has framed the window yet.
void MoveFrame(QWidget &window, const QPoint &topLeft);

// The width a window needs for the window manager to show its whole
// caption: the caption in a bold title font, and room for the icon, the
// title bar's buttons and the frame.
int WidthForCaption(const QWidget &window);

// The frame position that centres a window of the given frame size on
// owner, kept whole on owner's screen as far as it fits.
QPoint CentredOn(const QRect &owner, const QSize &size, const QRect &screen);

// The available area of the screen a frame overlaps most; none for a frame
// on no screen.
std::optional<QRect> ScreenAreaOf(const QRect &frame);
// Where a frame that sticks out of the screens stands once pulled onto the
// screen it overlaps most, by just what sticks out (a frame larger than
// that screen keeps its top left corner on it); none for a frame on no
// screen.
std::optional<QPoint> PulledOnScreen(const QRect &frame);
// The frame wholly inside area: a side longer than the area's shrinks to
// it, then the frame moves by just what sticks out.
QRect FittedInto(const QRect &frame, const QRect &area);
// The frame position a window takes from a stored one: none when stored is
// the design default or lies on no screen.
std::optional<QPoint> StoredPlace(const QWidget &window, const QPoint &stored, const QPoint &designDefault);
// Centred on the window of its parent (on the main screen without one).
void CentreOnOwner(QWidget &window);
// Whether a window in this state stands at a place of its own: a
// maximised, minimised or full-screen one does not.
bool HasOwnPlace(Qt::WindowStates state);

} // namespace DialogPlacement
