#pragma once

#include "AuxListErrors.h"
#include "OwnedItems.h"
#include "THilfsDB.h"

class IniFile;

// One named value list; owns its entries.
class THilfsDBList : public OwnedItems<THilfsDB, EHilfsDBListError>
{
public:
    // Name count, flag byte and entry count.
    static constexpr qint64 MinStreamBytes = 9;

    explicit THilfsDBList(bool hasKuerzel = false) : HasKuerzel(hasKuerzel) {}
    THilfsDBList(QByteArray name, bool hasKuerzel) : Name(std::move(name)), HasKuerzel(hasKuerzel) {}

    static std::unique_ptr<THilfsDBList> CreateFromStream(StreamReader &reader);

    // True when an entry's text equals `text` after A-Z lower-casing.
    bool ContainsText(const QByteArray &text) const;
    // Copies name and entries; the own `HasKuerzel` stays. Builds the copy
    // first, so a failure leaves this list as it was.
    void Assign(const THilfsDBList &source);
    // Adds the values of an INI section that the list does not hold yet,
    // taking the lines from the last to the first, then sorts.
    void ImportFromStrings(const IniFile &ini, const QByteArray &section, bool withKuerzel);

    void SaveToStream(StreamWriter &writer) const;
    // Appends the entries read; raises EHilfsDBListError on a damaged stream.
    void LoadFromStream(StreamReader &reader);

    QByteArray Name;
    bool HasKuerzel = false;
};
