#include "NViewLib.h"

#include <QFile>
#include <QFileInfo>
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
    // A FIFO or device would block or never end; only plain files are read.
    if (!QFileInfo(fileName).isFile())
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return {};
    QImageReader reader(&file);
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
