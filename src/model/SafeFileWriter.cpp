#include "SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

// So that a crash right after the rename cannot leave an empty file behind.
bool syncFile(QFileDevice &file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A second name for the current file, made without touching the old backup:
// a hard link when the file system allows it, else a verified copy.
QString stageBackup(const QString &path, const QString &folder)
{
    QTemporaryFile staged(folder + QStringLiteral("/.karvelo-backup-XXXXXX"));
    if (!staged.open())
        return {};
    const QString name = staged.fileName();
    staged.close();
    std::error_code ec;
    std::filesystem::remove(nativePath(name), ec);
    staged.setAutoRemove(false);

    std::filesystem::create_hard_link(nativePath(path), nativePath(name), ec);
    if (!ec)
        return name;
    if (QFile::copy(path, name) && QFileInfo(name).size() == QFileInfo(path).size())
        return name;
    QFile::remove(name);
    return {};
}

} // namespace

bool SafeFileWriter::write(const QString &path, const QString &backupPath, const Content &content,
                           QString *errorText)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(errorText, QStringLiteral("Der Ordner %1 existiert nicht.").arg(QDir::toNativeSeparators(folder)));

    QTemporaryFile temp(folder + QStringLiteral("/.karvelo-save-XXXXXX"));
    if (!temp.open())
        return fail(errorText, temp.errorString());

    if (!content(temp) || !syncFile(temp))
        return fail(errorText, temp.errorString());
    const QFile::Permissions permissions = target.exists()
        ? QFile(path).permissions()
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    temp.setPermissions(permissions);
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        return fail(errorText, temp.errorString());

    const bool wantBackup = !backupPath.isEmpty() && target.exists()
        && QFileInfo(backupPath).absoluteFilePath() != target.absoluteFilePath();
    const QString staged = wantBackup ? stageBackup(path, folder) : QString();

    std::error_code ec;
    std::filesystem::rename(nativePath(temp.fileName()), nativePath(path), ec);
    if (ec) {
        if (!staged.isEmpty())
            QFile::remove(staged);
        return fail(errorText, QString::fromStdString(ec.message()));
    }
    temp.setAutoRemove(false);

    // The new file is in place; a backup that cannot be made costs only the backup.
    if (!staged.isEmpty()) {
        std::filesystem::rename(nativePath(staged), nativePath(backupPath), ec);
        if (ec)
            QFile::remove(staged);
    }
    syncFolder(folder);
    return true;
}
