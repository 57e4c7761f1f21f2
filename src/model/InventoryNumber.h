#pragma once

#include <QByteArrayView>

#include <optional>

// The number an inventory text starts with, after leading blanks: 0 when it
// starts with no digit; none when it is beyond the 32-bit range. New
// articles are numbered on from the highest of them.
std::optional<qint32> InventoryNumberValue(QByteArrayView text);
