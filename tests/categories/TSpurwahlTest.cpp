/*
 * Google Test cases drive the TSpurwahl dialog through its named child widgets. A fresh dialog has
 * no mode, a disabled Ok button and ignores both close() and Escape. Clicking a mode radio, or the
 * label explaining it, checks that radio and enables Ok, and a close after that accepts the
 * dialog. NewFileDialog runs modally, so its test queues the clicks on a zero-delay timer that
 * reaches the dialog as the active modal widget.
 */
#include "NewFileDialog.h"
#include "TSpurwahl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The failure message carries the object name, so a renamed widget is reported by name, but the
// null pointer is still returned to the caller.
template <typename T>
T *child(QWidget &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

TEST(TSpurwahl, StartsWithoutModeAndRefusesToClose)
{
    // The passed text becomes the label of the Wae_Current radio, as the expectation further down
    // shows.
    TSpurwahl dialog(QByteArrayLiteral("DM"));
    dialog.show();
    for (const char *name : {"Mod_Standard", "Mod_Erweitert", "Mod_Voll"})
        EXPECT_FALSE(child<QRadioButton>(dialog, name)->isChecked()) << name;
    EXPECT_FALSE(child<QPushButton>(dialog, "Ok")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "Wae_Euro_Symbol")->isChecked());
    EXPECT_EQ(child<QRadioButton>(dialog, "Wae_Euro_Symbol")->text(), QStringLiteral("€"));
    EXPECT_EQ(child<QRadioButton>(dialog, "Wae_Current")->text(), QStringLiteral("DM"));
    EXPECT_EQ(child<QRadioButton>(dialog, "Wae_Euro_ISO")->text(), QStringLiteral("EUR"));
    for (const char *name : {"Label2", "Label10", "Label11"})
        EXPECT_FALSE(child<QLabel>(dialog, name)->text().isEmpty()) << name;
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    // Both ways of closing are tried, and the dialog must stay visible with no mode recorded.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.modeChosen());
}

TEST(TSpurwahl, ModeRadioOrItsExplanationEnablesOk)
{
    struct Case { const char *click; int mode; const char *checked; };
    // Each explanation label checks the radio it belongs to; for example, Label11 stands for
    // Mod_Voll and mode 3.
    const Case cases[] = {
        {"Mod_Standard", 1, "Mod_Standard"},
        {"Label2", 1, "Mod_Standard"},
        {"Mod_Erweitert", 2, "Mod_Erweitert"},
        {"Label10", 2, "Mod_Erweitert"},
        {"Label11", 3, "Mod_Voll"},
    };
    for (const Case &c : cases) {
        // A new dialog per case keeps an earlier case's choice from leaking into the next.
        TSpurwahl dialog(QByteArrayLiteral("DM"));
        dialog.show();
        QWidget *target = child<QWidget>(dialog, c.click);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(child<QRadioButton>(dialog, c.checked)->isChecked()) << c.click;
        EXPECT_TRUE(child<QPushButton>(dialog, "Ok")->isEnabled()) << c.click;
        EXPECT_EQ(dialog.queryMode(), c.mode) << c.click;
    }
}

TEST(TSpurwahl, AnyCloseAfterAModeConfirmsIt)
{
    TSpurwahl dialog(QByteArrayLiteral("DM"));
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(dialog, "Mod_Erweitert"), Qt::LeftButton, {}, QPoint(5, 5));
    // Unlike the first test, this close happens after a mode is picked, so it counts as
    // acceptance.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().queryMode, 2);
}

TEST(NewFileDialog, ReturnsModeAndCurrency)
{
    struct Case { const char *currencyRadio; QByteArray expected; };
    const Case cases[] = {
        {"Wae_Euro_Symbol", QByteArray(1, '\x80')},
        {"Wae_Euro_ISO", QByteArrayLiteral("EUR")},
        {"Wae_Current", QByteArrayLiteral("DM")},
    };
    for (const Case &c : cases) {
        // NewFileDialog blocks in its own event loop, and this zero-delay shot runs inside that
        // loop once the dialog is shown; ASSERT_NE leaves only the lambda.
        QTimer::singleShot(0, [&c] {
            auto *dialog = qobject_cast<TSpurwahl *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("Mod_Erweitert")), Qt::LeftButton, {},
                              QPoint(5, 5));
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QString::fromLatin1(c.currencyRadio)), Qt::LeftButton,
                              {}, QPoint(5, 5));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Ok")), Qt::LeftButton);
        });
        const NewCollectionChoice choice = NewFileDialog(nullptr, QByteArrayLiteral("DM"));
        EXPECT_EQ(choice.queryMode, 2) << c.currencyRadio;
        EXPECT_EQ(choice.currencyText(QByteArrayLiteral("DM")), c.expected) << c.currencyRadio;
    }
}

// The new-collection question opens centred on the main window, not on the
// screen.
TEST(TSpurwahl, OpensCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(60, 90, 500, 380);
    owner.show();
    TSpurwahl dialog(QByteArrayLiteral("DM"), &owner);
    dialog.show();
    // A tolerance of two pixels, summed over both axes, absorbs rounding when the centre is
    // computed.
    const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// The caption is the question itself: the window is wide enough to show
// all of it in a bold title font with the title bar's buttons beside it.
TEST(TSpurwahl, IsWideEnoughForItsWholeCaption)
{
    TSpurwahl dialog(QByteArrayLiteral("DM"));
    QFont title = dialog.font();
    title.setBold(true);
    EXPECT_GT(dialog.width(), QFontMetrics(title).horizontalAdvance(
                                  QStringLiteral("Bitte wählen Sie den Abfragemodus für die neue Datei")) + 60);
}
