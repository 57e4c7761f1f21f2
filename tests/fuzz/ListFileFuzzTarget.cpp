// Fuzz target of the list file reader ("Hilfsdatenbanken.hdb" and its
// backups). Whatever the bytes, reading ends with the lists or a message;
// lists it accepts are written and read back unchanged.

#include "AuxListFile.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray image(const TAddressLists &addresses, const THilfsDBLists &lists)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!AuxListFile::write(out, addresses, lists))
        std::abort();
    return out.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TAddressLists addresses;
    THilfsDBLists lists;
    if (!AuxListFile::read(in, addresses, lists).isEmpty())
        return 0;

    QByteArray written = image(addresses, lists);
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    TAddressLists addresses2;
    THilfsDBLists lists2;
    if (!AuxListFile::read(again, addresses2, lists2).isEmpty() || image(addresses2, lists2) != written)
        std::abort();
    return 0;
}
