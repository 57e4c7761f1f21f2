/*
 * Compiles one "#(" pattern with the 16-bit PCRE2 API and matches it against Windows-1252 texts.
 * The constructor builds the expression through QueryPattern and compiles it with UTF and DOTALL.
 * On failure it records a German message worded by QRegularExpression. On success it JIT-compiles
 * the pattern and attaches its own JIT stack through a match context. Match decodes each text into
 * the Engine's reusable buffer and maps PCRE2's return code to Match, NoMatch or GaveUp.
 */
#include "QueryExpression.h"

#include "Cp1252Codec.h"
#include "QueryPattern.h"

#include <QRegularExpression>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

namespace {

// Deleters that let each unique_ptr release its PCRE2 object with the matching free function.
struct CodeFree
{
    void operator()(pcre2_code_16 *p) const { pcre2_code_free_16(p); }
};
struct MatchDataFree
{
    void operator()(pcre2_match_data_16 *p) const { pcre2_match_data_free_16(p); }
};
struct ContextFree
{
    void operator()(pcre2_match_context_16 *p) const { pcre2_match_context_free_16(p); }
};
struct StackFree
{
    void operator()(pcre2_jit_stack_16 *p) const { pcre2_jit_stack_free_16(p); }
};

} // namespace

// The compiled pattern with everything a match needs, made once. Options as
// QRegularExpression passes them (UTF, here with "." across line breaks),
// JIT-compiled like QRegularExpression does, and a JIT stack of the size
// it falls back to, so the engine's limits are the same.
struct QueryExpression::Engine
{
    std::unique_ptr<pcre2_code_16, CodeFree> Code;
    std::unique_ptr<pcre2_match_data_16, MatchDataFree> MatchData;
    std::unique_ptr<pcre2_match_context_16, ContextFree> Context;
    std::unique_ptr<pcre2_jit_stack_16, StackFree> JitStack;
    // The decode buffer starts at 64 code units and only grows, so a text no longer than the
    // longest seen so far needs no allocation.
    std::vector<char16_t> Subject = std::vector<char16_t>(64);
};

QueryExpression::QueryExpression(QByteArrayView pattern, bool caseSensitive)
    : m_pattern(pattern.toByteArray()), m_engine(std::make_unique<Engine>())
{
    const QString expression = QueryPattern::EngineExpression(pattern, caseSensitive);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // expression.size() counts UTF-16 code units, which is the length the 16-bit compile takes.
    m_engine->Code.reset(pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(expression.utf16()), expression.size(),
                                          PCRE2_UTF | PCRE2_DOTALL, &errorCode, &errorOffset, nullptr));
    if (!m_engine->Code) {
        // The reason in the words the reference matcher uses.
        const QRegularExpression re(expression, QRegularExpression::DotMatchesEverythingOption);
        m_error = QueryPattern::InvalidExpressionText(pattern, re.errorString());
        return;
    }
    // The JIT result is not checked; pcre2_match uses the interpreter for a pattern that has no
    // JIT code.
    pcre2_jit_compile_16(m_engine->Code.get(), PCRE2_JIT_COMPLETE);
    m_engine->MatchData.reset(pcre2_match_data_create_from_pattern_16(m_engine->Code.get(), nullptr));
    m_engine->Context.reset(pcre2_match_context_create_16(nullptr));
    // The stack starts at 32 KiB and may grow to at most 512 KiB.
    m_engine->JitStack.reset(pcre2_jit_stack_create_16(32 * 1024, 512 * 1024, nullptr));
    // The stack is assigned only when both objects exist; otherwise matching runs with the
    // defaults of a null or bare context.
    if (m_engine->Context && m_engine->JitStack)
        pcre2_jit_stack_assign_16(m_engine->Context.get(), nullptr, m_engine->JitStack.get());
}

QueryExpression::~QueryExpression() = default;

QString QueryExpression::TooComplexText() const
{
    return QueryPattern::TooComplexText(m_pattern);
}

QueryExpression::Result QueryExpression::Match(QByteArrayView text) const
{
    // An invalid pattern leaves Code null, so every match answers GaveUp, never NoMatch.
    if (!m_engine->Code || !m_engine->MatchData)
        return Result::GaveUp;
    std::vector<char16_t> &subject = m_engine->Subject;
    // Each Windows-1252 byte decodes to exactly one UTF-16 unit, so text.size() units hold the
    // whole text.
    if (subject.size() < size_t(text.size()))
        subject.resize(size_t(text.size()));
    Cp1252Codec::toUtf16(text, subject.data());
    // Decoded Windows-1252 is always valid UTF-16.
    const int rc = pcre2_match_16(m_engine->Code.get(), reinterpret_cast<PCRE2_SPTR16>(subject.data()),
                                  size_t(text.size()), 0, PCRE2_NO_UTF_CHECK, m_engine->MatchData.get(),
                                  m_engine->Context.get());
    // On success rc counts captured pairs, and 0 means only that the match data was too small,
    // which is still a match.
    if (rc >= 0)
        return Result::Match;
    // Every other negative code, such as a match, depth or JIT stack limit, is reported as GaveUp.
    return rc == PCRE2_ERROR_NOMATCH ? Result::NoMatch : Result::GaveUp;
}
