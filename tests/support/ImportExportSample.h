#pragma once

#include <QtGlobal>

class CollectionState;

// A generated collection as collectors keep them: eight categories, and
// articles with umlauts and "€", long and upper-case maker abbreviations,
// amounts of a thousand and more, zero, negative and missing values, dates
// and no dates, stamps at midnight and during the day, multi-line notes,
// both pictures, and the odd text that holds a line break, a separator or
// a leading quote, as sibling files, the clipboard and older files bring.
namespace ImportExportSample {

// Replaces records and categories of the collection; the same seed gives
// the same collection.
void fill(CollectionState &collection, int articles, quint32 seed = 1);

} // namespace ImportExportSample
