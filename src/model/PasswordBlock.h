#pragma once

#include <QtGlobal>

class DataFileHost;
class StreamReader;

enum class PasswordCheck { Passed, Failed, Damaged };

// Reads the password block that follows the kind word of a collection file
// (and of the sibling program's files, which share it), asking the person
// for the password. Kind 0 is plain; the older kind 255 stores the check
// copy's length and the key; otherwise the typed password, scrambled, must
// equal as many stored bytes. Sets the key and the collection's password.
PasswordCheck CheckPasswordBlock(StreamReader &in, quint16 kind, DataFileHost &host);
