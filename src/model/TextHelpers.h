#pragma once

#include <QChar>
#include <QString>

#include <string>

// Typed decimal numbers: commas and points become one point as the only
// decimal mark (the last mark typed), ready for a conversion that takes a
// point. "1.234,56" -> "1234.56". Where one mark alone groups thousands,
// it is no decimal mark: "1.234.567" -> "1234567"; a single "1.234" stays
// a decimal.
void NormalizeDecimal(QString &text);
// The same rule on single-byte text.
void NormalizeDecimal(std::string &text);

// Every occurrence of `from` becomes `to`.
void ReplaceChar(QString &text, QChar from, QChar to);
