#pragma once

#include <QString>

// Where the program finds its own files, the shared data folder and its
// settings. Tests point all three at a temporary folder.
class AppPaths
{
public:
    // The executable's folder; files shipped with the program lie beside it.
    static QString programFolder();
    // The shared folder of all users' collections' helper files,
    // ending in "/".
    static QString dataFolder();
    // Folder of the settings file (the registry's stand-in).
    static QString configFolder();

    static void setProgramFolder(const QString &folder);
    static void setDataFolder(const QString &folder);
    static void setConfigFolder(const QString &folder);
};
