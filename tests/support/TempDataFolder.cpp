/*
 * Creates program, data and config folders under a temporary folder and points AppPaths at them;
 * the destructor resets all three paths to empty.
 */
#include "TempDataFolder.h"

#include "AppPaths.h"

#include <QDir>

TempDataFolder::TempDataFolder()
{
    QDir().mkpath(programFolder());
    QDir().mkpath(dataFolder());
    QDir().mkpath(configFolder());
    AppPaths::setProgramFolder(programFolder());
    AppPaths::setDataFolder(dataFolder());
    AppPaths::setConfigFolder(configFolder());
}

TempDataFolder::~TempDataFolder()
{
    AppPaths::setProgramFolder({});
    AppPaths::setDataFolder({});
    AppPaths::setConfigFolder({});
}
