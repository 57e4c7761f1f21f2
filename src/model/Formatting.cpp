/*
 * Turns numbers, money amounts, prices and day numbers into text under the current
 * RegionalSettings, and provides a small printf-like format(). decimal() rounds on the 15
 * significant decimal digits of a double; fixed() groups those digits and adds the separator and
 * sign; moneyText and the price functions place the currency symbol by position or PriceFormat.
 * dateTime splits a day number into a Moment, and appendFormat walks the pattern letter by letter,
 * recursing at most two levels for the letters that stand for whole formats. format() parses each
 * %-directive and passes it, with the next argument, to formatOne; a missing argument, an unknown
 * kind or an argument of the wrong type gives no result.
 */
#include "Formatting.h"

#include "ProgramTexts.h"
#include "RegionalSettings.h"

#include <QDate>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Formatting {

namespace {

// The text for NaN and the infinities, so decimal() is only ever given finite values.
QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString fixed(double value, int decimals, bool grouped)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const RegionalSettings &r = RegionalSettings::current();
    // The sign comes from decimal(), so a negative value that rounds to zero, such as -0.004 with
    // 2 decimals, shows as 0 and two zero decimals, with no minus.
    const Decimal d = decimal(value, decimals);
    QString text;
    // Separators go in from the right: for the seven digits 1234567 one is put before i = 1 and i
    // = 4, giving 1.234.567 when the separator is a dot. A null separator means no grouping.
    if (grouped && !r.thousandSeparator.isNull()) {
        const size_t n = d.integerDigits.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                text.append(r.thousandSeparator);
            text.append(QLatin1Char(d.integerDigits[i]));
        }
    } else {
        text = QString::fromLatin1(d.integerDigits);
    }
    if (decimals > 0)
        text += r.decimalSeparator + QString::fromLatin1(d.fractionDigits);
    if (d.negative)
        text.prepend(QLatin1Char('-'));
    return text;
}

// The sign is taken from the signed value and the amount from its absolute value, so the minus can
// go in front of the symbol as well as the digits. Positions 0 to 2 each have a layout; any other
// value puts the symbol after the amount with a space.
QString moneyText(double value, int decimals)
{
    const RegionalSettings &r = RegionalSettings::current();
    if (!std::isfinite(value))
        return nonFinite(value);
    const bool negative = decimal(value, decimals).negative;
    const QString amount = fixed(std::fabs(value), decimals, true);
    QString text;
    switch (r.currencyPosition) {
    case 0: text = r.currencySymbol + amount; break;
    case 1: text = amount + r.currencySymbol; break;
    case 2: text = r.currencySymbol + QLatin1Char(' ') + amount; break;
    default: text = amount + QLatin1Char(' ') + r.currencySymbol; break;
    }
    if (negative)
        text.prepend(QLatin1Char('-'));
    return text;
}

// ---- FormatDateTime ----------------------------------------------------

