#pragma once

#include <QByteArray>

// The lists compare texts after lower-casing only A-Z; every other byte of
// the Windows-1252 text keeps its code, so "Ä" sorts after "z" and "ÄPFEL"
// differs from "äpfel".
namespace AsciiFold {

QByteArray lower(const QByteArray &text);
// Byte order of the lower-cased texts: <0, 0 or >0.
int compare(const QByteArray &a, const QByteArray &b);
bool equal(const QByteArray &a, const QByteArray &b);

} // namespace AsciiFold
