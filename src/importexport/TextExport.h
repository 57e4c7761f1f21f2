#pragma once

#include "TDaten.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class TextExportPrompts;

namespace TextExportTexts {
extern const QString AskUnprotectedExport;
extern const QString WriteError;
} // namespace TextExportTexts

// The value with the separator character replaced: TAB by a blank, ";" by
// ",", "," by ".".
QByteArray EscapeFieldValue(QByteArray value, char separator);

// The 105 column names, Windows-1252, separator between them, CR LF after.
QByteArray ExportHeaderLine(char separator);
// One record as the export writes it, CR LF after.
QByteArray ExportRecordLine(const TDaten &record, char separator);
// The header and every record of collection() in file order.
bool WriteTextExport(QIODevice &out, char separator);

enum class TextExportResult { Written, Cancelled, Failed };

// The export command: asks first when the collection has a password, then
// replaces the file only once all of it is written. Changes nothing in the
// collection.
TextExportResult ExportTextFile(const QString &path, char separator, TextExportPrompts &prompts);
