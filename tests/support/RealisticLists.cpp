#include "RealisticLists.h"

#include "HilfsDBNames.h"
#include "StreamWriter.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <QBuffer>

namespace RealisticLists {

namespace {

void addMaker(TAddressLists &addresses, int list, const char *kuerzel, const char *name)
{
    auto address = std::make_unique<TAddress>();
    address->Kuerzel = kuerzel;
    address->Anzeigename = name;
    address->Name = name;
    addresses.GetList(list)->Add(std::move(address));
}

void addValue(THilfsDBLists &lists, int list, const char *text)
{
    auto entry = std::make_unique<THilfsDB>();
    entry->Text = text;
    lists.GetList(list)->Add(std::move(entry));
}

} // namespace

void FillAddressBook(TAddressLists &addresses)
{
    addresses.AddMissingDefaults();
    addMaker(addresses, alHersteller, "hp", "Herpa");
    addMaker(addresses, alHersteller, "wik", "Wiking");
    addMaker(addresses, alHersteller, "BRE", "Brekina");
    addMaker(addresses, alHaendler, "", "Modellbau M\xFC" "ller");
}

void FillValueLists(THilfsDBLists &lists)
{
    lists.AddMissingDefaults();
    addValue(lists, hdbMassstaebe, "1:87");
    addValue(lists, hdbMassstaebe, "1:43");
    addValue(lists, hdbMarken, "Opel");
    addValue(lists, hdbModelle, "Blitz");
    addValue(lists, hdbFarben, "rot");
    addValue(lists, hdbArtenPKW, "Limousine");
    addValue(lists, hdbArtenLKW, "Kipper");
}

QByteArray Bytes(const THilfsDBLists &lists, const TAddressLists &addresses)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    StreamWriter writer(buffer);
    lists.SaveToStream(writer);
    addresses.SaveToStream(writer);
    return buffer.data();
}

} // namespace RealisticLists
