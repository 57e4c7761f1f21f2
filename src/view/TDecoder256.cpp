#include "TDecoder256.h"

#include "EPictureError.h"

#include <QIODevice>

void TDecoder256::FillInfoHeader(quint8 *info) const
{
    fillCommonInfoHeader(info, 8, 256);
}

bool TDecoder256::ReadPalette(QIODevice &input, quint8 *table)
{
    // Without the marker the file carries no colour table; a grey ramp
    // still shows the picture's shapes.
    for (int i = 0; i < 256; ++i) {
        table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = quint8(i);
        table[i * 4 + 3] = 0;
    }
    char marker = 0;
    if (!input.seek(input.size() - PcxHeader::PaletteTailSize) || !input.getChar(&marker))
        return fail(PictureMessages::readError());
    if (marker != 12)
        return true;
    QByteArray triples = input.read(768);
    if (triples.size() != 768)
        return fail(PictureMessages::readError());
    const auto *rgb = reinterpret_cast<const quint8 *>(triples.constData());
    for (int i = 0; i < 256; ++i) {
        table[i * 4] = rgb[i * 3 + 2];
        table[i * 4 + 1] = rgb[i * 3 + 1];
        table[i * 4 + 2] = rgb[i * 3];
    }
    return true;
}

bool TDecoder256::Decode(QIODevice &input, QBuffer &output)
{
    // The colour table lies behind the image data; a file too short to
    // hold both is damaged.
    if (input.size() < PcxHeader::DataOffset + PcxHeader::PaletteTailSize)
        return fail(PictureMessages::readError());
    return decodeRows(input, output, m_header.lineSize(), m_header.bytesPerLine);
}
