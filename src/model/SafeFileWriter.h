#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// What a safe write achieved. `written` is true only when every byte of the
// new content reached the disk and the file took the target's place.
struct SafeWriteResult
{
    bool written = false;
    // Why not, in German and from the system where it gave a reason.
    QString reason;
    // Written, but the previous file could not be kept as the backup (it
    // still holds an older generation or is missing); empty otherwise.
    QString backupReason;
    // The name the backup was to take, beside the file really written.
    QString backupPath;

    bool backupFailed() const { return written && !backupReason.isEmpty(); }
};

// The one routine through which the program writes its files: collections,
// the list file and its backups, exports and picture copies.
//
// The name is first resolved to what really stands there, step by step as
// the system finds the file it opens under that name (WriteTarget): links
// are followed to the file they end at, and a ".." after a linked folder
// goes up from where that folder points. The file so found is written while
// the links stay links. A name that is, or links to, anything but a regular
// file, and a file without any write bit or that the user may not write,
// are refused with the reason, as a plain write of them would fail.
//
// The content goes to a hidden temporary file in the real file's folder.
// Only when every write, the flush to the disk and the close succeeded and
// the file has the size written is the old file touched at all; until then
// any failure leaves the file and its backup as they were. Then, as a rule,
// the new file takes the old one's owner, group, extended attributes (access
// lists among them) and mode, the previous file becomes the backup (when a
// backup name is given and differs from the file itself) and the new one
// moves into its place by a rename: the file is never half written.
//
// A new file cannot always be the old one in all but content: only root may
// give it another owner, another user only a group he belongs to, and a file
// with a second name (hard link) would keep its old content under that name.
// Then the content goes into the file itself, which so keeps its owner,
// group, mode, attributes and every name: its previous content is first
// copied aside and brought to the disk, under the backup's name when one is
// given (the older backup is then replaced already) or else as a hidden copy
// that goes again afterwards; then the file is truncated, filled from the
// finished temporary file, flushed and its size checked. When that fails,
// the previous content is written back and the reason reported; should even
// that fail, the reason names the copy that holds it.
//
// Hidden files that an interrupted earlier write of the same target left
// behind are removed first.
class SafeFileWriter
{
public:
    // Writes the content, in pieces of any size; false when it could not
    // produce all of it. A device error it met is reported as the reason.
    // Content that throws has failed: the exception's reason is the reason.
    using Content = std::function<bool(QIODevice &)>;
    // The backup's name for the real file's name.
    using BackupName = std::function<QString(const QString &target)>;

    // The backup takes backupName(real file), beside the real file.
    static SafeWriteResult write(const QString &path, const BackupName &backupName, const Content &content);
    // The backup takes the name given, as given; empty: no backup.
    static SafeWriteResult write(const QString &path, const QString &backupPath, const Content &content);
    // Copies a file through write(). `sourceFailed` tells a source that is
    // missing, no file, unreadable or broke off from a target that could
    // not be written.
    static SafeWriteResult copy(const QString &source, const QString &destination, bool *sourceFailed = nullptr);

    // The hidden names that writes of `path` use, for tests and clean-up:
    // the save's and the backup's prefix in the target's folder.
    static QString tempPrefix(const QString &path);
    static QString backupPrefix(const QString &path);
};
