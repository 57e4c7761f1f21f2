#pragma once

#include "TKategorie.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>

class DataFileHost;
class TextImportPrompts;

namespace TextImportTexts {
extern const QString AskImport;
extern const QString ReadError;   // reading the lines failed, or the file is damaged
extern const QString OpenError;   // opening or closing failed
extern const QString EmptyFile;
extern const QString DatesNotTaken;
} // namespace TextImportTexts

// Limits for reading a text file, which is outside input.
namespace TextImportLimits {
constexpr qint64 MaxLineLength = 1 << 20;
constexpr qint64 MaxLines = 1000000;
constexpr qint64 MaxFileSize = qint64(256) << 20;
} // namespace TextImportLimits

// The lines of the file without their line ends (LF or CR LF). False when
// reading failed or the file breaks a limit; lines then holds what was read.
bool ReadImportLines(QIODevice &in, QList<QByteArray> &lines);

// TAB when the header holds at least two TABs, else ";" when it holds at
// least two semicolons, else ",".
char DetectSeparator(const QByteArray &headerLine);

// The field from position up to the next separator or the line's end;
// position moves past the separator. False, with an empty field, once
// position is past the line's end.
bool CutField(const QByteArray &line, qsizetype &position, char separator, QByteArray &field);

// The element of ImportElementList a header names (a to z compared without
// case), -1 for none.
int MatchImportElement(const QByteArray &header);

struct TextImportOutcome
{
    int Added = 0;
    bool DatesFailed = false;
};

// Adds one article per data line to collection(), the last line first,
// asking for unknown headers and categories; afterwards gives every article
// without a category one. Shows the one message about dates not taken over.
// newCategoryLayout: columns of a category the import makes.
TextImportOutcome ImportTextLines(QList<QByteArray> lines, TextImportPrompts &prompts,
                                  const ColumnLayout &newCategoryLayout);

enum class TextImportStatus { Imported, Cancelled, Failed };

// The import command: asks first, reads the file, imports its lines, sorts
// the collection and updates the main window (fillGrid refills the grid).
TextImportStatus ImportTextFile(const QString &path, DataFileHost &window, TextImportPrompts &prompts,
                                const std::function<void()> &fillGrid = {});
