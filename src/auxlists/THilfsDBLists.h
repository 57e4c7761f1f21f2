#pragma once

#include "AuxListErrors.h"
#include "OwnedItems.h"
#include "THilfsDBList.h"

// The program-wide set of value lists; the index is the THilfsDBListNumber.
class THilfsDBLists : public OwnedItems<THilfsDBList, EHilfsDBListsError>
{
public:
    THilfsDBList *GetList(int number) const { return GetItem(number); }
    THilfsDBList *AddNew(const QByteArray &name, bool hasKuerzel);

    // Replaces the lists by copies of the source's, all or nothing;
    // `Version` stays.
    void Assign(const THilfsDBLists &source);
    // Appends empty default lists until all list numbers exist.
    void AddMissingDefaults();

    // The value-list half of the list file.
    void SaveToStream(StreamWriter &writer) const;
    // Raises EHilfsDBListsError without the magic (the set unchanged) and
    // EHilfsDBListsError or EHilfsDBListError on a damaged stream; the
    // lists read completely before that stay.
    void LoadFromStream(StreamReader &reader);

    qint32 Version = 0;
};
