#pragma once

#include <QString>

// The system's reason for a failed file operation as the user reads it, in
// German: "Kein Speicherplatz auf dem Datenträger", "Keine Berechtigung" ...
// `error` is the errno value the operation left.
QString SystemErrorText(int error);

// A message followed by the system's reason on a line of its own; the
// message alone when there is no reason.
QString WithSystemReason(const QString &message, const QString &reason);
