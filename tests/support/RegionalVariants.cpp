/*
 * Lists the locales and date options tests run under and builds regional settings for them,
 * applying a date option through StartupRules while a Scope keeps those settings in force. All
 * gathers the six locale settings and two German variants into one list built on first use. Scope
 * saves the current settings and restores them when it ends.
 */
#include "RegionalVariants.h"

#include "StartupRules.h"

#include <QLocale>

namespace RegionalVariants {

const QStringList &Locales()
{
    static const QStringList names{QStringLiteral("de_DE"), QStringLiteral("de_AT"), QStringLiteral("de_CH"),
                                   QStringLiteral("en_US"), QStringLiteral("sv_SE"), QStringLiteral("fr_FR")};
    return names;
}

RegionalSettings Of(const QString &locale)
{
    return RegionalSettings::fromLocale(QLocale(locale));
}

const QStringList &DateOptions()
{
    static const QStringList options{QString(),
                                     QStringLiteral("dd.mm.yyyy"),
                                     QStringLiteral("yyyy-mm-dd"),
                                     QStringLiteral("dd-mm-yyyy"),
                                     QStringLiteral("dd/mm/yyyy"),
                                     QStringLiteral("mm/dd/yyyy"),
                                     QStringLiteral("yyyy/mm/dd")};
    return options;
}

// Changes and returns a copy; the Scope lets ChooseDateFormat see these settings as current and
// restores the previous ones before the function returns.
RegionalSettings WithDateOption(RegionalSettings settings, const QString &option)
{
    const Scope scope(settings);
    const StartupRules::DateFormat chosen =
        StartupRules::ChooseDateFormat(option.isEmpty(), option, settings.shortDateFormat, settings.dateSeparator);
    settings.shortDateFormat = chosen.text;
    settings.dateSeparator = chosen.separator;
    return settings;
}

const QList<Variant> &All()
{
    // Built once, on the first call: six locales plus two German variants, eight entries in all.
    static const QList<Variant> variants = [] {
        QList<Variant> all;
        for (const QString &locale : Locales())
            all.append({locale, Of(locale)});
        // Set in the system: single-digit day, month and hour; minutes
        // written "mm" after the hour.
        RegionalSettings shortDate = Of(QStringLiteral("de_DE"));
        shortDate.shortDateFormat = QStringLiteral("d.M.yyyy");
        shortDate.longTimeFormat = QStringLiteral("H:nn:ss");
        all.append({QStringLiteral("de_DE d.M.yyyy H:nn:ss"), shortDate});
        // longTimeFormat is set after WithDateOption, which changes only the date format and
        // separator.
        RegionalSettings option = WithDateOption(Of(QStringLiteral("de_DE")), QStringLiteral("yyyy/mm/dd"));
        option.longTimeFormat = QStringLiteral("hh:mm:ss");
        all.append({QStringLiteral("de_DE yyyy/mm/dd hh:mm:ss"), option});
        return all;
    }();
    return variants;
}

// Nested scopes must end in reverse order to restore the outer settings.
Scope::Scope(const RegionalSettings &settings)
    : m_previous(RegionalSettings::current())
{
    RegionalSettings::setCurrent(settings);
}

Scope::~Scope()
{
    RegionalSettings::setCurrent(m_previous);
}

} // namespace RegionalVariants
