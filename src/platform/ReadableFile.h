#pragma once

#include <QString>

class QFile;

// Files the user names are outside input in their kind too: a folder, a
// named pipe or a device under a collection's name must give a message,
// never a program that waits for good inside open().
namespace ReadableFile {

// Why `path` cannot be read as a file, worded like SystemErrorText ("Der
// Name bezeichnet einen Ordner", "Keine Berechtigung" ...); empty when it
// names a regular file that may be read. Links are followed.
QString problem(const QString &path);

// Why a name whose stat() mode is `mode` is no regular file ("Der Name
// bezeichnet eine Pipe, keine Datei" ...); empty for a regular file.
QString notAFile(unsigned mode);

// Opens `path` for reading when problem() finds nothing. The open itself
// does not wait either: should the name have become a pipe after the
// check, the pipe is refused, not waited on. On failure `reason` (when
// given) holds the reason and `file` stays closed. The file is opened on
// the checked handle, so its fileName() stays empty.
bool open(QFile &file, const QString &path, QString *reason = nullptr);

} // namespace ReadableFile

// "Die Datei <path> kann nicht geöffnet werden." with its reason.
QString CannotOpenFileMessage(const QString &path, const QString &reason);