const std::array<const char16_t *, 7> kShortDayNames{u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
// Index 0 is Sunday, matching dayOfWeek() % 7, since QDate numbers Sunday 7.
const std::array<const char16_t *, 7> kLongDayNames{u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch",
                                                    u"Donnerstag", u"Freitag", u"Samstag"};
const std::array<const char16_t *, 12> kShortMonthNames{u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun",
                                                        u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
const std::array<const char16_t *, 12> kLongMonthNames{u"Januar", u"Februar", u"März", u"April",
                                                       u"Mai", u"Juni", u"Juli", u"August",
                                                       u"September", u"Oktober", u"November", u"Dezember"};
// The pattern used when six or more d letters ask for a long date; five d letters use the short
// date format from RegionalSettings.
const QString kLongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");

// A day number split into its date and its time of day, with hour 0 to 23.
struct Moment
{
    QDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

// The date is the whole part, the time the fraction's size, as Delphi
// splits a day number (also before 1899).
std::optional<Moment> split(double dayNumber)
{
    // Rejects values that are not finite and magnitudes beyond 1e7 days before anything is
    // converted to an integer.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1.0e7)
        return std::nullopt;
    double whole = std::trunc(dayNumber);
    // The time comes from the size of the fraction: -1.25 truncates to day -1, 29 December 1899,
    // at 06:00.
    qint64 msecs = std::llround(std::fabs(dayNumber - whole) * 86400000.0);
    // Rounding can reach a whole day (2.9999999999 gives 86400000 ms); the day is then carried
    // away from zero and the time starts at 0.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        whole += dayNumber < 0 ? -1 : 1;
    }
    Moment m;
    m.date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    if (!m.date.isValid())
        return std::nullopt;
    m.hour = static_cast<int>(msecs / 3600000);
    m.minute = static_cast<int>(msecs / 60000 % 60);
    m.second = static_cast<int>(msecs / 1000 % 60);
    m.msec = static_cast<int>(msecs % 1000);
    return m;
}

QString padded(int value, int digits)
{
    // Pads to at least the given number of digits but never cuts: padded(2024, 2) stays 2024.
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

bool startsWithNoCase(const QString &text, int at, QLatin1String what)
{
    // mid() clips at the end of the text, so a marker cut short at the end of the pattern does not
    // match.
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows before the next hour letter.
bool twelveHourAhead(const QString &pattern, int from)
{
    // Quotes switch quoting on and off, so quoted letters are skipped. The first unquoted a or h
    // decides, and an a that starts none of the three markers, as in aaa, gives false.
    bool quoted = false;
    for (int i = from; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A'))) {
            return startsWithNoCase(pattern, i, QLatin1String("am/pm")) || startsWithNoCase(pattern, i, QLatin1String("a/p"))
                || startsWithNoCase(pattern, i, QLatin1String("ampm"));
        } else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H'))) {
            return false;
        }
    }
    return false;
}

void appendFormat(QString &out, const QString &pattern, const Moment &m, int level)
{
    const RegionalSettings &r = RegionalSettings::current();
    // Passed to patternLetter so that an m following an h becomes minutes.
    QChar lastToken;
    // Once a marker sets it, every later hour in this pattern prints in 12-hour form.
    bool use12Hour = false;
    int i = 0;
    const int n = pattern.size();
    // Counts the run of the same letter, ignoring case, starting at i.
    auto countOf = [&](QChar letter) {
        int count = 1;
        while (i + count < n && pattern.at(i + count).toUpper() == letter)
            ++count;
        return count;
    };
    while (i < n) {
        const QChar starter = pattern.at(i);
        const QChar token = patternLetter(starter, lastToken);
        switch (token.unicode()) {
        case 'Y': {
            const int count = countOf(QLatin1Char('Y'));
            // One or two y letters print the year mod 100 (2024 gives 24); three or more print
            // four digits.
            out += count <= 2 ? padded(m.date.year() % 100, 2) : padded(m.date.year(), 4);
            i += count;
            break;
        }
        case 'M': {
            const int count = countOf(QLatin1Char('M'));
            // m gives 3, mm gives 03, mmm the short name and longer runs the full name.
            if (count <= 2)
                out += padded(m.date.month(), count);
            else if (count == 3)
                out += QString::fromUtf16(kShortMonthNames[m.date.month() - 1]);
            else
                out += QString::fromUtf16(kLongMonthNames[m.date.month() - 1]);
            i += count;
            break;
        }
        case 'D': {
            const int count = countOf(QLatin1Char('D'));
            const int weekday = m.date.dayOfWeek() % 7;  // 0 Sunday
            if (count <= 2)
                out += padded(m.date.day(), count);
            else if (count == 3)
                out += QString::fromUtf16(kShortDayNames[weekday]);
            else if (count == 4)
                out += QString::fromUtf16(kLongDayNames[weekday]);
            else if (level < 2)
                appendFormat(out, count == 5 ? r.shortDateFormat : kLongDateFormat, m, level + 1);
            i += count;
            break;
        }
        case 'H': {
            const int count = countOf(QLatin1Char('H'));
            // Looks ahead so that an hour written before its am/pm marker already prints in
            // 12-hour form.
            if (twelveHourAhead(pattern, i + count))
                use12Hour = true;
            int hour = m.hour;
            if (use12Hour)
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            out += padded(hour, qMin(count, 2));
            i += count;
            break;
        }
        case 'N': {
            // Minutes: "n"/"nn", or "m"/"mm" right after an hour.
            int count = 1;
            // Counts by the starting letter rather than N, so both nn and an mm after an hour take
            // in their whole run.
            while (i + count < n && (pattern.at(i + count).toUpper() == starter.toUpper()))
                ++count;
            out += padded(m.minute, qMin(count, 2));
            i += count;
            break;
        }
        case 'S': {
            const int count = countOf(QLatin1Char('S'));
            out += padded(m.second, qMin(count, 2));
            i += count;
            break;
        }
        case 'Z': {
            const int count = countOf(QLatin1Char('Z'));
            // z prints 45 ms as 45, and zzz prints 7 ms as 007.
            out += padded(m.msec, qMin(count, 3));
            i += count;
            break;
        }
        case 'T': {
            const int count = countOf(QLatin1Char('T'));
            if (level < 2)
                appendFormat(out, count == 1 ? r.shortTimeFormat : r.longTimeFormat, m, level + 1);
            i += count;
            break;
        }
        case 'C': {
            const int count = countOf(QLatin1Char('C'));
            if (level < 2) {
                appendFormat(out, r.shortDateFormat, m, level + 1);
                // Only hours, minutes or seconds add the time, so a whole day number prints as the
                // date alone and milliseconds alone do not count.
                if (m.hour != 0 || m.minute != 0 || m.second != 0) {
                    out += QLatin1Char(' ');
                    appendFormat(out, r.longTimeFormat, m, level + 1);
                }
            }
            i += count;
            break;
        }
        case 'A': {
            const bool pm = m.hour >= 12;
            if (startsWithNoCase(pattern, i, QLatin1String("am/pm"))) {
                // Copies the pattern's own letters, the first two before noon and the last two
                // after, so at 13:00 am/pm gives pm and AM/PM gives PM. a/p does the same with one
                // letter.
                out += pattern.mid(pm ? i + 3 : i, 2);
                i += 5;
                use12Hour = true;
            } else if (startsWithNoCase(pattern, i, QLatin1String("a/p"))) {
                out += pattern.mid(pm ? i + 2 : i, 1);
                i += 3;
                use12Hour = true;
            } else if (startsWithNoCase(pattern, i, QLatin1String("ampm"))) {
                // ampm always prints capitals, whatever the case in the pattern.
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
                use12Hour = true;
            } else if (startsWithNoCase(pattern, i, QLatin1String("aaaa"))) {
                out += QString::fromUtf16(kLongDayNames[m.date.dayOfWeek() % 7]);
                i += 4;
            } else if (startsWithNoCase(pattern, i, QLatin1String("aaa"))) {
                out += QString::fromUtf16(kShortDayNames[m.date.dayOfWeek() % 7]);
                i += 3;
            } else {
                // An a that starts no marker prints as written.
                out += starter;
                ++i;
            }
            break;
        }
        case '/':
            // The slash and the colon stand for the regional separators.
            out += r.dateSeparator;
            ++i;
            break;
        case ':':
            out += r.timeSeparator;
            ++i;
            break;
        case '\'':
        case '"': {
            const int close = pattern.indexOf(starter, i + 1);
            // Quoted text is copied without its quotes; a quote that is never closed takes the
            // rest of the pattern as literal text.
            const int end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            break;
        }
        default:
            // Every other character, including letters with no meaning here, is copied unchanged.
            out += starter;
            ++i;
            break;
        }
    }
}

// ---- Format ------------------------------------------------------------

struct Directive
{
    // Set by a minus after the percent sign.
    bool leftAlign = false;
    // -1 when the directive gives no width.
    int width = -1;
    // -1 when no point follows; a point with no digits gives 0.
    int precision = -1;
    // The conversion letter; formatOne ignores its case.
    QChar kind;
};

std::optional<QString> formatOne(const Directive &d, const Argument &arg)
{
    // Only one of the three pointers is non-null; each kind needs its own alternative, so an
    // argument of the wrong type gives no result.
    const qint64 *integer = std::get_if<qint64>(&arg);
    const double *real = std::get_if<double>(&arg);
    const QString *text = std::get_if<QString>(&arg);
    switch (d.kind.toLower().unicode()) {
    case 'd':
    case 'u': {
        if (!integer)
            return std::nullopt;
        QString digits = QString::number(*integer < 0 ? -*integer : *integer);
        // Zeros go between the sign and the digits: %.5d with -42 gives -00042.
        if (d.precision > digits.size())
            digits.prepend(QString(d.precision - digits.size(), QLatin1Char('0')));
        return *integer < 0 ? QLatin1Char('-') + digits : digits;
    }
    case 's':
        if (!text)
            return std::nullopt;
        // A precision truncates the text: %.3s with Januar gives Jan.
        return d.precision >= 0 ? text->left(d.precision) : *text;
    case 'n':
        if (!real)
            return std::nullopt;
        // n groups thousands, f does not, and m formats as money; n and f default to 2 decimals, m
        // to the regional currency decimals.
        return number(*real, d.precision >= 0 ? d.precision : 2);
    case 'f':
        if (!real)
            return std::nullopt;
        return fixed(*real, d.precision >= 0 ? d.precision : 2, false);
    case 'm':
        if (!real)
            return std::nullopt;
        return moneyText(*real, d.precision >= 0 ? d.precision : RegionalSettings::current().currencyDecimals);
    default:
        return std::nullopt;
    }
}

} // namespace

Decimal decimal(double value, int decimals)
{
    // d.dddddddddddddde±x: the 15 significant digits and the exponent.
    char buffer[40];
    // Fourteen digits after the point means 15 significant digits. Rounding then works on these
    // decimal digits: 0.145, stored just below in binary, prints as 1.45000000000000e-01 and
    // rounds to 0.15 at 2 decimals.
    const auto printed =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    std::string digits;
    const char *p = buffer;
    for (; p < printed.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    }
    int exponent = 0;
    if (p < printed.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), printed.ptr, exponent);
    // The largest values round up past the largest Double, to
    // 1.79769313486232e308, which would read back as no number at all:
    // they are shown as 1.79769313486231e308 instead.
    double readBack = 0;
    if (exponent == std::numeric_limits<double>::max_exponent10
        && std::from_chars(buffer, printed.ptr, readBack).ec == std::errc::result_out_of_range)
        --digits.back();
    // 1234.5 has exponent 3 and so 4 integer digits.
    int integerCount = exponent + 1;  // digits before the decimal mark
    if (digits.find_first_not_of('0') == std::string::npos)
        integerCount = 1;

    // A negative keep means the first significant digit lies at least two places past the last
    // decimal kept, so the value rounds to zero: 0.0004 at 2 decimals gives keep -1.
    const int keep = integerCount + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (size_t(keep) < digits.size()) {
        const bool roundUp = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        // The carry runs left through nines; if it passes the first digit, a 1 is put in front and
        // the integer part grows by one: 9.996 at 2 decimals becomes 1000, read as 10.00.
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[size_t(i)] == '9') {
                    digits[size_t(i)] = '0';
                } else {
                    ++digits[size_t(i)];
                    break;
                }
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++integerCount;
            }
        }
    }
    // Align so that exactly integerCount digits precede the decimal mark.
    if (integerCount <= 0) {
        // 0.0123 at 4 decimals keeps 123 with integerCount -1, which becomes 0123 with no integer
        // digits.
        digits.insert(0, size_t(-integerCount), '0');
        integerCount = 0;
    }
    // Pads with zeros at the right, both for the decimals asked for and for integer places past
    // the 15 digits printed, as in 1e20.
    digits.resize(size_t(integerCount + decimals), '0');

    Decimal d;
    size_t lead = 0;
    // Leaves at least one integer digit.
    while (lead + 1 < size_t(integerCount) && digits[lead] == '0')
        ++lead;
    d.integerDigits = integerCount > 0 ? digits.substr(lead, size_t(integerCount) - lead) : std::string("0");
    d.fractionDigits = digits.substr(size_t(integerCount));
    const bool zero = d.integerDigits == "0" && d.fractionDigits.find_first_not_of('0') == std::string::npos;
    // Needs a digit that is not zero, so -0.0 and negatives that round to zero get no sign.
    d.negative = std::signbit(value) && !zero;
    return d;
}

