/*
 * Tests the TPasswort dialog in its set form and its prompt form, and tests PromptFilePassword and
 * RunPasswordCommand. Message boxes go to RecordingAnswerer, which records their text and answers
 * Retry. Dialogs the test creates are driven directly with QTest. For modal ones opened by the
 * code under test, whenShown queues steps on the event loop, and they run once the modal dialog is
 * active.
 */
#include "FakeDataFileHost.h"
#include "FilePassword.h"
#include "MessageBoxes.h"
#include "PasswordCommand.h"
#include "TPasswort.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Keeps every message text and the buttons of the last box, then always answers Retry. No real box
// ever blocks the test.
class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    QStringList texts;
    QMessageBox::StandardButtons lastButtons;
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton) override
    {
        texts << text;
        lastButtons = buttons;
        return QMessageBox::Retry;
    }
};

class TPasswortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetCollection();
        // Installs the recorder and keeps the previous answerer. TearDown puts that one back
        // before resetting the collection again.
        m_previous = MessageBoxes::setAnswerer(&answerer);
    }
    void TearDown() override
    {
        MessageBoxes::setAnswerer(m_previous);
        resetCollection();
    }

    // Runs the steps against the modal dialog once it is shown.
    static void whenShown(std::function<void(TPasswort &)> steps)
    {
        // A zero-delay timer fires only once the event loop runs, which is inside the modal
        // dialog's loop, so the steps find it as the active modal widget. A failing ASSERT only
        // leaves the lambda.
        QTimer::singleShot(0, [steps] {
            auto *dialog = qobject_cast<TPasswort *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
    }

    RecordingAnswerer answerer;
    FakeDataFileHost host;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
};

TEST_F(TPasswortTest, OkNeedsAPasswordAndAConfirmation)
{
    TPasswort dialog;
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OK"));
    auto *passwort = dialog.findChild<QLineEdit *>(QStringLiteral("Passwort"));
    auto *bestaetigung = dialog.findChild<QLineEdit *>(QStringLiteral("Bestaetigung"));
    ASSERT_TRUE(ok && passwort && bestaetigung);
    EXPECT_EQ(dialog.windowTitle(), "Passwort");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(passwort->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("Loeschen"))->isHidden());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("NurSchreibschutz"))->isHidden());
    EXPECT_FALSE(dialog.Warnung->isHidden());

    // OK needs both fields non-empty. They need not match yet, as "geheim" and "g" show, because
    // matching is checked on click.
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(bestaetigung, "geheim");
    EXPECT_FALSE(ok->isEnabled());  // the password itself is still empty
    QTest::keyClicks(passwort, "g");
    EXPECT_TRUE(ok->isEnabled());
    bestaetigung->clear();
    EXPECT_FALSE(ok->isEnabled());
    bestaetigung->setText("x");
    passwort->clear();
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(TPasswortTest, MismatchKeepsTheDialogOpen)
{
    TPasswort dialog;
    dialog.show();
    dialog.Passwort->setText("Geheim");
    dialog.Bestaetigung->setText("geheim");
    // The two entries differ only in case. The mismatch box offers Retry alone, and the dialog
    // stays open.
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    EXPECT_EQ(answerer.texts, QStringList{"Die Bestätigung und das Passwort stimmen nicht überein!"});
    EXPECT_EQ(answerer.lastButtons, QMessageBox::Retry);
    EXPECT_TRUE(dialog.isVisible());

    dialog.Bestaetigung->setText("Geheim");
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), PasswordResult::Ok);
    EXPECT_EQ(dialog.PasswordBytes(), "Geheim");
}

TEST_F(TPasswortTest, ANewPasswordKeepsEveryCharacterOrIsRefused)
{
    TPasswort dialog;
    dialog.show();
    // Cyrillic letters have no byte in the file's code page; "€", "ÿ" and "?" do.
    const QString foreign = QStringLiteral("Пароль€ÿ?");
    dialog.Passwort->setText(foreign);
    dialog.Bestaetigung->setText(foreign);
    // The letters that cannot be stored are named in the message, here the Cyrillic ones. The
    // password is refused, and the dialog stays open.
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts[0].startsWith(QStringLiteral(
        "Das Passwort enthält Zeichen, die in der Datei nicht gespeichert werden können: Пароль\n")));
    EXPECT_TRUE(dialog.isVisible());

    dialog.Passwort->setText(QStringLiteral("Grüße€ÿ?"));
    dialog.Bestaetigung->setText(QStringLiteral("Grüße€ÿ?"));
    QTest::mouseClick(dialog.OK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), PasswordResult::Ok);
    // Each character becomes one byte: ü is FC, ß is DF, € is 80 and ÿ is FF.
    EXPECT_EQ(dialog.PasswordBytes(), QByteArray("Gr\xFC\xDF" "e\x80\xFF?"));

    // The prompt accepts it: a file protected that way before must open.
    TPasswort prompt;
    // The prompt does no storability check, so a password set earlier in any characters can still
    // be typed. The answerer count stays at one.
    prompt.PrepareAsPrompt(false);
    prompt.show();
    prompt.Passwort->setText(foreign);
    QTest::mouseClick(prompt.OK, Qt::LeftButton);
    EXPECT_EQ(prompt.result(), PasswordResult::Ok);
    EXPECT_EQ(answerer.texts.size(), 1);
}

