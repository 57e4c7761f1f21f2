#pragma once

#include "TDaten.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

class CollectionState;

// Collections as collectors keep them, generated from a seed, for invariant
// tests and benchmarks: umlauts, "€" and the typographic characters of
// Windows-1252; long and upper-case maker abbreviations, the same maker in
// another case and makers the address book lacks; amounts of 1000 and more,
// zero, negative, finer than a cent and missing; counts of zero, minus one
// and thousands; dates and no-dates, a purchase date with a time of day,
// stamps at midnight and during the day; multi-line notes with either line
// end; one or both pictures, bare and with a folder; trailers; articles with
// every text filled; and the odd text that holds a line break, a separator
// or a leading quote, as sibling files, the clipboard and older files bring
// them. The same seed gives the same articles.
namespace RealisticArticles {

// The categories InstallCategories makes.
constexpr int CategoryCount = 8;

// The first EdgeWalk articles take the unusual values of every kind in turn,
// so that even a short collection meets each of them; later articles draw
// them now and then among the usual ones.
constexpr int EdgeWalk = 12;

// Empties the collection and gives it CategoryCount categories: the first
// asks every field, the second is a lorry category with semi-trailers, the
// third asks few fields (what it hides is still stored), the others keep the
// default switches. The collection asks every field (query mode 3), counts
// in the single-byte euro sign and is of format 120.
void InstallCategories(CollectionState &collection);

// `count` articles of the categories 1..categories with the inventory
// numbers 1..count, each with a note object (some notes empty).
std::vector<std::unique_ptr<TDaten>> Articles(int count, quint32 seed = 1, int categories = CategoryCount);

// InstallCategories, then `count` articles linked in file and display
// order; protected by `password` when it is not empty.
void Fill(CollectionState &collection, int count, quint32 seed = 1, const QByteArray &password = {});

// Everything an article is: its stream in the data file and its note.
QByteArray Bytes(const TDaten &article);

} // namespace RealisticArticles
