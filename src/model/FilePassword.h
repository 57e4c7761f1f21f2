#pragma once

#include <QByteArray>

class DataFileHost;

// Makes a password the open collection's password: its key becomes current,
// PasswordKind becomes 0xFFFF (or 0 for an empty password) and the main
// window's password mark follows when a host is given. A file read in the
// older form (kind 255) is thus written in the current form next time.
void SetFilePassword(const QByteArray &password, DataFileHost *host = nullptr);
