#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

// Little-endian reader over bytes already in memory. Every read checks what
// is left before it touches a byte; once a read fails, ok() stays false and
// every further read fails too, so a reader may go on and look once at the
// end.
class ByteCursor
{
public:
    explicit ByteCursor(QByteArrayView bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool ok() const { return m_ok; }
    qsizetype left() const { return m_end - m_at; }
    bool atEnd() const { return m_at == m_end; }

    bool readInt32(qint32 &value) { return readFixed(value); }
    bool readUInt16(quint16 &value) { return readFixed(value); }
    bool readByte(quint8 &value) { return readFixed(value); }
    bool skip(qsizetype count)
    {
        if (left() < count)
            return fail();
        m_at += count;
        return true;
    }
    bool readDouble(double &value)
    {
        quint64 bits = 0;
        if (!readFixed(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    // An int32 byte count, then that many bytes, handed out where they lie.
    // A negative count or one beyond what is left fails.
    bool readString(const char *&bytes, qint32 &size)
    {
        const qsizetype rest = left();
        if (rest < 4)
            return fail();
        // A negative count reads as a huge one and fails the same check.
        const quint32 n = qFromLittleEndian<quint32>(m_at);
        if (n > quint64(rest - 4))
            return fail();
        bytes = m_at + 4;
        size = qint32(n);
        m_at += 4 + qsizetype(n);
        return true;
    }

private:
    template<typename T>
    bool readFixed(T &value)
    {
        // A failed cursor has nothing left, so this check covers it too.
        if (left() < qsizetype(sizeof(T)))
            return fail();
        value = qFromLittleEndian<T>(m_at);
        m_at += sizeof(T);
        return true;
    }
    bool fail()
    {
        m_ok = false;
        m_at = m_end;
        return false;
    }

    const char *m_at;
    const char *m_end;
    bool m_ok = true;
};
