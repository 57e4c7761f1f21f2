#pragma once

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

} // namespace DialogPlacement