QString number(double value, int decimals)
{
    // Decimals are kept between 0 and 18.
    return fixed(value, qBound(0, decimals, 18), true);
}

QString money(double value)
{
    return moneyText(value, qBound(0, RegionalSettings::current().currencyDecimals, 18));
}

QString price(PriceFormat format, double value, const QString &currency)
{
    // A damaged file or a sum past the largest amount holds no number.
    const QString amount = std::isfinite(value) ? number(value, 2) : QStringLiteral("---");
    // Every enumerator returns here; the bare amount after the switch is for a value outside the
    // enum.
    switch (format) {
    case PriceFormat::SymbolAmount: return currency + amount;
    case PriceFormat::AmountSymbol: return amount + currency;
    case PriceFormat::SymbolSpaceAmount: return currency + QLatin1Char(' ') + amount;
    case PriceFormat::AmountSpaceSymbol: return amount + QLatin1Char(' ') + currency;
    }
    return amount;
}

PriceFormat priceFormatForPosition(int currencyPosition, PriceFormat unchanged)
{
    // Follows moneyText's positions, but a position outside 0 to 3 returns the caller's format
    // rather than amount, space, symbol.
    switch (currencyPosition) {
    case 0: return PriceFormat::SymbolAmount;
    case 1: return PriceFormat::AmountSymbol;
    case 2: return PriceFormat::SymbolSpaceAmount;
    case 3: return PriceFormat::AmountSpaceSymbol;
    default: return unchanged;
    }
}

