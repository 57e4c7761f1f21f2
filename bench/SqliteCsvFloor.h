#pragma once

#include <QString>
#include <QtGlobal>

// The floor of a text import: SQLite reads a separated text file into an
// in-memory table of 105 text columns, one row per line after the header,
// fields cut at the separator, in one transaction with a prepared
// statement, and orders the rows as the import command sorts the articles
// (the standard order of Fa, Nummer, Vor-Nummer, Nach-Nr 1 and Nach-Nr 2)
// with an index. False when the file or the database fails; rows: lines
// read.
bool SqliteCsvImport(const QString &path, char separator, qint64 &rows);
