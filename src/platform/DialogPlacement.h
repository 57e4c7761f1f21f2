#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where dialogs and other secondary windows open. A position remembered in
// the settings applies when the user put the window there (it differs from
// the design default that every first run starts with) and the window's
// title bar would lie on a screen; otherwise the window opens centred on
// the window that owns it.
namespace DialogPlacement {

// Every window placed from a stored or computed position goes through
// MoveFrame, and every stored position is the frame's (the widget's pos()
// while shown): what a close stores, the next opening gives back exactly.

// The frame margins a window has, or will have once the window manager
// frames it: its own once known, else those it had when last shown, else
// those of its owner or of another framed window of the program (one
// window manager frames them alike).
QMargins FrameMargins(const QWidget &window);
// The outer bounds of a window, also before the window manager has framed
// it: its client area grown by FrameMargins.
QRect FrameGeometry(const QWidget &window);
// Puts the window's frame, title bar included, at topLeft. Before the
// native window exists the position is handed over as the frame's; later
// the client area goes where that frame leaves it, since a window not yet
// framed would otherwise take the position for its client area and open
// one title bar higher than it was left. Should the window manager still
// take the position for the other geometry, the frame is put back once
// framed.
void MoveFrame(QWidget &window, const QPoint &topLeft);

// The width a window needs for the window manager to show its whole
// caption: the caption in a bold title font, and room for the icon, the
// title bar's buttons and the frame.
int WidthForCaption(const QWidget &window);

// Whether a window whose frame starts at topLeft shows the top strip of its
// frame, where the title bar is, on one of the screens.
bool TitleBarOnScreen(const QPoint &topLeft, int width);

// The frame position that centres a window of the given frame size on
// owner, kept whole on owner's screen as far as it fits.
QPoint CentredOn(const QRect &owner, const QSize &size, const QRect &screen);

// Moves a window that is about to be shown (frame position): to stored when
// it differs from designDefault and is on a screen, else centred on the
// window of its parent (on the main screen without one).
void Place(QWidget &window, const QPoint &stored, const QPoint &designDefault);
// Centred on the window of its parent, whatever was stored.
void CentreOnOwner(QWidget &window);
// Place in two steps, for windows that learn their size while shown. Step
// one, as the window is about to be shown (setVisible): the stored place
// when it applies, taken before the window system sees the window, so that
// the frame lands there exactly. Step two, once shown (showEvent): a window
// that step one did not place is centred on its owner.
void PlaceBeforeShowing(QWidget &window, const QPoint &stored, const QPoint &designDefault);
void CentreUnlessPlaced(QWidget &window);
// For a dialog asked again and again while it lives (one question per
// article): centred on its owner at the first showing, and at every later
// one where the user left it.
void KeepPlaceBetweenShowings(QWidget &window);

} // namespace DialogPlacement
