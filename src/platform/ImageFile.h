#pragma once

#include <QImage>
#include <QString>

// Reads a picture whose kind Qt finds from its content, through the same
// regular-file check as every other file the user names: a pipe or a folder
// under an icon's name gives a null image, never a wait for a writer.
QImage ReadImageFile(const QString &path);
