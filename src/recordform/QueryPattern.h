#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text patterns of a query: a pattern that begins with "#(" is a regular
// expression, any other is plain text.
namespace QueryPattern {

bool IsExpression(QByteArrayView pattern);
// The expression of a "#(" pattern: without its first two and its last
// character, whatever that is.
QByteArray ExpressionOf(QByteArrayView pattern);
// The expression as the engine gets it: decoded, "(?i)" in front unless
// case-sensitive.
QString EngineExpression(QByteArrayView pattern, bool caseSensitive);

// The German messages of a pattern that is no valid expression (with the
// engine's reason) and of one the engine gave up on.
QString InvalidExpressionText(QByteArrayView pattern, const QString &reason);
QString TooComplexText(QByteArrayView pattern);

} // namespace QueryPattern
