#pragma once

#include <QByteArray>
#include <QIODevice>

// Little-endian reader of the binary formats. Every read reports whether it
// got all its bytes; once a read fails, ok() stays false. A string count
// that is negative or larger than what is left fails without allocating.
class StreamReader
{
public:
    explicit StreamReader(QIODevice &device) : m_device(device) {}

    bool readInt32(qint32 &value);
    bool readUInt16(quint16 &value);
    bool readByte(quint8 &value);
    bool readDouble(double &value);
    bool readRaw(qint64 count, QByteArray &bytes);
    // int32 byte count, then the bytes unscrambled with the current key.
    bool readString(QByteArray &text);
    bool readPlainString(QByteArray &text);
    bool skipString();

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_device.atEnd(); }
    qint64 bytesLeft() const { return m_device.bytesAvailable(); }
    QIODevice &device() { return m_device; }

private:
    bool fail() { m_ok = false; return false; }
    bool readFixed(char *buffer, qint64 count);

    QIODevice &m_device;
    bool m_ok = true;
};
