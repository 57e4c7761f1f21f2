/*
 * Writes numbers and dates as Windows-1252 bytes with the region's marks, falling back to
 * Formatting where its own short ways cannot. Numbers try exact integer digits first, then
 * Formatting's digits; both end in writeRounded for sign, grouping and decimal mark. Date patterns
 * are compiled once in the constructor into steps that appendDate runs against a civil date.
 */
#include "ByteFormatting.h"

#include "Cp1252Codec.h"
#include "DayNumbers.h"
#include "Formatting.h"
#include "RegionalSettings.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// One scale for each of 0 to 6 decimals; more decimals always take the slow path.
constexpr std::array<double, 7> PowersOfTen{1, 10, 100, 1000, 10000, 100000, 1000000};
// Up to this many significant digits a decimal comes back unchanged from
// the nearest double, printed with 15 digits as Formatting prints.
constexpr double SignificantLimit = 1e15;

// Digits of n, most significant first, into the end of buffer; returns the
// first digit's position.
char *writeDigits(char *end, quint64 n)
{
    // A do-while, so zero still writes one digit.
    do {
        *--end = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

// value (0 to 9999) with at least width digits.
char *writePadded(char *out, int value, int width)
{
    char buffer[12];
    char *end = buffer + sizeof buffer;
    // Zeros pad on the left: 7 at width 2 gives "07", while 2024 at width 2 stays whole.
    char *first = writeDigits(end, quint64(value));
    for (qsizetype n = end - first; n < width; ++n)
        *out++ = '0';
    std::memcpy(out, first, size_t(end - first));
    return out + (end - first);
}

char codePageSeparator(QChar separator)
{
    const char c = Cp1252Codec::fromUnicode(separator);
    // A '?' from the codec for a blank that is not itself a question mark becomes the no-break
    // blank 0xA0; other characters keep the codec's byte.
    if (c == '?' && separator != QLatin1Char('?') && separator.isSpace())
        return char(0xA0);
    return c;
}

} // namespace

// Separators are converted once; the date-and-time pattern is the short date, a blank and the long
// time.
ByteFormatter::ByteFormatter(const RegionalSettings &regional)
    : m_decimalSeparator(Cp1252Codec::fromUnicode(regional.decimalSeparator))
    , m_thousandSeparator(regional.thousandSeparator.isNull() ? '\0' : codePageSeparator(regional.thousandSeparator))
    , m_grouped(!regional.thousandSeparator.isNull())
    , m_dateSeparator(Cp1252Codec::fromUnicode(regional.dateSeparator))
    , m_timeSeparator(Cp1252Codec::fromUnicode(regional.timeSeparator))
    , m_shortDate(compile(regional.shortDateFormat))
    , m_dateAndTime(compile(regional.shortDateFormat + QLatin1Char(' ') + regional.longTimeFormat))
{
}

// ---- numbers -------------------------------------------------------------

void ByteFormatter::appendNumber(QByteArray &out, double value, int decimals) const
{
    char buffer[NumberRoom];
    out.append(buffer, writeNumber(buffer, value, decimals) - buffer);
}

char *ByteFormatter::writeNumber(char *out, double value, int decimals) const
{
    // Decimals are clamped to 0 to 18, so a negative count prints none.
    decimals = std::clamp(decimals, 0, 18);
    if (!std::isfinite(value)) {
        const char *text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        const size_t n = std::strlen(text);
        std::memcpy(out, text, n);
        return out + n;
    }
    if (size_t(decimals) < PowersOfTen.size()) {
        // A value that is the double nearest to a decimal of at most 15
        // digits with `decimals` places is that decimal, to the last digit.
        const double scale = PowersOfTen[size_t(decimals)];
        const double scaled = value * scale;
        // Scaled values of 1e15 or more take the slow path, which also keeps llround within
        // qint64.
        if (std::fabs(scaled) < SignificantLimit) {
            const qint64 units = std::llround(scaled);
            // The round trip proves the digits exact: 12.5 with 2 decimals gives 1250 units and
            // 1250/100 == 12.5; 0.1 + 0.2 with 1 decimal gives 3 units, but 3/10 differs from that
            // value, so it goes the slow way.
            if (double(units) / scale == value) {
                // -12.5 with 2 decimals: units -1250, magnitude 1250, integer digits "12",
                // fraction "50".
                const quint64 magnitude = quint64(units < 0 ? -units : units);
                char integer[24];
                char *end = integer + sizeof integer;
                char *first = writeDigits(end, magnitude / quint64(scale));
                char fraction[8];
                quint64 rest = magnitude % quint64(scale);
                // Fraction digits fill from the right and keep leading zeros: rest 5 with 2
                // decimals gives "05".
                for (char *p = fraction + decimals; p > fraction; rest /= 10)
                    *--p = char('0' + rest % 10);
                return writeRounded(out, units < 0, first, int(end - first), fraction, decimals);
            }
        }
    }
    return writeSlowNumber(out, value, decimals);
}

char *ByteFormatter::writeRounded(char *out, bool negative, const char *integerDigits, int integerCount,
                                  const char *fractionDigits, int decimals) const
{
    if (negative)
        *out++ = '-';
    for (int i = 0; i < integerCount; ++i) {
        // A separator precedes each digit that opens a group of three counted from the right:
        // 1234567 becomes 1.234.567 with a point.
        if (m_grouped && i > 0 && (integerCount - i) % 3 == 0)
            *out++ = m_thousandSeparator;
        *out++ = integerDigits[i];
    }
    if (decimals > 0) {
        *out++ = m_decimalSeparator;
        std::memcpy(out, fractionDigits, size_t(decimals));
        out += decimals;
    }
    return out;
}

// Formatting's own digits, for values the short way cannot take.
char *ByteFormatter::writeSlowNumber(char *out, double value, int decimals) const
{
    // fractionDigits must hold at least `decimals` digits, as writeRounded copies that many.
    const Formatting::Decimal d = Formatting::decimal(value, decimals);
    return writeRounded(out, d.negative, d.integerDigits.data(), int(d.integerDigits.size()), d.fractionDigits.data(),
                        decimals);
}

// ---- dates ---------------------------------------------------------------

ByteFormatter::Pattern ByteFormatter::compile(const QString &text) const
{
    Pattern pattern;
    pattern.text = text.isEmpty() ? QStringLiteral("c") : text;
    std::vector<Step> &steps = pattern.steps;
    // Neighbouring literals merge into one step: "dd. mm" gives the literal ". " once.
    const auto literal = [&steps](const QByteArray &bytes) {
        if (!steps.empty() && steps.back().part == Part::Literal)
            steps.back().literal += bytes;
        else
            steps.push_back({Part::Literal, bytes});
    };
    const QString &p = pattern.text;
    const int n = int(p.size());
    QChar lastToken;
    int i = 0;
    while (i < n) {
        const QChar starter = p.at(i);
        // The previous token goes to patternLetter; for a minutes token the repeats counted are of
        // the typed letter, not of 'N'.
        const QChar token = Formatting::patternLetter(starter, lastToken);
        int count = 1;
        const QChar counted = token == QLatin1Char('N') ? starter.toUpper() : token;
        while (i + count < n && p.at(i + count).toUpper() == counted)
            ++count;
        switch (token.unicode()) {
        case 'Y': steps.push_back({count <= 2 ? Part::Year2 : Part::Year4, {}}); break;
        case 'M':
            // Three or more M's end compiling before compiled is set, as the steps have no month
            // names.
            if (count > 2)
                return pattern;  // month names
            steps.push_back({count == 1 ? Part::Month1 : Part::Month2, {}});
            break;
        case 'D':
            if (count > 2)
                return pattern;  // day names and nested formats
            steps.push_back({count == 1 ? Part::Day1 : Part::Day2, {}});
            break;
        case 'H': steps.push_back({count == 1 ? Part::Hour1 : Part::Hour2, {}}); break;
        case 'N': steps.push_back({count == 1 ? Part::Minute1 : Part::Minute2, {}}); break;
        case 'S': steps.push_back({count == 1 ? Part::Second1 : Part::Second2, {}}); break;
        case 'Z': case 'T': case 'C': case 'A':
            return pattern;  // milliseconds, nested formats, am/pm, day names
        // count is reset so that "//" writes the region's date separator twice.
        case '/': literal(QByteArray(1, m_dateSeparator)); count = 1; break;
        case ':': literal(QByteArray(1, m_timeSeparator)); count = 1; break;
        case '\'':
        case '"': {
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // pattern.
            const int close = int(p.indexOf(starter, i + 1));
            const int end = close < 0 ? n : close;
            literal(Cp1252Codec::fromUnicode(p.mid(i + 1, end - i - 1)));
            count = (close < 0 ? n : close + 1) - i;
            break;
        }
        default:
            literal(Cp1252Codec::fromUnicode(QString(starter)));
            count = 1;
            break;
        }
        i += count;
    }
    // Four digits at most for each number.
    qsizetype length = 0;
    // The steps write into a fixed buffer, so a pattern whose literals plus four digits per number
    // exceed MaxCompiledLength stays uncompiled.
    for (const Step &step : steps)
        length += step.part == Part::Literal ? step.literal.size() : 4;
    pattern.compiled = length <= MaxCompiledLength;
    return pattern;
}

void ByteFormatter::appendDate(QByteArray &out, const Pattern &pattern, double dayNumber) const
{
    // Formatting's split: the date is the whole part, the time the size of
    // the fraction.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1.0e7)
        return;
    // The fraction's size is the time even for negative days: -1.25 is day -1 at six hours.
    double whole = std::trunc(dayNumber);
    qint64 msecs = std::llround(std::fabs(dayNumber - whole) * 86400000.0);
    // Rounding can reach a whole day: 0.9999999999 gives 86400000 ms, so it moves one day away
    // from zero at midnight.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        whole += dayNumber < 0 ? -1 : 1;
    }
    const DayNumbers::Civil date = DayNumbers::toCivil(qint64(whole));
    // Uncompiled patterns and years outside 1 to 9999, which writePadded's widths do not cover, go
    // to Formatting with the original day number.
    if (!pattern.compiled || date.year < 1 || date.year > 9999) {
        out.append(Cp1252Codec::fromUnicode(Formatting::dateTime(pattern.text, dayNumber)));
        return;
    }
    const int hour = int(msecs / 3600000);
    const int minute = int(msecs / 60000 % 60);
    const int second = int(msecs / 1000 % 60);
    char buffer[MaxCompiledLength];
    char *p = buffer;
    for (const Step &step : pattern.steps) {
        switch (step.part) {
        case Part::Literal:
            std::memcpy(p, step.literal.constData(), size_t(step.literal.size()));
            p += step.literal.size();
            break;
        // Two-digit years keep the last two: 2005 gives "05".
        case Part::Year2: p = writePadded(p, date.year % 100, 2); break;
        case Part::Year4: p = writePadded(p, date.year, 4); break;
        case Part::Month1: p = writePadded(p, date.month, 1); break;
        case Part::Month2: p = writePadded(p, date.month, 2); break;
        case Part::Day1: p = writePadded(p, date.day, 1); break;
        case Part::Day2: p = writePadded(p, date.day, 2); break;
        case Part::Hour1: p = writePadded(p, hour, 1); break;
        case Part::Hour2: p = writePadded(p, hour, 2); break;
        case Part::Minute1: p = writePadded(p, minute, 1); break;
        case Part::Minute2: p = writePadded(p, minute, 2); break;
        case Part::Second1: p = writePadded(p, second, 1); break;
        case Part::Second2: p = writePadded(p, second, 2); break;
        }
    }
    out.append(buffer, p - buffer);
}

void ByteFormatter::appendShortDate(QByteArray &out, double dayNumber) const
{
    appendDate(out, m_shortDate, dayNumber);
}

void ByteFormatter::appendDateAndTime(QByteArray &out, double dayNumber) const
{
    // Whole day numbers print as the short date alone; 45000.5 also gets the time.
    appendDate(out, dayNumber == std::floor(dayNumber) ? m_shortDate : m_dateAndTime, dayNumber);
}
