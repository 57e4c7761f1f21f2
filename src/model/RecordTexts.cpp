/*
 * Keeps an article's texts in one heap block. allocate and release take the block from an arena
 * when one is given and from malloc otherwise, and the header records which, so release can hand
 * it back to the right place. set sends each change through replace, which moves the bytes behind
 * the changed text and adds the size difference to every later end offset; it moves to a bigger
 * block when the capacity runs out. Builder::finish makes the block in one step from a filled
 * buffer, and copying and comparing rely on the last end offset being the total.
 */
#include "RecordTexts.h"

#include "RecordArena.h"
#include "Sanitizers.h"
#include "Scrambling.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

namespace {

// Under AddressSanitizer every change moves the block, so that a view kept
// across a change reads freed memory and is reported, instead of quietly
// showing another text.
constexpr bool kMoveOnEveryChange = UnderAddressSanitizer;

// A single text of the file format is below 2 GiB; so are all of an article's.
constexpr qsizetype kLargestTotal = std::numeric_limits<qint32>::max() - 4096;

// A negative total or one above kLargestTotal throws, which keeps every capacity inside the 31-bit
// field and every end offset inside quint32.
void checkTotal(qsizetype total)
{
    if (total < 0 || total > kLargestTotal)
        throw std::bad_alloc();
}

// Uses std::less_equal because it gives a total order even for pointers into other objects, where
// a plain <= is unspecified; the range checked is [begin, begin + size).
bool pointsInto(const char *p, const char *begin, qsizetype size)
{
    const std::less_equal<const char *> le;
    return le(begin, p) && !le(begin + size, p);
}

} // namespace

// When the arena returns nullptr, the block comes from malloc instead, and inArena tells release
// which one to give it back to.
RecordTexts::Block *RecordTexts::allocate(qsizetype capacity, RecordArena *arena)
{
    checkTotal(capacity);
    const size_t size = sizeof(Block) + size_t(capacity);
    void *memory = arena ? arena->allocate(size) : nullptr;
    const bool inArena = memory != nullptr;
    if (!memory)
        memory = std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    Block *block = static_cast<Block *>(memory);
    block->capacity = quint32(capacity);
    block->inArena = inArena ? 1 : 0;
    return block;
}

void RecordTexts::release(Block *block)
{
    if (block && block->inArena)
        RecordArena::release(block);
    else
        std::free(block);
}

// The copy gets a malloc block of exactly the source's total bytes, so it never shares the
// source's arena.
RecordTexts::RecordTexts(const RecordTexts &other)
{
    const qsizetype total = other.totalSize();
    if (total == 0)
        return;
    m_block = allocate(total);
    m_block->ends = other.m_block->ends;
    std::memcpy(m_block->bytes(), other.m_block->bytes(), size_t(total));
}

RecordTexts &RecordTexts::operator=(const RecordTexts &other)
{
    if (this != &other) {
        // Copy and swap: when allocate throws, this object is unchanged, and the copy's destructor
        // frees the block this object held before.
        RecordTexts copy(other);
        std::swap(m_block, copy.m_block);
    }
    return *this;
}

RecordTexts &RecordTexts::operator=(RecordTexts &&other) noexcept
{
    std::swap(m_block, other.m_block);
    return *this;
}

RecordTexts::~RecordTexts()
{
    release(m_block);
}

void RecordTexts::set(TextField field, QByteArrayView value)
{
    const size_t index = slotOf(field);
    if (!m_block) {
        if (value.isEmpty())
            return;
        m_block = allocate(value.size());
        // A new block starts with all texts empty (every end 0) and just enough room for the one
        // value.
        m_block->ends.fill(0);
    } else if (!value.isEmpty() && pointsInto(value.data(), m_block->bytes(), m_block->capacity)) {
        // The block may move or shift under the value while it is copied.
        const QByteArray own = value.toByteArray();
        replace(index, own);
        return;
    }
    replace(index, value);
}

void RecordTexts::replace(size_t index, QByteArrayView value)
{
    Block *block = m_block;
    // Example: with ends {3,3,8}, setting text 1 to "ab" gives begin 3, end 3, newTotal 10 and
    // shift 2, so ends become {3,5,10}. Shrinking a text makes shift wrap modulo 2^32, and adding
    // it then subtracts.
    const quint32 begin = index == 0 ? 0 : block->ends[index - 1];
    const quint32 end = block->ends[index];
    const qsizetype oldTotal = block->total();
    const qsizetype size = value.size();
    const qsizetype newTotal = oldTotal - qsizetype(end - begin) + size;
    checkTotal(newTotal);
    // Once every text is empty the block goes, so an article with only empty texts has no block.
    if (newTotal == 0) {
        release(block);
        m_block = nullptr;
        return;
    }
    const quint32 shift = quint32(size - qsizetype(end - begin));  // modulo 2^32

    if (newTotal > qsizetype(block->capacity) || kMoveOnEveryChange) {
        // Grow by half again, so that filling an article text by text
        // stays linear.
        const qsizetype grown = std::max(newTotal, std::min(kLargestTotal, qsizetype(block->capacity) * 3 / 2 + 16));
        Block *moved = allocate(kMoveOnEveryChange ? newTotal : grown);
        std::memcpy(moved->bytes(), block->bytes(), begin);
        if (size > 0)
            std::memcpy(moved->bytes() + begin, value.data(), size_t(size));
        std::memcpy(moved->bytes() + begin + size, block->bytes() + end, size_t(oldTotal - end));
        std::copy(block->ends.begin(), block->ends.begin() + qsizetype(index), moved->ends.begin());
        for (size_t i = index; i < block->ends.size(); ++i)
            moved->ends[i] = block->ends[i] + shift;
        release(block);
        m_block = moved;
        return;
    }

    // The tail moves first, with memmove because old and new places overlap. The value cannot lie
    // in the block, because set copied it out when it did.
    std::memmove(block->bytes() + begin + size, block->bytes() + end, size_t(oldTotal - end));
    if (size > 0)
        std::memcpy(block->bytes() + begin, value.data(), size_t(size));
    if (shift != 0) {
        for (size_t i = index; i < block->ends.size(); ++i)
            block->ends[i] += shift;
    }
}

void RecordTexts::Builder::grow(qsizetype needed)
{
    checkTotal(needed);
    // At least doubles, with 4096 as the least size, so a long run of texts causes few resizes.
    m_buffer.resize(size_t(std::max(needed, std::max<qsizetype>(4096, qsizetype(m_buffer.size()) * 2))));
}

void RecordTexts::Builder::finish(RecordTexts &target, RecordArena *arena)
{
    Q_ASSERT(m_count == TextFieldCount);
    // The new block is made before the target's old one is released, so a throwing allocate leaves
    // the target unchanged.
    Block *block = nullptr;
    if (m_size > 0) {
        block = allocate(m_size, arena);
        block->ends = m_ends;
        std::memcpy(block->bytes(), m_buffer.data(), size_t(m_size));
    }
    release(target.m_block);
    target.m_block = block;
}

bool operator==(const RecordTexts &a, const RecordTexts &b)
{
    // Texts lie back to back in one order: equal texts give equal blocks.
    const qsizetype total = a.totalSize();
    if (total != b.totalSize())
        return false;
    if (total == 0)
        return true;
    // Comparing ends as well tells "ab","c" from "a","bc", which have the same bytes.
    return a.m_block->ends == b.m_block->ends
        && std::memcmp(a.m_block->bytes(), b.m_block->bytes(), size_t(total)) == 0;
}
