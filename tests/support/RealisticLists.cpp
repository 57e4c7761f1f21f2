#include "RealisticLists.h"

#include "AuxListFile.h"
#include "HilfsDBNames.h"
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

// All 19 fields in stream order, stored as a file holds them: the e-mail
// addresses and the web site unchecked.
void addAddress(TAddressLists &addresses, int list, const QList<QByteArray> &fields)
{
    if (fields.size() != TAddress::FieldCount)
        qFatal("An address has %d fields", int(TAddress::FieldCount));
    addresses.GetList(list)->AddNew()->SetFieldsUnchecked(fields);
}

void addValue(THilfsDBLists &lists, int list, const char *text, const char *kuerzel = "")
{
    auto entry = std::make_unique<THilfsDB>();
    entry->Text = text;
    entry->Kuerzel = kuerzel;
    lists.GetList(list)->Add(std::move(entry));
}

} // namespace

void FillAddressBook(TAddressLists &addresses)
{
    addresses.AddMissingDefaults();
    addMaker(addresses, alHersteller, "hp", "Herpa");
    addMaker(addresses, alHersteller, "wik", "Wiking");
    addMaker(addresses, alHersteller, "BRE", "Brekina");
    // Abbreviations of the old list import and of older files: longer than
    // three characters, upper case, with an umlaut.
    addAddress(addresses, alHersteller,
               {"Gebr. M\xE4rklin & Cie. GmbH", "M\xE4rklin", "MAERK", "Hr. M\xFCller", "8 60",
                "Stuttgarter Stra\xDF" "e", "55\x96" "57", "Deutschland", "73008", "73033", "G\xF6ppingen",
                "+49 (0)7161 608-0", "", "", "07161/608-151",
                "service@maerklin",           // no dot: the check refuses it
                " info@maerklin.de ",         // blanks around it
                "www.maerklin.de",            // no "http://"
                "\x80\x81\x8D\x8F\x90\x9D\xA0\xFF"});
    addMaker(addresses, alHersteller, "rietze", "Rietze");
    addMaker(addresses, alHersteller, "b\xFC", "B\xFCssing Modelle");
    addAddress(addresses, alHersteller,
               {"", "Schuco", "SCHUCO", "", "", "", "", "", "", "", "", "", "", "", "", "bestellung@@schuco.de",
                "kundendienst@schuco", " http://www.schuco.de ", ""});
    addMaker(addresses, alHaendler, "", "Modellbau M\xFC" "ller");
    addAddress(addresses, alHaendler,
               {"Spielwaren \xD8rsted", "\xD8rsted \x84Spielzeug\x93", "", "Fr. \x8Arsted", "", "Hauptstr.",
                "1\xBD", "D\xE4nemark", "", "DK-1050", "K\xF8" "benhavn", "", "", "", "", "ORSTED@SPIEL.DK", "",
                "ftp://spiel.dk", ""});
    // A dealer with nothing but empty fields.
    addAddress(addresses, alHaendler, QList<QByteArray>(TAddress::FieldCount));
}

void FillValueLists(THilfsDBLists &lists)
{
    lists.AddMissingDefaults();
    addValue(lists, hdbMassstaebe, "1:87");
    addValue(lists, hdbMassstaebe, "1:43");
    addValue(lists, hdbMarken, "Opel");
    addValue(lists, hdbMarken, "Citro\xEBn");
    addValue(lists, hdbMarken, "\x8A" "koda");
    addValue(lists, hdbModelle, "Blitz");
    addValue(lists, hdbModelle, "O 302 \x84" "Europa\x93");
    addValue(lists, hdbFarben, "rot");
    addValue(lists, hdbFarben, "schwarz\xA0matt");
    addValue(lists, hdbFarben, "\x81\x8D\x8F\x90\x9D\xFF");
    // An abbreviation this list does not ask for, kept from an older file.
    addValue(lists, hdbFarben, "Elfenbein", "RAL 1014");
    addValue(lists, hdbFarben, "");
    addValue(lists, hdbArtenPKW, "Limousine");
    addValue(lists, hdbArtenLKW, "Kipper");
    addValue(lists, hdbArtenLKW, "Sattelzug \x80-Edition");
    // A list of an older file whose entries carry abbreviations: a long one,
    // an empty one.
    THilfsDBList *versions = lists.GetList(hdbAusfuehrungen);
    versions->HasKuerzel = true;
    addValue(lists, hdbAusfuehrungen, "Feuerwehr", "FW");
    addValue(lists, hdbAusfuehrungen, "Bundeswehr", "BUNDESWEHR");
    addValue(lists, hdbAusfuehrungen, "Deutsche Post", "");
}

QByteArray Bytes(const THilfsDBLists &lists, const TAddressLists &addresses)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AuxListFile::write(buffer, addresses, lists);
    return buffer.data();
}

} // namespace RealisticLists
