#pragma once

#include <QtGlobal>

// Memory for a large text that is read once from its end to its start: its
// pages go back to the system piece by piece as the reader passes them, so
// that what is made from the text can take their place. Where the system
// cannot hand pages back, they are kept to the end.
class PageBuffer
{
public:
    PageBuffer() = default;
    // Throws std::bad_alloc when the system has no room.
    explicit PageBuffer(qsizetype size);
    ~PageBuffer();
    PageBuffer(PageBuffer &&other) noexcept;
    PageBuffer &operator=(PageBuffer &&other) noexcept;
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    qsizetype size() const { return m_size; }

    // The bytes from offset to the end are not read again: the whole pages
    // among them go back to the system (once there are enough of them to be
    // worth a call) and their bytes are gone.
    void releaseFrom(qsizetype offset);
    // Keeps the first size bytes (no more than there are) and hands back
    // the pages behind them as releaseFrom() does.
    void shrinkTo(qsizetype size);

private:
    void free();

    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_held = 0;  // bytes from m_data still owned, whole pages
};
