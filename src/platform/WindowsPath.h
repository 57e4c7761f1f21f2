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
// Two names denote the same file when their canonical paths are equal.
bool sameFile(const QString &a, const QString &b);

} // namespace WindowsPath
