#include "ByteSink.h"

#include "Scrambling.h"

#include <algorithm>
#include <utility>

void ByteSink::writeString(QByteArrayView text, const Scrambler &encoder)
{
    writeInt32(static_cast<qint32>(text.size()));
    if (!text.isEmpty())
        encoder.apply(text.data(), text.size(), grow(text.size()));
}

void ByteSink::enlarge(qsizetype needed)
{
    m_buffer.resize(std::max(needed, std::max<qsizetype>(4096, m_buffer.size() * 2)));
    m_data = m_buffer.data();
}

QByteArray ByteSink::take()
{
    m_buffer.resize(m_size);
    m_size = 0;
    m_data = nullptr;
    return std::exchange(m_buffer, QByteArray());
}
