/*
 * Decodes 16-colour PCX lines. Each decoded line holds four 1-bit planes one after another, and
 * finishLine packs them into 4-bit pixels in m_packed. Decode sizes m_packed to hold both the
 * packed line and the padded bitmap row. The colour table is the header's 16 triples, put into
 * BMP's blue, green, red, zero order.
 */
#include "TDecoder16.h"

#include "EPictureError.h"

#include <QIODevice>

#include <algorithm>

void PlanesToNibbles(const quint8 *planes, qint64 bytesPerLine, quint8 *pixels)
{
    const qint64 b = bytesPerLine;
    for (qint64 i = 0; i < b; ++i) {
        unsigned p0 = planes[i];
        unsigned p1 = planes[b + i];
        unsigned p2 = planes[2 * b + i];
        unsigned p3 = planes[3 * b + i];
        for (int k = 0; k < 4; ++k) {
            // Each step takes two pixels, bit 7 and then bit 6 of every plane, and shifts both
            // out, so four steps use all eight bits of a byte. Plane bytes 0x80, 0x80, 0, 0 give
            // first pixel 3 and second pixel 0, so 0x30.
            const unsigned high = ((p0 >> 7) & 1) | ((p1 >> 7) & 1) << 1 | ((p2 >> 7) & 1) << 2 | ((p3 >> 7) & 1) << 3;
            const unsigned low = ((p0 >> 6) & 1) | ((p1 >> 6) & 1) << 1 | ((p2 >> 6) & 1) << 2 | ((p3 >> 6) & 1) << 3;
            *pixels++ = quint8(high << 4 | low);
            p0 <<= 2;
            p1 <<= 2;
            p2 <<= 2;
            p3 <<= 2;
        }
    }
}

void TDecoder16::FillInfoHeader(quint8 *info) const
{
    fillCommonInfoHeader(info, 4, 0);
}

bool TDecoder16::ReadPalette(QIODevice &input, quint8 *table)
{
    // The header was read before; it is read again so the table comes from
    // the same stream the rows do.
    if (!input.seek(0))
        return fail(PictureMessages::readError());
    const QByteArray header = input.read(PcxHeader::ReadSize);
    if (header.size() != PcxHeader::ReadSize)
        return fail(PictureMessages::readError());
    const auto *rgb = reinterpret_cast<const quint8 *>(header.constData()) + 16;
    for (int i = 0; i < 16; ++i) {
        table[i * 4] = rgb[i * 3 + 2];
        table[i * 4 + 1] = rgb[i * 3 + 1];
        table[i * 4 + 2] = rgb[i * 3];
        table[i * 4 + 3] = 0;
    }
    return true;
}

bool TDecoder16::Decode(QIODevice &input, QBuffer &output)
{
    const qint64 lineSize = m_header.lineSize();
    const qint64 planeBytes = 4 * qint64(m_header.bytesPerLine);
    m_packed = QByteArray(std::max(planeBytes, lineSize), '\0');
    return decodeRows(input, output, lineSize, planeBytes);
}

const QByteArray &TDecoder16::finishLine(const QByteArray &decoded)
{
    PlanesToNibbles(reinterpret_cast<const quint8 *>(decoded.constData()), m_header.bytesPerLine,
                    reinterpret_cast<quint8 *>(m_packed.data()));
    return m_packed;
}
