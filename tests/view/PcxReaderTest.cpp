/*
 * Tests the PCX reader on files made with PcxBuilder, both through whole loads with TPCXBitmap and
 * by calling the 256-colour and 16-colour decoders directly. The tests cover run-length edge
 * cases, the padding of rows in the BMP the decoders produce, and header checks and short data
 * that must fail and leave no image. load wraps the bytes in a read-only buffer, and indices turns
 * an image back into rows of palette indices for comparison.
 */
#include "EPictureError.h"
#include "PcxBuilder.h"
#include "TDecoder16.h"
#include "TDecoder256.h"
#include "TPCXBitmap.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the bytes because QBuffer needs a non-const array, then checks the load result against
// expectOk, with the reader's error shown on a mismatch.
TPCXBitmap load(const QByteArray &file, bool expectOk = true)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TPCXBitmap pcx;
    EXPECT_EQ(pcx.LoadFromStream(buffer), expectOk) << qPrintable(pcx.errorString());
    return pcx;
}

std::vector<std::vector<int>> indices(const QImage &image)
{
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < image.width(); ++x)
            rows.back().push_back(image.pixelIndex(x, y));
    }
    return rows;
}

// Five pixels wide in six bytes per line; row 0 holds a run of 0 and a run
// that passes the end of the line, row 1 a literal that looks like a code.
PcxBuilder runs256()
{
    PcxBuilder b;
    b.setSize(5, 3);
    b.bytesPerLine = 6;
    b.literal({1});
    // A run of count 0 writes nothing. Byte 1 and eight 200s overrun row 0's six bytes, and the
    // excess is dropped rather than carried into row 1.
    b.run(0, 99);
    b.run(8, 200);
    // 250 is coded as a run of one. The sixth byte, 8, is padding beyond the five-pixel width, and
    // so is the sixth 9 of row 2.
    b.literal({3, 4, 5, 250, 7, 8});
    b.run(6, 9);
    return b;
}

const std::vector<std::vector<int>> runs256Pixels = {
    {1, 200, 200, 200, 200},
    {3, 4, 5, 250, 7},
    {9, 9, 9, 9, 9},
};

} // namespace

TEST(PcxReader, Decodes256ColoursWithRunsAndTheColourTable)
{
    PcxBuilder b = runs256();
    b.appendPalette();
    const TPCXBitmap pcx = load(b.bytes());
    ASSERT_EQ(pcx.image().size(), QSize(5, 3));
    EXPECT_EQ(pcx.is256, 1);
    EXPECT_EQ(indices(pcx.image()), runs256Pixels);
    for (int i : {1, 9, 200, 250})
        EXPECT_EQ(pcx.image().color(i), qRgb(i, 255 - i, i / 2)) << i;
    EXPECT_EQ(pcx.image().pixel(3, 1), qRgb(250, 5, 125));
}

TEST(PcxReader, Decodes256ColoursWithoutTheMarkerKeepingItsOwnTable)
{
    PcxBuilder b = runs256();
    // With marker 11 instead of 12, the appended table is not used, and index 200 keeps the grey
    // (200, 200, 200).
    b.appendPalette(11);
    const TPCXBitmap pcx = load(b.bytes());
    EXPECT_EQ(indices(pcx.image()), runs256Pixels);
    EXPECT_EQ(pcx.image().color(200), qRgb(200, 200, 200));
}

TEST(PcxReader, Decodes16ColoursFromFourPlanes)
{
    PcxBuilder b;
    b.bitsPerPixel = 1;
    b.planes = 4;
    b.setSize(9, 2);
    b.bytesPerLine = 2;
    for (int i = 0; i < 16; ++i) {
        // Entry i is (i * 16, 255 - i * 16, i), so index 9 is (144, 111, 9) and index 15 is (240,
        // 15, 15).
        b.palette16[size_t(i * 3)] = quint8(i * 16);
        b.palette16[size_t(i * 3 + 1)] = quint8(255 - i * 16);
        b.palette16[size_t(i * 3 + 2)] = quint8(i);
    }
    // Planes 0 to 3, two bytes each; plane n gives bit n of the index.
    b.literal({0xAA, 0x80, 0xCC, 0x00, 0xF0, 0x00, 0x00, 0x80});
    b.run(8, 0xFF);
    const TPCXBitmap pcx = load(b.bytes());
    EXPECT_EQ(pcx.is256, 0);
    // At x = 0, bit 7 of 0xAA, 0xCC and 0xF0 gives 1 + 2 + 4 = 7. At x = 8, bit 7 of the second
    // bytes is set only in planes 0 and 3, giving 1 + 8 = 9. The 0xFF run covers all eight bytes
    // of row 1, giving 15.
    const std::vector<std::vector<int>> expected = {
        {7, 6, 5, 4, 3, 2, 1, 0, 9},
        {15, 15, 15, 15, 15, 15, 15, 15, 15},
    };
    EXPECT_EQ(indices(pcx.image()), expected);
    EXPECT_EQ(pcx.image().pixel(8, 0), qRgb(144, 111, 9));
    EXPECT_EQ(pcx.image().pixel(0, 1), qRgb(240, 15, 15));
}

