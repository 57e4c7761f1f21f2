#pragma once

#include <QChar>
#include <QString>

// Typed decimal numbers: commas and points become one point as the only
// decimal mark (the last mark typed), ready for a conversion that takes a
// point. "1.234,56" -> "1234.56".
void NormalizeDecimal(QString &text);

// Every occurrence of `from` becomes `to`.
void ReplaceChar(QString &text, QChar from, QChar to);
