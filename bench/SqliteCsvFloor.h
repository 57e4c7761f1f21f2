#pragma once

#include <QString>
#include <QtGlobal>

// The floor of a text import: SQLite reads a separated text file into an
// in-memory table of 105 text columns, one row per line after the header,
// fields cut at the separator, in one transaction with a prepared
// statement. False when the file or the database fails; rows: lines read.
bool SqliteCsvImport(const QString &path, char separator, qint64 &rows);