TEST(PcxReader, PlanesToNibblesPutsTheFirstPixelHigh)
{
    // One byte per plane gives eight pixels in four bytes. Pixel 0 takes plane 0's bit (1) and
    // pixel 1 takes plane 1's bit (2), giving 0x12; then 4 and 8 give 0x48. The 0xEE fill shows
    // that all four bytes are written.
    const quint8 planes[4] = {0x80, 0x40, 0x20, 0x10};
    quint8 pixels[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    PlanesToNibbles(planes, 1, pixels);
    EXPECT_EQ(pixels[0], 0x12);
    EXPECT_EQ(pixels[1], 0x48);
    EXPECT_EQ(pixels[2], 0x00);
    EXPECT_EQ(pixels[3], 0x00);
}

TEST(PcxReader, BitmapRowsAreRoundedToFourBytes)
{
    struct Case { int bits, planes, width, bytesPerLine, lineSize, paletteBytes; };
    // 101 one-byte pixels are padded to 104, and 100 four-bit pixels (50 bytes) are padded to 52.
    // The palette holds 256 or 16 entries of four bytes each, placed after the 14-byte file header
    // and the 40-byte info header.
    for (const Case c : {Case{8, 1, 101, 102, 104, 1024}, Case{1, 4, 100, 14, 52, 64}}) {
        PcxBuilder b;
        b.bitsPerPixel = quint8(c.bits);
        b.planes = quint8(c.planes);
        b.setSize(c.width, 2);
        b.bytesPerLine = qint16(c.bytesPerLine);
        for (int row = 0; row < 2; ++row) {
            // Runs hold at most 63 bytes, since the largest run code is 192 + 63 = 255.
            for (int left = c.bytesPerLine * c.planes; left > 0; left -= 63)
                b.run(std::min(left, 63), 0x11);
        }
        if (c.bits == 8)
            b.appendPalette();
        QByteArray file = b.bytes();
        QBuffer input(&file);
        input.open(QIODevice::ReadOnly);
        const PcxHeader header = PcxHeader::parse(file.left(70));
        std::unique_ptr<TDecoder> decoder;
        if (c.bits == 8)
            decoder = std::make_unique<TDecoder256>(header);
        else
            decoder = std::make_unique<TDecoder16>(header);
        // The decoder writes a whole BMP into output: "BM" first, the file size at offset 2 and
        // the pixel offset at offset 10.
        QBuffer output;
        output.open(QIODevice::ReadWrite);
        ASSERT_TRUE(decoder->Decode(input, output)) << qPrintable(decoder->errorString());
        EXPECT_EQ(decoder->LineSize, c.lineSize);
        const qint64 pixelOffset = 14 + 40 + c.paletteBytes;
        EXPECT_EQ(decoder->PixelOffset, pixelOffset);
        const QByteArray bmp = output.data();
        EXPECT_EQ(bmp.size(), pixelOffset + 2 * c.lineSize);
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 10), quint32(pixelOffset));
    }
}

TEST(PcxReader, RunCodesOf192And193)
{
    PcxBuilder b;
    b.bitsPerPixel = 1;
    b.planes = 4;
    b.setSize(8, 1);
    QByteArray file = b.bytes();
    QBuffer input(&file);
    input.open(QIODevice::ReadOnly);
    TDecoder16 decoder(PcxHeader::parse(file.left(70)));

    QByteArray codes;
    // 192 is a run of zero that consumes 77 and writes nothing; 193 then writes one 0, and 5 is a
    // literal. Both prefilled bytes of the line are overwritten.
    codes.append(char(192)).append(char(77)).append(char(193)).append(char(0)).append(char(5));
    QBuffer coded(&codes);
    coded.open(QIODevice::ReadOnly);
    QByteArray line(2, char(0x55));
    ASSERT_TRUE(decoder.ReadRleLine(coded, 2, line));
    EXPECT_EQ(line, QByteArray("\x00\x05", 2));
}

