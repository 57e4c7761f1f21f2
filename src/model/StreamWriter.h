#pragma once

#include <QByteArray>
#include <QIODevice>

// Little-endian writer of the binary formats. The first failed write sticks:
// ok() tells the caller whether everything reached the device.
class StreamWriter
{
public:
    explicit StreamWriter(QIODevice &device) : m_device(device) {}

    void writeInt32(qint32 value);
    void writeUInt16(quint16 value);
    void writeByte(quint8 value);
    void writeDouble(double value);
    void writeRaw(const QByteArray &bytes);
    // int32 byte count, then the bytes scrambled with the current key.
    void writeString(const QByteArray &text);
    // Same, but stored plain whatever the key.
    void writePlainString(const QByteArray &text);

    bool ok() const { return m_ok; }
    QString errorString() const { return m_device.errorString(); }

private:
    QIODevice &m_device;
    bool m_ok = true;
};
