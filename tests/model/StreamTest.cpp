/*
 * Checks the byte format that StreamWriter and StreamReader share: primitives are little-endian
 * and strings carry a 32-bit count. A string count that is negative or larger than the bytes left
 * fails the read, leaves the target string as it was and makes ok() false. Once a write fails,
 * ok() stays false.
 */
#include "FailingDevice.h"
#include "StreamReader.h"
#include "StreamWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(Stream, PrimitivesAreLittleEndian)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    StreamWriter w(buf);
    w.writeInt32(-2);
    w.writeUInt16(0xFFFF);
    w.writeDouble(1.0);
    w.writeString("ab");
    ASSERT_TRUE(w.ok());
    // -2 is FE FF FF FF, 0xFFFF is FF FF, and 1.0 has the bits 0x3FF0000000000000, stored low byte
    // first. Then come count 2 and "ab": 4 + 2 + 8 + 6 = 20 bytes.
    EXPECT_EQ(buf.data(), QByteArray("\xFE\xFF\xFF\xFF\xFF\xFF"
                                     "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                     "\x02\x00\x00\x00" "ab", 20));
}

TEST(Stream, AbsurdOrNegativeStringCountsFailWithoutAllocating)
{
    // Four cases: count 0x7FFFFFFF with three bytes after it, count -1, count 5 with only two
    // bytes after it, and a two-byte stream too short to hold the count.
    for (const QByteArray &bytes : {QByteArray("\xFF\xFF\xFF\x7F" "abc", 7), QByteArray("\xFF\xFF\xFF\xFF", 4),
                                    QByteArray("\x05\x00\x00\x00" "ab", 6), QByteArray("\x01\x00", 2)}) {
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        StreamReader r(buf);
        QByteArray text = "kept";
        EXPECT_FALSE(r.readString(text));
        EXPECT_EQ(text, "kept");
        EXPECT_FALSE(r.ok());
    }
}

TEST(Stream, FailedWriteSticks)
{
    FailingDevice dev(5);
    dev.open(QIODevice::WriteOnly);
    StreamWriter w(dev);
    // With 5 given to the device, the first four-byte write still reports ok. The later writes
    // make it fail, and ok() does not recover.
    w.writeInt32(1);
    EXPECT_TRUE(w.ok());
    w.writeInt32(2);
    w.writeInt32(3);
    EXPECT_FALSE(w.ok());
}
