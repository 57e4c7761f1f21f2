/*
 * Writes a new file under a random hidden name through a raw descriptor and presents it as a
 * write-only, unbuffered QIODevice. Small writes collect in m_block up to 64 KiB and go out
 * through writeThrough; bigger ones go straight through once the block is flushed. Only the first
 * error is kept in m_errno, and it stops every later write, so a caller needs to check only once.
 * finish flushes, sets the mode, syncs and closes; sizeVerified then compares the size on disk
 * with m_end. The destructor unlinks the name unless m_keep is set.
 */
#include "SafeTempFile.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr qint64 BlockSize = 64 * 1024;

QString randomTail()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return tail;
}

} // namespace

// A name made by createLink is unlinked the same way, which removes only that second name of the
// file.
SafeTempFile::~SafeTempFile()
{
    close();
    if (!m_keep && !m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
}

// Only EEXIST, a name already taken, leads to another try, up to 100 of them; any other error
// fails at once. m_path is set only on success.
template <class MakeName>
bool SafeTempFile::makeUnique(const QString &folder, const QString &prefix, MakeName make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + QLatin1Char('/') + prefix + randomTail();
        if (make(QFile::encodeName(path))) {
            m_path = path;
            m_errno = 0;
            m_end = 0;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool SafeTempFile::create(const QString &folder, const QString &prefix)
{
    const bool made = makeUnique(folder, prefix, [this](const QByteArray &name) {
        // O_EXCL never opens a file that is already there, and 0600 keeps other users out until
        // finish sets the real mode.
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return m_fd >= 0;
    });
    if (made)
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return made;
}

bool SafeTempFile::createLink(const QString &existing, const QString &folder, const QString &prefix)
{
    const QByteArray from = QFile::encodeName(existing);
    return makeUnique(folder, prefix, [&from](const QByteArray &name) {
        return ::link(from.constData(), name.constData()) == 0;
    });
}

bool SafeTempFile::takeOver(const QString &existing, const struct stat &info)
{
    // Both steps always run, so attributes are still copied when the owner cannot be given; false
    // means the file differs from the existing one.
    const bool owned = takeOwner(info.st_uid, info.st_gid);
    const bool attributed = copyAttributes(existing);
    return owned && attributed;
}

bool SafeTempFile::takeOwner(uid_t owner, gid_t group)
{
    struct stat own {};
    if (m_fd < 0 || ::fstat(m_fd, &own) != 0)
        return false;
    if (own.st_uid == owner && own.st_gid == group)
        return true;
    if (::fchown(m_fd, owner, group) == 0)
        return true;
    // Someone else's file: its group still, where this user belongs to it.
    if (own.st_gid != group)
        ::fchown(m_fd, uid_t(-1), group);
    return false;
}

bool SafeTempFile::copyAttributes(const QString &existing)
{
    const QByteArray from = QFile::encodeName(existing);
    ssize_t size = ::llistxattr(from.constData(), nullptr, 0);
    // Size 0 means no attributes, and ENOTSUP means the file system has none; both count as
    // success.
    if (size <= 0)
        return size == 0 || errno == ENOTSUP;
    QByteArray names(size, '\0');
    size = ::llistxattr(from.constData(), names.data(), size_t(names.size()));
    if (size < 0 || m_fd < 0)
        return false;
    bool all = true;
    for (const char *name = names.constData(); name < names.constData() + size; name += std::strlen(name) + 1) {
        // The system labels each new file itself; setting a label needs
        // rights a collector does not have.
        if (std::strncmp(name, "security.", 9) == 0)
            continue;
        const ssize_t length = ::lgetxattr(from.constData(), name, nullptr, 0);
        // A failed length query gives an empty buffer, and the length < 0 test then marks the copy
        // incomplete.
        QByteArray value(qMax<ssize_t>(length, 0), '\0');
        if (length < 0 || ::lgetxattr(from.constData(), name, value.data(), size_t(value.size())) != length
            || ::fsetxattr(m_fd, name, value.constData(), size_t(value.size()), 0) != 0)
            all = false;
    }
    return all;
}

bool SafeTempFile::finish(unsigned mode)
{
    // The bytes still gathered in the block have to reach the descriptor before the mode and sync.
    if (m_fd < 0 || !flushBlock())
        return false;
    if (::fchmod(m_fd, mode) != 0)
        return fail(errno);
    // Some file systems report a full disk only here; those that cannot
    // sync at all say so, which is no failure of the write.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail(errno);
    const int fd = m_fd;
    // The descriptor is cleared before it is closed, so a failed close is never repeated by
    // close() in the destructor.
    m_fd = -1;
    QIODevice::close();
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

bool SafeTempFile::sizeVerified() const
{
    struct stat info {};
    return ::stat(QFile::encodeName(m_path).constData(), &info) == 0 && info.st_size == m_end;
}

bool SafeTempFile::seek(qint64 pos)
{
    // Gathered bytes belong at the old position, so they are written before the descriptor moves.
    if (m_fd < 0 || !flushBlock() || ::lseek(m_fd, pos, SEEK_SET) != pos)
        return false;
    return QIODevice::seek(pos);
}

void SafeTempFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
}

qint64 SafeTempFile::readData(char *, qint64)
{
    // The device is write-only.
    return -1;
}

qint64 SafeTempFile::writeData(const char *data, qint64 maxSize)
{
    if (m_fd < 0 || m_errno != 0)
        return -1;
    // Example: with 60 KiB gathered, a 10 KiB write first flushes the 60 KiB and then gathers the
    // 10 KiB; a 100 KiB write flushes and then goes straight through.
    if (m_block.size() + maxSize > BlockSize && !flushBlock())
        return -1;
    if (maxSize >= BlockSize) {
        if (!writeThrough(data, maxSize))
            return -1;
    } else {
        m_block.append(data, maxSize);
    }
    // pos() is still the position before this write, and max keeps m_end at the furthest byte even
    // after a seek back.
    m_end = std::max(m_end, pos() + maxSize);
    return maxSize;
}

bool SafeTempFile::flushBlock()
{
    if (m_errno != 0)
        return false;
    // An empty block writes nothing and succeeds.
    const bool written = writeThrough(m_block.constData(), m_block.size());
    m_block.clear();
    return written;
}

bool SafeTempFile::writeThrough(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so the loop repeats for the rest; a result of 0
        // counts as a full disk so that it cannot loop forever.
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(ENOSPC);
        done += n;
    }
    return true;
}

bool SafeTempFile::fail(int error)
{
    // Later errors still update the error string, but m_errno keeps the first one.
    if (m_errno == 0)
        m_errno = error;
    setErrorString(SystemErrorText(error));
    return false;
}
