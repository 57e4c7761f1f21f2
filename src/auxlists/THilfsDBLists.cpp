/*
 * Keeps the ordered set of value lists and copies, pads, writes and reads it as a whole. Assign
 * builds a complete copy before swapping it in. LoadFromStream reads a header and a count, then
 * adds each list only once it has been read in full.
 */
#include "THilfsDBLists.h"

#include "HilfsDBNames.h"
#include "ListStreamIO.h"

THilfsDBList *THilfsDBLists::AddNew(const QByteArray &name, bool hasKuerzel)
{
    return Add(std::make_unique<THilfsDBList>(name, hasKuerzel));
}

void THilfsDBLists::Assign(const THilfsDBLists &source)
{
    THilfsDBLists copy;
    for (int i = 0; i < source.Count(); ++i) {
        const THilfsDBList *list = source.GetList(i);
        // The new list takes the source's HasKuerzel here, because THilfsDBList::Assign keeps the
        // target's own flag.
        copy.AddNew({}, list->HasKuerzel)->Assign(*list);
    }
    swapItems(copy);
}

void THilfsDBLists::AddMissingDefaults()
{
    while (Count() < HilfsDBListCount)
        AddNew(DefaultValueListName(Count()), false);
}

void THilfsDBLists::SaveToStream(StreamWriter &writer) const
{
    ListStreamIO::writeHeader(writer, Count());
    for (int i = 0; i < Count(); ++i)
        GetList(i)->SaveToStream(writer);
}

void THilfsDBLists::LoadFromStream(StreamReader &reader)
{
    Version = ListStreamIO::readHeader<EHilfsDBListsError>(reader);
    Clear();
    const qint32 m = ListStreamIO::readCount<EHilfsDBListsError>(reader, THilfsDBList::MinStreamBytes,
                                                                 ListStreamIO::MaxLists);
    qint64 items = 0;
    for (qint32 i = 0; i < m; ++i)
        ListStreamIO::countItems<EHilfsDBListsError>(items, Add(THilfsDBList::CreateFromStream(reader))->Count());
}
