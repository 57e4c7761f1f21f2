/*
 * Tests that InstallOnlineCommands wires the online menu actions and the automatic update check
 * into a main window. The fixture resets the options and the collection, installs a silent list
 * prompter and a recording URL opener, and only then builds THauptfenster, so the window is
 * created with them in place. The destructor destroys the window first and removes the hooks
 * afterwards, so the window never outlives the opener and prompter it may call.
 */
#include "CannedHttpServer.h"
#include "RecordingAnswerer.h"
#include "SilentListPrompter.h"

#include "OnlineCommands.h"
#include "OnlineCommandsInstaller.h"
#include "CollectionState.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"
#include "TempDataFolder.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OnlineHookupTest : public ::testing::Test
{
protected:
    OnlineHookupTest()
    {
        THauptfenster::setAuxListPrompter(&listPrompter);
        Optionen() = TOptionen();
        collection().Clear();
        OnlineCommands::setUrlOpener([this](const QUrl &url) {
            opened << url.toString(QUrl::FullyDecoded);
            return true;
        });
        window = std::make_unique<THauptfenster>();
        InstallOnlineCommands(*window);
    }
    ~OnlineHookupTest() override
    {
        window.reset();
        OnlineCommands::setUrlOpener(nullptr);
        THauptfenster::setAuxListPrompter(nullptr);
        Optionen() = TOptionen();
    }

    // Fires an action looked up by object name; the ASSERTs end only this helper, not the calling
    // test, but still record the failure.
    void trigger(const char *name)
    {
        QAction *action = window->action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    RecordingAnswerer answerer;
    std::unique_ptr<THauptfenster> window;
    QStringList opened;
};

TEST_F(OnlineHookupTest, LinkCommandsOpenTheirAddresses)
{
    // The address ends with a slash and the expected FAQ address has a double slash: the page name
    // is appended without trimming. Mail addresses are recorded FullyDecoded so their subjects
    // compare with plain spaces.
    Optionen().WebsiteURL = QStringLiteral("https://example.org/karvelo/");
    trigger("MenuOnlineFAQ");
    trigger("MenuHilfeFAQ");
    trigger("MenuHilfeEmailFeedback");
    trigger("MenuHilfeEmailVerbesserung");
    EXPECT_EQ(opened, QStringList({"https://example.org/karvelo//faq-karvelo.html",
                                   "https://example.org/karvelo//faq-karvelo.html",
                                   "mailto:karvelo@tarnholm.de?subject=Feedback zu Karvelo Version 2.5.1",
                                   "mailto:karvelo@tarnholm.de?subject=Verbesserungsvorschlag zu Karvelo Version 2.5.1"}));
    EXPECT_TRUE(answerer.shown.isEmpty());
}

// The proxy is a local server that turns the tunnel down, so the check goes
// nowhere but 127.0.0.1.
TEST_F(OnlineHookupTest, AutomaticCheckGoesThroughTheProxyAndReportsInPanelZero)
{
    // The proxy answers every request with 403. The check's first request is a CONNECT tunnel to
    // the service host on port 443, which the proxy refuses, so status panel 0 shows the
    // no-connection text and no box appears.
    CannedHttpServer proxy("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    Optionen().OnlineProxyServer = QStringLiteral("127.0.0.1");
    Optionen().OnlineProxyPort = QString::number(proxy.port());
    Optionen().OnlineProxyUser = QStringLiteral("nutzer");
    Optionen().OnlineProxyPasswort = QStringLiteral("geheim");
    ASSERT_TRUE(window->hooks().StartUpdateCheck);
    window->hooks().StartUpdateCheck();

    const QString failed = QStringLiteral("Keine Verbindung zum Updateserver möglich");
    ASSERT_TRUE(QTest::qWaitFor([this, &failed] { return window->statusLine()->panelText(0) == failed; }, 10000));
    ASSERT_FALSE(proxy.requests().isEmpty());
    EXPECT_TRUE(proxy.requests().first().startsWith("CONNECT www.tarnholm.de:443 "));
    EXPECT_TRUE(answerer.shown.isEmpty());
}

} // namespace
