/*
 * Classifies a query's text patterns and builds the engine expression and the German messages for
 * "#(" patterns. QueryExpression uses these, so its expressions and wording are those of the
 * uncompiled comparers.
 */
#include "QueryPattern.h"

#include "Cp1252Codec.h"

namespace QueryPattern {

bool IsExpression(QByteArrayView pattern)
{
    return pattern.startsWith("#(");
}

QByteArray ExpressionOf(QByteArrayView pattern)
{
    // Example: "#(ab)" gives "ab"; "#()" and shorter patterns give an empty expression.
    if (pattern.size() <= 3)
        return {};
    return pattern.sliced(2, pattern.size() - 3).toByteArray();
}

QString EngineExpression(QByteArrayView pattern, bool caseSensitive)
{
    const QString expression = Cp1252Codec::toUnicode(ExpressionOf(pattern));
    return caseSensitive ? expression : QStringLiteral("(?i)") + expression;
}

QString InvalidExpressionText(QByteArrayView pattern, const QString &reason)
{
    return QStringLiteral("Der Suchausdruck \"%1\" ist kein gültiger regulärer Ausdruck (%2).")
        .arg(Cp1252Codec::toUnicode(pattern), reason);
}

QString TooComplexText(QByteArrayView pattern)
{
    return QStringLiteral("Der Suchausdruck \"%1\" ist zu aufwendig: Die Suche damit wurde abgebrochen. "
                          "Bitte vereinfachen Sie den Ausdruck.")
        .arg(Cp1252Codec::toUnicode(pattern));
}

} // namespace QueryPattern
