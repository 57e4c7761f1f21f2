#include "TPCXBitmap.h"

#include "EPictureError.h"
#include "PcxHeader.h"
#include "ReadableFile.h"
#include "TDecoder16.h"
#include "TDecoder256.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The header check already bounds the picture to MaxSide x MaxSide pixels.
// The image reader measures its limit in 32-bit pixels, and its default
// would refuse pictures that the check lets through. Pictures are read on
// the main thread only, so the limit can be lifted for the one read.
class AllocationLimitAtLeast
{
public:
    explicit AllocationLimitAtLeast(qint64 pixels)
        : m_before(QImageReader::allocationLimit())
    {
        const int megabytes = int(pixels * 4 / (1024 * 1024)) + 1;
        if (m_before != 0)
            QImageReader::setAllocationLimit(std::max(m_before, megabytes));
    }
    ~AllocationLimitAtLeast() { QImageReader::setAllocationLimit(m_before); }
    AllocationLimitAtLeast(const AllocationLimitAtLeast &) = delete;
    AllocationLimitAtLeast &operator=(const AllocationLimitAtLeast &) = delete;

private:
    int m_before;
};

} // namespace

bool TPCXBitmap::LoadFromFile(const QString &fileName)
{
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, fileName, &reason))
        return fail(PictureMessages::fileOpenError(fileName, reason));
    return LoadFromStream(file);
}

bool TPCXBitmap::LoadFromStream(QIODevice &stream)
{
    m_image = QImage();
    m_error.clear();
    if (stream.isSequential() || !stream.seek(0))
        return fail(PictureMessages::readError());
    header = stream.read(PcxHeader::ReadSize);
    if (header.size() != PcxHeader::ReadSize)
        return fail(PictureMessages::readError());

    const PcxHeader parsed = PcxHeader::parse(header);
    // Other layouts would go to the BMP reader from offset 70, where no real
    // file holds a bitmap: they are simply not bitmaps.
    if (parsed.kind() == PcxHeader::Kind::Unsupported || !parsed.sizesValid())
        return fail(PictureMessages::invalidBitmap());
    is256 = parsed.kind() == PcxHeader::Kind::Colours256 ? 1 : 0;

    std::unique_ptr<TDecoder> decoder;
    if (is256)
        decoder = std::make_unique<TDecoder256>(parsed);
    else
        decoder = std::make_unique<TDecoder16>(parsed);

    QBuffer bitmapFile;
    bitmapFile.open(QIODevice::ReadWrite);
    try {
        if (!decoder->Decode(stream, bitmapFile))
            return fail(decoder->errorString());
    } catch (const std::bad_alloc &) {
        return fail(PictureMessages::readError());
    }

    bitmapFile.seek(0);
    QImageReader reader(&bitmapFile, "bmp");
    reader.setAutoDetectImageFormat(false);
    {
        const AllocationLimitAtLeast limit(qint64(PcxHeader::MaxSide) * PcxHeader::MaxSide);
        m_image = reader.read();
    }
    if (m_image.isNull())
        return fail(PictureMessages::invalidBitmap());
    return true;
}

bool TPCXBitmap::fail(const QString &message)
{
    m_image = QImage();
    m_error = message;
    return false;
}
