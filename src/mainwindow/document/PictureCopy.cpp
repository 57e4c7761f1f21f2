/*
 * Copies a picture file into a collection's picture folder without replacing a different file
 * already there. copyInto first checks that the source's file-name part can name a file. freeName
 * then picks the plain name or a numbered one that is either free or already holds the same file.
 * A copy through CopyFileRetrying is made only when that destination does not exist yet. A name
 * that cannot be a file is either noted in the unreadable list or asked about in an
 * Abort/Retry/Ignore loop.
 */
#include "PictureCopy.h"

#include "ReadableFile.h"
#include "SystemErrorText.h"
#include "WindowsPath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// True only when both files open and hold the same bytes. Sizes are compared first, then 64 KiB
// chunks in step, so the check stops at the first differing chunk. A file that cannot be opened
// counts as different.
bool sameContent(const QString &a, const QString &b)
{
    QFile fa;
    QFile fb;
    if (!ReadableFile::open(fa, a) || !ReadableFile::open(fb, b) || fa.size() != fb.size())
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!fa.atEnd()) {
        if (fa.read(chunk) != fb.read(chunk))
            return false;
    }
    return true;
}

// "auto.jpg" and 2 give "auto (2).jpg"; a name without a dot gets the number
// at its end.
QString numbered(const QString &fileName, int n)
{
    // dot <= 0 covers both no dot and a leading dot, so ".hidden" with 2 gives ".hidden (2)"
    // rather than " (2).hidden".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    if (dot <= 0)
        return fileName + suffix;
    return fileName.left(dot) + suffix + fileName.mid(dot);
}

} // namespace

QString PictureCopy::localPath(const QString &storedName)
{
    if (WindowsPath::isWindowsOnly(storedName))
        return storedName;
    QString path = storedName;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool PictureCopy::isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..")
           && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'));
}

QString PictureCopy::freeName(const QString &folder, const QString &fileName, const QString &source)
{
    // Tries fileName, then numbered names from 2 upward. A candidate is free when nothing is
    // there; a broken symlink, which exists() does not see, still counts as taken. The loop ends
    // only on a free candidate, the source itself, or a regular file with the source's bytes.
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? fileName : numbered(fileName, n);
        const QString path = folder + candidate;
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return candidate;
        if (WindowsPath::sameFile(path, source) || (QFileInfo(path).isFile() && sameContent(path, source)))
            return candidate;
    }
}

PictureCopyResult PictureCopy::copyInto(const QString &source, const QString &folder, const CopyErrorQuestion &ask,
                                        UnreadableSources *unreadable, const QString &sourceName)
{
    const QString reported = sourceName.isEmpty() ? source : sourceName;
    const QString fileName = WindowsPath::fileNamePart(source);
    if (!isPlainFileName(fileName)) {
        // Nothing can be read or copied under such a name.
        if (unreadable) {
            unreadable->names.append(reported);
            return {CopyOutcome::SourceMissing, {}};
        }
        for (;;) {
            // Retry asks again with the same message, since nothing here can change the name. With
            // no question set, the answer is Abort.
            switch (ask ? ask(SourceUnreadableMessage(reported, SystemErrorText(ENOENT))) : CopyErrorAnswer::Abort) {
            case CopyErrorAnswer::Retry:
                continue;
            case CopyErrorAnswer::Ignore:
                return {CopyOutcome::Ignored, {}};
            case CopyErrorAnswer::Abort:
                return {CopyOutcome::Aborted, {}};
            }
        }
    }
    const QString name = freeName(folder, fileName, source);
    const QString destination = folder + name;
    // The destination exists here only when freeName chose the source itself or an identical file,
    // so a regular source counts as copied without writing.
    if (QFileInfo::exists(destination) && QFileInfo(source).isFile())
        return {CopyOutcome::Copied, name};
    const CopyOutcome outcome = CopyFileRetrying(source, destination, ask, unreadable, reported);
    // Only a completed copy reports the stored name.
    return {outcome, outcome == CopyOutcome::Copied ? name : QString()};
}
