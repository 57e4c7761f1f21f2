/*
 * Implements the comparers that MatchesQuery uses. Each returns the option-dependent neutral
 * result when its criterion does not take part; otherwise it tests equality, or containment for
 * plain text. A "#(" text pattern is compiled with QRegularExpression on every call and throws
 * EQueryExpressionError when it is invalid or the engine gives up. The static helpers build the
 * same expressions and messages as those in QueryPattern.
 */
#include "QueryMatcher.h"

#include "AsciiCase.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"

#include <QRegularExpression>

EQueryExpressionError::EQueryExpressionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

bool QueryMatcher::IsExpression(QByteArrayView pattern)
{
    return pattern.startsWith("#(");
}

QByteArray QueryMatcher::ExpressionOf(QByteArrayView pattern)
{
    // Example: "#(ab)" has size 5 and gives sliced(2, 2), "ab"; "#()" and anything shorter give an
    // empty expression.
    if (pattern.size() <= 3)
        return {};
    return pattern.sliced(2, pattern.size() - 3).toByteArray();
}

QString QueryMatcher::EngineExpression(QByteArrayView pattern, bool caseSensitive)
{
    const QString expression = Cp1252Codec::toUnicode(ExpressionOf(pattern));
    // The inline "(?i)" flag makes the whole expression case-insensitive.
    return caseSensitive ? expression : QStringLiteral("(?i)") + expression;
}

QString QueryMatcher::InvalidExpressionText(QByteArrayView pattern, const QString &reason)
{
    return QStringLiteral("Der Suchausdruck \"%1\" ist kein gültiger regulärer Ausdruck (%2).")
        .arg(Cp1252Codec::toUnicode(pattern), reason);
}

QString QueryMatcher::TooComplexText(QByteArrayView pattern)
{
    return QStringLiteral("Der Suchausdruck \"%1\" ist zu aufwendig: Die Suche damit wurde abgebrochen. "
                          "Bitte vereinfachen Sie den Ausdruck.")
        .arg(Cp1252Codec::toUnicode(pattern));
}

bool QueryMatcher::MatchText(QByteArrayView field, QByteArrayView pattern) const
{
    // An empty template text never decides, in either mode.
    if (pattern.isEmpty())
        return Neutral();
    if (IsExpression(pattern))
        return MatchExpression(field, pattern);
    const bool exact = m_options.CaseSensitive != 0;
    const QByteArray f = exact ? field.toByteArray() : AsciiCase::upper(field.toByteArray());
    const QByteArray p = exact ? pattern.toByteArray() : AsciiCase::upper(pattern.toByteArray());
    if (f == p)
        return true;
    // With WholeField set, only the equality above counts.
    if (m_options.WholeField != 0)
        return false;
    // Example: field "Opel Blitz", pattern "blitz", CaseSensitive 0: both are uppercased, and
    // "BLITZ" is found inside "OPEL BLITZ".
    return f.contains(p);
}

bool QueryMatcher::MatchExpression(QByteArrayView field, QByteArrayView pattern) const
{
    // Built afresh on each call, so an invalid pattern throws again for every article it is
    // reached on.
    const QRegularExpression re(EngineExpression(pattern, m_options.CaseSensitive != 0),
                                QRegularExpression::DotMatchesEverythingOption);
    if (!re.isValid())
        throw EQueryExpressionError(InvalidExpressionText(pattern, re.errorString()));
    const QRegularExpressionMatch match = re.match(Cp1252Codec::toUnicode(field));
    // A valid expression whose match is not valid hit one of the engine's
    // limits: that is no answer, not a "no".
    if (!match.isValid())
        throw EQueryExpressionError(TooComplexText(pattern));
    return match.hasMatch();
}

bool QueryMatcher::MatchInt(qint32 value, qint32 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchFloat(double value, double wanted, bool takesPart) const
{
    // Exact comparison of doubles, with no tolerance.
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchDate(double value, double wanted, bool takesPart) const
{
    // A template without a date never decides, even when Date takes part.
    if (!takesPart || wanted == DayNumbers::NoDateSentinel)
        return Neutral();
    return value == wanted;
}

bool QueryMatcher::MatchFlag(quint8 value, quint8 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}
