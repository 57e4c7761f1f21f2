/*
 * Checks a path with stat and access and gives a German reason when it is not a readable regular
 * file. open() repeats the check on the descriptor it opened and hands that descriptor to the
 * QFile, which then closes it. An empty reason means there is no problem.
 */
#include "ReadableFile.h"

#include "SystemErrorText.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return SystemErrorText(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Der Name bezeichnet eine Pipe, keine Datei");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Der Name bezeichnet ein Gerät, keine Datei");
    return QStringLiteral("Der Name bezeichnet keine Datei");
}

// Opened without waiting for a writer, then checked again on the open
// handle, which no renaming can change any more.
int openRegular(const QByteArray &native, QString &reason)
{
    // O_NONBLOCK keeps open from blocking on a FIFO without a writer. The flag is cleared once the
    // handle is known to be a regular file.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        reason = SystemErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        reason = notRegularReason(info.st_mode);
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        reason = SystemErrorText(errno);
    else
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

QString ReadableFile::notAFile(unsigned mode)
{
    return notRegularReason(mode_t(mode));
}

QString ReadableFile::problem(const QString &path)
{
    // An empty path is reported as a missing file.
    if (path.isEmpty())
        return SystemErrorText(ENOENT);
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return SystemErrorText(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularReason(info.st_mode);
    if (::access(native.constData(), R_OK) != 0)
        return SystemErrorText(errno);
    return {};
}

bool ReadableFile::open(QFile &file, const QString &path, QString *reason)
{
    QString why = problem(path);
    if (why.isEmpty()) {
        const int fd = openRegular(QFile::encodeName(path), why);
        if (fd >= 0) {
            if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                return true;
            ::close(fd);
            why = file.errorString();
        }
    }
    // The reason is filled in on every failure, whether it came from the checks or from QFile.
    if (reason)
        *reason = why;
    return false;
}

QString CannotOpenFileMessage(const QString &path, const QString &reason)
{
    return WithSystemReason(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(QDir::toNativeSeparators(path)),
                            reason);
}
