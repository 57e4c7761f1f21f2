/*
 * Reads the fields of a PCX header that the reader needs from the first ReadSize bytes and judges
 * them. kind() accepts only the two layouts the decoders handle, and sizesValid() bounds the
 * picture before anything is allocated. lineSize() depends on kind(), so it means something only
 * for an accepted kind.
 */
#include "PcxHeader.h"

#include <QtEndian>

#include <cstring>

namespace {

qint16 int16At(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

qint64 roundUpTo4(qint64 n)
{
    // Rounds up to a multiple of 4, the BMP row alignment: 5 gives 8, and 8 stays 8.
    return (n + 3) / 4 * 4;
}

} // namespace

PcxHeader PcxHeader::parse(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() >= ReadSize);
    PcxHeader h;
    const auto *raw = reinterpret_cast<const quint8 *>(bytes.constData());
    h.manufacturer = raw[0];
    h.bitsPerPixel = raw[3];
    h.xMin = int16At(bytes, 4);
    h.yMin = int16At(bytes, 6);
    h.xMax = int16At(bytes, 8);
    h.yMax = int16At(bytes, 10);
    std::memcpy(h.palette16.data(), raw + 16, h.palette16.size());
    h.planes = raw[65];
    h.bytesPerLine = int16At(bytes, 66);
    return h;
}

PcxHeader::Kind PcxHeader::kind() const
{
    if (manufacturer != 10)
        return Kind::Unsupported;
    if (bitsPerPixel == 8 && planes == 1)
        return Kind::Colours256;
    if (bitsPerPixel == 1 && planes == 4)
        return Kind::Colours16;
    return Kind::Unsupported;
}

qint64 PcxHeader::lineSize() const
{
    // Two 4-bit pixels per byte, rounded up: width 5 needs 3 bytes, padded to 4.
    if (kind() == Kind::Colours16)
        return roundUpTo4((width() + 1) / 2);
    return roundUpTo4(width());
}

bool PcxHeader::sizesValid() const
{
    const qint64 w = width();
    const qint64 h = height();
    if (w < 1 || w > MaxSide || h < 1 || h > MaxSide || bytesPerLine < 1)
        return false;
    // One byte of a 1-bit plane holds 8 pixels, and one byte of an 8-bit plane holds one.
    const qint64 pixelsPerLine = kind() == Kind::Colours16 ? qint64(bytesPerLine) * 8 : bytesPerLine;
    if (pixelsPerLine < w)
        return false;
    return lineSize() * h <= MaxImageBytes;
}
