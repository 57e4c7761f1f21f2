/*
 * Notes an open collection before an import and can take the import back. The constructor walks
 * the file chain once, keeping each existing article with its view links and category, and
 * reserves room for maxAdded added articles. NoteAdded lists the articles behind the last kept
 * one, and must run after the import adds them but before sorting reorders the chains. RollBack
 * frees the added articles, relinks the kept ones, trims categories and restores the highest
 * inventory number, all without allocating.
 */
#include "ImportRollback.h"

#include "CollectionState.h"

#include <cstddef>

ImportRollback::ImportRollback(CollectionState &collection, qint32 &highestInventoryNumber, size_t maxAdded)
    : m_collection(collection)
    , m_highest(highestInventoryNumber)
    , m_highestBefore(highestInventoryNumber)
    , m_categoryCount(collection.Categories.size())
    , m_firstInView(collection.FirstRecord)
{
    // Counted first so the one reserve holds every article and the push_back below never
    // reallocates.
    size_t count = 0;
    for (PDaten r = collection.RecordListHead; r; r = r->GetNext())
        ++count;
    m_kept.reserve(count);
    m_added.reserve(maxAdded);
    for (PDaten r = collection.RecordListHead; r; r = r->GetNext())
        m_kept.push_back(Kept{r, r->GetPriorInView(), r->GetNextInView(), r->Kategorie});
}

PDaten ImportRollback::firstAdded() const noexcept
{
    // The import appends behind the last article in file order.
    return m_kept.empty() ? m_collection.RecordListHead : m_kept.back().record->GetNext();
}

void ImportRollback::NoteAdded() noexcept
{
    m_added.clear();
    // Stops when the reserved room is full, so push_back never allocates in this noexcept method.
    for (PDaten r = firstAdded(); r && m_added.size() < m_added.capacity(); r = r->GetNext())
        m_added.push_back(r);
    m_addedNoted = true;
}

void ImportRollback::freeAdded(PDaten record) noexcept
{
    // Its neighbours are relinked from what was noted, so the record
    // leaves without touching them.
    record->SetNext(nullptr);
    record->SetPrior(nullptr);
    record->SetNextInView(nullptr);
    record->SetPriorInView(nullptr);
    m_collection.TakeRecord(record);
}

void ImportRollback::relinkKept() noexcept
{
    for (size_t i = 0; i < m_kept.size(); ++i) {
        const Kept &kept = m_kept[i];
        // The file chain is rebuilt from vector order: with kept A and B, B's next becomes null
        // again even if an added article followed it.
        kept.record->SetPrior(i == 0 ? nullptr : m_kept[i - 1].record);
        kept.record->SetNext(i + 1 == m_kept.size() ? nullptr : m_kept[i + 1].record);
        kept.record->SetPriorInView(kept.priorInView);
        kept.record->SetNextInView(kept.nextInView);
        kept.record->Kategorie = kept.kategorie;
    }
    m_collection.RecordListHead = m_kept.empty() ? nullptr : m_kept.front().record;
    m_collection.FirstRecord = m_firstInView;
}

void ImportRollback::RollBack() noexcept
{
    if (m_addedNoted) {
        for (PDaten record : m_added)
            freeAdded(record);
    } else {
        // Without NoteAdded the chains are still as the import left them; next is read before the
        // record is freed.
        for (PDaten record = firstAdded(); record;) {
            const PDaten next = record->GetNext();
            freeAdded(record);
            record = next;
        }
    }
    m_added.clear();
    relinkKept();
    auto &categories = m_collection.Categories;
    // Only categories appended past the noted count are removed.
    if (categories.size() > m_categoryCount)
        categories.erase(categories.begin() + std::ptrdiff_t(m_categoryCount), categories.end());
    m_highest = m_highestBefore;
}
