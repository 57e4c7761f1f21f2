#include "ProgramUnderWindowManager.h"

#include "TKategoriefenster.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

using WindowManagerWait::dragFrameTo;
using WindowManagerWait::waitUntilSettled;

class WindowMinimisingTest : public ProgramUnderWindowManager
{
protected:
    // Minimises `target` as its title bar's button does, the window manager
    // taking the modal window and the picture windows it owns along, and
    // restores it; true once the modal window, the first of `windows`, has
    // gone and every one of them is back.
    static bool minimiseAndRestore(QWidget &target, const QList<QWidget *> &windows)
    {
        QWidget &modal = *windows.first();
        target.showMinimized();
        if (!QTest::qWaitFor([&modal] { return !modal.windowHandle()->isExposed(); }, 5000))
            return false;
        target.showNormal();
        return QTest::qWaitFor(
                   [&windows] {
                       return std::all_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
                           return w->windowHandle()->isExposed() && !w->isMinimized();
                       });
                   },
                   5000)
               && std::all_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return waitUntilSettled(*w); });
    }

    void askImportQuestion()
    {
        TKategoriefenster question(&window());
        question.Ask({QStringLiteral("PKW"), QStringLiteral("LKW & Anhänger")},
                     {QStringLiteral("Unbekannt: Bagger"), QStringLiteral("Liebherr  Bagger"), QStringLiteral("Fahrzeug")});
    }
};

// Every window that has a place of its own, left by the user at leftAt
// (the last row partly off the screen), minimised alone and with the main
// window (the window manager takes the windows a window owns along); the
// record view shows its two picture windows. Every window must come back
// exactly where it was.
TEST_F(WindowMinimisingTest, EveryWindowComesBackFromMinimisingWhereItWas)
{
    const int screenRight = window().screen()->availableGeometry().right();
    const struct
    {
        const char *name;
        std::function<void()> open;
        QPoint leftAt;
    } windows[] = {
        {"record form", command("MenuBearbeitenNeu"), {300, 250}},
        {"search mask", command("MenuExtrasSuchen"), {320, 240}},
        {"filter mask", command("MenuExtrasFilter"), {340, 230}},
        {"record view", command("MenuBearbeitenOeffnen"), {500, 300}},
        {"options", command("MenuExtrasOptionen"), {700, 200}},
        {"about", command("MenuHilfeUeber"), {650, 210}},
        {"statistics", command("MenuExtrasGesamt"), {600, 220}},
        {"import question", [this] { askImportQuestion(); }, {550, 230}},
        {"categories (centred)", command("MenuExtrasKategorien"), {400, 120}},
        {"options partly off the screen", command("MenuExtrasOptionen"), {screenRight - 150, 240}},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    for (bool throughMainWindow : {false, true}) {
        for (const auto &w : windows) {
            SCOPED_TRACE(std::string(w.name) + (throughMainWindow ? " with the main window" : " alone"));
            whileOpen(w.open, [this, &w, throughMainWindow](const QList<QWidget *> &shown) {
                ASSERT_TRUE(dragFrameTo(*shown.first(), w.leftAt));
                const Frames before = framesOf(shown);
                ASSERT_TRUE(minimiseAndRestore(throughMainWindow ? static_cast<QWidget &>(window()) : *shown.first(), shown));
                EXPECT_EQ(framesOf(shown), before);
            });
        }
    }
    // Opened again, the window left partly off the screen comes back pulled
    // onto it by just what stuck out.
    whileOpen(command("MenuExtrasOptionen"), [screenRight](const QList<QWidget *> &shown) {
        const QRect frame = WindowManagerWait::frameOf(*shown.first());
        EXPECT_EQ(frame.topLeft(), QPoint(screenRight + 1 - frame.width(), 240));
    });
}

} // namespace
