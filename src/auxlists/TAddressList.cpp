/*
 * Keeps one named list of addresses: look-ups by display name or abbreviation, copying, import
 * from INI sections, and the stream form of name, count and addresses.
 */
#include "TAddressList.h"

#include "AsciiFold.h"
#include "IniFile.h"
#include "ListStreamIO.h"

std::unique_ptr<TAddressList> TAddressList::CreateFromStream(StreamReader &reader)
{
    auto list = std::make_unique<TAddressList>();
    list->LoadFromStream(reader);
    return list;
}

TAddress *TAddressList::FindByAnzeigename(const QByteArray &name) const
{
    // The scan starts at index 0, so among matching names the first one wins.
    for (int i = 0; i < Count(); ++i) {
        if (AsciiFold::equal(GetItem(i)->Anzeigename, name))
            return GetItem(i);
    }
    throw EAddressListError(AuxListMessages::notFound());
}

TAddress *TAddressList::FindByKuerzel(const QByteArray &kuerzel) const
{
    for (int i = 0; i < Count(); ++i) {
        if (AsciiFold::equal(GetItem(i)->Kuerzel, kuerzel))
            return GetItem(i);
    }
    throw EAddressListError(AuxListMessages::notFound());
}

bool TAddressList::ExistsAnzeigename(const QByteArray &name) const
{
    // Turns the not-found exception into false; the import uses this to skip names already
    // present.
    try {
        FindByAnzeigename(name);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TAddressList::Assign(const TAddressList &source)
{
    // The copy is built aside and swapped in only when it is complete, so a failure while copying
    // leaves this list as it was.
    TAddressList copy(source.Name);
    for (int i = 0; i < source.Count(); ++i)
        copy.AddNew()->Assign(*source.GetItem(i));
    swapItems(copy);
    Name = std::move(copy.Name);
}

void TAddressList::ImportFromStrings(const IniFile &ini, const QByteArray &section, bool withKuerzel)
{
    const QList<IniFile::Line> lines = ini.sectionLines(section);
    // Lines are taken from last to first. A display name already in the list (A-Z case aside) is
    // skipped, and one Sort at the end restores display-name order.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        auto address = std::make_unique<TAddress>();
        if (withKuerzel)
            address->Kuerzel = lines[i].name;
        address->Anzeigename = IniFile::valueOf(lines, lines[i].name);
        if (!ExistsAnzeigename(address->Anzeigename))
            Add(std::move(address));
    }
    Sort();
}

void TAddressList::SaveToStream(StreamWriter &writer) const
{
    writer.writePlainString(Name);
    writer.writeInt32(Count());
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SaveToStream(writer);
}

void TAddressList::LoadFromStream(StreamReader &reader)
{
    Name = ListStreamIO::readText<EAddressListError>(reader);
    // readCount refuses a count above 65535, or one whose minimum size of 76 bytes per address
    // exceeds the bytes left; for example, 1000 addresses need at least 76000 bytes.
    const qint32 n = ListStreamIO::readCount<EAddressListError>(reader, TAddress::MinStreamBytes,
                                                                      ListStreamIO::MaxItemsPerList);
    // Addresses are appended to those already present. On a damaged address, the ones read before
    // it stay.
    for (qint32 i = 0; i < n; ++i)
        Add(TAddress::CreateFromStream(reader));
}
