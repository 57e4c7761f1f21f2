#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

class Scrambler;

// Little-endian writer into a growing memory buffer: the writers put a whole
// collection or a range of its articles together before any of it goes to a
// device. Strings are scrambled by the encoder given, not with the
// program-wide key, so that several sinks can be filled at the same time.
class ByteSink
{
public:
    explicit ByteSink(qsizetype reserve = 0)
    {
        if (reserve > 0)
            enlarge(reserve);
    }

    void writeInt32(qint32 value) { writeFixed(value); }
    void writeUInt16(quint16 value) { writeFixed(value); }
    void writeByte(quint8 value) { writeFixed(value); }
    void writeDouble(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        writeFixed(bits);
    }
    void writeRaw(QByteArrayView bytes) { std::memcpy(grow(bytes.size()), bytes.data(), size_t(bytes.size())); }
    // int32 byte count, then the bytes scrambled by the encoder.
    void writeString(QByteArrayView text, const Scrambler &encoder);

    qsizetype size() const { return m_size; }
    // The bytes written; the sink is empty afterwards.
    QByteArray take();

private:
    template<typename T>
    void writeFixed(T value)
    {
        qToLittleEndian(value, grow(sizeof(T)));
    }
    char *grow(qsizetype count)
    {
        if (m_size + count > m_buffer.size())
            enlarge(m_size + count);
        char *at = m_data + m_size;
        m_size += count;
        return at;
    }
    void enlarge(qsizetype needed);

    QByteArray m_buffer;  // its size is the capacity; m_size bytes are used
    char *m_data = nullptr;
    qsizetype m_size = 0;
};
