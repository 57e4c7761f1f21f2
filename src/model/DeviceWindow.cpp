#include "DeviceWindow.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {
// Large enough for thousands of articles, small enough to stay in the cache.
constexpr qsizetype kBlock = qsizetype(1) << 20;
} // namespace

DeviceWindow::DeviceWindow(QIODevice &device) : m_device(device)
{
    if (auto *buffer = qobject_cast<QBuffer *>(&device); buffer && buffer->isReadable()) {
        const QByteArray &bytes = buffer->data();
        const qint64 pos = buffer->pos();
        m_data = bytes.constData() + pos;
        m_end = bytes.size() - pos;
        buffer->seek(bytes.size());
    }
}

bool DeviceWindow::more()
{
    if (m_device.atEnd())
        return false;
    const qsizetype unread = m_end - m_at;
    if (m_buffer.isEmpty() || unread == m_buffer.size()) {
        // An item that fills the window gets a larger one.
        QByteArray larger(std::max(kBlock, 2 * m_buffer.size()), Qt::Uninitialized);
        if (unread > 0)
            std::memcpy(larger.data(), m_data + m_at, size_t(unread));
        m_buffer = std::move(larger);
    } else if (m_at > 0 && unread > 0) {
        std::memmove(m_buffer.data(), m_data + m_at, size_t(unread));
    }
    m_data = m_buffer.constData();
    m_at = 0;
    m_end = unread;
    const qint64 got = m_device.read(m_buffer.data() + unread, m_buffer.size() - unread);
    if (got <= 0)
        return false;
    m_end += got;
    return true;
}
