/*
 * Holds the address book as lists indexed by list number. It reads and writes the book as the
 * address half of the list file: header, list count, then each list.
 */
#include "TAddressLists.h"

#include "HilfsDBNames.h"
#include "ListStreamIO.h"

TAddressList *TAddressLists::AddNew(const QByteArray &name)
{
    return Add(std::make_unique<TAddressList>(name));
}

void TAddressLists::Assign(const TAddressLists &source)
{
    TAddressLists copy;
    for (int i = 0; i < source.Count(); ++i)
        copy.AddNew({})->Assign(*source.GetList(i));
    swapItems(copy);
}

void TAddressLists::AddMissingDefaults()
{
    // Fills up from the current count. With one list present, only list 1 is added, named by
    // DefaultAddressListName(1).
    while (Count() < AddressListCount)
        AddNew(DefaultAddressListName(Count()));
}

void TAddressLists::SaveToStream(StreamWriter &writer) const
{
    ListStreamIO::writeHeader(writer, Count());
    for (int i = 0; i < Count(); ++i)
        GetList(i)->SaveToStream(writer);
}

void TAddressLists::LoadFromStream(StreamReader &reader)
{
    // The header is read before Clear, so a file without the magic leaves the lists unchanged.
    // Version is already set even if a later read fails.
    Version = ListStreamIO::readHeader<EAddressListsError>(reader);
    Clear();
    const qint32 m = ListStreamIO::readCount<EAddressListsError>(reader, TAddressList::MinStreamBytes,
                                                                 ListStreamIO::MaxLists);
    qint64 items = 0;
    // Each list's address count is added to the half's running total, which may not exceed 262144.
    for (qint32 i = 0; i < m; ++i)
        ListStreamIO::countItems<EAddressListsError>(items, Add(TAddressList::CreateFromStream(reader))->Count());
}
