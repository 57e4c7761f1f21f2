#pragma once

#include "TDaten.h"
#include "TQuery.h"
#include "TQueryOptions.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The query evaluation written plainly, worked out afresh on every call:
// the reference that CompiledQuery, which the program uses, must agree with.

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

// The comparers. Each compares the record's value (first argument) with the
// query's; a criterion that does not take part gives the neutral result, the
// query's MatchAll, so it never decides the outcome.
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

private:
    bool MatchExpression(QByteArrayView field, QByteArrayView pattern) const;

    TQueryOptions m_options;
};

// The fixed list of criteria in order, stopping at the first that decides
// (all-mode at the first false, any-mode at the first true). Throws
// EQueryExpressionError when a "#(" pattern that is reached before the
// outcome is decided is invalid or too complex for the engine.
bool MatchesQuery(const TDaten &record, const TDatenFelder &queryTemplate, const TQuery &query);

// Whether the article passes the filter: true when no filter is set
// (filterTemplate nullptr). A pattern that gives no answer counts as no
// match.
bool RecordPassesFilter(const TDaten &record, const TDaten *filterTemplate, const TQuery &filterQuery) noexcept;
