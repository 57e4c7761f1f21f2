#pragma once

#include "RecordSheet.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class PrintCanvas;

// How one record sheet is printed.
struct RecordPrintOptions
{
    int PrinterFontSize = 9;
    bool WithPictures = false;
    QString DateText;  // today's date in the program's date format
    // Reads a picture; may raise EPictureError. Empty: LoadPicture.
    std::function<QImage(const QString &)> LoadPicture;
};

// The print job's title: "Karvelo - " + the view's caption + "." + number.
QString RecordPrintTitle(const RecordSheet &sheet);

// The record sheet as the record view shows it: header, optional pictures,
// the visible caption/value pairs in two columns by block, then the note
// with continuation pages. The canvas must be on its first page.
void PrintRecord(PrintCanvas &canvas, const RecordSheet &sheet, const RecordPrintOptions &options);

// Page rectangle of a picture of pixel size picture centred in a column,
// and its printed height. Three units (0.3 mm) per pixel at most; only
// pictures more than three times as high as wide follow the height limit.
struct PictureRect
{
    QRect Rect;
    int PrintedHeight = 0;
};
PictureRect FitPictureRect(int x, int columnWidth, int heightLimit, int y, QSize picture);

// A too wide note line broken where it fits, after the last blank when
// that leaves 20 characters or more; the parts in print order.
QStringList SplitNoteLine(const QString &line, const PrintCanvas &canvas, int width);
