#pragma once

class QMainWindow;

// The main window's bounds and state, and the places of its toolbars,
// kept in the settings store between runs.
namespace WindowPlacement {

// Bounds and state from "WdLinks", "WdOben", "WdBreite", "WdHoehe" and
// "WdStatus"; any of the four numbers missing or unreadable gives the
// default placement, a missing or unknown state keeps the window's state.
// When the store cannot be opened the window keeps its bounds.
void LoadWindowPlacement(QMainWindow &window);
// First the other windows' positions of the settings, then the window's
// normal bounds (frame position, client size) and its state ("001" normal, "002" maximized, "003"
// minimized).
void SaveWindowPlacement(QMainWindow &window);
// Keeps the frame position the window has while in the normal state, so
// that a maximized or minimized window still stores its normal place
// exactly (the frame of a maximized window differs from the normal one).
void TrackNormalPlace(QMainWindow &window);
// The frame is checked once the window manager has framed the window at
// its opening: a window placed before its frame's margins were known is
// pulled onto the screen by what its frame sticks out.
void CheckPlaceOnceFramed(QMainWindow &window);
// Normal state, left 1, top 1, 640 x 491.
void ResetWindowPlacement(QMainWindow &window);

// The docks, places and visibility of all toolbars under the "Bars" key.
void LoadToolbarPositions(QMainWindow &window);
void SaveToolbarPositions(QMainWindow &window);

} // namespace WindowPlacement
