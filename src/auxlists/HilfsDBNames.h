#pragma once

#include <QByteArray>

#include <array>

// The fixed numbering of the value lists, in the order of the list file.
enum THilfsDBListNumber : int {
    hdbMassstaebe,
    hdbMarken,
    hdbModelle,
    hdbAusfuehrungen,
    hdbAufbewahrungsorte,
    hdbVerpackungen,
    hdbAchsarten,
    hdbBemalungen,
    hdbFarben,
    hdbEinrichtungen,
    hdbLenkradArten,
    hdbSpiegelArten,
    hdbSattelpfannenArten,
    hdbKoenigsbolzenArten,
    hdbZughakenArten,
    hdbPraegungsarten,
    hdbArtenPKW,
    hdbArtenGespanne,
    hdbArtenLKW,
    hdbArtenBusse,
    hdbArtenEinsatzfahrzeuge,
    hdbArtenSonderfahrzeuge,
    hdbArtenMilitaer,
    hdbArtenAnhaenger,
    hdbArtenAuflieger,
};

enum TAddressListNumber : int {
    alHersteller,
    alHaendler,
};

inline constexpr int HilfsDBListCount = 25;
inline constexpr int AddressListCount = 2;

// Written as the version word of both halves of the list file.
inline constexpr qint32 HilfsDBFileVersion = 220;

// The default names (UTF-8): the two address lists, then the 25 value lists
// in list-number order.
extern const std::array<const char *, 27> HilfsDBListNames;

// Default names as stored in the list file (Windows-1252).
QByteArray DefaultAddressListName(int number);
QByteArray DefaultValueListName(int number);
