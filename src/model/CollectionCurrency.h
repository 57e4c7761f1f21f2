#pragma once

#include <QByteArray>

// The system's currency symbol as a collection's currency: at most four
// single-byte characters.
QByteArray SystemCurrency();

// A collection's currency as a file stores it: at most four characters, a
// "?" standing for the system's currency symbol.
QByteArray StoredCurrency(const QByteArray &stored);
