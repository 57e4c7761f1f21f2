/*
 * Reads the leading number of an inventory text and steps on from it, within the signed 32-bit
 * range.
 */
#include "InventoryNumber.h"

#include <limits>

std::optional<qint32> InventoryNumberValue(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == ' ')
        ++i;
    qint64 value = 0;
    // The loop stops once value passes 0x7FFFFFFF, so qint64 cannot overflow.
    for (; i < text.size() && text.at(i) >= '0' && text.at(i) <= '9' && value <= 0x7FFFFFFF; ++i)
        value = value * 10 + (text.at(i) - '0');
    if (value > 0x7FFFFFFF)
        return std::nullopt;
    return qint32(value);
}

qint32 NextInventoryNumber(qint32 highest)
{
    return highest < std::numeric_limits<qint32>::max() ? highest + 1 : highest;
}
