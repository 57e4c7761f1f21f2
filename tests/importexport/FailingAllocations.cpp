/*
 * Replaces the global operator new and delete so that a test can count the allocations of one
 * thread and make them fail from a chosen one on. Every form of new goes through allocate, which
 * first asks nextFails and then takes memory from malloc or posix_memalign. The throwing forms
 * turn a null result into std::bad_alloc, and the nothrow forms hand the null on. Scope works on
 * thread-local state: its constructor resets and arms it, and its destructor disarms it. Every
 * delete form frees with std::free, which matches both ways of taking memory.
 */
#include "FailingAllocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Allocations are counted and failed only while this is set, that is, between a Scope's
// constructor and its destructor.
thread_local bool armed = false;
thread_local long counter = 0;
// A value below 0 only counts. With failFrom 3, allocations 0, 1 and 2 succeed and 3 and every
// later one fail.
thread_local long failFrom = -1;
thread_local bool anyFailed = false;

// Whether the next allocation of this thread is to fail.
bool nextFails()
{
    if (!armed)
        return false;
    // The counter also goes up for failing allocations, so counted() includes them.
    const long number = counter++;
    if (failFrom >= 0 && number >= failFrom) {
        anyFailed = true;
        return true;
    }
    return false;
}

void *allocate(std::size_t size, std::size_t alignment)
{
    if (nextFails())
        return nullptr;
    // A zero-size request becomes 1 byte so that malloc is not asked for 0, which may give null,
    // and null would then be taken for a failure.
    if (size == 0)
        size = 1;
    // Alignments up to max_align_t are what malloc already guarantees. Larger ones go to
    // posix_memalign, whose memory std::free can also release.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void *memory = nullptr;
    // posix_memalign returns 0 on success. On any other result the pointer is not used, and null
    // is returned.
    return ::posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}

void *allocateOrThrow(std::size_t size, std::size_t alignment)
{
    void *memory = allocate(size, alignment);
    // A simulated failure and a real one both end here in the same exception.
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

namespace FailingAllocations {

Scope::Scope(long failAt)
{
    // Numbering restarts at 0 for each Scope, so failAt counts from that Scope's first allocation.
    counter = 0;
    failFrom = failAt;
    anyFailed = false;
    armed = true;
}

Scope::~Scope()
{
    // Only disarming happens here. The counter and the failure flag keep their values.
    armed = false;
}

long Scope::counted() const
{
    return counter;
}

bool Scope::failed() const
{
    return anyFailed;
}

} // namespace FailingAllocations

// The throwing forms throw std::bad_alloc on a simulated failure.
void *operator new(std::size_t size)
{
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void *operator new[](std::size_t size)
{
    return allocateOrThrow(size, alignof(std::max_align_t));
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, std::size_t(alignment));
}
// The nothrow forms return null instead of throwing.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, alignof(std::max_align_t));
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size, alignof(std::max_align_t));
}
void *operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocate(size, std::size_t(alignment));
}
void *operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocate(size, std::size_t(alignment));
}

// Each delete releases with std::free, whatever size or alignment it is told, because every block
// came from malloc or posix_memalign.
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete(void *memory, std::align_val_t, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, std::align_val_t, const std::nothrow_t &) noexcept { std::free(memory); }
