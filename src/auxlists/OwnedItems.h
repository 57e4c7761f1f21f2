#pragma once

#include "AuxListErrors.h"

#include <memory>
#include <utility>
#include <vector>

// The growable array of owned elements that the value lists, the address
// lists and their sets share. Every index is checked; a bad one raises
// `Error` with the list-index message and changes nothing.
template <class T, class Error>
class OwnedItems
{
public:
    OwnedItems() = default;
    OwnedItems(const OwnedItems &) = delete;
    OwnedItems &operator=(const OwnedItems &) = delete;
    OwnedItems(OwnedItems &&) noexcept = default;
    OwnedItems &operator=(OwnedItems &&) noexcept = default;

    int Count() const { return static_cast<int>(m_items.size()); }

    T *GetItem(int index) const
    {
        check(index);
        return m_items[static_cast<size_t>(index)].get();
    }

    // Puts `item` in place of the element at `index` and hands the old one
    // back to the caller.
    std::unique_ptr<T> SetItem(int index, std::unique_ptr<T> item)
    {
        check(index);
        std::swap(m_items[static_cast<size_t>(index)], item);
        return item;
    }

    T *AddNew() { return Add(std::make_unique<T>()); }

    T *Add(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }

    void Delete(int index)
    {
        check(index);
        m_items.erase(m_items.begin() + index);
    }

    void Exchange(int i, int j)
    {
        check(i);
        check(j);
        std::swap(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(j)]);
    }

    void Clear()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }

    // Repeated neighbour exchange: stable, and the lists are short.
    void Sort()
    {
        if (m_items.size() < 2)
            return;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 0; i + 1 < m_items.size(); ++i) {
                if (m_items[i]->Greater(*m_items[i + 1])) {
                    std::swap(m_items[i], m_items[i + 1]);
                    swapped = true;
                }
            }
        }
    }

    // Position of that very object, searched from the end.
    int IndexOf(const T *item) const
    {
        for (int i = Count() - 1; i >= 0; --i) {
            if (m_items[static_cast<size_t>(i)].get() == item)
                return i;
        }
        throw Error(AuxListMessages::notFound());
    }

protected:
    void swapItems(OwnedItems &other) noexcept { m_items.swap(other.m_items); }

private:
    void check(int index) const
    {
        if (index < 0 || index >= Count())
            throw Error(AuxListMessages::indexTooLarge(index));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
