// Fuzz target of the private clipboard block. Another program may put any
// bytes there; decoding ends with an article or the damaged-block message,
// and an article it accepts can be put on the clipboard again.

#include "ClipboardRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    const ClipboardRecord::Decoded decoded = ClipboardRecord::Decode(block);
    if (!decoded.record) {
        if (decoded.error != ClipboardRecord::DamagedMessage)
            std::abort();
        return 0;
    }
    const ClipboardRecord::Decoded again = ClipboardRecord::Decode(ClipboardRecord::Encode(*decoded.record));
    if (!again.record || again.record->EnsureText().Text != decoded.record->EnsureText().Text)
        std::abort();
    return 0;
}
