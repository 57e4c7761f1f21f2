/*
 * Gives the three folders, each ending in "/", from an override set by the setters or else from
 * Qt's standard locations; the overrides live in one static object shared by all calls.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

struct Overrides
{
    QString program;
    QString data;
    QString config;
};

Overrides &overrides()
{
    static Overrides o;
    return o;
}

QString withSlash(QString folder)
{
    // "/tmp/x" becomes "/tmp/x/"; an empty folder stays empty, which is what marks an override as
    // unset.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString AppPaths::programFolder()
{
    if (!overrides().program.isEmpty())
        return overrides().program;
    // Without an application object the executable's folder is unknown, so the current folder is
    // used.
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QString AppPaths::dataFolder()
{
    if (!overrides().data.isEmpty())
        return overrides().data;
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QStringLiteral("Norvanta/Karvelo/");
}

QString AppPaths::configFolder()
{
    if (!overrides().config.isEmpty())
        return overrides().config;
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QStringLiteral("Tarnholm/");
}

// Passing an empty folder clears the override, returning to the standard location.
void AppPaths::setProgramFolder(const QString &folder) { overrides().program = withSlash(folder); }
void AppPaths::setDataFolder(const QString &folder) { overrides().data = withSlash(folder); }
void AppPaths::setConfigFolder(const QString &folder) { overrides().config = withSlash(folder); }
