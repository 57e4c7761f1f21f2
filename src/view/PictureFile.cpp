#include "PictureFile.h"

#include "WindowsPath.h"

QString PictureFile::resolve(const QString &name, const QString &pictureFolder)
{
    if (WindowsPath::isWindowsOnly(name))
        return {};
    if (name.startsWith(QLatin1Char('/')))
        return name;
    QString folder = pictureFolder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a picture folder the name would be looked up in whatever the
    // working folder is: it cannot be found.
    if (folder.isEmpty())
        return {};
    return folder + relative;
}

QString PictureFile::lowerExtension(const QString &name)
{
    const QString file = WindowsPath::fileNamePart(name);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot).toLower();
}
