#pragma once

#include "TDecoder.h"

// 256 colours in one 8-bit plane; the colour table is the file's 769-byte
// tail when that starts with the marker 12.
class TDecoder256 : public TDecoder
{
public:
    using TDecoder::TDecoder;

    void FillInfoHeader(quint8 *info) const override;
    bool ReadPalette(QIODevice &input, quint8 *table) override;
    int PaletteSize() const override { return 1024; }
    bool Decode(QIODevice &input, QBuffer &output) override;

protected:
    const QByteArray &finishLine(const QByteArray &decoded) override { return decoded; }
};
