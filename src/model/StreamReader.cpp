/*
 * Reads the little-endian fields of the binary formats from a device. Every value goes through
 * readFixed, so a short read clears the sticky ok flag and every later read then fails at once.
 * Strings are an int32 count followed by that many bytes, and only readString unscrambles them
 * with the current key.
 */
#include "StreamReader.h"

#include "Scrambling.h"

#include <QtEndian>

#include <cstring>

bool StreamReader::readRaw(qint64 count, QByteArray &bytes)
{
    if (!m_ok || count < 0)
        return fail();
    // A zero count is a valid empty string and needs no bytes left.
    if (count == 0) {
        bytes.clear();
        return true;
    }
    // Checked before allocating, so a damaged count such as 2,000,000,000 fails here instead of
    // reserving that much memory. On every failure, bytes keeps its old value.
    if (count > m_device.bytesAvailable())
        return fail();
    QByteArray buf(count, Qt::Uninitialized);
    if (!readFixed(buf.data(), count))
        return false;
    bytes = std::move(buf);
    return true;
}

bool StreamReader::readFixed(char *buffer, qint64 count)
{
    if (!m_ok)
        return false;
    if (m_device.read(buffer, count) != count)
        return fail();
    return true;
}

bool StreamReader::readInt32(qint32 &value)
{
    char b[4];
    if (!readFixed(b, 4))
        return false;
    value = qFromLittleEndian<qint32>(b);
    return true;
}

bool StreamReader::readUInt16(quint16 &value)
{
    char b[2];
    if (!readFixed(b, 2))
        return false;
    value = qFromLittleEndian<quint16>(b);
    return true;
}

bool StreamReader::readByte(quint8 &value)
{
    char b[1];
    if (!readFixed(b, 1))
        return false;
    value = static_cast<quint8>(b[0]);
    return true;
}

bool StreamReader::readDouble(double &value)
{
    char b[8];
    if (!readFixed(b, 8))
        return false;
    const quint64 bits = qFromLittleEndian<quint64>(b);
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool StreamReader::readPlainString(QByteArray &text)
{
    qint32 n = 0;
    if (!readInt32(n))
        return false;
    return readRaw(n, text);
}

bool StreamReader::readString(QByteArray &text)
{
    QByteArray raw;
    if (!readPlainString(raw))
        return false;
    text = DecodeString(raw);
    return true;
}

bool StreamReader::skipString()
{
    QByteArray ignored;
    return readPlainString(ignored);
}
