/*
 * Derives a backup file name from a data file name using only text operations.
 */
#include "BackupFileName.h"

QString BackupFileName(const QString &name)
{
    // A dot counts only when it follows the last slash or backslash. For example, "a.b\c" has no
    // extension and gives "a.b\c~2".
    const qsizetype folderEnd = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > folderEnd;
    const QString base = hasExtension ? name.left(dot) : name;
    QString ext = hasExtension ? name.mid(dot) : QString();
    if (ext.size() >= 2)
        ext[1] = QLatin1Char('~');
    else
        ext = QStringLiteral("~2");
    ext.truncate(4);
    const QString backup = base + ext;
    if (backup == name)
        return name + QStringLiteral("~2");
    return backup;
}
