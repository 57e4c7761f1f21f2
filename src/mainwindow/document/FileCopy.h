#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The answers of the copy-error box.
enum class CopyErrorAnswer { Abort, Retry, Ignore };

enum class CopyOutcome {
    Copied,         // the destination holds the source's bytes
    Ignored,        // the user skipped this file after an error
    Aborted,        // the user stopped the whole operation
    SourceMissing,  // the source could not be read; noted, nothing asked
};

// Asked after every failed attempt with the message to show.
using CopyErrorQuestion = std::function<CopyErrorAnswer(const QString &message)>;

// The copy-error box's text for a file that could not be written. The
// system's reason follows when given, as the disk is not always full.
QString DiskFullMessage(const QString &reason = {});
// The same question for a source that cannot be read (missing picture,
// unreadable medium), naming it.
QString SourceUnreadableMessage(const QString &source, const QString &reason);

// Sources that could not be read, collected over a run of copies so that
// they are reported once at its end instead of one question each.
struct UnreadableSources
{
    QStringList names;
};

// Copies one file through the program's safe-write routine, asking after
// each failure whether to retry, skip or stop. The copy has the source's
// size or it is not made: a failed copy never leaves a file behind. The
// source must be a regular file. Copying a file onto itself succeeds at
// once. With `unreadable`, a source that cannot be read is noted there
// under `sourceName` (the name to report; the source path when empty)
// and SourceMissing returned without a question.
CopyOutcome CopyFileRetrying(const QString &source, const QString &destination, const CopyErrorQuestion &ask,
                             UnreadableSources *unreadable = nullptr, const QString &sourceName = {});

// True when the caller may go on (copied or skipped), false when the user
// aborted.
bool WriteRetryDiskFull(const QString &source, const QString &destination, const CopyErrorQuestion &ask);

// The one notice after a run of copies that met unreadable sources: their
// names, at most a screenful, and how many more.
QString UnreadableSourcesMessage(const QStringList &names);
