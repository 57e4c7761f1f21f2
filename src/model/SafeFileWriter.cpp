#include "SafeFileWriter.h"

#include "ReadableFile.h"
#include "SafeTempFile.h"
#include "SystemErrorText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// Eight hex digits of the target's name: its hidden files can be told from
// those of other files in the same folder without the name's full length.
QString targetTag(const QString &path)
{
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8));
}

// Names of the hidden files before they carried their target's tag: six
// random characters after the prefix.
bool isUntaggedLeftover(const QString &name)
{
    for (const QLatin1StringView prefix : {QLatin1StringView(".karvelo-save-"), QLatin1StringView(".karvelo-backup-")}) {
        if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
            return true;
    }
    return false;
}

// A save is never running for the same folder at the same time (one
// program instance, one thread), so whatever an earlier, interrupted save
// left is stale.
void removeLeftovers(const QString &folder, const QString &path)
{
    const QString save = SafeFileWriter::tempPrefix(path);
    const QString backup = SafeFileWriter::backupPrefix(path);
    const QStringList names = QDir(folder).entryList({QStringLiteral(".karvelo-*")},
                                                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.startsWith(save) || name.startsWith(backup) || isUntaggedLeftover(name))
            QFile::remove(folder + QLatin1Char('/') + name);
    }
}

unsigned newFileMode(const QString &path)
{
    struct stat info {};
    if (::stat(nativeName(path).constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString reasonOf(const SafeTempFile &file, const QString &fallback)
{
    const QString system = SystemErrorText(file.systemError());
    return system.isEmpty() ? fallback : system;
}

QString incompleteReason()
{
    return QStringLiteral("Die Daten konnten nicht vollständig geschrieben werden");
}

// Content that runs out of memory half-way is a write that failed: the
// temporary file goes and the old one stays, as with a full disk.
bool contentWritten(const SafeFileWriter::Content &content, SafeTempFile &file, bool &outOfMemory)
{
    try {
        return content(file);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
        return false;
    }
}

// Writes the content into a new hidden file of the folder; on success the
// file stays and `file` names it.
bool writeTemp(SafeTempFile &file, const QString &folder, const QString &prefix, unsigned mode,
               const SafeFileWriter::Content &content, QString &reason)
{
    bool outOfMemory = false;
    if (!file.create(folder, prefix) || !contentWritten(content, file, outOfMemory)) {
        reason = outOfMemory ? SystemErrorText(ENOMEM) : reasonOf(file, incompleteReason());
        return false;
    }
    if (file.systemError() != 0 || !file.finish(mode)) {
        reason = reasonOf(file, incompleteReason());
        return false;
    }
    if (!file.sizeVerified()) {
        reason = QStringLiteral("Die geschriebene Datei hat nicht die erwartete Größe");
        return false;
    }
    return true;
}

// The content of a copy: the open source's bytes in blocks, all of them.
// `readFailed` tells a source that broke off from a target that did.
SafeFileWriter::Content copyOf(QFile &source, bool &readFailed)
{
    return [&source, &readFailed](QIODevice &out) {
        const qint64 expected = source.size();
        qint64 total = 0;
        for (;;) {
            const QByteArray block = source.read(1 << 16);
            if (block.isEmpty()) {
                readFailed = source.error() != QFileDevice::NoError || total != expected;
                return !readFailed;
            }
            if (out.write(block) != block.size())
                return false;
            total += block.size();
        }
    };
}

// A second name for the current file, made without touching the old
// backup: a hard link where the file system has them, else a verified copy.
std::unique_ptr<SafeTempFile> stageBackup(const QString &path, const QString &folder, QString &reason)
{
    auto staged = std::make_unique<SafeTempFile>();
    if (staged->createLink(path, folder, SafeFileWriter::backupPrefix(path)))
        return staged;
    staged = std::make_unique<SafeTempFile>();
    QFile source;
    if (!ReadableFile::open(source, path, &reason))
        return nullptr;
    bool readFailed = false;
    const bool copied = writeTemp(*staged, folder, SafeFileWriter::backupPrefix(path), newFileMode(path),
                                  copyOf(source, readFailed), reason);
    return copied ? std::move(staged) : nullptr;
}

} // namespace

SafeWriteResult SafeFileWriter::copy(const QString &source, const QString &destination, bool *sourceFailed)
{
    bool readFailed = false;
    SafeWriteResult result;
    QFile in;
    if (!ReadableFile::open(in, source, &result.reason)) {
        readFailed = true;
    } else {
        result = write(destination, QString(), copyOf(in, readFailed));
        if (readFailed)
            result.reason = QStringLiteral("Die Datei konnte nicht vollständig gelesen werden");
    }
    if (sourceFailed)
        *sourceFailed = readFailed;
    return result;
}

QString SafeFileWriter::tempPrefix(const QString &path)
{
    return QStringLiteral(".karvelo-save-") + targetTag(path) + QLatin1Char('-');
}

QString SafeFileWriter::backupPrefix(const QString &path)
{
    return QStringLiteral(".karvelo-backup-") + targetTag(path) + QLatin1Char('-');
}

SafeWriteResult SafeFileWriter::write(const QString &path, const QString &backupPath, const Content &content)
{
    SafeWriteResult result;
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        result.reason = QStringLiteral("Der Ordner %1 existiert nicht").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    removeLeftovers(folder, path);

    SafeTempFile temp;
    if (!writeTemp(temp, folder, tempPrefix(path), newFileMode(path), content, result.reason))
        return result;

    const bool wantBackup = !backupPath.isEmpty() && target.exists()
        && QFileInfo(backupPath).absoluteFilePath() != target.absoluteFilePath();
    const std::unique_ptr<SafeTempFile> staged = wantBackup ? stageBackup(path, folder, result.backupReason) : nullptr;

    if (::rename(nativeName(temp.fileName()).constData(), nativeName(path).constData()) != 0) {
        result.reason = SystemErrorText(errno);
        result.backupReason.clear();
        return result;
    }
    temp.keep();
    result.written = true;

    // The new file is in place; a backup that cannot be made costs only the backup.
    if (staged) {
        if (::rename(nativeName(staged->fileName()).constData(), nativeName(backupPath).constData()) == 0)
            staged->keep();
        else
            result.backupReason = SystemErrorText(errno);
    }
    syncFolder(folder);
    return result;
}
