#include "ProgramUnderWindowManager.h"

#include "TKategoriefenster.h"

#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

using WindowManagerWait::dragFrameTo;
using WindowManagerWait::waitUntilSettled;

// How far the user drags every window at its first opening.
const QPoint userDrag(13, 7);

class WindowReopeningTest : public ProgramUnderWindowManager
{
protected:
    // Runs a command that opens a modal window; once the window manager has
    // framed it, notes where its frame (and those of the picture windows it
    // shows) stand, lets the user drag them when asked, and cancels it.
    Frames openAndClose(const char *name, bool userDrags)
    {
        Frames frames;
        whileOpen(command(name), [&frames, userDrags](const QList<QWidget *> &windows) {
            frames = framesOf(windows);
            if (userDrags) {
                for (QWidget *shown : windows)
                    EXPECT_TRUE(dragFrameTo(*shown, WindowManagerWait::frameOf(*shown).topLeft() + userDrag));
            }
        });
        return frames;
    }
};

Frames dragged(Frames frames)
{
    for (QPoint &frame : frames)
        frame += userDrag;
    return frames;
}

TEST_F(WindowReopeningTest, EveryWindowReopensWhereItWasLeftAlsoAfterARestart)
{
    struct Window
    {
        const char *command;
        Frames stored;
    };
    // Search and filter are the record form's masks: they share its place.
    const QList<Window> windows{
        {"MenuBearbeitenNeu", {{300, 250}}},
        {"MenuExtrasSuchen", {{313, 257}}},
        {"MenuExtrasFilter", {{326, 264}}},
        {"MenuBearbeitenOeffnen", {{320, 120}, {900, 100}, {900, 400}}},
        {"MenuExtrasOptionen", {{280, 200}}},
        {"MenuHilfeUeber", {{260, 180}}},
        {"MenuExtrasGesamt", {{240, 160}}},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    QList<Frames> left;
    for (const Window &w : windows) {
        SCOPED_TRACE(w.command);
        const Frames first = openAndClose(w.command, true);
        EXPECT_EQ(first, w.stored);
        left << dragged(first);
        for (int opening = 2; opening <= 3; ++opening)
            EXPECT_EQ(openAndClose(w.command, false), left.last()) << "opening " << opening;
    }

    restartProgram();
    ASSERT_NO_FATAL_FAILURE(start());
    for (int i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(windows[i].command);
        // The masks share the form's place: after the restart each finds
        // where the last of them was left.
        const Frames expected = i < 3 ? left[2] : left[i];
        EXPECT_EQ(openAndClose(windows[i].command, false), expected);
    }
}

// The one spot the program corrects the window manager on, one frame
// offset from where a window opened, is the user's like any other once the
// window stands: a drag by the title bar that ends there stays, either way.
TEST_F(WindowReopeningTest, ATitleBarDragToOneFrameOffsetStays)
{
    const struct
    {
        const char *command;
        int towards;
    } windows[] = {
        {"MenuExtrasOptionen", 1}, {"MenuBearbeitenNeu", -1}, {"MenuExtrasGesamt", 1},
        {"MenuHilfeUeber", -1},    {"MenuExtrasTipp", 1},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    for (const auto &w : windows) {
        SCOPED_TRACE(w.command);
        whileOpen(command(w.command), [&w](const QList<QWidget *> &shown) {
            QWidget &dialog = *shown.first();
            const QMargins margins = dialog.windowHandle()->frameMargins();
            const QPoint opened = WindowManagerWait::frameOf(dialog).topLeft();
            const QPoint offset = w.towards * QPoint(margins.left(), margins.top());
            // On the way there the pointer passes the spot and comes back.
            const QList<QPoint> steps{opened + QPoint(0, 40), opened + 2 * offset, opened + offset};
            EXPECT_TRUE(WindowManagerWait::dragTitleBar(dialog, steps));
            EXPECT_TRUE(waitUntilSettled(dialog));
            EXPECT_EQ(WindowManagerWait::frameOf(dialog).topLeft(), opened + offset);
        });
    }
}

// A window the window manager does not frame (as none would without a
// window manager) gets no frame to check: the program stops looking for one
// soon instead of looking on while the window is open.
TEST(WindowPlacerWithoutFrame, StopsLookingForAFrame)
{
    if (!WindowManagerWait::underWindowManager())
        GTEST_SKIP() << "needs a display with a window manager; scripts/test.sh starts Xvfb and openbox";
    QDialog unframed;
    unframed.setWindowFlag(Qt::X11BypassWindowManagerHint);
    unframed.resize(200, 100);
    WindowPlacer::centreOnOwner(unframed);
    unframed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unframed, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&unframed] { return !WindowManagerWait::placing(unframed); }, 5000));
}

