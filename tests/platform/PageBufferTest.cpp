#include "PageBuffer.h"
#include "SystemMemory.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

char patternAt(qsizetype i)
{
    return char('a' + i % 23);
}

bool holdsPattern(const PageBuffer &buffer, qsizetype end)
{
    for (qsizetype i = 0; i < end; ++i) {
        if (buffer.data()[i] != patternAt(i))
            return false;
    }
    return true;
}

} // namespace

// Handing back the end piece by piece leaves every byte before it as it
// was, however the steps fall on the pages; a moved buffer keeps its bytes.
TEST(PageBufferTest, ReleasingTheEndKeepsWhatComesBefore)
{
    constexpr qsizetype Size = (8 << 20) + 123;
    PageBuffer buffer(Size);
    ASSERT_NE(buffer.data(), nullptr);
    ASSERT_EQ(buffer.size(), Size);
    for (qsizetype i = 0; i < Size; ++i)
        buffer.data()[i] = patternAt(i);

    for (qsizetype offset : {Size, Size - 10, qsizetype(6 << 20) + 1, qsizetype(6 << 20) + 2, qsizetype(3 << 20) - 7,
                             qsizetype(100), qsizetype(0)}) {
        buffer.releaseFrom(offset);
        ASSERT_TRUE(holdsPattern(buffer, offset)) << offset;
    }
    PageBuffer moved(std::move(buffer));
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(moved.size(), Size);

    PageBuffer second(4096);
    second.data()[4095] = 'z';
    second = PageBuffer();
    EXPECT_EQ(second.size(), 0);
    EXPECT_EQ(PageBuffer(0).data(), nullptr);
}

TEST(SystemMemoryTest, TellsWhatIsFree)
{
    const std::optional<qint64> available = AvailableMemoryBytes();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0);
}
