#pragma once

#include <QString>

#include <functional>

// The answers of the copy-error box.
enum class CopyErrorAnswer { Abort, Retry, Ignore };

enum class CopyOutcome {
    Copied,   // the destination holds the source's bytes
    Ignored,  // the user skipped this file after an error
    Aborted,  // the user stopped the whole operation
};

// Asked after every failed attempt with the message to show.
using CopyErrorQuestion = std::function<CopyErrorAnswer(const QString &message)>;

// The message of a failed copy. Any failure reads as a full disk, since
// that was by far the most common cause on the media of the day.
QString DiskFullMessage();

// Copies one file, asking after each failure whether to retry, skip or stop.
// The bytes go to a temporary file beside the destination that replaces it
// only once complete, so a failed copy never leaves a truncated file. The
// source must be a regular file. Copying a file onto itself succeeds at once.
CopyOutcome CopyFileRetrying(const QString &source, const QString &destination, const CopyErrorQuestion &ask);

// True when the caller may go on (copied or skipped), false when the user
// aborted.
bool WriteRetryDiskFull(const QString &source, const QString &destination, const CopyErrorQuestion &ask);
