#pragma once

#include <QString>

// File names stored by the Windows program use "\" and drive letters. These
// helpers read such names on any platform.
namespace WindowsPath {

// The part after the last "\" or "/".
QString fileNamePart(const QString &name);
// True when the name holds a "\" or "/" or a drive ("C:").
bool hasFolderPart(const QString &name);
// True for names that only make sense on Windows: a drive letter or "\\server".
bool isWindowsOnly(const QString &name);
// The file a stored name denotes: one with a drive, a share or a leading "/"
// is used as it is; any other (with folders, or empty) lies inside `folder`,
// its "\" read as "/".
QString resolvedIn(const QString &name, const QString &folder);
// Two names denote the same file when their canonical paths are equal.
bool sameFile(const QString &a, const QString &b);

} // namespace WindowsPath
