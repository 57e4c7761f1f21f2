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

namespace SiblingImportTexts {
// "%1": the number of articles taken over.
extern const QString EndedEarly;
extern const QString OutOfMemory;
extern const QString Failed;
} // namespace SiblingImportTexts

// The Open command's step for a ".tsd" file. The file's kind and password
// are checked first: a file that is refused (not a sibling file, wrong or
// no password, damaged before its currency) shows its message and leaves
// the program exactly as it was, and the result is false. An accepted file
// runs File > New (fileNew) and becomes a new unnamed collection, marked
// modified, with the file's currency, password, highest inventory number
// (format 300) and the articles of the category named "AUTOS" (a to z
// compared without case), now in category 1, stamped with the moment of
// the import and given the file's default scale. A file that ends early
// keeps what was read and says how many articles that is. A read that fails
// part-way (the memory runs out) keeps no article and says why. FileVersion is
// 170 or 300 while the file is read and 120 afterwards.
bool LoadSiblingFile(const QString &path, DataFileHost &host, const std::function<void()> &fileNew);
