/*
 * Mounts a tmpfs of a given size on a temporary folder and fills it through one append-only filler
 * file inside it, so tests can meet a full disk. When mounting fails, the constructor stores the
 * reason instead of failing.
 */
#include "SmallFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// path() ends in "/", so the filler is a hidden file inside the mount.
QString fillerName(const QString &folder)
{
    return folder + QStringLiteral(".filler");
}

} // namespace

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_reason = QStringLiteral("a small tmpfs cannot be mounted here (needs root): %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // MNT_DETACH unmounts even while files are open; the destructor body runs before m_dir is
    // destroyed, so the folder is unmounted before it is removed.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::fill()
{
    const int fd = ::open(QFile::encodeName(fillerName(path())).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    // Whole 4096-byte blocks until a write returns 0 or fails with anything but EINTR; a short
    // write still counts as progress.
    for (;;) {
        const ssize_t n = ::write(fd, block, sizeof block);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // Single bytes until not even one fits.
    while (::write(fd, block, 1) == 1) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

qint64 SmallFileSystem::freeBytes() const
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
        return -1;
    // Available blocks times fragment size, for example 60 × 4096 = 245760; -1 when statvfs fails.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool SmallFileSystem::fillLeaving(qint64 bytes)
{
    constexpr qint64 page = 4096;
    // Rounds up to a multiple of 4096: bytes = 1 and bytes = 4096 both leave 4096, and 4097 leaves
    // 8192.
    const qint64 leave = (bytes + page - 1) / page * page;
    const int fd = ::open(QFile::encodeName(fillerName(path())).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    static const char block[page] = {};
    // Stops once free space is down to the target or a whole block no longer fits.
    while (freeBytes() > leave && ::write(fd, block, sizeof block) == page) {
    }
    ::close(fd);
    return freeBytes() == leave;
}

void SmallFileSystem::release()
{
    QFile::remove(fillerName(path()));
}
