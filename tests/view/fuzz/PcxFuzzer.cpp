#include "TPCXBitmap.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Any byte string is a possible PCX file; the reader must end every one of
// them with an image or an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TPCXBitmap pcx;
    pcx.LoadFromStream(buffer);
    return 0;
}
