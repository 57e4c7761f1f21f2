/*
 * Checks that a TempDataFolder redirects AppPaths' program, data and config folders to its own,
 * and that the data folder ends in the expected maker and program folders.
 */
#include "AppPaths.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

TEST(AppPaths, TestsRedirectEveryFolder)
{
    TempDataFolder tmp;
    EXPECT_EQ(AppPaths::programFolder(), tmp.programFolder());
    EXPECT_EQ(AppPaths::dataFolder(), tmp.dataFolder());
    EXPECT_EQ(AppPaths::configFolder(), tmp.configFolder());
}

TEST(AppPaths, DataFolderEndsInTheMakersFolders)
{
    EXPECT_TRUE(AppPaths::dataFolder().endsWith(QStringLiteral("/Norvanta/Karvelo/")));
}
