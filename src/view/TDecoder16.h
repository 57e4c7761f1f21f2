#pragma once

#include "TDecoder.h"

// Packs one decoded line of four 1-bit planes (bytesPerLine bytes each, one
// after the other) into 4 x bytesPerLine bytes of 4-bit pixels, first pixel
// in the high half. Plane n gives bit n of a pixel's colour index.
void PlanesToNibbles(const quint8 *planes, qint64 bytesPerLine, quint8 *pixels);

// 16 colours in four 1-bit planes; the colour table is the header's.
class TDecoder16 : public TDecoder
{
public:
    using TDecoder::TDecoder;

    void FillInfoHeader(quint8 *info) const override;
    bool ReadPalette(QIODevice &input, quint8 *table) override;
    int PaletteSize() const override { return 64; }
    bool Decode(QIODevice &input, QBuffer &output) override;

protected:
    const QByteArray &finishLine(const QByteArray &decoded) override;

private:
    QByteArray m_packed;
};
