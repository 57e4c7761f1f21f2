#include "QueryMatcher.h"

#include "AsciiCase.h"
#include "Cp1252Codec.h"
#include "DayNumbers.h"

#include <QRegularExpression>

EQueryExpressionError::EQueryExpressionError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

bool QueryMatcher::IsExpression(const QByteArray &pattern)
{
    return pattern.startsWith("#(");
}

QByteArray QueryMatcher::ExpressionOf(const QByteArray &pattern)
{
    if (pattern.size() <= 3)
        return {};
    return pattern.mid(2, pattern.size() - 3);
}

bool QueryMatcher::MatchText(const QByteArray &field, const QByteArray &pattern) const
{
    if (pattern.isEmpty())
        return Neutral();
    if (IsExpression(pattern))
        return MatchExpression(field, pattern);
    const bool exact = m_options.CaseSensitive != 0;
    const QByteArray f = exact ? field : AsciiCase::upper(field);
    const QByteArray p = exact ? pattern : AsciiCase::upper(pattern);
    if (f == p)
        return true;
    if (m_options.WholeField != 0)
        return false;
    return f.contains(p);
}

bool QueryMatcher::MatchExpression(const QByteArray &field, const QByteArray &pattern) const
{
    QString expression = Cp1252Codec::toUnicode(ExpressionOf(pattern));
    if (m_options.CaseSensitive == 0)
        expression.prepend(QStringLiteral("(?i)"));
    const QRegularExpression re(expression);
    if (!re.isValid())
        throw EQueryExpressionError(
            QStringLiteral("Der Suchausdruck \"%1\" ist kein gültiger regulärer Ausdruck (%2).")
                .arg(Cp1252Codec::toUnicode(pattern), re.errorString()));
    return re.match(Cp1252Codec::toUnicode(field)).hasMatch();
}

bool QueryMatcher::MatchInt(qint32 value, qint32 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchFloat(double value, double wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}

bool QueryMatcher::MatchDate(double value, double wanted, bool takesPart) const
{
    if (!takesPart || wanted == DayNumbers::NoDateSentinel)
        return Neutral();
    return value == wanted;
}

bool QueryMatcher::MatchFlag(quint8 value, quint8 wanted, bool takesPart) const
{
    return takesPart ? value == wanted : Neutral();
}