QString patternText(PriceFormat format)
{
    // The format() pattern with the same layout as price(): %s takes the currency and %.2n the
    // amount, so the arguments must be given in the pattern's order.
    switch (format) {
    case PriceFormat::SymbolAmount: return QStringLiteral("%s%.2n");
    case PriceFormat::AmountSymbol: return QStringLiteral("%.2n%s");
    case PriceFormat::SymbolSpaceAmount: return QStringLiteral("%s %.2n");
    case PriceFormat::AmountSpaceSymbol: return QStringLiteral("%.2n %s");
    }
    return {};
}

PriceFormat currentPriceFormat()
{
    return priceFormatForPosition(RegionalSettings::current().currencyPosition);
}

QString price(double value, const QString &currency)
{
    return price(currentPriceFormat(), value, currency);
}

QString dateFormat()
{
    return RegionalSettings::current().shortDateFormat;
}

QString date(double dayNumber)
{
    // Five d letters mean the regional short date.
    return dateTime(QStringLiteral("ddddd"), dayNumber);
}

QString dateAndTime(double dayNumber)
{
    return dateTime(QStringLiteral("ddddd ") + ProgramTexts::TimeFormatText, dayNumber);
}

QString dateTime(const QString &delphiPattern, double dayNumber)
{
    const std::optional<Moment> m = split(dayNumber);
    if (!m)
        return {};
    QString out;
    // An empty pattern means c: the short date, plus the long time when the time is not midnight;
    // a day number that split() rejects gives an empty string.
    appendFormat(out, delphiPattern.isEmpty() ? QStringLiteral("c") : delphiPattern, *m, 0);
    return out;
}

