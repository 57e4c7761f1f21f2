#pragma once

#include "DataFile.h"

#include <QString>

class DataFileHost;

// Messages of the data file, shown by the commands below.
namespace DataFileTexts {
extern const QString NotADataFile;
extern const QString WrongPassword;
extern const QString DamagedFile;   // %1: file name
extern const QString OpenDamaged;   // %1: file name, %2 articles read, %3 held
extern const QString SaveFailed;     // followed by the system's reason
extern const QString BackupFailed;   // %1: backup name; followed by the reason
extern const QString AskCurrentFormat;
extern const QString LoadingProgress;
extern const QString SavingProgress;
} // namespace DataFileTexts

// Writes the open collection to the host's FilePath, asking first whether
// a collection in an older format is to be saved in the current one. The
// previous file becomes the backup (BackupFileName) only once the new one
// is completely written. Returns 0 when written, 1 when the user cancelled
// or writing failed (the collection then stays modified). A backup that
// could not be made is told as a warning; the save itself still counts.
int SaveDataFile(DataFileHost &host);

// Reads a data file or template into the emptied collection and updates
// the main window; shows its failures itself. Of a damaged file it offers
// the articles that could still be read; when taken (Recovered) they form a
// new, unnamed and modified collection, so that saving them cannot replace
// the damaged file unasked.
DataFileReadStatus LoadDataFile(DataFileHost &host, const QString &fileName);

// The folder for a data file's pictures without a folder part: beside the
// file, named like it (`name`), ending in "/".
QString PictureFolderOf(const QString &fileName, const QString &name);
