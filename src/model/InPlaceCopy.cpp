#include "InPlaceCopy.h"

#include "ReadableFile.h"
#include "SystemErrorText.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 BlockSize = 64 * 1024;

// A file handle that closes itself; close() tells a failure of the last
// writes that some file systems report only there.
class Handle
{
public:
    explicit Handle(int fd) : m_fd(fd) {}
    ~Handle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Every byte, however the system splits the write; errno on failure.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The source's bytes to its end; errno on failure.
bool copyAll(int from, int to)
{
    QByteArray block(BlockSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(from, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(to, block.constData(), n))
            return false;
    }
}

off_t sizeOf(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

} // namespace

InPlaceCopy InPlaceCopy::run(const QString &source, const QString &target)
{
    InPlaceCopy result;
    const Handle in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen()) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    // Never waited on should the name have become a pipe since it was
    // looked at, and never written through a link put there meanwhile.
    Handle out(::open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!out.isOpen()) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(out.fd(), &info) != 0) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.reason = ReadableFile::notAFile(info.st_mode);
        return result;
    }
    if (::ftruncate(out.fd(), 0) != 0) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    result.touched = true;
    // File systems that cannot sync at all say so, which is no failure.
    if (!copyAll(in.fd(), out.fd()) || (::fsync(out.fd()) != 0 && errno != EINVAL && errno != ENOTSUP)) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    if (sizeOf(out.fd()) != sizeOf(in.fd())) {
        result.reason = QStringLiteral("Die geschriebene Datei hat nicht die erwartete Größe");
        return result;
    }
    if (!out.close()) {
        result.reason = SystemErrorText(errno);
        return result;
    }
    result.written = true;
    return result;
}
