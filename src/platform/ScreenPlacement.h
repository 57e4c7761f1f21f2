#pragma once

#include <QPoint>
#include <QSize>

// Where a dialog goes whose top-left corner was stored in the settings: a
// place whose title bar no screen shows (another monitor set-up, a damaged
// settings file) moves onto the main screen, so the dialog can be reached.
namespace ScreenPlacement {

QPoint reachable(const QPoint &stored, const QSize &frameSize);

} // namespace ScreenPlacement
