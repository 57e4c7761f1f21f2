#include "RegionalSettings.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace {

std::optional<RegionalSettings> &slot()
{
    static std::optional<RegionalSettings> s;
    return s;
}

// Qt writes minutes as "mm" and months as "MM"; Delphi writes minutes as "nn".
QString qtTimeToDelphi(QString format)
{
    format.replace(QLatin1String("mm"), QLatin1String("nn"));
    format.replace(QRegularExpression(QStringLiteral("(?<![mn])m(?![mn])")), QStringLiteral("n"));
    format.remove(QLatin1Char('A')).remove(QLatin1Char('a'));
    return format.trimmed();
}

int positionFromSample(const QLocale &locale)
{
    const QString sample = locale.toCurrencyString(1.0);
    const QString symbol = locale.currencySymbol();
    const int at = sample.indexOf(symbol);
    if (at < 0)
        return 3;
    const bool before = at == 0 || (at > 0 && !sample.at(at - 1).isDigit() && sample.indexOf(QLatin1Char('1')) > at);
    const bool spaced = sample.contains(QLatin1Char(' ')) || sample.contains(QChar(0x00A0));
    if (before)
        return spaced ? 2 : 0;
    return spaced ? 3 : 1;
}

QChar firstNonLetter(const QString &format, QChar fallback)
{
    for (QChar c : format)
        if (!c.isLetter())
            return c;
    return fallback;
}

} // namespace

RegionalSettings RegionalSettings::fromSystemLocale()
{
    const QLocale locale = QLocale::system();
    RegionalSettings r;
    // The system backend may answer with the ISO code ("EUR"); the locale's
    // own data knows the symbol a person expects ("€").
    r.currencySymbol = QLocale(locale.name()).currencySymbol(QLocale::CurrencySymbol);
    if (r.currencySymbol.isEmpty())
        r.currencySymbol = locale.currencySymbol();
    r.currencyPosition = positionFromSample(locale);
    r.currencyDecimals = 2;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // The original always shows four-digit years.
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    r.shortDateFormat = date;
    r.shortTimeFormat = qtTimeToDelphi(locale.timeFormat(QLocale::ShortFormat));
    r.longTimeFormat = qtTimeToDelphi(locale.timeFormat(QLocale::LongFormat).section(QLatin1Char(' '), 0, 0));
    r.dateSeparator = firstNonLetter(r.shortDateFormat, QLatin1Char('.'));
    r.timeSeparator = firstNonLetter(r.shortTimeFormat, QLatin1Char(':'));
    r.decimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    r.thousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    return r;
}

RegionalSettings RegionalSettings::germanGermany()
{
    RegionalSettings r;
    r.currencySymbol = QStringLiteral("€");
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
