#pragma once

#include "RegionalSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The regional settings and date options a collector may run the program
// under, for invariants that must hold in every one of them.
namespace RegionalVariants {

// de_DE, de_AT, de_CH, en_US, sv_SE, fr_FR.
const QStringList &Locales();
// The settings a system of that locale gives the program.
RegionalSettings Of(const QString &locale);
// The options dialog's date formats, the first (empty) one standing for
// "Aus Windows-Systemsteuerung".
const QStringList &DateOptions();
// The settings with a date option applied as at the program's start.
RegionalSettings WithDateOption(RegionalSettings settings, const QString &option);

struct Variant
{
    QString name;
    RegionalSettings settings;
};
// Every locale as its system gives it, then German settings with a date
// and time a person set in the system (single-digit day, month and hour)
// and with a date option and a time written "hh:mm:ss": for invariants too
// costly to run under every locale and date option.
const QList<Variant> &All();

// Puts regional settings in force while it lives, then the previous ones.
class Scope
{
public:
    explicit Scope(const RegionalSettings &settings);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    RegionalSettings m_previous;
};

} // namespace RegionalVariants
