#pragma once

#include "AuxListErrors.h"
#include "StreamReader.h"
#include "StreamWriter.h"

// Shared pieces of the list file's stream form: plain (never scrambled)
// strings, and counts checked against the bytes that are left, so a damaged
// file cannot make the reader allocate or loop for nothing.
namespace ListStreamIO {

inline constexpr char Magic[] = "HDB";

// Bounds of the repeated parts, far above what a collector gathers: the
// program writes 2 address lists and 25 value lists, and a choice box of
// tens of thousands of entries is no longer usable. A file beyond them is
// damaged and is refused before it can fill the memory.
inline constexpr qint32 MaxLists = 64;
inline constexpr qint32 MaxItemsPerList = 65535;
inline constexpr qint32 MaxItemsPerHalf = 1 << 18;

template <class Error>
QByteArray readText(StreamReader &reader)
{
    QByteArray text;
    if (!reader.readPlainString(text))
        throw Error(AuxListMessages::damagedListFile());
    return text;
}

template <class Error>
quint8 readByte(StreamReader &reader)
{
    quint8 value = 0;
    if (!reader.readByte(value))
        throw Error(AuxListMessages::damagedListFile());
    return value;
}

template <class Error>
qint32 readInt32(StreamReader &reader)
{
    qint32 value = 0;
    if (!reader.readInt32(value))
        throw Error(AuxListMessages::damagedListFile());
    return value;
}

// A count of at most `maxCount` elements that each take at least
// `minBytes` bytes.
template <class Error>
qint32 readCount(StreamReader &reader, qint64 minBytes, qint32 maxCount)
{
    const qint32 n = readInt32<Error>(reader);
    if (n < 0 || n > maxCount || static_cast<qint64>(n) * minBytes > reader.bytesLeft())
        throw Error(AuxListMessages::damagedListFile());
    return n;
}

// Adds a list's items to its half's total; too many in all are damage.
template <class Error>
void countItems(qint64 &total, qint32 items)
{
    total += items;
    if (total > MaxItemsPerHalf)
        throw Error(AuxListMessages::damagedListFile());
}

// The 3 magic bytes and the version word that open each half of the file.
template <class Error>
qint32 readHeader(StreamReader &reader)
{
    QByteArray magic;
    if (!reader.readRaw(3, magic) || magic != QByteArray(Magic))
        throw Error(AuxListMessages::noListFile());
    return readInt32<Error>(reader);
}

void writeHeader(StreamWriter &writer, qint32 listCount);

} // namespace ListStreamIO
