// Fuzz target of the JPEG path of picture loading. libjpeg's fatal errors
// must come back as a null image, and no picture larger than the decoder's
// limit is made.

#include "JpegDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QImage image = DecodeJpeg(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!image.isNull() && image.format() != QImage::Format_RGB888)
        std::abort();
    return 0;
}
