#pragma once

#include "AuxListErrors.h"
#include "OwnedItems.h"
#include "TAddress.h"

class IniFile;

// One named list of addresses, kept sorted by display name; owns them.
class TAddressList : public OwnedItems<TAddress, EAddressListError>
{
public:
    // Name count and address count.
    static constexpr qint64 MinStreamBytes = 8;

    TAddressList() = default;
    explicit TAddressList(QByteArray name) : Name(std::move(name)) {}

    static std::unique_ptr<TAddressList> CreateFromStream(StreamReader &reader);

    // Look-ups by A-Z lower-cased text; the lowest index wins. Raise
    // EAddressListError "Datensatz nicht gefunden" when nothing matches.
    TAddress *FindByAnzeigename(const QByteArray &name) const;
    TAddress *FindByKuerzel(const QByteArray &kuerzel) const;
    bool ExistsAnzeigename(const QByteArray &name) const;

    // Copies name and addresses (through TAddress::Assign); all or nothing.
    void Assign(const TAddressList &source);
    // Adds the display names of an INI section not yet present, the lines
    // from the last to the first, the line's name as abbreviation when asked.
    void ImportFromStrings(const IniFile &ini, const QByteArray &section, bool withKuerzel);

    void SaveToStream(StreamWriter &writer) const;
    // Appends the addresses read; raises on a damaged stream.
    void LoadFromStream(StreamReader &reader);

    QByteArray Name;
};
