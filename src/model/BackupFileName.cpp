/*
 * Turns a file name into its backup name by rewriting the extension.
 */
#include "BackupFileName.h"

#include <algorithm>

QString BackupFileName(const QString &fileName)
{
    // Only the file-name part can carry the extension.
    const qsizetype nameStart = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator, as in "a.b/c", is no extension.
    const bool hasExtension = dot >= nameStart;
    const QString base = hasExtension ? fileName.left(dot) : fileName;
    QString ext = hasExtension ? fileName.mid(dot) : QString();
    // A bare trailing dot is replaced: "x." gives "x~2".
    if (ext.size() >= 2)
        ext[1] = QLatin1Char('~');
    else
        ext = QStringLiteral("~2");
    return base + ext.left(4);
}
