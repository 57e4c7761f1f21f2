#pragma once

#include "RegionalSettings.h"

#include <QList>
#include <QString>

// Regional settings a collector may run the program under, as the system
// locale gives them (Delphi letters, four-digit years), and date orders a
// person may choose in the settings. Invariants run over all of them.
struct RegionalVariant
{
    const char *name;
    RegionalSettings settings;
};

inline RegionalSettings regionalSettings(const char *currency, int position, const char *date, const char *time,
                                         QChar dateSeparator, QChar decimal, QChar thousands)
{
    RegionalSettings r;
    r.currencySymbol = QString::fromUtf8(currency);
    r.currencyPosition = position;
    r.currencyDecimals = 2;
    r.shortDateFormat = QString::fromLatin1(date);
    r.longTimeFormat = QString::fromLatin1(time);
    r.shortTimeFormat = r.longTimeFormat.left(r.longTimeFormat.lastIndexOf(QLatin1Char(':')));
    r.dateSeparator = dateSeparator;
    r.timeSeparator = QLatin1Char(':');
    r.decimalSeparator = decimal;
    r.thousandSeparator = thousands;
    return r;
}

inline QList<RegionalVariant> regionalVariants()
{
    const QChar nbsp(0x00A0);
    return {
        {"de_DE", RegionalSettings::germanGermany()},
        {"de_AT", regionalSettings("€", 2, "dd.MM.yyyy", "HH:nn:ss", QLatin1Char('.'), QLatin1Char(','), nbsp)},
        {"de_CH", regionalSettings("CHF", 2, "dd.MM.yyyy", "HH:nn:ss", QLatin1Char('.'), QLatin1Char('.'), QChar(0x2019))},
        {"en_US", regionalSettings("$", 0, "M/d/yyyy", "h:nn:ss", QLatin1Char('/'), QLatin1Char('.'), QLatin1Char(','))},
        {"sv_SE", regionalSettings("kr", 3, "yyyy-MM-dd", "HH:nn:ss", QLatin1Char('-'), QLatin1Char(','), nbsp)},
        {"fr_FR", regionalSettings("€", 3, "dd/MM/yyyy", "HH:nn:ss", QLatin1Char('/'), QLatin1Char(','), QChar(0x202F))},
        // Date formats chosen in the settings.
        {"de_DE d.M.yyyy", regionalSettings("€", 3, "d.M.yyyy", "H:nn:ss", QLatin1Char('.'), QLatin1Char(','), QLatin1Char('.'))},
        {"de_DE yyyy/mm/dd", regionalSettings("€", 3, "yyyy/mm/dd", "hh:mm:ss", QLatin1Char('/'), QLatin1Char(','), QLatin1Char('.'))},
    };
}

// Restores the regional settings a test changed.
class RegionalSettingsGuard
{
public:
    RegionalSettingsGuard() : m_saved(RegionalSettings::current()) {}
    ~RegionalSettingsGuard() { RegionalSettings::setCurrent(m_saved); }
    RegionalSettingsGuard(const RegionalSettingsGuard &) = delete;
    RegionalSettingsGuard &operator=(const RegionalSettingsGuard &) = delete;

private:
    RegionalSettings m_saved;
};
