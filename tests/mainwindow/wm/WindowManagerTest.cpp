#include "SilentListPrompter.h"

#include "RegistryKey.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TempDataFolder.h"
#include "WindowManagerWait.h"

#include <QGuiApplication>
#include <QScreen>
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
        store(placed);
    }

    // The main window's place as a close leaves it (frame position, client
    // size), and its state ("001" normal, "002" maximized).
    static void store(const QRect &place, const QString &state = QStringLiteral("001"))
    {
        const auto key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
        key->writeInteger(QStringLiteral("WdLinks"), place.left());
        key->writeInteger(QStringLiteral("WdOben"), place.top());
        key->writeInteger(QStringLiteral("WdBreite"), place.width());
        key->writeInteger(QStringLiteral("WdHoehe"), place.height());
        key->writeString(QStringLiteral("WdStatus"), state);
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
        auto window = open();
        EXPECT_TRUE(waitUntilSettled(*window));
        return window;
    }
    // The same without waiting for the window to show: it may open
    // minimized.
    static std::unique_ptr<THauptfenster> open()
    {
        Optionen() = TOptionen();
        auto window = std::make_unique<THauptfenster>();
        window->show();
        QMetaObject::invokeMethod(window.get(), &THauptfenster::FormActivate, Qt::QueuedConnection);
        return window;
    }

    void startsInStateAndIsRestoredWhollyOnTheScreen(const QString &state);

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

// A main window left partly off the screen, on any side, comes back wholly
// on it, pulled on by just what stuck out and at the size it had; where it
// then stands, it stays at the next start.
TEST_F(WindowManagerTest, WindowLeftPartlyOffTheScreenComesBackWhollyOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize client(900, 650);
    const struct
    {
        const char *side;
        QPoint left;
    } rows[] = {
        {"left", {screen.left() - 200, 150}},
        {"right", {screen.right() - 500, 150}},
        {"top", {300, screen.top() - 60}},
        {"bottom", {300, screen.bottom() - 400}},
        {"bottom right", {screen.right() - 700, screen.bottom() - 500}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.side);
        store(QRect(row.left, client));
        QPoint pulled;
        {
            const auto window = start();
            const QRect frame = WindowManagerWait::frameOf(*window);
            EXPECT_TRUE(screen.contains(frame)) << ::testing::PrintToString(frame);
            pulled = QPoint(qBound(screen.left(), row.left.x(), screen.right() + 1 - frame.width()),
                            qBound(screen.top(), row.left.y(), screen.bottom() + 1 - frame.height()));
            EXPECT_EQ(frame.topLeft(), pulled);
            EXPECT_EQ(window->size(), client);
            EXPECT_TRUE(window->close());
        }
        const auto window = start();
        EXPECT_EQ(WindowManagerWait::frameOf(*window).topLeft(), pulled) << "started again";
        EXPECT_EQ(window->size(), client) << "started again";
        EXPECT_TRUE(window->close());
    }

    // A client area as large as the screen leaves no room for the frame:
    // the window shrinks to fill the screen, frame included.
    store(screen);
    const auto window = start();
    EXPECT_EQ(WindowManagerWait::frameOf(*window), screen);
}

// Started maximized or minimized before any window was framed, the window
// knows no frame to fit its normal place by; restored, it stands where a
// start in the normal state puts it, wholly on the screen. Each state in a
// test of its own: the first window framed tells the margins to every
// later one.
void WindowManagerTest::startsInStateAndIsRestoredWhollyOnTheScreen(const QString &state)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize client(900, 650);
    store(QRect(screen.right() - 700, screen.bottom() - 500, client.width(), client.height()), state);
    const auto window = open();
    EXPECT_FALSE(window->windowState() == Qt::WindowNoState);
    // Framed (or iconified) as it opened before it is restored.
    ASSERT_TRUE(WindowManagerWait::askWindowManager(*window));
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == client; }, 5000));
    ASSERT_TRUE(waitUntilSettled(*window));
    const QRect frame = WindowManagerWait::frameOf(*window);
    EXPECT_TRUE(screen.contains(frame)) << ::testing::PrintToString(frame);
    EXPECT_EQ(frame.topLeft(), QPoint(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height()));
    EXPECT_EQ(window->size(), client);
}

TEST_F(WindowManagerTest, WindowStartedMaximizedFromAPlacePartlyOffTheScreenIsRestoredWhollyOnIt)
{
    startsInStateAndIsRestoredWhollyOnTheScreen(QStringLiteral("002"));
}

TEST_F(WindowManagerTest, WindowStartedMinimizedFromAPlacePartlyOffTheScreenIsRestoredWhollyOnIt)
{
    startsInStateAndIsRestoredWhollyOnTheScreen(QStringLiteral("003"));
}

} // namespace
