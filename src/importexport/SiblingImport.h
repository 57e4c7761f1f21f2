#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

class DataFileHost;

// The twelve bytes a data file of the sibling railway program starts with.
namespace SiblingFileMagic {
inline constexpr char Format170[] = "Ferrov98D170";
inline constexpr char Format300[] = "Ferrovo__300";
constexpr int Size = 12;
} // namespace SiblingFileMagic

enum class SiblingReadStatus {
    Loaded,           // the articles of "AUTOS" are in the collection
    NotASiblingFile,  // unknown magic (or a newer format)
    PasswordRefused,
    Damaged,          // ended inside the password block, currency or scale
};

// Reads a sibling data file into collection(), which File > New has just
// set up: currency, password, highest inventory number (format 300) and
// the articles of the category named "AUTOS" (a to z compared without
// case), now in category 1, stamped with `now` and given the file's default
// scale. Everything else of the file is read and dropped. FileVersion is
// 170 or 300 while reading and 120 afterwards.
SiblingReadStatus ReadSiblingFile(QIODevice &in, DataFileHost &host, double now);

// The Open command's step for a ".tsd" file: runs File > New (fileNew),
// reads the file and leaves a new unnamed collection, marked modified.
// Shows its own messages. True when the collection is usable (also after a
// rejected file or password: the new empty collection stays); false when
// the file could not be opened or ended early.
bool LoadSiblingFile(const QString &path, DataFileHost &host, const std::function<void()> &fileNew);
