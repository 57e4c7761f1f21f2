/*
 * Writes the little-endian fields of the binary formats. Each value is encoded into a local buffer
 * and handed to the device only while ok() holds, so nothing follows the first failed or short
 * write.
 */
#include "StreamWriter.h"

#include "Scrambling.h"

#include <QtEndian>

#include <cstring>

void StreamWriter::writeRaw(const QByteArray &bytes)
{
    // An empty string writes nothing here, which leaves its zero count alone in the stream, as
    // readRaw expects.
    if (!m_ok || bytes.isEmpty())
        return;
    if (m_device.write(bytes) != bytes.size())
        m_ok = false;
}

// Fixed-size values go out without a heap buffer.
static bool writeFixed(QIODevice &device, const char *data, qint64 count)
{
    return device.write(data, count) == count;
}

void StreamWriter::writeInt32(qint32 value)
{
    char buf[4];
    qToLittleEndian(value, buf);
    if (m_ok && !writeFixed(m_device, buf, 4))
        m_ok = false;
}

void StreamWriter::writeUInt16(quint16 value)
{
    char buf[2];
    qToLittleEndian(value, buf);
    if (m_ok && !writeFixed(m_device, buf, 2))
        m_ok = false;
}

void StreamWriter::writeByte(quint8 value)
{
    const char c = static_cast<char>(value);
    if (m_ok && !writeFixed(m_device, &c, 1))
        m_ok = false;
}

void StreamWriter::writeDouble(double value)
{
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToLittleEndian(bits, buf);
    if (m_ok && !writeFixed(m_device, buf, 8))
        m_ok = false;
}

void StreamWriter::writeString(const QByteArray &text)
{
    // The count is the plain length. EncodeString keeps the length, so the count also matches the
    // scrambled bytes that follow.
    writeInt32(static_cast<qint32>(text.size()));
    writeRaw(EncodeString(text));
}

void StreamWriter::writePlainString(const QByteArray &text)
{
    writeInt32(static_cast<qint32>(text.size()));
    writeRaw(text);
}
