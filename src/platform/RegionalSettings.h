#pragma once

#include <QChar>
#include <QString>

// The regional settings the original read from the Windows control panel.
// Read once from the system locale; tests pin their own with setCurrent().
struct RegionalSettings
{
    QString currencySymbol;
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

    static RegionalSettings fromSystemLocale();
    static RegionalSettings germanGermany();

    static const RegionalSettings &current();
    static void setCurrent(const RegionalSettings &settings);
};