// Escape and close() are refused. Each of the three buttons closes the dialog with its own result,
// and OK is covered by the tests above.
TEST_F(TPasswortTest, OnlyTheFourButtonsCloseItEachWithItsResult)
{
    struct Case { const char *button; int result; } cases[] = {
        {"Abbruch", PasswordResult::Cancel},
        {"Loeschen", PasswordResult::Delete},
        {"Schreibschutz", PasswordResult::WriteProtected},
    };
    for (const Case &c : cases) {
        TPasswort dialog;
        // Loeschen is hidden by default, so it has to be shown before it can be clicked.
        dialog.Loeschen->show();
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.close());
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1StringView(c.button)), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << c.button;
        EXPECT_EQ(dialog.result(), c.result) << c.button;
    }
}

TEST_F(TPasswortTest, PromptAsksOnceWithoutConfirmation)
{
    for (bool older : {false, true}) {
        whenShown([older](TPasswort &d) {
            EXPECT_TRUE(d.Warnung->isHidden());
            EXPECT_TRUE(d.Bestaetigung->isHidden());
            EXPECT_TRUE(d.BestaetigungT->isHidden());
            // Schreibschutz appears only when older is true. OK needs just the password, since
            // there is no confirmation field.
            EXPECT_EQ(d.Schreibschutz->isHidden(), !older);
            EXPECT_FALSE(d.OK->isEnabled());
            d.Passwort->setText(QStringLiteral("Grüße"));
            EXPECT_TRUE(d.OK->isEnabled());
            QTest::mouseClick(d.OK, Qt::LeftButton);
        });
        QByteArray typed;
        EXPECT_EQ(PromptFilePassword(nullptr, older, typed), PasswordResult::Ok);
        // The typed text comes back in the same one-byte form as a new password.
        EXPECT_EQ(typed, QByteArray("Gr\xFC\xDF" "e"));
    }
}

TEST_F(TPasswortTest, CommandSetsOrRemovesThePassword)
{
    whenShown([](TPasswort &d) {
        EXPECT_TRUE(d.Schreibschutz->isHidden());
        EXPECT_FALSE(d.Loeschen->isHidden());
        d.Passwort->setText("ab");
        d.Bestaetigung->setText("ab");
        QTest::mouseClick(d.OK, Qt::LeftButton);
    });
    RunPasswordCommand(nullptr, host);
    // A confirmed password goes into the collection as kind Set. The host's mark is raised, and
    // SetModified(true) is called once.
    EXPECT_EQ(collection().FilePassword, "ab");
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::Set);
    EXPECT_TRUE(host.passwordMark);
    EXPECT_EQ(host.calls, QStringList{"SetModified(true)"});

    whenShown([](TPasswort &d) { QTest::mouseClick(d.Abbruch, Qt::LeftButton); });
    // Cancelling changes nothing and makes no further host call.
    RunPasswordCommand(nullptr, host);
    EXPECT_EQ(collection().FilePassword, "ab");
    EXPECT_EQ(host.calls.size(), 1);

    whenShown([](TPasswort &d) { QTest::mouseClick(d.Loeschen, Qt::LeftButton); });
    // Delete clears the password, resets the kind and the mark, and adds one more host call.
    RunPasswordCommand(nullptr, host);
    EXPECT_EQ(collection().FilePassword, "");
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::None);
    EXPECT_FALSE(host.passwordMark);
    EXPECT_EQ(host.calls.size(), 2);

    // Deleting on an unprotected collection still marks it modified.
    whenShown([](TPasswort &d) { QTest::mouseClick(d.Loeschen, Qt::LeftButton); });
    RunPasswordCommand(nullptr, host);
    EXPECT_EQ(collection().PasswordKind, PasswordKinds::None);
    EXPECT_EQ(host.calls.size(), 3);
}

} // namespace
