#pragma once

#include <QChar>
#include <QString>

class QLocale;

// The user's regional settings: currency, number, date and time formats.
// Read once from the system locale; the program's start puts the chosen date
// pattern into shortDateFormat, and tests pin their own with setCurrent().
// Every money, number and date text of the program comes from current(),
// through the Formatting module.
struct RegionalSettings
{
    QString currencySymbol;
    QString currencyCode;  // ISO 4217, e.g. "EUR"
    // 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €" (the Windows currency-position code)
    int currencyPosition = 3;
    int currencyDecimals = 2;
    QString shortDateFormat;  // Delphi letters, e.g. "dd.MM.yyyy"
    QString shortTimeFormat;  // Delphi letters, e.g. "hh:nn"
    QString longTimeFormat;   // Delphi letters, e.g. "hh:nn:ss"
    QChar dateSeparator;
    QChar timeSeparator;
    QChar decimalSeparator;
    QChar thousandSeparator;

    // The system's locale; one without regional settings of its own (the C
    // or POSIX locale) gives the German settings the program was made for.
    static RegionalSettings fromSystemLocale();
    // The settings of a named locale, such as QLocale("de_CH").
    static RegionalSettings fromLocale(const QLocale &locale);
    static RegionalSettings germanGermany();

    static const RegionalSettings &current();
    static void setCurrent(const RegionalSettings &settings);
};
