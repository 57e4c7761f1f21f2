#pragma once

#include "ByteCursor.h"

#include <QByteArray>
#include <QIODevice>

#include <mutex>
#include <vector>

// A window over what is left of a device, for readers that parse many small
// items in place: the device is read in large blocks, and items are parsed
// from the current one with a ByteCursor. An item that runs past the block
// is parsed again once more() started the next block with the bytes left
// over (a block grows when one item fills it). A block stays valid for
// whoever holds on to block(), and may be given back for the blocks to come
// once nothing needs it; a QBuffer's bytes are one block where they lie.
class DeviceWindow
{
public:
    explicit DeviceWindow(QIODevice &device);

    // The unread bytes of the current block.
    ByteCursor cursor() const { return ByteCursor(QByteArrayView(m_block).sliced(m_at)); }
    // Marks what a cursor from cursor() consumed as read.
    void advance(const ByteCursor &consumed) { m_at = m_block.size() - consumed.left(); }
    // Starts the next block; false when the device has nothing more.
    bool more();

    const QByteArray &block() const { return m_block; }
    // Takes back a copy of a block that its holder is done with; from any
    // thread. Once no one else holds the block, its memory serves again.
    void giveBack(QByteArray block);
    // Where the unread bytes start in block().
    qsizetype offset() const { return m_at; }
    // Bytes not yet read, in the block and on the device.
    qint64 bytesLeft() const { return (m_block.size() - m_at) + m_device.bytesAvailable(); }
    bool atEnd() const { return m_at == m_block.size() && m_device.bytesAvailable() == 0; }

    // Parses one item with parse(ByteCursor &) -> bool, bringing more of the
    // device as long as the item does not fit. False when it never did.
    template<typename Parse>
    bool readWhole(Parse parse)
    {
        for (;;) {
            ByteCursor in = cursor();
            if (parse(in)) {
                advance(in);
                return true;
            }
            if (!more())
                return false;
        }
    }

private:
    QByteArray spareOf(qsizetype size);

    QIODevice &m_device;
    QByteArray m_block;
    qsizetype m_at = 0;
    std::mutex m_mutex;
    std::vector<QByteArray> m_spares;
};
