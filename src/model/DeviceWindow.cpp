#include "DeviceWindow.h"

#include <QBuffer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace {
// Large enough for a thousand articles, small enough to stay in the cache.
constexpr qsizetype kBlock = qsizetype(1) << 20;
// Blocks kept for reuse: a few are in use at any time.
constexpr size_t kMostSpares = 8;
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
    QByteArray next = spareOf(std::max(kBlock, 2 * unread));
    if (unread > 0)
        std::memcpy(next.data(), m_block.constData() + m_at, size_t(unread));
    const qint64 got = m_device.read(next.data() + unread, next.size() - unread);
    if (got <= 0) {
        giveBack(std::move(next));
        return false;
    }
    next.truncate(unread + got);
    giveBack(std::exchange(m_block, std::move(next)));
    m_at = 0;
    return true;
}

QByteArray DeviceWindow::spareOf(qsizetype size)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_spares.begin(); it != m_spares.end(); ++it) {
            if (it->capacity() >= size) {
                QByteArray spare = std::move(*it);
                m_spares.erase(it);
                spare.resize(size);  // within its capacity: no new memory
                return spare;
            }
        }
    }
    return QByteArray(size, Qt::Uninitialized);
}

void DeviceWindow::giveBack(QByteArray block)
{
    if (block.isEmpty() || !block.isDetached())
        return;
    // The others let go of it: what they did with its bytes comes first.
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_spares.size() < kMostSpares)
        m_spares.push_back(std::move(block));
}
