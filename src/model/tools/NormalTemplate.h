#pragma once

#include <QByteArray>

// The starter collection a new collection is made from (normal.kvv): one
// category per vehicle kind, each with fitting fields and columns.
// Returns the template file's bytes, written by the program's own writer.
QByteArray BuildNormalTemplate();