// The import asks its category question once per article; the question
// stays where the user put it.
TEST_F(WindowReopeningTest, ImportQuestionStaysWhereTheUserPutIt)
{
    ASSERT_NO_FATAL_FAILURE(start());
    TKategoriefenster question(&window());
    const CategoryQuestion article{QStringLiteral("Unbekannt: Bagger"), QStringLiteral("Liebherr  Bagger"), QStringLiteral("Fahrzeug")};
    QPoint firstAt;
    QPoint leftAt;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntilSettled(question));
        firstAt = WindowManagerWait::frameOf(question).topLeft();
        leftAt = firstAt + userDrag;
        EXPECT_TRUE(dragFrameTo(question, leftAt));
        question.findChild<QListWidget *>(QStringLiteral("ListBox1"))->setCurrentRow(0);
        question.findChild<QPushButton *>(QStringLiteral("Ok"))->click();
    });
    question.Ask({QStringLiteral("PKW"), QStringLiteral("LKW & Anhänger")}, article);
    const QRect owner = WindowManagerWait::frameOf(window());
    EXPECT_LE(qAbs(firstAt.x() + WindowManagerWait::frameOf(question).width() / 2 - owner.center().x()), 1);

    for (int again = 2; again <= 3; ++again) {
        QPoint at;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(waitUntilSettled(question));
            at = WindowManagerWait::frameOf(question).topLeft();
            question.findChild<QPushButton *>(QStringLiteral("Ok"))->click();
        });
        question.Ask({QStringLiteral("PKW"), QStringLiteral("LKW & Anhänger")}, article);
        EXPECT_EQ(at, leftAt) << "question " << again;
    }
}

// Pictures shown with every row: the first showing puts both windows on the
// screen, the second clear of the first, where every later showing puts
// them too.
TEST_F(WindowReopeningTest, PictureWindowsStartOnTheScreenWithoutOverlapping)
{
    storePictureChoices(TOptionen::PictureShow::Always, TOptionen::PicturePlace::TopLeftCorner);
    ASSERT_NO_FATAL_FAILURE(start());
    const auto framesNow = [] {
        QList<QRect> frames;
        for (TBildfenster *picture : {Bildfenster1(), Bildfenster2()}) {
            EXPECT_TRUE(picture && picture->isVisible());
            if (picture && picture->isVisible()) {
                EXPECT_TRUE(waitUntilSettled(*picture));
                frames << WindowManagerWait::frameOf(*picture);
            }
        }
        return frames;
    };
    window().ShowRecordPicture();
    const QList<QRect> first = framesNow();
    ASSERT_EQ(first.size(), 2);
    const QRect screen = window().screen()->availableGeometry();
    for (const QRect &frame : first)
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_FALSE(first[0].intersects(first[1]));

    window().ShowRecordPicture();
    EXPECT_EQ(framesNow(), first);
}

// Beside the maximised main window, where "right of it" lies off the
// screen, the pictures open wholly on the screen, window 2 below window 1;
// an article with only picture 2 shows it where picture 1 stood.
TEST_F(WindowReopeningTest, PicturesBesideTheMaximisedMainWindowOpenOnTheScreen)
{
    storePictureChoices(TOptionen::PictureShow::Always, TOptionen::PicturePlace::RightOf);
    QImage wide(640, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    const QString widePath = folder.programFolder() + QStringLiteral("breit.bmp");
    ASSERT_TRUE(wide.save(widePath, "BMP"));
    ASSERT_NO_FATAL_FAILURE(start());
    for (PDaten record = collection().RecordListHead; record; record = record->GetNext())
        record->SetBild2(widePath.toLatin1());
    window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().isMaximized(); }, 5000));
    ASSERT_TRUE(waitUntilSettled(window()));
    const QRect screen = window().screen()->availableGeometry();
    const auto frameOf = [](TBildfenster *picture) {
        EXPECT_TRUE(picture->isVisible());
        EXPECT_TRUE(waitUntilSettled(*picture));
        return WindowManagerWait::frameOf(*picture);
    };

    window().ShowRecordPicture();
    const QRect first = frameOf(Bildfenster1());
    const QRect second = frameOf(Bildfenster2());
    for (const QRect &frame : {first, second})
        EXPECT_TRUE(screen.contains(frame)) << ::testing::PrintToString(frame);
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_EQ(Bildfenster2()->size(), wide.size());

    for (PDaten record = collection().RecordListHead; record; record = record->GetNext())
        record->SetBild1(QByteArray());
    window().ShowRecordPicture();
    EXPECT_FALSE(Bildfenster1()->isVisible());
    const QRect alone = frameOf(Bildfenster2());
    EXPECT_TRUE(screen.contains(alone)) << ::testing::PrintToString(alone);
    EXPECT_EQ(alone.top(), first.top());
    EXPECT_EQ(alone.right(), screen.right());
}

} // namespace
