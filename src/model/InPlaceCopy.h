#pragma once

#include <QString>

// A file's bytes put into another, existing regular file in place: the
// target is truncated, written, flushed to the disk and its size checked,
// so that it stays the same file with its owner, group, mode, extended
// attributes and every hard link. Used where a new file renamed over the
// old one could not keep those.
struct InPlaceCopy
{
    bool written = false;
    // The target was truncated: whatever it held before is gone from it.
    bool touched = false;
    // Why not, in German and from the system where it gave a reason.
    QString reason;

    static InPlaceCopy run(const QString &source, const QString &target);
};
