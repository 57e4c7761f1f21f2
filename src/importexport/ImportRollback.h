#pragma once

#include "TDaten.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

class CollectionState;

// What an import into the open collection may change, noted before the
// import begins, so that an import that fails part-way (the memory runs
// out, a dialog fails) can be taken back whole: the articles it added are
// freed, the categories it made removed, the category numbers it gave to
// articles that were there before taken back, both chains relinked as they
// were and the highest inventory number restored. Everything the taking
// back needs is reserved here, so that it only ever frees memory.
class ImportRollback
{
public:
    // maxAdded: the most articles the import can add. Throws std::bad_alloc
    // when the room for taking back is not there; nothing has changed then.
    ImportRollback(CollectionState &collection, qint32 &highestInventoryNumber, size_t maxAdded);
    ImportRollback(const ImportRollback &) = delete;
    ImportRollback &operator=(const ImportRollback &) = delete;

    // Notes the articles added so far: those behind the last article of
    // before in file order. Called once the import has added its articles
    // and before anything reorders the chains (sorting).
    void NoteAdded() noexcept;

    // Puts the collection back as it was noted.
    void RollBack() noexcept;

private:
    // An article that was there before, with what the import may change.
    struct Kept
    {
        PDaten record;
        PDaten priorInView;
        PDaten nextInView;
        qint32 kategorie;
    };

    // The first article the import added, while the chains are as it left them.
    PDaten firstAdded() const noexcept;
    void freeAdded(PDaten record) noexcept;
    void relinkKept() noexcept;

    CollectionState &m_collection;
    qint32 &m_highest;
    qint32 m_highestBefore;
    size_t m_categoryCount;
    PDaten m_firstInView;
    std::vector<Kept> m_kept;     // in file order
    std::vector<PDaten> m_added;  // room for maxAdded, filled by NoteAdded()
    bool m_addedNoted = false;
};
