// Fuzz target of the INI reader behind the tips file and the import of old
// list files ("db.kvb"). Any bytes give sections and lines, and importing
// them into the lists never breaks the lists' own rules.

#include "IniFile.h"
#include "OldListImport.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IniFile ini;
    ini.loadFromData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    ini.sectionLines("Tipps");
    ini.value("Hersteller", "wik");

    TAddressLists addresses;
    THilfsDBLists lists;
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    OldListImport::import(ini, addresses, lists);
    const int makers = addresses.GetList(0)->Count();
    // Importing the same file again adds nothing: known names are skipped.
    OldListImport::import(ini, addresses, lists);
    if (addresses.GetList(0)->Count() != makers)
        std::abort();
    return 0;
}
