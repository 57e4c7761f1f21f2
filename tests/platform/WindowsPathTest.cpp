/*
 * Checks WindowsPath on names written with Windows or Unix separators. It covers the file-name
 * part, whether a folder part is present, whether the name is Windows-only, and resolving stored
 * names against a folder.
 */
#include "WindowsPath.h"

#include <gtest/gtest.h>

TEST(WindowsPath, ReadsWindowsAndUnixNames)
{
    // Drive and share names are Windows-only. A relative backslash path or a Unix path has a
    // folder part without being Windows-only. "D:bild.bmp" counts as having a folder through its
    // drive, and the empty name has neither.
    struct Case { const char *name; const char *file; bool folder; bool windowsOnly; };
    const Case cases[] = {
        {"C:\\Sammlung\\Bilder\\auto.jpg", "auto.jpg", true, true},
        {"\\\\server\\share\\a.bmp", "a.bmp", true, true},
        {"Bilder\\a.pcx", "a.pcx", true, false},
        {"/home/x/a.png", "a.png", true, false},
        {"auto.jpg", "auto.jpg", false, false},
        {"D:bild.bmp", "bild.bmp", true, true},
        {"", "", false, false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(WindowsPath::fileNamePart(name), QString::fromLatin1(c.file)) << c.name;
        EXPECT_EQ(WindowsPath::hasFolderPart(name), c.folder) << c.name;
        EXPECT_EQ(WindowsPath::isWindowsOnly(name), c.windowsOnly) << c.name;
    }
}

// Stored icon names: drives, shares and absolute names are used as they are;
// everything else lies in the given folder.
TEST(WindowsPath, ResolvesStoredNamesInAFolder)
{
    const QString folder = QStringLiteral("/opt/karvelo/");
    // Backslashes in a relative name become slashes once joined to the folder, and an empty name
    // resolves to the folder itself.
    const std::pair<const char *, const char *> cases[] = {
        {"ICO\\pkw.bmp", "/opt/karvelo/ICO/pkw.bmp"},
        {"pkw.bmp", "/opt/karvelo/pkw.bmp"},
        {"", "/opt/karvelo/"},
        {"C:\\Karvelo\\ICO\\bus.bmp", "C:\\Karvelo\\ICO\\bus.bmp"},
        {"\\\\server\\ico\\bus.bmp", "\\\\server\\ico\\bus.bmp"},
        {"/home/u/ICO/lkw.bmp", "/home/u/ICO/lkw.bmp"},
    };
    for (const auto &[name, file] : cases)
        EXPECT_EQ(WindowsPath::resolvedIn(QString::fromLatin1(name), folder), QString::fromLatin1(file)) << name;
    // A folder given without a trailing slash still gets one between it and the name.
    EXPECT_EQ(WindowsPath::resolvedIn(QStringLiteral("ICO/pkw.bmp"), QStringLiteral("/opt/karvelo")),
              QStringLiteral("/opt/karvelo/ICO/pkw.bmp"));
}
