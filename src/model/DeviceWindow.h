#pragma once

#include "ByteCursor.h"

#include <QByteArray>
#include <QIODevice>

// A window over what is left of a device, for readers that parse many small
// items in place: the device is read in large blocks into one buffer that is
// used again and again, and items are parsed from it with a ByteCursor. An
// item that runs past the window is parsed again once more() brought the
// rest (the window grows when one item fills it). A QBuffer's bytes are used
// where they lie.
class DeviceWindow
{
public:
    explicit DeviceWindow(QIODevice &device);

    // The unread bytes now in the window.
    ByteCursor cursor() const { return ByteCursor(QByteArrayView(m_data + m_at, m_end - m_at)); }
    // Marks what a cursor from cursor() consumed as read.
    void advance(const ByteCursor &consumed) { m_at = m_end - consumed.left(); }
    // Brings more of the device into the window; false when there is none.
    bool more();
    // Bytes not yet read, in the window and on the device.
    qint64 bytesLeft() const { return (m_end - m_at) + m_device.bytesAvailable(); }
    bool atEnd() const { return m_at == m_end && m_device.bytesAvailable() == 0; }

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
    QIODevice &m_device;
    QByteArray m_buffer;
    const char *m_data = nullptr;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
};
