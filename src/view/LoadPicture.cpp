#include "LoadPicture.h"

#include "CollectionState.h"
#include "EPictureError.h"
#include "JpegDecoder.h"
#include "NViewLib.h"
#include "PictureFile.h"
#include "ReadableFile.h"
#include "TPCXBitmap.h"

#include <QFile>
#include <QImageReader>

namespace {

// A JPEG beyond this is not read into memory at all.
constexpr qint64 MaxJpegFileBytes = qint64(256) * 1024 * 1024;

// BMP by the name alone: a PNG or an icon named ".bmp" is not a bitmap.
QImage readBmp(const QString &fileName)
{
    QFile file;
    if (!ReadableFile::open(file, fileName))
        return {};
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

QImage readJpeg(const QString &fileName)
{
    QFile file;
    if (!ReadableFile::open(file, fileName) || file.size() > MaxJpegFileBytes)
        return {};
    return DecodeJpeg(file.readAll());
}

bool neverForLibrary(const QString &extension)
{
    return extension == QLatin1String(".bmp") || extension == QLatin1String(".pcx")
           || extension == QLatin1String(".wmf") || extension == QLatin1String(".ico");
}

} // namespace

QString PictureFileFilter(const PictureSources &sources)
{
    // The program's own readers first, then what the picture library reads
    // (never icons and metafiles, which are not shown).
    QStringList patterns = {QStringLiteral("*.pcx"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
                            QStringLiteral("*.jpeg")};
    QStringList kinds = {QStringLiteral("PCX-Bild (*.pcx)"), QStringLiteral("Windows-Bitmap (*.bmp)"),
                         QStringLiteral("JPEG-Bild (*.jpg *.jpeg)")};
    if (sources.library) {
        for (const QByteArray &format : QImageReader::supportedImageFormats()) {
            const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
            if (patterns.contains(pattern) || neverForLibrary(pattern.mid(1)) || pattern == QLatin1String("*.cur"))
                continue;
            patterns.append(pattern);
            kinds.append(QStringLiteral("%1-Bild (%2)").arg(QString::fromLatin1(format).toUpper(), pattern));
        }
    }
    return QStringLiteral("Alle unterstützten Bilder (%1);;").arg(patterns.join(QLatin1Char(' ')))
           + kinds.join(QStringLiteral(";;"));
}

PictureSources CurrentPictureSources()
{
    return {collection().PictureFolder, NViewLib::loaded()};
}

QImage LoadPicture(const QString &fileName)
{
    return LoadPicture(fileName, CurrentPictureSources());
}

QImage LoadPicture(const QString &fileName, const PictureSources &sources)
{
    if (fileName.isEmpty())
        return {};
    const QString resolved = PictureFile::resolve(fileName, sources.pictureFolder);
    const QString extension = PictureFile::lowerExtension(fileName);

    // A name of one or two characters would be read as a BMP as given, that
    // is from whatever the working folder is; it goes straight to the PCX
    // attempt, which looks in the picture folder.
    QImage picture;
    if (fileName.size() > 2) {
        const bool jpeg = extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg");
        picture = jpeg ? readJpeg(resolved) : readBmp(resolved);
    }
    if (!picture.isNull())
        return picture;

    TPCXBitmap pcx;
    if (pcx.LoadFromFile(resolved))
        return pcx.image();
    // Whichever reader failed last, the user learns which file it was.
    const QString pending = resolved.isEmpty() ? PictureMessages::fileOpenError(fileName)
                                               : PictureMessages::forFile(resolved, pcx.errorString());

    if (!sources.library || neverForLibrary(extension))
        throw EPictureError(pending);
    picture = sources.library->NViewLibLoad(resolved);
    if (picture.isNull())
        throw EPictureError(pending);
    return picture;
}
