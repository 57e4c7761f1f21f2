#pragma once

#include <QString>

// Name of the backup copy kept beside a saved file: the first letter of the
// extension becomes "~" and the extension is cut to four characters
// (daten.kvd -> daten.~vd, x.jpeg -> x.~pe); a name without extension gets
// "~2" (liste -> liste~2).
QString BackupFileName(const QString &fileName);
