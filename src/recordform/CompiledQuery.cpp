/*
 * Builds the steps of a query once and evaluates each record against them. The constructor keeps
 * only the criteria that take part. Each step holds its wanted value, its pattern (folded with the
 * a-to-z table when the query is not case-sensitive) or the index of a compiled expression.
 * Evaluate walks the steps in order and stops at the first one whose result differs from the
 * neutral one. TextResult notes which expression gave no answer, and NoAnswerText reads that note
 * later.
 */
#include "CompiledQuery.h"

#include "DayNumbers.h"
#include "QueryPattern.h"

#include <array>

namespace {

// The program's case rule: only a to z change.
constexpr std::array<uchar, 256> kFold = [] {
    // Filled at compile time: 'a' (97) maps to 'A' (65), and every byte outside a to z maps to
    // itself, so bytes above 127 are never folded.
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(i >= 'a' && i <= 'z' ? i - 32 : i);
    return table;
}();

QByteArray folded(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(kFold[uchar(text[i])]);
    return out;
}

bool equalFolded(const uchar *text, const uchar *pattern, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (kFold[text[i]] != pattern[i])
            return false;
    }
    return true;
}

// Whether the folded pattern occurs in the text with a to z folded.
bool containsFolded(QByteArrayView text, QByteArrayView pattern)
{
    const qsizetype m = pattern.size();
    const qsizetype last = text.size() - m;
    const auto *t = reinterpret_cast<const uchar *>(text.data());
    const auto *p = reinterpret_cast<const uchar *>(pattern.data());
    // The pattern is not empty here, as a text or note criterion takes part only with a pattern
    // that is not empty. A text shorter than the pattern makes last negative, so the loop never
    // runs.
    const uchar first = p[0];
    // The pattern is already folded, so its first byte is matched in both cases before the rest is
    // compared folded. The pattern "ABC" is found in "xaBc" at 1: 'a' equals firstLower, and 'B'
    // and 'c' fold to 'B' and 'C'.
    const uchar firstLower = first >= 'A' && first <= 'Z' ? uchar(first + 32) : first;
    for (qsizetype i = 0; i <= last; ++i) {
        if ((t[i] == first || t[i] == firstLower) && equalFolded(t + i + 1, p + 1, m - 1))
            return true;
    }
    return false;
}

} // namespace

CompiledQuery::CompiledQuery(const TDatenFelder &queryTemplate, const TQuery &query)
    : m_neutral(query.Options.MatchAll != 0), m_wholeField(query.Options.WholeField != 0)
{
    // Steps keep the order QueryCriteria() gives, which is the order of evaluation.
    for (const QueryCriterion &c : QueryCriteria()) {
        if (TakesPart(c, queryTemplate, query))
            m_steps.push_back(MakeStep(c, queryTemplate, query));
    }
}

CompiledQuery::~CompiledQuery() = default;

bool CompiledQuery::TakesPart(const QueryCriterion &c, const TDatenFelder &t, const TQuery &query) const
{
    switch (c.Kind) {
    case CriterionKind::Text: return !t.textField(c.Field).isEmpty();
    case CriterionKind::Note: return !query.NotePattern.isEmpty();
    // A date criterion also needs a date in the template: the no-date sentinel drops it even when
    // it is marked active.
    case CriterionKind::Date: return query.Active[c.Active] && t.*c.FloatField != DayNumbers::NoDateSentinel;
    default: return query.Active[c.Active];
    }
}

CompiledQuery::Step CompiledQuery::MakeStep(const QueryCriterion &c, const TDatenFelder &t, const TQuery &query)
{
    Step step;
    step.Criterion = c;
    switch (c.Kind) {
    case CriterionKind::Text:
    case CriterionKind::Note: {
        const QByteArrayView pattern = c.Kind == CriterionKind::Note ? QByteArrayView(query.NotePattern)
                                                                     : t.textField(c.Field);
        const bool caseSensitive = query.Options.CaseSensitive != 0;
        if (QueryPattern::IsExpression(pattern)) {
            step.Rule = TextRule::Expression;
            // The step keeps the expression's index into m_expressions, where TextResult and
            // NoAnswerText find it.
            step.Expression = int(m_expressions.size());
            m_expressions.push_back(std::make_unique<QueryExpression>(pattern, caseSensitive));
        } else {
            step.Rule = caseSensitive ? TextRule::Exact : TextRule::Folded;
            step.Pattern = caseSensitive ? pattern.toByteArray() : folded(pattern);
        }
        break;
    }
    case CriterionKind::Int: step.WantedInt = t.*c.IntField; break;
    case CriterionKind::Float:
    case CriterionKind::Date: step.WantedFloat = t.*c.FloatField; break;
    case CriterionKind::Flag: step.WantedFlag = t.*c.FlagField; break;
    }
    return step;
}

int CompiledQuery::TextResult(const Step &step, QByteArrayView text) const
{
    const QByteArrayView pattern(step.Pattern);
    switch (step.Rule) {
    case TextRule::Exact:
        // The bool converts to 0 or 1.
        return m_wholeField ? text == pattern : text.indexOf(pattern) >= 0;
    case TextRule::Folded:
        if (m_wholeField)
            return text.size() == pattern.size()
                && equalFolded(reinterpret_cast<const uchar *>(text.data()),
                               reinterpret_cast<const uchar *>(pattern.data()), pattern.size());
        return containsFolded(text, pattern);
    case TextRule::Expression:
        switch (m_expressions[size_t(step.Expression)]->Match(text)) {
        case QueryExpression::Result::Match: return 1;
        case QueryExpression::Result::NoMatch: return 0;
        case QueryExpression::Result::GaveUp: break;
        }
        // Kept in a mutable member, so NoAnswerText can name the expression after a const
        // Evaluate.
        m_noAnswerExpression = step.Expression;
        return -1;
    }
    return -1;
}

CompiledQuery::Verdict CompiledQuery::Evaluate(const TDaten &record) const
{
    for (const Step &step : m_steps) {
        const QueryCriterion &c = step.Criterion;
        int result = 0;
        switch (c.Kind) {
        case CriterionKind::Text: result = TextResult(step, record.textField(c.Field)); break;
        case CriterionKind::Note: {
            const TText *note = record.Text();
            // An article without a note is matched as empty text.
            result = TextResult(step, note ? QByteArrayView(note->Text) : QByteArrayView());
            break;
        }
        case CriterionKind::Int: result = record.*c.IntField == step.WantedInt; break;
        case CriterionKind::Float:
        case CriterionKind::Date: result = record.*c.FloatField == step.WantedFloat; break;
        case CriterionKind::Flag: result = record.*c.FlagField == step.WantedFlag; break;
        }
        if (result < 0)
            return Verdict::NoAnswer;
        // A criterion that disagrees with the neutral result decides.
        if ((result != 0) != m_neutral)
            return result ? Verdict::Passes : Verdict::Fails;
    }
    // No step decided, or there were no steps: the neutral result stands.
    return m_neutral ? Verdict::Passes : Verdict::Fails;
}

QString CompiledQuery::InvalidExpressionText() const
{
    for (const auto &expression : m_expressions) {
        if (!expression->IsValid())
            return expression->InvalidText();
    }
    return {};
}

QString CompiledQuery::NoAnswerText() const
{
    if (m_noAnswerExpression < 0)
        return {};
    const QueryExpression &expression = *m_expressions[size_t(m_noAnswerExpression)];
    // An expression that is valid but gave no answer was too complex, while an invalid one reports
    // why it is invalid.
    return expression.IsValid() ? expression.TooComplexText() : expression.InvalidText();
}
