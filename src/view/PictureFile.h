#pragma once

#include <QString>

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

} // namespace PictureFile
