#pragma once

#include "FileCopy.h"

#include <QString>

// Result of copying one picture into a collection's picture folder.
struct PictureCopyResult
{
    CopyOutcome outcome = CopyOutcome::Ignored;
    // The bare name the picture has in the folder; set only when copied.
    QString storedName;
};

namespace PictureCopy {

// The stored picture name as a path of this system: Windows folder
// separators become "/". Names with a drive letter stay as they are.
QString localPath(const QString &storedName);

// True when a file-name part can name a file inside a folder: not empty,
// not "." or "..".
bool isPlainFileName(const QString &fileName);

// A name in folder for a copy of source: fileName itself when that is free
// or already holds the same bytes, else "name (2).ext", "name (3).ext" ...
QString freeName(const QString &folder, const QString &fileName, const QString &source);

// Copies source into folder (which ends in "/") under a free name derived
// from its file-name part. A different file already there is never
// replaced. A source that cannot be read is asked about by the name
// `sourceName` (the source when empty), or, with `unreadable`, noted there.
PictureCopyResult copyInto(const QString &source, const QString &folder, const CopyErrorQuestion &ask,
                           UnreadableSources *unreadable = nullptr, const QString &sourceName = {});

} // namespace PictureCopy
