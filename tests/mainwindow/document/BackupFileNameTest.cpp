/*
 * Checks BackupFileName on a table of names: the first character of the extension becomes '~',
 * only three characters are kept ("x.jpeg" gives "x.~pe"), and names with no extension or an empty
 * one, or that are already backup names, get "~2" appended.
 */
#include "BackupFileName.h"

#include <gtest/gtest.h>

TEST(BackupFileName, TurnsTheExtensionIntoABackupExtension)
{
    struct Case { const char *name; const char *backup; };
    const Case cases[] = {
        {"daten.kvd", "daten.~vd"},
        {"/home/a/daten.kvd", "/home/a/daten.~vd"},
        {"x.jpeg", "x.~pe"},
        {"liste", "liste~2"},
        {"/home/a.b/liste", "/home/a.b/liste~2"},
        {"a.", "a~2"},
        {"b.k", "b.~"},
        // Its own backup name: deleting "the backup" would delete the file.
        {"a.~vd", "a.~vd~2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackupFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.backup)) << c.name;
}
