#pragma once

#include <QtGlobal>

class CollectionState;

// A collection as a collector's file holds it, generated from a seed: makers
// with long and upper-case abbreviations, umlauts and "€" in the texts,
// multi-line notes (CR LF) and empty ones, amounts of 1000 and more, zero
// and negative ones, dates and no-dates, both pictures, flags and extra
// texts. The same seed gives the same articles.
namespace RealisticArticles {

// Adds `categories` categories (when the collection has none) and `count`
// articles, linked in file and display order.
void Fill(CollectionState &collection, int count, quint32 seed, int categories = 6);

} // namespace RealisticArticles
