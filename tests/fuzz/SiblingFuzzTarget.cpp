// Fuzz target of the sibling railway program's data files (".tsd"). Any
// bytes end with the articles of "AUTOS" or a refusal, never a crash, a
// hang or an allocation the file cannot back.

#include "CollectionState.h"
#include "Scrambling.h"
#include "SiblingImport.h"
#include "SilentDataFileHost.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    collection().Clear();
    SilentDataFileHost host;
    host.password = "Modell";
    host.hasPassword = true;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ReadSiblingFile(in, host, 45000.5);
    collection().Clear();
    SetKey(0);
    return 0;
}
