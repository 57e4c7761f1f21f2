#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Blanks and control characters (bytes up to 0x20) removed at both ends, as
// the Windows program trimmed its texts.
QByteArray WindowsTrimmed(QByteArrayView text);
// The same as a view into text.
QByteArrayView WindowsTrimmedView(QByteArrayView text);
