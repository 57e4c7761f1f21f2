#include "RegionalSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

// Every test binary runs with a QApplication on the offscreen platform and
// German regional settings, so results never depend on the machine.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RegionalSettings::setCurrent(RegionalSettings::germanGermany());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
