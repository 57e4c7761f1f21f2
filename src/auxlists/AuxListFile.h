#pragma once

#include <QString>

class QIODevice;
class TAddressLists;
class THilfsDBLists;

// The shared list file "Hilfsdatenbanken.hdb" and its backups: the address
// half, then the value-list half, each opened by "HDB" and the version word.
class AuxListFile
{
public:
    static QString fileName() { return QStringLiteral("Hilfsdatenbanken.hdb"); }
    // The list file in the data folder.
    static QString standardPath();

    // Reads both halves into the sets. Returns an empty text on success,
    // else the German message; lists read completely before the failure stay.
    static QString read(QIODevice &device, TAddressLists &addresses, THilfsDBLists &lists);
    static QString readFile(const QString &path, TAddressLists &addresses, THilfsDBLists &lists);

    static bool write(QIODevice &device, const TAddressLists &addresses, const THilfsDBLists &lists);
    // Writes through the safe-write routine, so a failure keeps the previous
    // file whole. Creates the folder when missing. Returns an empty text or
    // the system's reason in German.
    static QString saveFile(const QString &path, const TAddressLists &addresses, const THilfsDBLists &lists);
};
