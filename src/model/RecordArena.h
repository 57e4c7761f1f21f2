#pragma once

#include <cstddef>
#include <new>

// Memory for the records of a collection being read: taken from large
// slabs in the order the records come, so that reading a hundred thousand
// records costs a few dozen allocations, and freeing them later walks memory
// in order. A slab counts the objects still alive in it, so the objects may
// outlive the arena that made them. An emptied slab is kept for the next
// arena (opening a collection frees the previous one first) and handed back
// to the system when that arena is done, or by ReleaseSpares(). An arena
// serves one thread; objects are given back on the thread that frees
// records, once the arenas that made them are no longer in use.
class RecordArena
{
public:
    RecordArena() = default;
    ~RecordArena();
    RecordArena(const RecordArena &) = delete;
    RecordArena &operator=(const RecordArena &) = delete;

    // 16-byte aligned memory, or nullptr when the size is better served by
    // the heap (large objects; every object under AddressSanitizer, so that
    // it keeps watching each one).
    void *allocate(size_t size);
    // Gives back memory that allocate() handed out.
    static void release(void *memory);
    // Hands the emptied slabs kept for the next arena back to the system.
    static void ReleaseSpares();

    // Ends an object and gives its memory back where it came from: a slab
    // when it was made in an arena's memory, else the heap. For the
    // destroying deletes of records and notes.
    template<typename T>
    static void destroy(T *object, bool inArena)
    {
        object->~T();
        if (inArena)
            release(object);
        else
            ::operator delete(object);
    }

    // Whether an object lives in a slab: set where the arena's memory is
    // used, never carried over to a copy.
    class Mark
    {
    public:
        Mark() = default;
        explicit Mark(bool inArena) : m_inArena(inArena) {}
        Mark(const Mark &) {}
        Mark &operator=(const Mark &) { return *this; }
        explicit operator bool() const { return m_inArena; }

    private:
        bool m_inArena = false;
    };

private:
    struct Slab;
    static Slab *slabOf(const void *memory);
    static void close(Slab *slab);

    Slab *m_slab = nullptr;  // being filled
    size_t m_used = 0;
};
