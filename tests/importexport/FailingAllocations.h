#pragma once

// Simulated lack of memory for the test binary that links
// FailingAllocations.cpp (it replaces the global operator new): while a
// Scope lives, the allocations of its thread are counted, and from the one
// numbered failAt (0-based) on, every one throws std::bad_alloc, as when the
// memory has run out for good. Memory taken with malloc (Qt's texts) is not
// counted.
namespace FailingAllocations {

class Scope
{
public:
    // failAt < 0: count only.
    explicit Scope(long failAt);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    // Allocations asked for so far, failed ones included.
    long counted() const;
    bool failed() const;
};

} // namespace FailingAllocations
