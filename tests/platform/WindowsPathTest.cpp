#include "WindowsPath.h"

#include <gtest/gtest.h>

TEST(WindowsPath, ReadsWindowsAndUnixNames)
{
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
