/*
 * Keeps a single library instance behind a static owner pointer. loadLibrary, freeLibrary and
 * install replace it, and loaded() reads it. Loading a picture reads the file only after
 * ReadableFile has opened it as a regular file.
 */
#include "NViewLib.h"

#include "ReadableFile.h"

#include <QFile>
#include <QImageReader>

namespace {

std::unique_ptr<NViewLib> &instance()
{
    static std::unique_ptr<NViewLib> library;
    return library;
}

} // namespace

NViewLib::~NViewLib() = default;

void NViewLib::NViewLibSetLanguage(const QByteArray &language)
{
    Q_UNUSED(language);
}

QImage NViewLib::NViewLibLoad(const QString &fileName) const
{
    QFile file;
    if (!ReadableFile::open(file, fileName))
        return {};
    QImageReader reader(&file);
    // The file's own bytes decide the picture format, not the suffix of its name.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void NViewLib::loadLibrary()
{
    auto library = std::make_unique<NViewLib>();
    library->NViewLibSetLanguage(QByteArrayLiteral("German"));
    instance() = std::move(library);
}

void NViewLib::freeLibrary()
{
    instance().reset();
}

NViewLib *NViewLib::loaded()
{
    return instance().get();
}

void NViewLib::install(std::unique_ptr<NViewLib> library)
{
    instance() = std::move(library);
}
