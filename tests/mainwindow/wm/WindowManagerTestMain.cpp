#include "RegionalSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

// Tests that need a real window manager run on the display that
// scripts/test.sh starts (Xvfb with openbox) and names in
// KARVELO_WM_DISPLAY; without it they run offscreen and skip themselves.
int main(int argc, char **argv)
{
    const QByteArray display = qgetenv("KARVELO_WM_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    RegionalSettings::setCurrent(RegionalSettings::germanGermany());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