int monthOfName(const QString &word)
{
    // Returns 1 to 12 for a full or short name in the tables, in any case, and 0 for any other
    // word.
    for (size_t m = 0; m < kLongMonthNames.size(); ++m) {
        if (word.compare(QString::fromUtf16(kLongMonthNames[m]), Qt::CaseInsensitive) == 0
            || word.compare(QString::fromUtf16(kShortMonthNames[m]), Qt::CaseInsensitive) == 0)
            return int(m) + 1;
    }
    return 0;
}

bool isWeekdayName(const QString &word)
{
    for (size_t d = 0; d < kLongDayNames.size(); ++d) {
        if (word.compare(QString::fromUtf16(kLongDayNames[d]), Qt::CaseInsensitive) == 0
            || word.compare(QString::fromUtf16(kShortDayNames[d]), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QChar patternLetter(QChar c, QChar &lastLetter)
{
    // Characters other than letters come back upper-cased and leave lastLetter alone, so in h:m
    // the m still follows the h and becomes N.
    QChar letter = c.toUpper();
    if (letter >= QLatin1Char('A') && letter <= QLatin1Char('Z')) {
        if (letter == QLatin1Char('M') && lastLetter == QLatin1Char('H'))
            letter = QLatin1Char('N');
        lastLetter = letter;
    }
    return letter;
}

std::optional<QString> format(const QString &pattern, const QList<Argument> &arguments)
{
    QString out;
    qsizetype next = 0;
    const int n = pattern.size();
    int i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        ++i;
        // %% prints one percent sign and uses no argument.
        if (i < n && pattern.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        Directive d;
        if (i < n && pattern.at(i) == QLatin1Char('-')) {
            d.leftAlign = true;
            ++i;
        }
        auto readNumber = [&]() {
            int value = -1;
            // Gives -1 when there are no digits. Once the value reaches 10000 it stops, and the
            // remaining digits are read as the conversion letter, which formatOne refuses.
            while (i < n && pattern.at(i).isDigit() && value < 10000) {
                value = (value < 0 ? 0 : value * 10) + pattern.at(i).digitValue();
                ++i;
            }
            return value;
        };
        d.width = readNumber();
        if (i < n && pattern.at(i) == QLatin1Char('.')) {
            ++i;
            d.precision = qMax(0, readNumber());
        }
        // A pattern that ends after the percent sign, or has more directives than arguments, gives
        // no result; arguments left over go unused.
        if (i >= n || next >= arguments.size())
            return std::nullopt;
        d.kind = pattern.at(i++);
        std::optional<QString> piece = formatOne(d, arguments.at(next++));
        if (!piece)
            return std::nullopt;
        // The width pads with spaces but never cuts: with 42, %5d gives three spaces then 42, and
        // %-5d gives 42 then three spaces.
        if (d.width > piece->size()) {
            const QString pad(d.width - piece->size(), QLatin1Char(' '));
            *piece = d.leftAlign ? *piece + pad : pad + *piece;
        }
        out += *piece;
    }
    return out;
}

} // namespace Formatting
