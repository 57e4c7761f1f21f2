#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// One "#(" pattern of a query, compiled once and then matched against many
// article texts without allocating: the expression, options and engine
// limits that QRegularExpression would use, so it answers as that would.
// Not for use from two threads at once (it decodes into a buffer of its
// own).
class QueryExpression
{
public:
    enum class Result : quint8 { NoMatch, Match, GaveUp };

    QueryExpression(QByteArrayView pattern, bool caseSensitive);
    ~QueryExpression();
    QueryExpression(const QueryExpression &) = delete;
    QueryExpression &operator=(const QueryExpression &) = delete;

    bool IsValid() const { return m_error.isEmpty(); }
    // The German message of an invalid pattern; empty when valid.
    const QString &InvalidText() const { return m_error; }
    // The German message when the engine gave up.
    QString TooComplexText() const;

    // Whether the expression occurs somewhere in the Windows-1252 text.
    // GaveUp: the engine hit a limit (backtracking, stack, memory) before
    // it knew; an invalid expression gives GaveUp too.
    Result Match(QByteArrayView text) const;

private:
    struct Engine;

    QByteArray m_pattern;
    QString m_error;
    std::unique_ptr<Engine> m_engine;
};
