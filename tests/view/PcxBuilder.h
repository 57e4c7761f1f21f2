#pragma once

#include <QByteArray>
#include <QtEndian>

#include <array>
#include <cstring>

// Builds PCX files byte by byte for the reader's tests and seed corpus.
struct PcxBuilder
{
    quint8 manufacturer = 10;
    quint8 bitsPerPixel = 8;
    quint8 planes = 1;
    qint16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    qint16 bytesPerLine = 1;
    std::array<quint8, 48> palette16{};
    QByteArray data;          // the run-length coded rows
    QByteArray tail;          // appended after the data (colour table)

    void setSize(int width, int height)
    {
        xMax = qint16(xMin + width - 1);
        yMax = qint16(yMin + height - 1);
    }

    // Literal bytes, coded as runs of one where they look like run codes.
    void literal(std::initializer_list<int> bytes)
    {
        for (int b : bytes) {
            if (b >= 192)
                data.append(char(193));
            data.append(char(b));
        }
    }
    void run(int count, int value)
    {
        data.append(char(192 + count));
        data.append(char(value));
    }

    // Marker 12 and 256 triples; entry i is (i, 255 - i, i / 2).
    void appendPalette(char marker = 12)
    {
        tail.append(marker);
        for (int i = 0; i < 256; ++i) {
            tail.append(char(i));
            tail.append(char(255 - i));
            tail.append(char(i / 2));
        }
    }

    QByteArray bytes() const
    {
        QByteArray h(128, '\0');
        auto *raw = reinterpret_cast<uchar *>(h.data());
        raw[0] = manufacturer;
        raw[1] = 5;
        raw[2] = 1;
        raw[3] = bitsPerPixel;
        qToLittleEndian<qint16>(xMin, raw + 4);
        qToLittleEndian<qint16>(yMin, raw + 6);
        qToLittleEndian<qint16>(xMax, raw + 8);
        qToLittleEndian<qint16>(yMax, raw + 10);
        std::memcpy(raw + 16, palette16.data(), palette16.size());
        raw[65] = planes;
        qToLittleEndian<qint16>(bytesPerLine, raw + 66);
        return h + data + tail;
    }
};
