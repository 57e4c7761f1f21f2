#pragma once

#include <QByteArray>

#include <array>

class IniFile;
class TAddressLists;
class THilfsDBLists;

// Takes over the INI list files ("db.kvb") of program versions before 2.2:
// makers with their abbreviations, dealers and the 25 value lists, each
// from its own section. Values already present are skipped.
class OldListImport
{
public:
    // Sections of value lists 0-24, in list-number order.
    static const std::array<const char *, 25> ValueListSections;
    static constexpr const char *MakerSection = "Hersteller";
    static constexpr const char *DealerSection = "Haendler";

    // The sets must hold address lists 0-1 and value lists 0-24.
    static void import(const IniFile &ini, TAddressLists &addresses, THilfsDBLists &lists);
};
