#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The program's case rules on Windows-1252 texts touch the letters a to z
// only: umlauts, "ß" and every other byte keep their code.
namespace AsciiCase {

QByteArray upper(QByteArray text);
QByteArray lower(QByteArray text);
bool equalIgnoringCase(QByteArrayView a, QByteArrayView b);

} // namespace AsciiCase
