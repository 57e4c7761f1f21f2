#pragma once

#include "RegionalSettings.h"
#include "TDaten.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CollectionState;
class TAddressLists;
class THilfsDBLists;

// A collection as users have them after years of entering, importing and
// converting: upper-case and long maker abbreviations, makers the address
// book lacks, amounts of 1000 and more, zero, negative and finer than a
// cent, dates and no-dates, multi-line notes with either line end, every
// field filled in some articles, Windows-1252 characters beyond ASCII. And
// the regional settings and date options a user can run the program under.
namespace RealisticCollection {

// Three categories: all fields on, a lorry category with trailers, and one
// that asks few fields; the collection asks every field (query mode 3).
void InstallCategories(CollectionState &collection);
// Makers (some with upper-case abbreviations) and dealers; the articles
// also name makers and dealers the book lacks.
void FillAddressBook(TAddressLists &addresses);
// The default lists with some entries; articles also hold values the lists
// lack.
void FillValueLists(THilfsDBLists &lists);
// The articles, each with a note object (some notes empty).
std::vector<std::unique_ptr<TDaten>> Articles();

// Everything an article is: its stream in the data file and its note.
QByteArray ArticleBytes(const TDaten &article);
// The value lists and the address book as the list file holds them.
QByteArray ListBytes(const THilfsDBLists &lists, const TAddressLists &addresses);

// de_DE, de_AT, de_CH, en_US, sv_SE, fr_FR.
const QStringList &Locales();
// The settings a system of that locale gives the program.
RegionalSettings RegionOf(const QString &localeName);
// The options dialog's date formats, the first (empty) one standing for
// "Aus Windows-Systemsteuerung".
const QStringList &DateOptions();
// The settings with a date option applied as at the program's start.
RegionalSettings WithDateOption(RegionalSettings settings, const QString &option);

// Puts regional settings in force while it lives, then the previous ones.
class RegionScope
{
public:
    explicit RegionScope(const RegionalSettings &settings);
    ~RegionScope();
    RegionScope(const RegionScope &) = delete;
    RegionScope &operator=(const RegionScope &) = delete;

private:
    RegionalSettings m_previous;
};

} // namespace RealisticCollection
