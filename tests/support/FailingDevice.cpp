/*
 * Simulates a seekable device that accepts writes until a byte limit and then fails, while reads
 * serve preset content by position; accepted bytes collect in m_written.
 */
#include "FailingDevice.h"

#include <algorithm>
#include <cstring>

FailingDevice::FailingDevice(qint64 failAfterBytes, QByteArray readContent)
    : m_limit(failAfterBytes), m_read(std::move(readContent))
{
}

qint64 FailingDevice::bytesAvailable() const
{
    // Counts the preset bytes left after the current position, plus any bytes QIODevice holds in
    // its own buffer.
    return std::max<qint64>(0, m_read.size() - pos()) + QIODevice::bytesAvailable();
}

qint64 FailingDevice::readData(char *data, qint64 maxSize)
{
    const qint64 at = pos();
    const qint64 n = std::min<qint64>(maxSize, std::max<qint64>(0, m_read.size() - at));
    if (n > 0)
        std::memcpy(data, m_read.constData() + at, static_cast<size_t>(n));
    return n;
}

qint64 FailingDevice::writeData(const char *data, qint64 maxSize)
{
    // A write that crosses the limit is cut short. With limit 10 and 8 bytes written, a 5-byte
    // write stores 2 and the next write fails with -1.
    const qint64 room = m_limit - m_written.size();
    if (room <= 0) {
        setErrorString(QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz."));
        return -1;
    }
    const qint64 n = std::min(room, maxSize);
    m_written.append(data, n);
    return n;
}
