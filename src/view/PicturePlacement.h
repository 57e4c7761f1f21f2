#pragma once

#include "PictureWindowSettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The smallest outer size of a picture window in either direction.
constexpr int MinPictureWindowSide = 100;

// Top left corner of a picture window. caller: outer bounds of the window
// that shows the pictures; anchor: window 1's outer bounds when window 2 is
// placed beside a shown window 1; ownSize: the picture window's outer size.
// Nothing is clamped to the screen here. Window 2 without an anchor goes
// where window 1 would, except "as last time", where each window has a
// last place of its own.
QPoint PicturePlacementPosition(const PictureWindowSettings &settings, bool window1, const QRect &caller,
                                const std::optional<QRect> &anchor, const QSize &ownSize);

// Where a picture is drawn in an area: shrunk to fit keeping its aspect,
// never enlarged, centred.
QRect FittedRect(const QSize &picture, const QSize &area);

// The outer size with each side at least MinPictureWindowSide.
QSize AtLeastMinimumSize(const QSize &outer);
