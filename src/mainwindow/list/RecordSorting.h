#pragma once

#include "TDaten.h"

#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

// Multi-level sorting of the article chains. A sort code is +(field + 1)
// ascending or -(field + 1) descending; 65535 is an empty level.
namespace RecordSorting {

constexpr qint32 EmptyLevel = 65535;
// What a collection may hold in level 1 to ask for the standard order.
constexpr qint32 StandardSortCode = 9999;

enum class KeyKind {
    None,          // sorts nothing and takes no part in later levels
    FoldedText,    // a-z upper-cased, then ä/ö/ü folded onto A/O/U
    RoofColour,    // folded text of the effective roof colour
    NumberText,    // shorter first, then upper-cased bytes
    WholeNumber,
    Amount,
    ValueIncrease,
    Date,          // the empty date after every date
    Flag,          // not set before set
};

KeyKind keyKind(int fieldId);
// The field of a code, -1 for codes that name none.
int fieldOfCode(qint32 code);
// Whether the code sorts anything at its level.
bool hasComparison(qint32 code);

// The keys that are applied, one per level: the standard order Fa, Nummer,
// Vor-Nummer, Nach-Nr 1, Nach-Nr 2 when asked for or when level 1 is empty;
// otherwise the three codes, a Nummer ascending level widened by Vor-Nummer,
// Nach-Nr 1 and Nach-Nr 2 like the standard order does.
std::vector<qint32> buildKeyList(const std::array<qint32, 3> &codes, bool standardSort);

// The field comparator: negative when a sorts before b ascending, 0 when the
// comparator sees them equal.
int compareField(int fieldId, const TDaten &a, const TDaten &b);
// Whether the code's comparator would exchange a and b, a standing first.
bool outOfOrder(qint32 code, const TDaten &a, const TDaten &b);
// Whether a and b count as equal on this key for the levels after it. Texts
// compare with a-z upper-cased (Hersteller and Modell exactly); numbers,
// amounts, dates and flags by value.
bool equalOnKey(qint32 code, const TDaten &a, const TDaten &b);
// Whether the pair is equal on every key before the given level (0-based),
// i.e. whether that level may exchange it.
bool CompareByKeys(std::span<const qint32> keys, size_t level, const TDaten &a, const TDaten &b);

// Puts the file-order chain that starts at head into the order of the keys
// and returns its new head. The result equals that of repeated neighbour
// exchanges level by level, reached by a stable sort per level within the
// runs that are equal on the levels before.
PDaten sortChain(PDaten head, std::span<const qint32> keys);

// The same order on an array of records (what sortChain does after
// collecting the chain).
void sortRecords(std::vector<PDaten> &records, std::span<const qint32> keys);

// Display-order links := file-order links for every article of the chain.
void PrepareDisplayOrder(PDaten head);

} // namespace RecordSorting

class CollectionState;
struct DataFileViewState;

namespace RecordSorting {

// Sorts the whole collection (every category) by the view state's sort
// codes, then lets the display order follow: the file is saved sorted too.
void SortRecords(CollectionState &collection, const DataFileViewState &state);

} // namespace RecordSorting
