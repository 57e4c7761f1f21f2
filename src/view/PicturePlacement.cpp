/*
 * Computes where a picture window's top left corner goes from the placement setting, the outer
 * bounds of the calling window and, for window 2, the outer bounds of window 1. Window 1 is placed
 * against the caller. Window 2 is placed against window 1 when an anchor is given, so the two
 * stand next to each other along the caller's edge. FittedRect and AtLeastMinimumSize only size
 * what is drawn.
 */
#include "PicturePlacement.h"

#include <algorithm>

namespace {

QPoint windowOnePosition(const PictureWindowSettings &s, const QRect &c, const QSize &own)
{
    switch (s.GraphikPos) {
    case PicturePlacement::GraphikAnzRechts:
        return {c.x() + c.width(), c.y()};
    case PicturePlacement::GraphikAnzUnten:
        return {c.x(), c.y() + c.height()};
    case PicturePlacement::GraphikObenLinks:
        return {1, 1};
    case PicturePlacement::GraphikAnzOben:
        return {c.x(), c.y() - own.height()};
    case PicturePlacement::GraphikAnzLinks:
        return {c.x() - own.width(), c.y()};
    case PicturePlacement::GraphikAnzFrei:
        break;
    }
    return {s.Graphik_Links, s.Graphik_Oben};
}

QPoint windowTwoPosition(const PictureWindowSettings &s, const QRect &c, const QRect &a, const QSize &own)
{
    switch (s.GraphikPos) {
    case PicturePlacement::GraphikAnzRechts:
        // Window 1 stands right of the caller, so window 2 goes below window 1.
        return {a.x(), a.y() + a.height()};
    case PicturePlacement::GraphikAnzUnten:
        return {a.x() + a.width(), a.y()};
    case PicturePlacement::GraphikObenLinks:
        return {1, a.height() + 1};
    case PicturePlacement::GraphikAnzOben:
        // Both windows stand above the caller at the same height, with window 2 to the right of
        // window 1.
        return {a.x() + a.width(), c.y() - own.height()};
    case PicturePlacement::GraphikAnzLinks:
        return {c.x() - own.width(), a.y() + a.height()};
    case PicturePlacement::GraphikAnzFrei:
        break;
    }
    return {s.Graphik2_Links, s.Graphik2_Oben};
}

} // namespace

QPoint PicturePlacementPosition(const PictureWindowSettings &settings, bool window1, const QRect &caller,
                                const std::optional<QRect> &anchor, const QSize &ownSize)
{
    if (window1)
        return windowOnePosition(settings, caller, ownSize);
    if (!anchor) {
        if (settings.GraphikPos == PicturePlacement::GraphikAnzFrei)
            return {settings.Graphik2_Links, settings.Graphik2_Oben};
        return windowOnePosition(settings, caller, ownSize);
    }
    return windowTwoPosition(settings, caller, *anchor, ownSize);
}

QRect FittedRect(const QSize &picture, const QSize &area)
{
    double fx = 1.0;
    double fy = 1.0;
    // A side is shrunk only when it is larger than an area side of at least 1, and the larger
    // ratio wins so both sides fit: 400x300 in 200x200 gives ratios 2 and 1.5, factor 2, so
    // 200x150 at (0, 25).
    if (picture.width() > area.width() && area.width() >= 1)
        fx = double(picture.width()) / area.width();
    if (picture.height() > area.height() && area.height() >= 1)
        fy = double(picture.height()) / area.height();
    const double factor = std::max(fx, fy);
    const int w = int(picture.width() / factor);
    const int h = int(picture.height() / factor);
    return {(area.width() - w) / 2, (area.height() - h) / 2, w, h};
}

QSize AtLeastMinimumSize(const QSize &outer)
{
    return {std::max(outer.width(), MinPictureWindowSide), std::max(outer.height(), MinPictureWindowSide)};
}
