#pragma once

#include <QByteArrayView>

#include <optional>

// The number an inventory text starts with, after leading blanks: 0 when it
// starts with no digit; none when it is beyond the 32-bit range. New
// articles are numbered on from the highest of them.
std::optional<qint32> InventoryNumberValue(QByteArrayView text);
// The number a new or pasted article gets: one above the highest given so
// far. Past the 32-bit range there is no next number; the highest is given
// again rather than a negative one.
qint32 NextInventoryNumber(qint32 highest);
