#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG file image with libjpeg into a 24-bit RGB image. Damaged
// data gives a null image; libjpeg's fatal errors return here instead of
// ending the process.
QImage DecodeJpeg(const QByteArray &data);
