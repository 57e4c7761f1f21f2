#include "RecordSet.h"

#include <cstdint>

size_t RecordSet::home(const TDaten *record) const
{
    // Multiplicative hashing of the address; its lowest bits are alignment.
    const std::uint64_t bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(record)) >> 4;
    return size_t((bits * 0x9E3779B97F4A7C15ULL) >> 32) & (m_slots.size() - 1);
}

size_t RecordSet::find(const TDaten *record) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = home(record);
    while (m_slots[slot] && m_slots[slot] != record)
        slot = (slot + 1) & mask;
    return slot;
}

bool RecordSet::contains(const TDaten *record) const
{
    return record && m_size > 0 && m_slots[find(record)] == record;
}

bool RecordSet::insert(const TDaten *record)
{
    if (!record)
        return false;
    reserve(m_size + 1);
    const size_t slot = find(record);
    if (m_slots[slot])
        return false;
    m_slots[slot] = record;
    ++m_size;
    return true;
}

bool RecordSet::erase(const TDaten *record)
{
    if (!contains(record))
        return false;
    // Backward-shift deletion: move later members of the probe run into
    // the gap, so that no marker of deleted slots is needed.
    const size_t mask = m_slots.size() - 1;
    size_t gap = find(record);
    for (size_t next = (gap + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const size_t wanted = home(m_slots[next]);
        // Whether `wanted` lies cyclically in (gap, next]: then it stays.
        const bool stays = gap <= next ? (gap < wanted && wanted <= next) : (gap < wanted || wanted <= next);
        if (!stays) {
            m_slots[gap] = m_slots[next];
            gap = next;
        }
    }
    m_slots[gap] = nullptr;
    --m_size;
    return true;
}

void RecordSet::reserve(size_t count)
{
    // At most half full, so that probe runs stay short.
    size_t slots = m_slots.empty() ? 16 : m_slots.size();
    while (slots < 2 * count)
        slots *= 2;
    if (slots != m_slots.size())
        rehash(slots);
}

void RecordSet::rehash(size_t slots)
{
    std::vector<const TDaten *> old(slots, nullptr);
    old.swap(m_slots);
    for (const TDaten *record : old)
        if (record)
            m_slots[find(record)] = record;
}

void RecordSet::clear()
{
    m_slots.clear();
    m_size = 0;
}
