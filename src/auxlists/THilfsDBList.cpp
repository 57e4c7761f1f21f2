/*
 * Keeps one named value list with a flag for abbreviations. It covers duplicate checks by text,
 * copying, INI import, and the stream form of name, flag byte, count and entries.
 */
#include "THilfsDBList.h"

#include "AsciiFold.h"
#include "IniFile.h"
#include "ListStreamIO.h"

std::unique_ptr<THilfsDBList> THilfsDBList::CreateFromStream(StreamReader &reader)
{
    auto list = std::make_unique<THilfsDBList>();
    list->LoadFromStream(reader);
    return list;
}

bool THilfsDBList::ContainsText(const QByteArray &text) const
{
    // Matches with A-Z case folded; the search runs from the end but only reports whether any
    // match exists.
    for (int i = Count() - 1; i >= 0; --i) {
        if (AsciiFold::equal(GetItem(i)->Text, text))
            return true;
    }
    return false;
}

void THilfsDBList::Assign(const THilfsDBList &source)
{
    // The copy is built aside and swapped in only when every entry is copied, so a failure leaves
    // this list unchanged.
    THilfsDBList copy(source.Name, HasKuerzel);
    for (int i = 0; i < source.Count(); ++i)
        copy.AddNew()->Assign(*source.GetItem(i));
    swapItems(copy);
    Name = std::move(copy.Name);
}

void THilfsDBList::ImportFromStrings(const IniFile &ini, const QByteArray &section, bool withKuerzel)
{
    const QList<IniFile::Line> lines = ini.sectionLines(section);
    // Same pattern as the address import: lines from last to first, texts already present skipped
    // (A-Z case aside), then a single Sort.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        auto entry = std::make_unique<THilfsDB>();
        if (withKuerzel)
            entry->Kuerzel = lines[i].name;
        entry->Text = IniFile::valueOf(lines, lines[i].name);
        if (!ContainsText(entry->Text))
            Add(std::move(entry));
    }
    Sort();
}

void THilfsDBList::SaveToStream(StreamWriter &writer) const
{
    writer.writePlainString(Name);
    // The flag byte sits between the name and the count, and LoadFromStream reads them in the same
    // order.
    writer.writeByte(HasKuerzel ? 1 : 0);
    writer.writeInt32(Count());
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveToStream(writer);
}

void THilfsDBList::LoadFromStream(StreamReader &reader)
{
    Name = ListStreamIO::readText<EHilfsDBListError>(reader);
    // Any nonzero byte counts as set.
    HasKuerzel = ListStreamIO::readByte<EHilfsDBListError>(reader) != 0;
    // Each entry takes at least 8 bytes, so a count of 1000 needs 8000 bytes left; a count above
    // 65535 counts as damage.
    const qint32 n = ListStreamIO::readCount<EHilfsDBListError>(reader, THilfsDB::MinStreamBytes,
                                                                      ListStreamIO::MaxItemsPerList);
    // Entries are appended. On a damaged entry, those read before it stay.
    for (qint32 i = 0; i < n; ++i)
        Add(THilfsDB::CreateFromStream(reader));
}
