#pragma once

#include <QString>

class QFile;

// Picture names as the collection stores them, read on this platform.
namespace PictureFile {

// The name to open for a stored picture name: a name with a drive or a
// network share ("C:\...", "\\server\...") cannot exist here and gives an
// empty name; an absolute name stays; any other name, "\" read as folder
// separator, lies in pictureFolder (kept in its real case), and without a
// picture folder gives an empty name too.
QString resolve(const QString &name, const QString &pictureFolder);

// The extension with its dot, lower-cased ("" when there is none).
QString lowerExtension(const QString &name);

// Opens a regular file for reading; a FIFO, device, folder or missing file
// fails without blocking.
bool open(QFile &file, const QString &fileName);

} // namespace PictureFile
