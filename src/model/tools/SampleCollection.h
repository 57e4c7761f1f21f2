#pragma once

#include "TDaten.h"

#include <QByteArray>

#include <memory>
#include <random>
#include <vector>

// Collections that look like a collector's, for benchmarks and invariant
// tests: makers, models and colours with umlauts, "€" and "ß", long and
// upper-case abbreviations, amounts of 1000 and more, zero, negative and
// none, dates and no dates, multi-line notes, one or both pictures, trailers
// on some articles. The same seed gives the same articles.
namespace SampleCollection {

constexpr int Categories = 9;

// One article of category 1..Categories with its note.
std::unique_ptr<TDaten> article(std::mt19937 &random, int number);

// Empties collection() and fills it with nine categories and `articles`
// articles in format 120, protected by `password` when it is not empty.
void fill(int articles, quint32 seed = 1, const QByteArray &password = {});

// The articles of a format-120 collection file read the plain way, through
// a device field by field, as a reference for faster readers. Empty when
// the file cannot be read so.
std::vector<std::unique_ptr<TDaten>> readPlainly(const QByteArray &file, const QByteArray &password = {});

} // namespace SampleCollection
