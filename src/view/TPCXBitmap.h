#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// A PCX picture: 256 colours in one 8-bit plane or 16 colours in four 1-bit
// planes. The rows are turned into a BMP file image in memory, which the
// ordinary BMP reading then loads.
class TPCXBitmap
{
public:
    static constexpr const char *Extension = "PCX";
    static constexpr const char *Description = "PCX Files";

    // Only regular files are opened.
    bool LoadFromFile(const QString &fileName);
    // The device must allow seeking; it is read from its start.
    bool LoadFromStream(QIODevice &stream);

    const QImage &image() const { return m_image; }
    // The German message of the last failed load.
    QString errorString() const { return m_error; }

    QByteArray header;   // the first 70 bytes of the file as read
    quint8 is256 = 0;

private:
    bool fail(const QString &message);

    QImage m_image;
    QString m_error;
};
