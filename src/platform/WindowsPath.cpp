/*
 * Reads names stored in the Windows form on any platform. A drive is a letter followed by ":" at
 * the start of a name, and "\" and "/" both count as separators. Resolving joins a name onto a
 * folder with "/" only, and comparing prefers canonical paths.
 */
#include "WindowsPath.h"

#include <QFileInfo>

namespace {

bool hasDrive(const QString &name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

} // namespace

QString WindowsPath::fileNamePart(const QString &name)
{
    // Each lastIndexOf gives -1 when its separator is absent, so the larger of the two is the last
    // separator of either kind. For "a\b/c" the cut is at 3, giving "c"; "C:x.txt" has no
    // separator and loses only its drive, giving "x.txt".
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0)
        return name.mid(cut + 1);
    return hasDrive(name) ? name.mid(2) : name;
}

bool WindowsPath::hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) || hasDrive(name);
}

bool WindowsPath::isWindowsOnly(const QString &name)
{
    return hasDrive(name) || name.startsWith(QLatin1String("\\\\"));
}

QString WindowsPath::resolvedIn(const QString &name, const QString &folder)
{
    if (isWindowsOnly(name) || name.startsWith(QLatin1Char('/')))
        return name;
    QString inside = folder;
    if (!inside.isEmpty() && !inside.endsWith(QLatin1Char('/')))
        inside += QLatin1Char('/');
    return inside + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool WindowsPath::sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // A canonical path is empty when the file does not exist, so such names are compared by their
    // absolute paths, with links left unresolved.
    if (ca.isEmpty() || cb.isEmpty())
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    return ca == cb;
}
