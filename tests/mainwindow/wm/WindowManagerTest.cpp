#include "SilentListPrompter.h"

#include "RegistryKey.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "WindowManagerWait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using WindowManagerWait::underWindowManager;
using WindowManagerWait::waitUntilSettled;

class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!underWindowManager())
            GTEST_SKIP() << "needs a display with a window manager; scripts/test.sh starts Xvfb and openbox";
        THauptfenster::setAuxListPrompter(&listPrompter);
        TOptionen stored;
        stored.OnlineAutoCheckUpdates = false;
        stored.TippdesTages = false;
        stored.SaveSettings();
        const auto key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
        key->writeInteger(QStringLiteral("WdLinks"), placed.left());
        key->writeInteger(QStringLiteral("WdOben"), placed.top());
        key->writeInteger(QStringLiteral("WdBreite"), placed.width());
        key->writeInteger(QStringLiteral("WdHoehe"), placed.height());
        key->writeString(QStringLiteral("WdStatus"), QStringLiteral("001"));
    }

    void TearDown() override
    {
        THauptfenster::setAuxListPrompter(nullptr);
        Optionen() = TOptionen();
    }

    // Starts the window as the program does: shown first, the rest of the
    // start-up at its first activation.
    std::unique_ptr<THauptfenster> start()
    {
        Optionen() = TOptionen();
        auto window = std::make_unique<THauptfenster>();
        window->show();
        QMetaObject::invokeMethod(window.get(), &THauptfenster::FormActivate, Qt::QueuedConnection);
        EXPECT_TRUE(waitUntilSettled(*window));
        return window;
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    // Where the user left the window (frame position, client size).
    const QRect placed{200, 150, 700, 500};
};

TEST_F(WindowManagerTest, StartsAndQuitsLeaveTheWindowWhereItWas)
{
    for (int run = 1; run <= 3; ++run) {
        const auto window = start();
        EXPECT_EQ(WindowManagerWait::frameOf(*window).topLeft(), placed.topLeft()) << "start " << run;
        EXPECT_EQ(window->size(), placed.size()) << "start " << run;
        EXPECT_TRUE(window->close());
    }
}

TEST_F(WindowManagerTest, MaximizedQuitComesBackMaximizedOverItsNormalPlace)
{
    {
        const auto window = start();
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() > placed.width(); }, 5000));
        ASSERT_TRUE(waitUntilSettled(*window));
        EXPECT_TRUE(window->close());
    }
    const auto window = start();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == placed.width(); }, 5000));
    ASSERT_TRUE(waitUntilSettled(*window));
    EXPECT_EQ(WindowManagerWait::frameOf(*window).topLeft(), placed.topLeft());
    EXPECT_EQ(window->size(), placed.size());
}

} // namespace
