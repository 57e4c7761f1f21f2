#include "ImageFile.h"

#include "ReadableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QImage ReadImageFile(const QString &path)
{
    QFile file;
    if (!ReadableFile::open(file, path))
        return {};
    // The device carries no name: its ending goes along as the first guess,
    // the content decides when that guess fails, as when loading by name.
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    return reader.read();
}
