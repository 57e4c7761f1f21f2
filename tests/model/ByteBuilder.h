/*
 * Accumulates a file image through chained appends that each return the builder, writing integers
 * and doubles in little-endian order. Strings go through ScrambleString under the key held at that
 * moment, so setKey changes only the str calls that follow it. Callers read the result through
 * bytes() and size().
 */
#pragma once

#include "Scrambling.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

// Builds file images byte by byte, the way the format tables read.
class ByteBuilder
{
public:
    explicit ByteBuilder(int key = 0) : m_key(key) {}

    ByteBuilder &raw(const QByteArray &b) { m_bytes += b; return *this; }
    ByteBuilder &ascii(const char *text) { m_bytes += QByteArray(text); return *this; }
    ByteBuilder &u8(quint8 v) { m_bytes += char(v); return *this; }
    ByteBuilder &u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes += QByteArray(b, 2);
        return *this;
    }
    ByteBuilder &i32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes += QByteArray(b, 4);
        return *this;
    }
    ByteBuilder &f64(double v)
    {
        quint64 bits;
        // The double's bit pattern is copied into an integer so it can be stored as eight
        // little-endian bytes; for example, 1.0 becomes 00 00 00 00 00 00 F0 3F.
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_bytes += QByteArray(b, 8);
        return *this;
    }
    // int32 count, then the bytes scrambled with the builder's key.
    ByteBuilder &str(const QByteArray &text)
    {
        i32(qint32(text.size()));
        m_bytes += ScrambleString(text, m_key, true);
        return *this;
    }
    ByteBuilder &strs(int count, const QByteArray &text = {})
    {
        // Each repetition writes the same text, so strs(6) stands for six consecutive string
        // fields, and a count of 0 appends nothing.
        for (int i = 0; i < count; ++i)
            str(text);
        return *this;
    }
    ByteBuilder &cell(qint32 field, qint32 width, qint32 alignment) { return i32(field).i32(width).i32(alignment); }
    void setKey(int key) { m_key = key; }

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    int m_key;
};
