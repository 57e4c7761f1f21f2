#include "Scrambling.h"

// Key 0 only until the password support lands.
QByteArray EncodeString(const QByteArray &text) { return text; }
QByteArray DecodeString(const QByteArray &text) { return text; }
