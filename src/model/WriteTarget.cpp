#include "WriteTarget.h"

#include "ReadableFile.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// The working folder before a relative name; its ".." stays for the system.
QString absoluteName(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::currentPath() + QLatin1Char('/') + name;
}

QString joined(const QString &folder, const QString &leaf)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + leaf : folder + QLatin1Char('/') + leaf;
}

// The folder part of an absolute name as written, and its last part.
struct NameParts
{
    QString folder;
    QString leaf;
};

NameParts split(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return {slash == 0 ? QStringLiteral("/") : name.left(slash), name.mid(slash + 1)};
}

// The folder as the system resolves it; empty with `error` set when there
// is no such folder.
QString realFolder(const QString &folder, int &error)
{
    char *real = ::realpath(nativeName(folder).constData(), nullptr);
    if (!real) {
        error = errno;
        return {};
    }
    const QString result = QFile::decodeName(real);
    std::free(real);
    struct stat info {};
    if (::stat(nativeName(result).constData(), &info) != 0) {
        error = errno;
        return {};
    }
    if (!S_ISDIR(info.st_mode)) {
        error = ENOTDIR;
        return {};
    }
    return result;
}

QString folderProblem(const QString &folder, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("Der Ordner %1 existiert nicht").arg(QDir::toNativeSeparators(folder));
    return SystemErrorText(error);
}

// Where a link points, as the link holds it; empty with errno set when it
// cannot be read.
QString linkText(const QString &link)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t size = ::readlink(nativeName(link).constData(), target.data(), size_t(target.size()));
    if (size < 0)
        return {};
    if (size == 0 || size >= target.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    return QFile::decodeName(target.left(size));
}

// A regular file whose write bits are all off is read-only for everyone,
// the owner and root included: replacing it would ignore what its owner
// chose. Otherwise the real user's rights decide.
QString writeProblem(const QString &path, const struct stat &info)
{
    if (const QString notFile = ReadableFile::notAFile(info.st_mode); !notFile.isEmpty())
        return notFile;
    if ((info.st_mode & 0222) == 0)
        return SystemErrorText(EACCES);
    if (::access(nativeName(path).constData(), W_OK) != 0)
        return SystemErrorText(errno);
    return {};
}

} // namespace

WriteTarget WriteTarget::resolve(const QString &name)
{
    WriteTarget target;
    QString next = absoluteName(name);
    for (int links = 0;; ++links) {
        const NameParts parts = split(next);
        int error = 0;
        target.folder = realFolder(parts.folder, error);
        if (target.folder.isEmpty()) {
            target.problem = folderProblem(parts.folder, error);
            target.path = next;
            return target;
        }
        target.path = joined(target.folder, parts.leaf);
        struct stat info {};
        if (::lstat(nativeName(target.path).constData(), &info) != 0)
            return target;
        if (!S_ISLNK(info.st_mode)) {
            target.exists = true;
            target.problem = writeProblem(target.path, info);
            return target;
        }
        const QString to = links < kMostLinks ? linkText(target.path) : QString();
        if (to.isEmpty()) {
            target.problem = SystemErrorText(links < kMostLinks ? errno : ELOOP);
            return target;
        }
        // A relative target starts from the folder the link really sits in.
        next = to.startsWith(QLatin1Char('/')) ? to : joined(target.folder, to);
    }
}
