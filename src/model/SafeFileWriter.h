#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Replaces a file without ever leaving it half written. The content goes to
// a temporary file in the same folder; only when every write, the flush and
// the close succeeded does the previous file become the backup (when a
// backup name is given and differs from the file itself) and the new one
// move into its place. Any failure leaves the file and its backup as they
// were.
class SafeFileWriter
{
public:
    using Content = std::function<bool(QIODevice &)>;

    // backupPath empty: no backup.
    static bool write(const QString &path, const QString &backupPath, const Content &content,
                      QString *errorText = nullptr);
};
