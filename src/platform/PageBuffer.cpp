/*
 * Holds the buffer in anonymous private pages on Unix and in malloc memory elsewhere. m_size is
 * what callers see; m_held is the span of whole pages still mapped from the start. Releasing
 * unmaps the tail from the first page boundary at or past the offset, but only when that tail
 * reaches ReleaseStep.
 */
#include "PageBuffer.h"

#include <algorithm>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#else
#include <cstdlib>
#endif

namespace {

// Pages go back in steps of at least this much.
constexpr qsizetype ReleaseStep = qsizetype(1) << 20;

qsizetype pageSize()
{
#ifdef Q_OS_UNIX
    static const qsizetype size = qsizetype(sysconf(_SC_PAGESIZE));
    return size;
#else
    return 4096;
#endif
}

qsizetype wholePages(qsizetype bytes)
{
    const qsizetype page = pageSize();
    // Rounds up to whole pages; with 4096-byte pages, 5000 bytes take 8192.
    return (bytes + page - 1) / page * page;
}

} // namespace

PageBuffer::PageBuffer(qsizetype size)
{
    if (size <= 0)
        return;
    const qsizetype held = wholePages(size);
#ifdef Q_OS_UNIX
    void *memory = mmap(nullptr, size_t(held), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
#else
    void *memory = std::malloc(size_t(held));
    if (!memory)
        throw std::bad_alloc();
#endif
    m_data = static_cast<char *>(memory);
    m_size = size;
    m_held = held;
}

PageBuffer::~PageBuffer()
{
    free();
}

PageBuffer::PageBuffer(PageBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_held(std::exchange(other.m_held, 0))
{
}

PageBuffer &PageBuffer::operator=(PageBuffer &&other) noexcept
{
    if (this != &other) {
        free();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_held = std::exchange(other.m_held, 0);
    }
    return *this;
}

void PageBuffer::releaseFrom(qsizetype offset)
{
#ifdef Q_OS_UNIX
    const qsizetype from = wholePages(std::max<qsizetype>(offset, 0));
    // A tail shorter than ReleaseStep stays mapped, so small steps make no system call. An offset
    // whose rounded-up page lies past m_held gives a negative difference and also releases
    // nothing.
    if (m_held - from < ReleaseStep)
        return;
    munmap(m_data + from, size_t(m_held - from));
    m_held = from;
#else
    Q_UNUSED(offset);
#endif
}

void PageBuffer::shrinkTo(qsizetype size)
{
    m_size = std::clamp<qsizetype>(size, 0, m_size);
    releaseFrom(m_size);
}

void PageBuffer::free()
{
    if (!m_data)
        return;
#ifdef Q_OS_UNIX
    // After releaseFrom(0) has unmapped everything, m_held is 0 and nothing is left to unmap.
    if (m_held > 0)
        munmap(m_data, size_t(m_held));
#else
    std::free(m_data);
#endif
    m_data = nullptr;
    m_size = 0;
    m_held = 0;
}
