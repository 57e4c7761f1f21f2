#include "RecordArena.h"

#include "Sanitizers.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {

// AddressSanitizer watches each object only when each comes from the heap.
constexpr bool kUseSlabs = !UnderAddressSanitizer;

// Aligned to its size, so that a slab's start follows from any address in it.
constexpr size_t kSlabSize = size_t(2) << 20;
constexpr size_t kLargestObject = kSlabSize / 32;

} // namespace

struct RecordArena::Slab
{
    size_t live = 0;     // objects handed out and not yet given back
    bool open = true;    // an arena still hands out memory from it
};

namespace {

// Slabs emptied since the last reader finished. Opening a collection first
// frees the one before; its slabs serve the new one without the system
// having to hand out (and clear) the memory again. Arenas on several reading
// threads share them.
struct Spares
{
    std::mutex mutex;
    std::vector<void *> slabs;

    void *take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (slabs.empty())
            return nullptr;
        void *slab = slabs.back();
        slabs.pop_back();
        return slab;
    }
    void keep(void *slab)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        slabs.push_back(slab);
    }
    void releaseAll()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (void *slab : slabs)
            std::free(slab);
        slabs.clear();
    }
};

Spares &spares()
{
    static auto *kept = new Spares;
    return *kept;
}

} // namespace

RecordArena::Slab *RecordArena::slabOf(const void *memory)
{
    return reinterpret_cast<Slab *>(reinterpret_cast<std::uintptr_t>(memory) & ~std::uintptr_t(kSlabSize - 1));
}

void *RecordArena::allocate(size_t size)
{
    if (!kUseSlabs || size > kLargestObject)
        return nullptr;
    size = (size + 15) / 16 * 16;
    if (!m_slab || m_used + size > kSlabSize) {
        void *memory = spares().take();
        if (!memory)
            memory = std::aligned_alloc(kSlabSize, kSlabSize);
        if (!memory)
            throw std::bad_alloc();
        if (m_slab)
            close(m_slab);
        static_assert(sizeof(Slab) <= 16);
        m_slab = new (memory) Slab;
        m_used = 16;
    }
    void *object = reinterpret_cast<char *>(m_slab) + m_used;
    m_used += size;
    ++m_slab->live;
    return object;
}

void RecordArena::release(void *memory)
{
    Slab *slab = slabOf(memory);
    if (--slab->live == 0 && !slab->open)
        spares().keep(slab);
}

void RecordArena::close(Slab *slab)
{
    slab->open = false;
    if (slab->live == 0)
        spares().keep(slab);
}

void RecordArena::ReleaseSpares()
{
    spares().releaseAll();
}

RecordArena::~RecordArena()
{
    if (m_slab)
        close(m_slab);
    ReleaseSpares();
}
