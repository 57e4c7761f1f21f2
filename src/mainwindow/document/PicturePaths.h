#pragma once

#include "FileCopy.h"
#include "TDaten.h"

#include <QString>

#include <functional>

// Shows a running text in the status line; an empty text returns to the
// panels.
using StatusText = std::function<void(const QString &text)>;

namespace PicturePaths {

// Folder names compared as paths: trailing "/" and "." steps do not count.
bool sameFolder(const QString &a, const QString &b);

// folder + name, with a "/" between unless folder already ends in one.
QString joined(const QString &folder, const QString &name);

} // namespace PicturePaths

// Every picture name of the records without a folder part gets the
// previous picture folder in front, so it still names its file once the
// collection lives elsewhere.
void MakePicturePathsAbsolute(PDaten head, const QString &previousFolder);

// Copies the pictures of all records into pictureFolder. A completed copy
// leaves the record with the bare name it has there; a skipped or failed
// one leaves the full path. Returns false when the user aborted; then the
// remaining names are made absolute and nothing more is copied, so every
// name stays valid for the new picture folder. Pictures that cannot be read
// are noted in `unreadable` by their stored name when given, else asked
// about one by one; write failures are always asked about.
bool CopyPicturesTo(PDaten head, int recordCount, const QString &previousFolder, const QString &pictureFolder,
                    const CopyErrorQuestion &ask, const StatusText &status, UnreadableSources *unreadable = nullptr);
