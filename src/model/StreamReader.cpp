#include "StreamReader.h"

#include "Scrambling.h"

#include <QtEndian>

#include <cstring>

bool StreamReader::readRaw(qint64 count, QByteArray &bytes)
{
    if (!m_ok || count < 0)
        return fail();
    if (count == 0) {
        bytes.clear();
        return true;
    }
    if (count > m_device.bytesAvailable())
        return fail();
    QByteArray buf = m_device.read(count);
    if (buf.size() != count)
        return fail();
    bytes = std::move(buf);
    return true;
}

bool StreamReader::readInt32(qint32 &value)
{
    QByteArray b;
    if (!readRaw(4, b))
        return false;
    value = qFromLittleEndian<qint32>(b.constData());
    return true;
}

bool StreamReader::readUInt16(quint16 &value)
{
    QByteArray b;
    if (!readRaw(2, b))
        return false;
    value = qFromLittleEndian<quint16>(b.constData());
    return true;
}

bool StreamReader::readByte(quint8 &value)
{
    QByteArray b;
    if (!readRaw(1, b))
        return false;
    value = static_cast<quint8>(b.at(0));
    return true;
}

bool StreamReader::readDouble(double &value)
{
    QByteArray b;
    if (!readRaw(8, b))
        return false;
    const quint64 bits = qFromLittleEndian<quint64>(b.constData());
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
