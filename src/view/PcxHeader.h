#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The part of a PCX file's 128-byte header that the reader uses. All
// fields are little-endian; the encoded image always starts at offset 128.
class PcxHeader
{
public:
    static constexpr int ReadSize = 70;     // bytes read and kept
    static constexpr qint64 DataOffset = 128;
    static constexpr qint64 PaletteTailSize = 769; // marker 12 + 256 triples
    static constexpr int MaxSide = 16384;
    static constexpr qint64 MaxImageBytes = qint64(256) * 1024 * 1024;

    enum class Kind { Unsupported, Colours256, Colours16 };

    // Needs at least ReadSize bytes.
    static PcxHeader parse(const QByteArray &bytes);

    quint8 manufacturer = 0;
    quint8 bitsPerPixel = 0;
    qint16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::array<quint8, 48> palette16{}; // 16 triples red, green, blue
    quint8 planes = 0;
    qint16 bytesPerLine = 0;

    // 256 colours in one 8-bit plane or 16 colours in four 1-bit planes.
    Kind kind() const;
    qint64 width() const { return qint64(xMax) - xMin + 1; }
    qint64 height() const { return qint64(yMax) - yMin + 1; }
    // Bytes of one bitmap row (a multiple of 4) for the accepted kinds.
    qint64 lineSize() const;
    // The header is outside input: sizes in range, lines long enough for
    // the width and the whole bitmap within MaxImageBytes.
    bool sizesValid() const;
};
