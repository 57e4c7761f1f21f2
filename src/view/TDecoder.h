#pragma once

#include "PcxHeader.h"

#include <QByteArray>
#include <QString>

#include <array>

class QBuffer;
class QIODevice;

// Turns the run-length coded rows of a PCX file into a complete BMP file
// image (file header, info header, colour table, bottom-up rows). The two
// kinds differ in bit count, colour table and how a decoded line becomes a
// bitmap row.
class TDecoder
{
public:
    explicit TDecoder(const PcxHeader &header);
    virtual ~TDecoder();
    TDecoder(const TDecoder &) = delete;
    TDecoder &operator=(const TDecoder &) = delete;

    // The 40-byte info header followed by the colour table; empty when the
    // colour table could not be read.
    QByteArray BuildBitmapInfo(QIODevice &input);
    virtual void FillInfoHeader(quint8 *info) const = 0;
    virtual bool ReadPalette(QIODevice &input, quint8 *table) = 0;
    virtual int PaletteSize() const = 0;
    // Writes the BMP image into output; false with errorString() set when
    // the input is damaged.
    virtual bool Decode(QIODevice &input, QBuffer &output) = 0;

    // Decodes one line of count bytes into line. A run that passes the end
    // of the line buffer is cut there; its remaining repeats are dropped.
    bool ReadRleLine(QIODevice &input, qint64 count, QByteArray &line);

    qint32 Height = 0;
    qint32 Width = 0;
    qint32 LineSize = -1;
    quint16 InfoSize = 0;
    qint32 PixelOffset = 0;

    QString errorString() const { return m_error; }

protected:
    // Both kinds: rows bottom-up, each decoded from decodedBytes bytes of
    // code and turned into a bitmap row by finishLine.
    bool decodeRows(QIODevice &input, QBuffer &output, qint64 lineSize, qint64 decodedBytes);
    virtual const QByteArray &finishLine(const QByteArray &decoded) = 0;
    void fillCommonInfoHeader(quint8 *info, quint16 bitCount, quint32 coloursUsed) const;
    bool fail(const QString &message);

    PcxHeader m_header;

private:
    bool takeByte(QIODevice &input, quint8 &byte);

    std::array<quint8, 1024> m_buffer{};
    qint32 BufferPos = 0;
    qint32 m_bufferFill = 0;
    QString m_error;
};
