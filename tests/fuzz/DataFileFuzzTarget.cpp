// Fuzz target of the collection file reader. Whatever the bytes, the reader
// must return without crashing, hanging or allocating what the file cannot
// hold; a file it accepts, whole or as the articles a damaged one still
// held, must survive writing and reading again.

#include "CollectionState.h"
#include "DataFile.h"
#include "Scrambling.h"
#include "SilentDataFileHost.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

DataFileReadResult readImage(const QByteArray &bytes, SilentDataFileHost &host)
{
    collection().Clear();
    collection().FileVersion = FileFormat::CreatedNew;
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return ReadDataFile(in, host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SilentDataFileHost host;
    host.password = "Modell";  // the seeds' password
    host.hasPassword = true;
    host.takeDamaged = true;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DataFileReadResult first = readImage(bytes, host);
    if (first.status == DataFileReadStatus::Recovered
        && (first.articlesRead < 1 || first.articlesRead > first.articlesHeld
            || collection().RecordCount() != first.articlesRead))
        std::abort();
    if (first.status == DataFileReadStatus::Loaded || first.status == DataFileReadStatus::Recovered) {
        const int records = collection().RecordCount();
        const size_t categories = collection().Categories.size();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (!WriteDataFile(out, host))
            std::abort();
        const DataFileReadResult second = readImage(out.data(), host);
        if (second.status != DataFileReadStatus::Loaded || collection().RecordCount() != records
            || collection().Categories.size() != categories)
            std::abort();
    }
    collection().Clear();
    SetKey(0);
    return 0;
}
