#pragma once

#include <QByteArray>

// Texts of a password-protected collection are stored scrambled with the
// program-wide key; key 0 stores them plain.
QByteArray EncodeString(const QByteArray &text);
QByteArray DecodeString(const QByteArray &text);
