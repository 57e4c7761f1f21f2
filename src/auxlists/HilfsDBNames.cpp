/*
 * Turns the default list names, kept as UTF-8 in one table, into the Windows-1252 bytes that the
 * list file stores. Address list numbers index the table directly, and value list numbers are
 * shifted past the two address names.
 */
#include "HilfsDBNames.h"

#include "Cp1252Codec.h"

const std::array<const char *, 27> HilfsDBListNames = {
    "Hersteller",
    "Händler",
    "Maßstäbe",
    "Marken",
    "Modelle",
    "Ausführungen",
    "Aufbewahrungsorte",
    "Verpackungen",
    "Achsarten",
    "Bemalungen",
    "Farben",
    "Einrichtungen",
    "Lenkrad-Arten",
    "Spiegel-Arten",
    "Sattelpfannen-Arten",
    "Königsbolzen-Arten",
    "Zughaken-Arten",
    "Prägungsarten",
    "Arten PKW",
    "Arten Gespanne",
    "Arten LKW",
    "Arten Busse",
    "Arten Einsatzfahrzeuge",
    "Arten Sonderfahrzeuge",
    "Arten Militär",
    "Arten Anhänger",
    "Arten Auflieger",
};

QByteArray DefaultAddressListName(int number)
{
    // A number out of range gives an empty name instead of reading past the table.
    if (number < 0 || number >= AddressListCount)
        return {};
    return Cp1252Codec::fromUnicode(QString::fromUtf8(HilfsDBListNames[number]));
}

QByteArray DefaultValueListName(int number)
{
    if (number < 0 || number >= HilfsDBListCount)
        return {};
    // Example: value list 0 (hdbMassstaebe) reads table entry 2, "Maßstäbe", because entries 0 and
    // 1 are the address lists.
    return Cp1252Codec::fromUnicode(QString::fromUtf8(HilfsDBListNames[AddressListCount + number]));
}