TEST(PcxReader, RejectsDamagedFilesCleanly)
{
    const QString invalid = PictureMessages::invalidBitmap();
    const QString read = PictureMessages::readError();
    struct Case { const char *what; std::function<void(PcxBuilder &)> change; QString error; };
    // Each case changes one thing in the valid file built below. The invalid-bitmap error marks
    // header values refused before decoding, and the read error marks data that runs out; a
    // 16384x16384 header with eight data bytes must fail on reading, not on size.
    const std::vector<Case> cases = {
        {"manufacturer not 10", [](PcxBuilder &b) { b.manufacturer = 11; }, invalid},
        {"24-bit PCX", [](PcxBuilder &b) { b.planes = 3; }, invalid},
        {"4 bits in one plane", [](PcxBuilder &b) { b.bitsPerPixel = 4; }, invalid},
        {"width 0", [](PcxBuilder &b) { b.xMin = 5; b.xMax = 4; }, invalid},
        {"width 16385", [](PcxBuilder &b) { b.setSize(16385, 1); b.bytesPerLine = 16386; }, invalid},
        {"height 16385", [](PcxBuilder &b) { b.setSize(4, 16385); }, invalid},
        {"height below 1", [](PcxBuilder &b) { b.yMin = 100; b.yMax = -30000; }, invalid},
        {"no bytes per line", [](PcxBuilder &b) { b.bytesPerLine = 0; }, invalid},
        {"negative bytes per line", [](PcxBuilder &b) { b.bytesPerLine = -4; }, invalid},
        {"line shorter than 256-colour width", [](PcxBuilder &b) { b.setSize(10, 1); b.bytesPerLine = 9; }, invalid},
        {"planes shorter than 16-colour width",
         [](PcxBuilder &b) { b.bitsPerPixel = 1; b.planes = 4; b.setSize(17, 1); b.bytesPerLine = 2; }, invalid},
        {"header cut short", [](PcxBuilder &) {}, read},
        {"256 colours without room for the colour table", [](PcxBuilder &b) { b.tail.chop(400); }, read},
        {"largest picture with almost no data",
         [](PcxBuilder &b) { b.setSize(16384, 16384); b.bytesPerLine = 16384; }, read},
        {"data ends before the last row", [](PcxBuilder &b) { b.setSize(4, 300); b.tail.fill(0); }, read},
        {"16-colour data ends early",
         [](PcxBuilder &b) { b.bitsPerPixel = 1; b.planes = 4; b.setSize(8, 3); b.tail.clear(); }, read},
    };
    for (const Case &c : cases) {
        // The valid base is 4x2 at 256 colours: a run of four 1s, a run of four 2s, then the
        // colour table.
        PcxBuilder b;
        b.setSize(4, 2);
        b.bytesPerLine = 4;
        b.run(4, 1);
        b.run(4, 2);
        b.appendPalette();
        c.change(b);
        QByteArray file = b.bytes();
        // The cut applies to the finished bytes, leaving 50 bytes, which is fewer than the
        // 128-byte header.
        if (QByteArray(c.what) == "header cut short")
            file.truncate(50);
        const TPCXBitmap pcx = load(file, false);
        EXPECT_EQ(pcx.errorString(), c.error) << c.what;
        // A failed load must leave no partial image behind.
        EXPECT_TRUE(pcx.image().isNull()) << c.what;
    }
}

TEST(PcxReader, LargestAllowedSizesAreAccepted)
{
    PcxBuilder b;
    b.setSize(16384, 1);
    b.bytesPerLine = 16384;
    // 16384 is the widest width accepted; 261 runs of up to 63 bytes fill the row.
    for (int left = 16384; left > 0; left -= 63)
        b.run(std::min(left, 63), 3);
    b.appendPalette();
    const TPCXBitmap pcx = load(b.bytes());
    EXPECT_EQ(pcx.image().size(), QSize(16384, 1));
    EXPECT_EQ(pcx.image().pixelIndex(16383, 0), 3);
}

TEST(PcxReader, PicturesWithinTheHeaderBoundsLoadBeyondTheReadersDefaultLimit)
{
    // 6000 x 6000 pixels take more than 128 MiB as 32-bit pixels.
    PcxBuilder b;
    b.setSize(6000, 6000);
    b.bytesPerLine = 6000;
    QByteArray row;
    for (int left = 6000; left > 0; left -= 63)
        row.append(char(192 + std::min(left, 63))).append(char(42));
    // Each row is 96 runs of up to 63 bytes of 42, repeated for all 6000 rows.
    b.data = row.repeated(6000);
    b.appendPalette();
    const int limitBefore = QImageReader::allocationLimit();
    const TPCXBitmap pcx = load(b.bytes());
    EXPECT_EQ(pcx.image().size(), QSize(6000, 6000));
    EXPECT_EQ(pcx.image().pixelIndex(5999, 5999), 42);
    // QImageReader's allocation limit must be the same after the load, so any raising of it for
    // this picture has been undone.
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}
