#include "AmountReader.h"

#include "AsciiCase.h"
#include "Cp1252Codec.h"
#include "RegionalSettings.h"
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr char NoBreakBlank = char(0xA0);
constexpr char RightQuote = char(0x92);  // U+2019, the Swiss grouping mark
constexpr char EnDash = char(0x96);
constexpr char EmDash = char(0x97);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == NoBreakBlank; }

bool isSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == NoBreakBlank; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A minus sign: the hyphen, or the en dash that typographers and
// spreadsheets (Gnumeric writes its minus sign so) set for one.
bool isMinus(char c) { return c == '-' || c == EnDash; }

bool isSign(char c) { return c == '+' || isMinus(c); }

// Dashes after a decimal mark stand for no decimals: "12,-", "12,--",
// "12.–", "12,—".
bool isDash(char c) { return isMinus(c) || c == EmDash; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isSpaceOrControl(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpaceOrControl(text.back()))
        text.chop(1);
    return text;
}

// A currency text that cannot eat into the number beside it: no digit,
// more than marks and signs ("kr." is one), and no "?" that a symbol the
// code page lacks left.
bool usableCurrency(QByteArrayView currency)
{
    bool more = false;
    for (char c : currency) {
        if (isDigit(c) || c == '?' || isSpaceOrControl(c))
            return false;
        more = more || (c != '.' && c != ',' && c != '+' && c != '-' && c != '\'');
    }
    return more;
}

// The one kind of mark among points, commas and apostrophes in `text` from
// `from` on, or 0 when there is none or more than one kind.
char onlyMark(const std::string &text, size_t from)
{
    char mark = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '.' && c != ',' && c != '\'')
            continue;
        if (mark != 0 && c != mark)
            return 0;
        mark = c;
    }
    return mark;
}

// Whether `mark` groups the digits of `text` from `from` on by thousands:
// one to three digits before the first mark, the first of them no zero,
// and exactly three between marks and after the last.
bool groupsThousands(const std::string &text, size_t from, char mark)
{
    size_t digits = 0;
    bool first = true;
    for (size_t i = from; i <= text.size(); ++i) {
        if (i < text.size() && isDigit(text[i])) {
            if (first && digits == 0 && text[i] == '0')
                return false;
            ++digits;
            continue;
        }
        if (i < text.size() && text[i] != mark)
            return false;
        if (first ? digits < 1 || digits > 3 : digits != 3)
            return false;
        first = false;
        digits = 0;
    }
    return true;
}

// Exactly three digits from `at` on, and no fourth.
bool threeDigitsAt(QByteArrayView text, qsizetype at)
{
    return at + 3 <= text.size() && isDigit(text[at]) && isDigit(text[at + 1]) && isDigit(text[at + 2])
        && (at + 3 == text.size() || !isDigit(text[at + 3]));
}

