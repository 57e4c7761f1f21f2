#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program, data and settings folders at a fresh temporary folder
// for the lifetime of the object, so no test touches the home folder.
class TempDataFolder
{
public:
    TempDataFolder();
    ~TempDataFolder();

    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString programFolder() const { return path() + QStringLiteral("program/"); }
    QString dataFolder() const { return path() + QStringLiteral("data/"); }
    QString configFolder() const { return path() + QStringLiteral("config/"); }
    QString filePath(const QString &name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};
