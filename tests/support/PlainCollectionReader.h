#pragma once

#include "TDaten.h"

#include <QByteArray>

#include <memory>
#include <vector>

// The articles of a format-120 collection file read the plain way, through
// a device field by field, as a reference for faster readers. Empty when
// the file cannot be read so.
std::vector<std::unique_ptr<TDaten>> ReadArticlesPlainly(const QByteArray &file, const QByteArray &password = {});
