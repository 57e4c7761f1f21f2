#include "RegionalSettings.h"

#include <QLocale>

#include <optional>

namespace {

std::optional<RegionalSettings> &slot()
{
    static std::optional<RegionalSettings> s;
    return s;
}

// Qt's time letters in Delphi's: minutes "m" become "n", the AM/PM marker
// "AP"/"ap" becomes "ampm"/"am/pm", and the time zone "t" is left out (the
// program shows local times only). Quoted parts stay as they are.
QString qtTimeToDelphi(const QString &format)
{
    QString out;
    const int n = format.size();
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        int run = 1;
        while (i + run < n && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('\'')) {
            const int close = format.indexOf(c, i + 1);
            const int end = close < 0 ? n : close + 1;
            out += format.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('m')) {
            out += QString(qMin(run, 2), QLatin1Char('n'));
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            const bool upper = c == QLatin1Char('A');
            if (i + run < n && format.at(i + run).toLower() == QLatin1Char('p'))
                ++run;
            out += upper ? QStringLiteral("ampm") : QStringLiteral("am/pm");
        } else if (c != QLatin1Char('t')) {
            out += format.mid(i, run);
        }
        i += run;
    }
    return out.simplified();
}

// The Windows currency-position code of the locale's money format, read off
// a sample amount: where the symbol stands and whether a space parts them.
int positionFromSample(const QLocale &locale, const QString &symbol)
{
    const QString sample = locale.toCurrencyString(1.0, symbol);
    const int at = sample.indexOf(symbol);
    const int digit = sample.indexOf(QLatin1Char('1'));
    if (symbol.isEmpty() || at < 0 || digit < 0)
        return 3;
    const bool before = at < digit;
    const int gapFrom = before ? at + symbol.size() : digit;
    const int gapTo = before ? digit : at;
    bool spaced = false;
    for (int i = gapFrom; i < gapTo; ++i)
        spaced = spaced || sample.at(i).isSpace();
    if (before)
        return spaced ? 2 : 0;
    return spaced ? 3 : 1;
}

QChar firstNonLetter(const QString &format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

QChar firstOf(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

} // namespace

RegionalSettings RegionalSettings::fromSystemLocale()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return germanGermany();
    return fromLocale(locale);
}

RegionalSettings RegionalSettings::fromLocale(const QLocale &locale)
{
    RegionalSettings r;
    // The system backend may answer with the ISO code ("EUR"); the locale's
    // own data knows the symbol a person expects ("€").
    r.currencySymbol = QLocale(locale.name()).currencySymbol(QLocale::CurrencySymbol);
    if (r.currencySymbol.isEmpty())
        r.currencySymbol = locale.currencySymbol();
    r.currencyCode = QLocale(locale.name()).currencySymbol(QLocale::CurrencyIsoCode);
    r.currencyPosition = positionFromSample(locale, r.currencySymbol);
    r.currencyDecimals = 2;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // Four-digit years are always shown: a collection spans decades, and a
    // two-digit year would make 1968 and 2068 look alike.
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    r.shortDateFormat = date;
    r.shortTimeFormat = qtTimeToDelphi(locale.timeFormat(QLocale::ShortFormat));
    r.longTimeFormat = qtTimeToDelphi(locale.timeFormat(QLocale::LongFormat));
    r.dateSeparator = firstNonLetter(r.shortDateFormat, QLatin1Char('.'));
    r.timeSeparator = firstNonLetter(r.shortTimeFormat, QLatin1Char(':'));
    r.decimalSeparator = firstOf(locale.decimalPoint(), QLatin1Char('.'));
    r.thousandSeparator = firstOf(locale.groupSeparator(), QLatin1Char(','));
    return r;
}

RegionalSettings RegionalSettings::germanGermany()
{
    RegionalSettings r;
    r.currencySymbol = QStringLiteral("€");
    r.currencyCode = QStringLiteral("EUR");
    r.currencyPosition = 3;
    r.currencyDecimals = 2;
    r.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    r.shortTimeFormat = QStringLiteral("hh:nn");
    r.longTimeFormat = QStringLiteral("hh:nn:ss");
    r.dateSeparator = QLatin1Char('.');
    r.timeSeparator = QLatin1Char(':');
    r.decimalSeparator = QLatin1Char(',');
    r.thousandSeparator = QLatin1Char('.');
    return r;
}

const RegionalSettings &RegionalSettings::current()
{
    auto &s = slot();
    if (!s)
        s = fromSystemLocale();
    return *s;
}

void RegionalSettings::setCurrent(const RegionalSettings &settings)
{
    slot() = settings;
}
