#pragma once

#include "TQueryOptions.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A pattern of the form "#(...)" that is no valid regular expression, or
// one the expression engine gave up on (its backtracking limit). The message
// is German and names the pattern.
class EQueryExpressionError : public std::runtime_error
{
public:
    explicit EQueryExpressionError(const QString &message);
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// The comparers of the query engine. Each compares the record's value (first
// argument) with the query's; a criterion that does not take part gives the
// neutral result, the query's MatchAll, so it never decides the outcome.
// They work on every call afresh: the reference that CompiledQuery, which
// the commands use, must agree with.
class QueryMatcher
{
public:
    explicit QueryMatcher(const TQueryOptions &options) : m_options(options) {}

    bool Neutral() const { return m_options.MatchAll != 0; }

    // Plain patterns compare Windows-1252 bytes, folding only a to z unless
    // case-sensitive. "#(expr)" searches a regular expression in the field,
    // where "." also matches line breaks; an invalid expression, or one the
    // engine gives up on, throws EQueryExpressionError.
    bool MatchText(QByteArrayView field, QByteArrayView pattern) const;
    bool MatchInt(qint32 value, qint32 wanted, bool takesPart) const;
    bool MatchFloat(double value, double wanted, bool takesPart) const;
    // DayNumbers::NoDateSentinel as the wanted date never takes part.
    bool MatchDate(double value, double wanted, bool takesPart) const;
    bool MatchFlag(quint8 value, quint8 wanted, bool takesPart) const;

    // The expression of a "#(" pattern: without its first two and its last
    // character, whatever that is.
    static QByteArray ExpressionOf(QByteArrayView pattern);
    static bool IsExpression(QByteArrayView pattern);
    // The expression as the engine gets it: decoded, "(?i)" in front unless
    // case-sensitive.
    static QString EngineExpression(QByteArrayView pattern, bool caseSensitive);

    // The German messages of a pattern that is no valid expression (with the
    // engine's reason) and of one the engine gave up on.
    static QString InvalidExpressionText(QByteArrayView pattern, const QString &reason);
    static QString TooComplexText(QByteArrayView pattern);

private:
    bool MatchExpression(QByteArrayView field, QByteArrayView pattern) const;

    TQueryOptions m_options;
};
