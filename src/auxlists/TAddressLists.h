#pragma once

#include "AuxListErrors.h"
#include "OwnedItems.h"
#include "TAddressList.h"

// The address book: makers and dealers; the index is the TAddressListNumber.
class TAddressLists : public OwnedItems<TAddressList, EAddressListsError>
{
public:
    TAddressList *GetList(int number) const { return GetItem(number); }
    TAddressList *AddNew(const QByteArray &name);

    // Replaces the lists by copies of the source's, all or nothing;
    // `Version` stays.
    void Assign(const TAddressLists &source);
    // Appends empty default lists until both list numbers exist.
    void AddMissingDefaults();

    // The address half of the list file.
    void SaveToStream(StreamWriter &writer) const;
    // Raises EAddressListsError without the magic (the set unchanged); on a
    // damaged stream the lists read completely before stay.
    void LoadFromStream(StreamReader &reader);

    qint32 Version = 0;
};
