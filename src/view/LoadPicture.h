#pragma once

#include <QImage>
#include <QString>

class NViewLib;

// Where LoadPicture looks: the folder for names without a folder part and
// the outside picture library (null when none is loaded).
struct PictureSources
{
    QString pictureFolder;
    const NViewLib *library = nullptr;
};

// The open collection's picture folder and the loaded picture library.
PictureSources CurrentPictureSources();

// Reads a picture file of any kind the program shows: BMP (by name, never
// guessed from content), JPEG (".jpg", ".jpeg") through libjpeg as a 24-bit
// image, PCX through the program's own reader, and whatever the picture
// library reads for other names. WMF and ICO are not shown.
//
// An empty name gives a null image. A picture that no reader takes raises
// EPictureError with the PCX reader's message naming the file: the
// file-open error for a missing file, the invalid-bitmap error for a file
// of another kind.
QImage LoadPicture(const QString &fileName, const PictureSources &sources);

// The file dialog's filter for choosing a picture: exactly the kinds
// LoadPicture reads with these sources, all of them as the first choice.
QString PictureFileFilter(const PictureSources &sources);
QImage LoadPicture(const QString &fileName);
