/*
 * Fills the address book and the value lists from an old INI list file, one section per list. Only
 * the makers take the INI line names as abbreviations; dealers and value lists take the values
 * alone.
 */
#include "OldListImport.h"

#include "HilfsDBNames.h"
#include "IniFile.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

// Entry i is the section for value list number i, so this order must follow THilfsDBListNumber.
const std::array<const char *, 25> OldListImport::ValueListSections = {
    "Massstaebe", "Marken", "Modelle", "Modellausfuehrungen", "Orte", "Verpackungen", "Achsarten",
    "Bemalungen", "Farben", "Einrichtungen", "Lenkraeder", "Spiegel", "Sattelpfannen", "Koenigsbolzen",
    "Zughaken", "Praegearten",
    "Arten PKW", "Arten Gespanne", "Arten LKW", "Arten Busse", "Arten Feuerwehr", "Arten Sonderfahrzeuge",
    "Arten Militaer", "Arten Anhaenger", "Arten Auflieger",
};

void OldListImport::import(const IniFile &ini, TAddressLists &addresses, THilfsDBLists &lists)
{
    // GetList raises EAddressListsError when list 0 or 1 is absent, so the address book must be
    // completed before this runs.
    addresses.GetList(alHersteller)->ImportFromStrings(ini, MakerSection, true);
    addresses.GetList(alHaendler)->ImportFromStrings(ini, DealerSection, false);
    for (int i = 0; i < HilfsDBListCount; ++i)
        lists.GetList(i)->ImportFromStrings(ini, ValueListSections[static_cast<size_t>(i)], false);
}
