#include "DeviceWindow.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {
// Large enough for a thousand articles, small enough to stay in the cache.
constexpr qsizetype kBlock = qsizetype(1) << 20;
} // namespace

DeviceWindow::DeviceWindow(QIODevice &device) : m_device(device)
{
    if (auto *buffer = qobject_cast<QBuffer *>(&device); buffer && buffer->isReadable()) {
        m_block = buffer->data();
        m_at = buffer->pos();
        buffer->seek(m_block.size());
    }
}

bool DeviceWindow::more()
{
    if (m_device.atEnd())
        return false;
    const qsizetype unread = m_block.size() - m_at;
    // An item that fills a block gets a larger one.
    QByteArray next(std::max(kBlock, 2 * unread), Qt::Uninitialized);
    if (unread > 0)
        std::memcpy(next.data(), m_block.constData() + m_at, size_t(unread));
    const qint64 got = m_device.read(next.data() + unread, next.size() - unread);
    if (got <= 0)
        return false;
    next.truncate(unread + got);
    m_block = std::move(next);
    m_at = 0;
    return true;
}
