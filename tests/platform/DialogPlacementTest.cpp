#include "DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(DialogPlacement, TitleBarMustLieOnAScreen)
{
    const QRect area = screenArea();
    EXPECT_TRUE(DialogPlacement::TitleBarOnScreen(area.topLeft(), 300));
    EXPECT_TRUE(DialogPlacement::TitleBarOnScreen(area.bottomRight() - QPoint(99, 23), 300));
    EXPECT_FALSE(DialogPlacement::TitleBarOnScreen(area.topLeft() - QPoint(0, 1), 300));
    EXPECT_FALSE(DialogPlacement::TitleBarOnScreen(area.topLeft() - QPoint(1, 0), 300));
    EXPECT_FALSE(DialogPlacement::TitleBarOnScreen(area.bottomRight() - QPoint(10, 10), 300));
    EXPECT_FALSE(DialogPlacement::TitleBarOnScreen({5000, 5000}, 300));
}

TEST(DialogPlacement, CentredOnTheOwnerAndKeptOnItsScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    const QRect owner(400, 300, 600, 400);
    EXPECT_EQ(DialogPlacement::CentredOn(owner, {200, 100}, screen).x() + 100, owner.center().x() + 1);
    EXPECT_EQ(QRect(DialogPlacement::CentredOn(owner, {200, 100}, screen), QSize(200, 100)).center(),
              owner.center());
    // An owner at the screen's edge: the dialog stays whole on the screen.
    EXPECT_EQ(DialogPlacement::CentredOn(QRect(1500, 900, 300, 300), {400, 300}, screen), QPoint(1200, 700));
    EXPECT_EQ(DialogPlacement::CentredOn(QRect(-100, -50, 200, 100), {400, 300}, screen), QPoint(0, 0));
}

TEST(DialogPlacement, StoredPlaceAppliesOnlyWhenChosenAndOnAScreen)
{
    QDialog owner;
    owner.setGeometry(120, 140, 500, 400);
    owner.show();
    const QRect ownerFrame = owner.frameGeometry();
    const QPoint designDefault(1, 22);
    const struct
    {
        QPoint stored;
        bool applies;
    } cases[] = {{{60, 70}, true}, {designDefault, false}, {{-4000, 70}, false}, {{60, 9000}, false}};
    // Placed as the program's dialogs place themselves: as they are shown.
    struct Dialog : QDialog
    {
        Dialog(QWidget *owner, QPoint stored, QPoint designDefault)
            : QDialog(owner), stored(stored), designDefault(designDefault) {}
        void showEvent(QShowEvent *event) override
        {
            QDialog::showEvent(event);
            DialogPlacement::Place(*this, stored, designDefault);
        }
        QPoint stored;
        QPoint designDefault;
    };
    for (const auto &c : cases) {
        Dialog dialog(&owner, c.stored, designDefault);
        dialog.resize(200, 100);
        dialog.show();
        if (c.applies)
            EXPECT_EQ(dialog.frameGeometry().topLeft(), c.stored);
        else
            EXPECT_EQ(dialog.frameGeometry().center(), ownerFrame.center()) << c.stored.x() << "," << c.stored.y();
    }
}
