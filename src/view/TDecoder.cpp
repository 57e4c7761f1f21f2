/*
 * Drives the decoding that both PCX kinds share. decodeRows fixes the bitmap sizes, checks that
 * the input is long enough, and writes the BMP file header and the info header with the colour
 * table the subclass supplies. It then decodes the rows from the start of the data and stores them
 * bottom-up. ReadRleLine expands the PCX run-length code through takeByte, which reads the input
 * in 1024-byte chunks. A failure stores its message through fail and returns false.
 */
#include "TDecoder.h"

#include "EPictureError.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int InfoHeaderSize = 40;
constexpr int FileHeaderSize = 14;

} // namespace

TDecoder::TDecoder(const PcxHeader &header)
    : m_header(header)
{
}

TDecoder::~TDecoder() = default;

QByteArray TDecoder::BuildBitmapInfo(QIODevice &input)
{
    QByteArray info(InfoSize, '\0');
    auto *raw = reinterpret_cast<quint8 *>(info.data());
    FillInfoHeader(raw);
    if (!ReadPalette(input, raw + InfoHeaderSize))
        return {};
    return info;
}

void TDecoder::fillCommonInfoHeader(quint8 *info, quint16 bitCount, quint32 coloursUsed) const
{
    qToLittleEndian<quint32>(InfoHeaderSize, info);
    qToLittleEndian<qint32>(Width, info + 4);
    qToLittleEndian<qint32>(Height, info + 8); // positive: rows bottom-up
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(bitCount, info + 14);
    qToLittleEndian<quint32>(0, info + 16);   // uncompressed
    qToLittleEndian<quint32>(quint32(LineSize) * quint32(Height), info + 20);
    qToLittleEndian<qint32>(0, info + 24);
    qToLittleEndian<qint32>(0, info + 28);
    qToLittleEndian<quint32>(coloursUsed, info + 32);
    qToLittleEndian<quint32>(0, info + 36);
}

bool TDecoder::decodeRows(QIODevice &input, QBuffer &output, qint64 lineSize, qint64 decodedBytes)
{
    // Sizes were checked against the limits before a decoder is made.
    Width = qint32(m_header.width());
    Height = qint32(m_header.height());
    LineSize = qint32(lineSize);
    InfoSize = quint16(PaletteSize() + InfoHeaderSize);
    PixelOffset = InfoSize + FileHeaderSize;

    // Every line is coded on its own, and one code pair yields at most 63
    // bytes: data too short for that ends early, so it fails before the
    // bitmap is allocated.
    const qint64 leastPerLine = 2 * (decodedBytes / 63) + std::min<qint64>(decodedBytes % 63, 2);
    if (input.size() - PcxHeader::DataOffset < leastPerLine * Height)
        return fail(PictureMessages::readError());

    const QByteArray info = BuildBitmapInfo(input);
    if (info.isEmpty())
        return false;

    const qint64 total = qint64(LineSize) * Height + PixelOffset;
    // Resizes the buffer to the whole BMP file, zero-filled.
    output.buffer().fill('\0', total);
    if (output.buffer().size() != total || !output.seek(0))
        return fail(PictureMessages::readError());

    quint8 fileHeader[FileHeaderSize] = {'B', 'M'};
    qToLittleEndian<quint32>(quint32(total), fileHeader + 2);
    qToLittleEndian<quint32>(quint32(PixelOffset), fileHeader + 10);
    if (output.write(reinterpret_cast<const char *>(fileHeader), FileHeaderSize) != FileHeaderSize
        || output.write(info) != info.size())
        return fail(PictureMessages::readError());

    // The buffer is at least lineSize, so a finishLine that returns the decoded line unchanged
    // still has LineSize bytes to write.
    QByteArray line(std::max(decodedBytes, lineSize), '\0');
    // ReadPalette moved the input position, so reading the rows starts again at the data offset.
    if (!input.seek(PcxHeader::DataOffset))
        return fail(PictureMessages::readError());
    // PCX rows run top-down and bitmap rows bottom-up, so the first decoded line goes to the last
    // bitmap row: with Height 3, the rows go to 2, 1, 0.
    for (qint64 row = Height - 1; row >= 0; --row) {
        if (!ReadRleLine(input, decodedBytes, line))
            return false;
        const QByteArray &finished = finishLine(line);
        if (!output.seek(PixelOffset + qint64(LineSize) * row)
            || output.write(finished.constData(), LineSize) != LineSize)
            return fail(PictureMessages::readError());
    }
    return true;
}

bool TDecoder::ReadRleLine(QIODevice &input, qint64 count, QByteArray &line)
{
    auto *out = reinterpret_cast<quint8 *>(line.data());
    const qint64 capacity = line.size();
    qint64 written = 0;
    while (written < count) {
        quint8 b = 0;
        if (!takeByte(input, b))
            return false;
        if (b < 192) {
            // Bytes beyond the buffer still count towards count, but they are dropped.
            if (written < capacity)
                out[written] = b;
            ++written;
            continue;
        }
        quint8 value = 0;
        if (!takeByte(input, value))
            return false;
        // A byte of 192 or more has its top two bits set, and its low six bits repeat the next
        // byte: 0xC5 0x07 gives five 7s. A count of 0 adds nothing.
        const qint64 run = b - 192;
        const qint64 room = std::max<qint64>(0, capacity - written);
        std::memset(out + std::min(written, capacity), value, size_t(std::min(run, room)));
        written += run;
    }
    return true;
}

bool TDecoder::takeByte(QIODevice &input, quint8 &byte)
{
    if (BufferPos >= m_bufferFill) {
        // Data that ends before the last row is damage, not stale bytes.
        const qint64 remaining = input.size() - input.pos();
        const qint64 chunk = std::min<qint64>(remaining, qint64(m_buffer.size()));
        if (chunk <= 0
            || input.read(reinterpret_cast<char *>(m_buffer.data()), chunk) != chunk)
            return fail(PictureMessages::readError());
        m_bufferFill = qint32(chunk);
        BufferPos = 0;
    }
    byte = m_buffer[size_t(BufferPos++)];
    return true;
}

bool TDecoder::fail(const QString &message)
{
    m_error = message;
    return false;
}
