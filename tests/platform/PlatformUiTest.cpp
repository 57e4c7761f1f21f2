/*
 * Tests the German standard-button translation, the order of sounds and message boxes, the error
 * shown for an exception escaping guarded delivery, and the keyring store's fallback when there is
 * no session bus. A Recorder replaces both the message-box answerer and the sound player for its
 * lifetime. It logs beeps and boxes to one list, so their order can be compared.
 */
#include "GermanTranslation.h"
#include "KarveloApplication.h"
#include "KeyringSecretStore.h"
#include "MessageBoxes.h"
#include "Sound.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records sounds and boxes in the order they come.
class Recorder : public MessageBoxes::Answerer
{
public:
    Recorder()
    {
        // setAnswerer returns the answerer it replaced, which the destructor puts back so later
        // tests see it again.
        m_previous = MessageBoxes::setAnswerer(this);
        Sound::setPlayer([this](BeepKind kind) { events.push_back("beep" + std::to_string(int(kind))); });
    }
    ~Recorder() override
    {
        MessageBoxes::setAnswerer(m_previous);
        // An empty player is set before the recorder goes, so no later sound calls into a
        // destroyed object through the captured this.
        Sound::setPlayer({});
    }

    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind kind, const QString &text,
                                       QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        events.push_back("box" + std::to_string(int(kind)));
        texts.append(text);
        // Every box is answered Yes, which is what makes askYesNo return true below.
        return QMessageBox::Yes;
    }

    std::vector<std::string> events;
    QStringList texts;

private:
    MessageBoxes::Answerer *m_previous = nullptr;
};

} // namespace

TEST(PlatformUiTest, StandardButtonsSpeakGerman)
{
    ASSERT_TRUE(installGermanTranslation(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

TEST(PlatformUiTest, BoxesComeAfterTheSoundOfTheirKind)
{
    Recorder recorder;
    EXPECT_TRUE(MessageBoxes::askYesNo(nullptr, QStringLiteral("Wirklich?")));
    MessageBoxes::showError(nullptr, QStringLiteral("Falsch"));
    MessageBoxes::showSilently(nullptr, MessageBoxes::Kind::Confirmation, QStringLiteral("Still?"),
                               QMessageBox::Yes | QMessageBox::No);
    // askYesNo comes after a question beep and showError after a stop beep, while showSilently
    // shows its box with no beep at all.
    const std::vector<std::string> expected = {
        "beep" + std::to_string(int(BeepKind::Question)), "box" + std::to_string(int(MessageBoxes::Kind::Confirmation)),
        "beep" + std::to_string(int(BeepKind::Stop)), "box" + std::to_string(int(MessageBoxes::Kind::Error)),
        "box" + std::to_string(int(MessageBoxes::Kind::Confirmation))};
    EXPECT_EQ(recorder.events, expected);
}

TEST(PlatformUiTest, EscapedExceptionIsShownAndTheProgramGoesOn)
{
    Recorder recorder;
    // The throwing handler makes deliverGuarded return false, and the exception's what() text
    // becomes the single error box.
    EXPECT_FALSE(KarveloApplication::deliverGuarded([]() -> bool { throw std::runtime_error("Datei kaputt"); }));
    EXPECT_EQ(recorder.texts, QStringList{QStringLiteral("Datei kaputt")});
    EXPECT_EQ(recorder.events.back(), "box" + std::to_string(int(MessageBoxes::Kind::Error)));

    // A handler that returns normally passes its result through and shows nothing, so texts stays
    // at one entry.
    EXPECT_TRUE(KarveloApplication::deliverGuarded([] { return true; }));
    EXPECT_EQ(recorder.texts.size(), 1);
}

TEST(PlatformUiTest, WithoutKeyringSecretsLastTheSessionAndTheUserIsToldOnce)
{
    // No session bus: no keyring service can answer (and none of the
    // machine's is touched).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/karvelo-test-bus");
    int told = 0;
    KeyringSecretStore store([&told] { ++told; });

    // A read with nothing stored fails without telling the user.
    EXPECT_FALSE(store.read(QStringLiteral("Online_Proxy_Password")));
    EXPECT_EQ(told, 0);  // nothing was lost yet
    // The write reports false because no keyring takes the secret, yet the next read shows the
    // value is kept for the session.
    EXPECT_FALSE(store.write(QStringLiteral("Online_Proxy_Password"), QStringLiteral("geheim")));
    EXPECT_FALSE(store.keyringAvailable());
    EXPECT_EQ(store.read(QStringLiteral("Online_Proxy_Password")), QStringLiteral("geheim"));
    // After two writes without a keyring, the user has been told exactly once.
    store.write(QStringLiteral("Online_Proxy_Password"), QStringLiteral("anders"));
    EXPECT_EQ(told, 1);
}
