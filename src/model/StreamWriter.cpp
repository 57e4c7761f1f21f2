#include "StreamWriter.h"

#include "Scrambling.h"

#include <QtEndian>

#include <cstring>

void StreamWriter::writeRaw(const QByteArray &bytes)
{
    if (!m_ok || bytes.isEmpty())
        return;
    if (m_device.write(bytes) != bytes.size())
        m_ok = false;
}

void StreamWriter::writeInt32(qint32 value)
{
    char buf[4];
    qToLittleEndian(value, buf);
    writeRaw(QByteArray(buf, 4));
}

void StreamWriter::writeUInt16(quint16 value)
{
    char buf[2];
    qToLittleEndian(value, buf);
    writeRaw(QByteArray(buf, 2));
}

void StreamWriter::writeByte(quint8 value)
{
    writeRaw(QByteArray(1, static_cast<char>(value)));
}

void StreamWriter::writeDouble(double value)
{
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToLittleEndian(bits, buf);
    writeRaw(QByteArray(buf, 8));
}

void StreamWriter::writeString(const QByteArray &text)
{
    writeInt32(static_cast<qint32>(text.size()));
    writeRaw(EncodeString(text));
}

void StreamWriter::writePlainString(const QByteArray &text)
{
    writeInt32(static_cast<qint32>(text.size()));
    writeRaw(text);
}
