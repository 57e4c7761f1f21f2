#include "SafeFileWriter.h"

#include "InPlaceCopy.h"
#include "ReadableFile.h"
#include "SafeTempFile.h"
#include "SystemErrorText.h"
#include "WriteTarget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <system_error>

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

// Two names of one file, however they are spelled.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::lstat(nativeName(a).constData(), &first) == 0 && ::lstat(nativeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

QString internalFault(const std::exception &error)
{
    return QStringLiteral("Interner Fehler (%1)").arg(QString::fromLocal8Bit(error.what()));
}

QString reasonOf(const std::system_error &error)
{
    const std::error_category &category = error.code().category();
    if (category == std::generic_category() || category == std::system_category())
        return SystemErrorText(error.code().value());
    return internalFault(error);
}

// Content that fails half-way in any way, out of memory, without a thread
// to build on or in a fault of its own, is a write that failed: the
// temporary file goes and the old one stays, as with a full disk.
bool contentWritten(const SafeFileWriter::Content &content, SafeTempFile &file, QString &thrown)
{
    try {
        return content(file);
    } catch (const std::bad_alloc &) {
        thrown = SystemErrorText(ENOMEM);
    } catch (const std::system_error &error) {
        thrown = reasonOf(error);
    } catch (const std::exception &error) {
        thrown = internalFault(error);
    } catch (...) {
        thrown = QStringLiteral("Interner Fehler");
    }
    return false;
}

// Writes the content into a new hidden file of the folder, still open for
// finishTemp(); on failure the file goes.
bool writeTemp(SafeTempFile &file, const QString &folder, const QString &prefix,
               const SafeFileWriter::Content &content, QString &reason)
{
    QString thrown;
    if (!file.create(folder, prefix) || !contentWritten(content, file, thrown)) {
        reason = !thrown.isEmpty() ? thrown : reasonOf(file, incompleteReason());
        return false;
    }
    if (file.systemError() != 0) {
        reason = reasonOf(file, incompleteReason());
        return false;
    }
    return true;
}

// Gives the written file its mode and brings it to the disk; true when it
// holds all that was written.
bool finishTemp(SafeTempFile &file, unsigned mode, QString &reason)
{
    if (!file.finish(mode)) {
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

// A verified copy of the current file (whose stat() is `info`) in its
// folder, with its mode, and its owner, group and attributes as far as
// they can be given.
std::unique_ptr<SafeTempFile> copyAside(const QString &path, const QString &folder, const struct stat &info,
                                        QString &reason)
{
    auto copy = std::make_unique<SafeTempFile>();
    QFile source;
    if (!ReadableFile::open(source, path, &reason))
        return nullptr;
    bool readFailed = false;
    if (!writeTemp(*copy, folder, SafeFileWriter::backupPrefix(path), copyOf(source, readFailed), reason))
        return nullptr;
    copy->takeOver(path, info);
    return finishTemp(*copy, info.st_mode & 07777, reason) ? std::move(copy) : nullptr;
}

// A second name for the current file, made without touching the old
// backup: a hard link where the file system has them, else a verified copy.
std::unique_ptr<SafeTempFile> stageBackup(const QString &path, const QString &folder, const struct stat &info,
                                          QString &reason)
{
    auto staged = std::make_unique<SafeTempFile>();
    if (staged->createLink(path, folder, SafeFileWriter::backupPrefix(path)))
        return staged;
    return copyAside(path, folder, info, reason);
}

// The new file, finished in `temp`, takes the old one's place by a rename;
// the old one becomes the backup when one is wanted.
SafeWriteResult replace(const QString &real, const QString &folder, const struct stat &old, SafeTempFile &temp,
                        bool wantBackup, SafeWriteResult result)
{
    const std::unique_ptr<SafeTempFile> staged =
        wantBackup ? stageBackup(real, folder, old, result.backupReason) : nullptr;
    if (::rename(nativeName(temp.fileName()).constData(), nativeName(real).constData()) != 0) {
        result.reason = SystemErrorText(errno);
        result.backupReason.clear();
        return result;
    }
    temp.keep();
    result.written = true;

    // The new file is in place; a backup that cannot be made costs only the backup.
    if (staged) {
        if (::rename(nativeName(staged->fileName()).constData(), nativeName(result.backupPath).constData()) == 0)
            staged->keep();
        else
            result.backupReason = SystemErrorText(errno);
    }
    syncFolder(folder);
    return result;
}

// The new content, finished in `temp`, goes into the old file itself, which
// so stays the same file with all its names, its owner, group, mode and
// attributes. Its previous content is first copied aside and brought to the
// disk: under the backup's name when one is wanted (a second name for a file
// about to change would change with it), else as a hidden copy that goes
// again afterwards. When the write fails, that content is put back.
SafeWriteResult writeInPlace(const QString &real, const QString &folder, const struct stat &old,
                             const SafeTempFile &temp, bool wantBackup, SafeWriteResult result)
{
    const std::unique_ptr<SafeTempFile> aside = copyAside(real, folder, old, result.reason);
    if (!aside)
        return result;
    QString holder = aside->fileName();
    if (wantBackup) {
        if (::rename(nativeName(holder).constData(), nativeName(result.backupPath).constData()) == 0) {
            aside->keep();
            holder = result.backupPath;
            syncFolder(folder);
        } else {
            result.backupReason = SystemErrorText(errno);
        }
    }
    const InPlaceCopy written = InPlaceCopy::run(temp.fileName(), real);
    if (written.written) {
        result.written = true;
        return result;
    }
    result.reason = written.reason;
    result.backupReason.clear();
    if (written.touched && !InPlaceCopy::run(holder, real).written) {
        aside->keep();
        result.reason += QStringLiteral(". Die Datei ist unvollständig; ihr bisheriger Inhalt steht in %1")
                             .arg(QDir::toNativeSeparators(holder));
    }
    return result;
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
    return write(path, BackupName([&backupPath](const QString &) { return backupPath; }), content);
}

SafeWriteResult SafeFileWriter::write(const QString &path, const BackupName &backupName, const Content &content)
{
    SafeWriteResult result;
    const WriteTarget target = WriteTarget::resolve(path);
    if (!target.problem.isEmpty()) {
        result.reason = target.problem;
        return result;
    }
    const QString &real = target.path;
    const QString &folder = target.folder;
    removeLeftovers(folder, real);
    // Looked at only now: a second name that an interrupted save left is gone.
    struct stat old {};
    const bool exists = target.exists && ::lstat(nativeName(real).constData(), &old) == 0 && S_ISREG(old.st_mode);

    SafeTempFile temp;
    if (!writeTemp(temp, folder, tempPrefix(real), content, result.reason))
        return result;
    // A new file may take the old one's place only when it is the file's
    // one name and the new file keeps all the old one carries.
    const bool inPlace = exists && (old.st_nlink > 1 || !temp.takeOver(real, old));
    if (!finishTemp(temp, newFileMode(real), result.reason))
        return result;

    result.backupPath = backupName ? backupName(real) : QString();
    const bool wantBackup = !result.backupPath.isEmpty() && exists && !sameFile(result.backupPath, real);
    return inPlace ? writeInPlace(real, folder, old, temp, wantBackup, result)
                   : replace(real, folder, old, temp, wantBackup, result);
}