// A number with a point as decimal mark, read whole; nothing for anything
// else and for what is not finite.
std::optional<double> finiteNumber(const std::string &text)
{
    const char *first = text.data();
    const char *last = first + text.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

AmountReader::AmountReader(const RegionalSettings &regional, const QByteArray &currency)
{
    if (!regional.thousandSeparator.isNull()) {
        const char c = Cp1252Codec::fromUnicode(regional.thousandSeparator);
        // Points and commas are NormalizeDecimal's; a mark the code page lacks
        // comes as a no-break blank.
        if (c != '.' && c != ',' && c != '?')
            m_thousandSeparator = c;
        m_apostropheGroups = c == '\'' || c == RightQuote;
    }
    if (!regional.decimalSeparator.isNull()) {
        const char c = Cp1252Codec::fromUnicode(regional.decimalSeparator);
        if (c != '.' && c != ',' && c != '?' && !isSpaceOrControl(c))
            m_otherDecimal = c;
        if (c == '.' || c == ',')
            m_decimalMark = c;
        else if (m_otherDecimal != 0)
            m_decimalMark = ',';
    }
    // What a spreadsheet or a person writes beside money: the euro sign
    // (0x80 in the code page), its code, the collection's own currency text,
    // the symbol and the code of the system's currency, and the Swiss
    // francs' older symbol.
    std::vector<QByteArray> texts{QByteArray("\x80"), QByteArray("EUR"), currency,
                                  Cp1252Codec::fromUnicode(regional.currencySymbol),
                                  Cp1252Codec::fromUnicode(regional.currencyCode)};
    if (regional.currencyCode == QLatin1String("CHF"))
        texts.push_back(QByteArray("Fr."));
    for (const QByteArray &text : texts) {
        const bool known = std::any_of(m_currencies.begin(), m_currencies.end(), [&text](const QByteArray &c) {
            return AsciiCase::equalIgnoringCase(c, text);
        });
        if (usableCurrency(text) && !known)
            m_currencies.push_back(text);
    }
    std::stable_sort(m_currencies.begin(), m_currencies.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
}

bool AmountReader::currencyAt(QByteArrayView text, bool atEnd, qsizetype &length) const
{
    for (const QByteArray &currency : m_currencies) {
        if (currency.size() > text.size())
            continue;
        // The edge byte first: most amounts have no currency.
        const char edge = atEnd ? text.back() : text.front();
        if (lowerAscii(edge) != lowerAscii(atEnd ? currency.back() : currency.front()))
            continue;
        const QByteArrayView part = atEnd ? text.last(currency.size()) : text.first(currency.size());
        if (AsciiCase::equalIgnoringCase(part, currency)) {
            length = currency.size();
            return true;
        }
    }
    return false;
}

QByteArrayView AmountReader::withoutCurrency(QByteArrayView text, char &sign, bool &currency) const
{
    qsizetype length = 0;
    // "-€ 5,00", as a currency format may put the sign first.
    if (!text.isEmpty() && isSign(text.front())) {
        const QByteArrayView rest = trimmed(text.sliced(1));
        if (currencyAt(rest, false, length)) {
            sign = isMinus(text.front()) ? '-' : '+';
            currency = true;
            text = trimmed(rest.sliced(length));
        }
    }
    if (!currency && currencyAt(text, false, length)) {
        currency = true;
        text = trimmed(text.sliced(length));
    }
    if (currencyAt(text, true, length)) {
        currency = true;
        text = trimmed(text.chopped(length));
    }
    return text;
}

bool AmountReader::isGroupMark(char c) const
{
    return isBlank(c) || c == RightQuote || (c == '\'' && m_apostropheGroups)
        || (m_thousandSeparator != 0 && c == m_thousandSeparator);
}

std::optional<double> AmountReader::read(QByteArrayView text) const
{
    char sign = 0;
    bool currency = false;
    QByteArrayView number = withoutCurrency(trimmed(text), sign, currency);
    if (!number.isEmpty() && isSign(number.front())) {
        if (sign != 0)
            return std::nullopt;  // "-€ -5"
        sign = isMinus(number.front()) ? '-' : '+';
        number = trimmed(number.sliced(1));
    }
    std::string &out = m_scratch;
    out.clear();  // keeps its room for the next amount
    if (sign == '-')
        out.push_back('-');
    const size_t body = out.size();
    Marks marks;
    if (!copyDigitsAndMarks(number, out, marks))
        return std::nullopt;
    if (marks.noDecimals != 0 && marks.points > 0) {
        // "1.234,-": the mark before the dash was the decimal mark, so the
        // ones before it group thousands, or the text is no amount.
        const char mark = onlyMark(out, body);
        if (mark == 0 || mark == marks.noDecimals || !groupsThousands(out, body, mark))
            return std::nullopt;
        dropMarks(out, body, mark, marks);
    } else if (currency && !marks.exponent && marks.points > 0) {
        // A currency format without decimals: "1.234 €", "$1,234". The
        // region's decimal mark stays one ("1,500 €").
        const char mark = onlyMark(out, body);
        if (mark != 0 && mark != m_decimalMark && groupsThousands(out, body, mark))
            dropMarks(out, body, mark, marks);
    }
    if (marks.points > 1 || marks.apostrophe) {
        NormalizeDecimal(out);
        std::replace(out.begin(), out.end(), '\'', '.');
    } else if (marks.points == 1) {
        // One mark alone is the decimal mark, as NormalizeDecimal has it.
        std::replace(out.begin(), out.end(), ',', '.');
    }
    return finiteNumber(out);
}

void AmountReader::dropMarks(std::string &out, size_t from, char mark, Marks &marks)
{
    out.erase(std::remove(out.begin() + qsizetype(from), out.end(), mark), out.end());
    marks.points = 0;
    marks.apostrophe = false;
}

bool AmountReader::copyDigitsAndMarks(QByteArrayView number, std::string &out, Marks &marks) const
{
    // Written through a pointer into room made once: an import reads
    // hundreds of thousands of amounts.
    const size_t body = out.size();
    out.resize(body + size_t(number.size()) + 1);
    char *const p = out.data();
    size_t at = body;
    const qsizetype n = number.size();
    bool digits = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = number[i];
        if (isDigit(c)) {
            digits = true;
            p[at++] = c;
        } else if (marks.exponent) {
            return false;
        } else if (c == '.' || c == ',' || (c == '\'' && !m_apostropheGroups)) {
            ++marks.points;
            marks.apostrophe = marks.apostrophe || c == '\'';
            p[at++] = c;
        } else if (isGroupMark(c)) {
            if (!digits || !isDigit(p[at - 1]) || !threeDigitsAt(number, i + 1))
                return false;
        } else if (m_otherDecimal != 0 && c == m_otherDecimal) {
            ++marks.points;
            p[at++] = ',';
        } else if ((c == 'e' || c == 'E') && digits) {
            marks.exponent = true;
            p[at++] = 'e';
            if (i + 1 < n && isSign(number[i + 1]))
                p[at++] = isMinus(number[++i]) ? '-' : '+';
        } else if (isDash(c) && at > body && (p[at - 1] == '.' || p[at - 1] == ',')
                   && (i + 1 == n || (i + 2 == n && isDash(number[i + 1])))) {
            marks.noDecimals = p[--at];  // "12,-", "12,--": no decimals
            --marks.points;
            break;
        } else {
            return false;
        }
    }
    out.resize(at);
    return digits;
}

std::optional<double> AmountReader::read(const QString &text) const
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (!isLeftOut(c))
            bytes.append(Cp1252Codec::fromUnicode(codePageStandIn(c)));
    }
    return read(QByteArrayView(bytes));
}
