#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// A 24-bit picture larger than this is refused before allocating it.
constexpr qint64 MaxImageBytes = qint64(256) * 1024 * 1024;

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

extern "C" void jumpOnError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    std::longjmp(manager->jump, 1);
}

// Warnings (a truncated scan, for one) keep the part decoded so far.
extern "C" void stayQuiet(j_common_ptr, int) {}

void cmykToRgb(const JSAMPLE *cmyk, uchar *rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = uchar(c * k / 255);
        rgb[1] = uchar(m * k / 255);
        rgb[2] = uchar(y * k / 255);
    }
}

// Everything between setjmp and a possible longjmp is plain C data, so the
// jump skips no destructor. The image is sized by the caller's callback
// before any scan line is read.
bool decode(jpeg_decompress_struct *info, ErrorManager *errors, const QByteArray *data, QImage *image)
{
    if (setjmp(errors->jump))
        return false;

    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(info, TRUE);

    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(info);

    if (qint64(info->output_width) * info->output_height * 3 > MaxImageBytes)
        return false;
    *image = QImage(int(info->output_width), int(info->output_height), QImage::Format_RGB888);
    if (image->isNull())
        return false;

    JSAMPARRAY row = nullptr;
    if (cmyk)
        row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                         info->output_width * 4, 1);
    // Adobe's encoders store CMYK inverted; they mark their files.
    const bool inverted = info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        uchar *target = image->scanLine(int(info->output_scanline));
        if (cmyk) {
            jpeg_read_scanlines(info, row, 1);
            cmykToRgb(row[0], target, info->output_width, inverted);
        } else {
            JSAMPROW rows[1] = {target};
            jpeg_read_scanlines(info, rows, 1);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnError;
    errors.base.emit_message = stayQuiet;

    QImage image;
    const bool ok = decode(&info, &errors, &data, &image);
    jpeg_destroy_decompress(&info);
    return ok ? image : QImage();
}
