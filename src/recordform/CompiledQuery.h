#pragma once

#include "QueryCriteria.h"
#include "QueryExpression.h"
#include "TQuery.h"

#include <QString>

#include <memory>
#include <vector>

// A search or filter query made ready once, when its mask closes, for
// evaluation against many articles: only the criteria that take part, in
// their order, with plain patterns folded once and one compiled expression
// per "#(" pattern. The first criterion whose result differs from the
// neutral one (the query's MatchAll) decides. Plain patterns compare
// Windows-1252 bytes, folding only a to z unless case-sensitive, against
// the whole field or anywhere in it; an expression is searched anywhere.
// No allocation per article. Main thread only.
class CompiledQuery
{
public:
    enum class Verdict : quint8 {
        Fails,
        Passes,
        // An expression that had to be evaluated is invalid or too complex
        // for the engine; NoAnswerText() says which.
        NoAnswer,
    };

    CompiledQuery(const TDatenFelder &queryTemplate, const TQuery &query);
    ~CompiledQuery();
    CompiledQuery(const CompiledQuery &) = delete;
    CompiledQuery &operator=(const CompiledQuery &) = delete;

    Verdict Evaluate(const TDaten &record) const;

    // The message of the first invalid "#(" pattern among the criteria that
    // take part, whether or not an article ever reaches it; empty when all
    // are valid.
    QString InvalidExpressionText() const;
    // The message of the expression behind the last NoAnswer.
    QString NoAnswerText() const;

private:
    enum class TextRule : quint8 { Exact, Folded, Expression };

    struct Step
    {
        QueryCriterion Criterion;
        TextRule Rule = TextRule::Exact;
        QByteArray Pattern;  // folded for TextRule::Folded
        int Expression = -1;
        qint32 WantedInt = 0;
        double WantedFloat = 0;
        quint8 WantedFlag = 0;
    };

    bool TakesPart(const QueryCriterion &c, const TDatenFelder &queryTemplate, const TQuery &query) const;
    Step MakeStep(const QueryCriterion &c, const TDatenFelder &queryTemplate, const TQuery &query);
    // -1: no answer; else 0 or 1.
    int TextResult(const Step &step, QByteArrayView text) const;

    std::vector<Step> m_steps;
    std::vector<std::unique_ptr<QueryExpression>> m_expressions;
    bool m_neutral = true;
    bool m_wholeField = false;
    mutable int m_noAnswerExpression = -1;
};
