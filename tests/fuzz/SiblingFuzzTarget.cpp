// Fuzz target of the sibling railway program's data files (".tsd"). Any
// bytes end with the articles of "AUTOS" or a refusal, never a crash, a
// hang or an allocation the file cannot back.

#include "CollectionState.h"
#include "Scrambling.h"
#include "SiblingImport.h"
#include "SilentDataFileHost.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    collection().Clear();
    SilentDataFileHost host;
    host.password = "Modell";
    host.hasPassword = true;
    // The import reads files by name only.
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.tsd"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    LoadSiblingFile(path, host, {});
    collection().Clear();
    SetKey(0);
    return 0;
}
