#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class TDaten;

// The addresses of the records a collection owns, in one flat table: no
// heap cell per record, so that taking over or freeing many records costs
// little beyond the records themselves. An address is only compared, never
// followed, so a stale one can be checked safely.
class RecordSet
{
public:
    RecordSet() = default;
    RecordSet(RecordSet &&other) noexcept
        : m_slots(std::move(other.m_slots)), m_size(std::exchange(other.m_size, 0))
    {
    }
    RecordSet &operator=(RecordSet &&other) noexcept
    {
        m_slots = std::move(other.m_slots);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    bool contains(const TDaten *record) const;
    // False when the record was there already.
    bool insert(const TDaten *record);
    // False when the record was not there.
    bool erase(const TDaten *record);
    void reserve(size_t count);
    size_t size() const { return m_size; }
    void clear();

    template<typename Visit>
    void forEach(Visit visit) const
    {
        for (const TDaten *record : m_slots)
            if (record)
                visit(record);
    }

private:
    size_t home(const TDaten *record) const;
    // The slot holding the record, or the empty one where it would go.
    size_t find(const TDaten *record) const;
    void rehash(size_t slots);

    std::vector<const TDaten *> m_slots;  // a power of two of them, nullptr empty
    size_t m_size = 0;
};
