#pragma once

#include <QString>

// Name of the backup copy the data-file writer keeps of the previous file:
// the first character after the extension's dot becomes "~" and the
// extension is cut to four characters with its dot ("daten.kvd" gives
// "daten.~vd"); a name without extension gets "~2" ("liste~2"). A name
// that would be its own backup ("a.~vd") gets "~2" appended instead, so
// that saving never deletes the file it backs up.
QString BackupFileName(const QString &name);
