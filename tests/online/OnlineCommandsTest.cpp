#include "CannedHttpServer.h"
#include "RecordingAnswerer.h"

#include "OnlineCommands.h"
#include "TOptionen.h"
#include "TWaitwindow.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using MessageBoxes::Kind;

// Expected error text whenever a page cannot be opened; it embeds the default website address, so
// it follows TOptionen::defaultWebsiteUrl rather than a fixed copy.
const QString BrowserFailed = QStringLiteral(
    "Konnte Browser nicht starten. Bitte starten Sie ihn von Hand und geben Sie die Adresse ")
    + TOptionen::defaultWebsiteUrl() + QStringLiteral(" direkt ein.");

class OnlineCommandsTest : public ::testing::Test
{
protected:
    OnlineCommandsTest()
    {
        // Every address the code under test tries to open lands in opened, and returning
        // openSucceeds lets a test make the open fail after the opener was reached.
        OnlineCommands::setUrlOpener([this](const QUrl &url) {
            opened << url.toString();
            return openSucceeds;
        });
    }
    ~OnlineCommandsTest() override { OnlineCommands::setUrlOpener(nullptr); }

    // Builds the expected record of the Yes/No confirmation box in the same form box gives the
    // recorded entries; question("") is what a check for a missing beta version produces.
    static QString question(const QString &version)
    {
        return box(Kind::Confirmation, QMessageBox::Yes | QMessageBox::No,
                   QStringLiteral("Eine neue Programmversion (%1) wurde gefunden. Wollen Sie diese jetzt "
                                  "herunterladen?")
                       .arg(version));
    }

    // The tests list its answers in the order the boxes are expected to appear.
    RecordingAnswerer answerer;
    QStringList opened;
    bool openSucceeds = true;
};

// The first call is answered No, so nothing opens; the next two are answered Yes, and the beta
// flag on the third switches from Version and Whatsnew to BetaVersion and BetaWhatsnew, so the
// third question shows 2.7b and the beta page opens.
TEST_F(OnlineCommandsTest, NewVersionOffersItsPage)
{
    TRecentProgramVersion answer;
    answer.Version = QStringLiteral("2.6");
    answer.Whatsnew = QStringLiteral("https://example.org/neu");
    answer.BetaVersion = QStringLiteral("2.7b");
    answer.BetaWhatsnew = QStringLiteral("https://example.org/beta");

    answerer.answers = {QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes};
    OnlineCommands::OnNewVersionFound(nullptr, answer, false);
    EXPECT_TRUE(opened.isEmpty());
    OnlineCommands::OnNewVersionFound(nullptr, answer, false);
    OnlineCommands::OnNewVersionFound(nullptr, answer, true);
    EXPECT_EQ(answerer.shown, QStringList({question("2.6"), question("2.6"), question("2.7b")}));
    EXPECT_EQ(opened, QStringList({"https://example.org/neu", "https://example.org/beta"}));
}

// Three ways to reach the browser message: a beta check with no beta version asks about an empty
// version and has no page, a Whatsnew that is a file address is refused, and a web address whose
// opener returns false. Each question gets Yes and each error box Cancel, six boxes in all.
TEST_F(OnlineCommandsTest, PageThatCannotOpenGivesTheBrowserMessage)
{
    TRecentProgramVersion missingBeta;
    missingBeta.Version = QStringLiteral("2.6");
    TRecentProgramVersion notAWebPage;
    notAWebPage.Version = QStringLiteral("2.6");
    notAWebPage.Whatsnew = QStringLiteral("file:///usr/bin/xterm");

    answerer.answers = {QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    OnlineCommands::OnNewVersionFound(nullptr, missingBeta, true);
    OnlineCommands::OnNewVersionFound(nullptr, notAWebPage, false);
    // The first two cases fail before the opener is called.
    EXPECT_TRUE(opened.isEmpty());

    TRecentProgramVersion good;
    good.Version = QStringLiteral("2.6");
    good.Whatsnew = QStringLiteral("https://example.org/neu");
    // Now the opener is reached but reports failure, which ends in the same message as an unusable
    // address.
    openSucceeds = false;
    answerer.answers = {QMessageBox::Yes, QMessageBox::Cancel};
    OnlineCommands::OnNewVersionFound(nullptr, good, false);

    const QString failed = box(Kind::Error, QMessageBox::Cancel, BrowserFailed);
    EXPECT_EQ(answerer.shown, QStringList({question(""), failed, question("2.6"), failed, question("2.6"), failed}));
}

// The server answers with 2.5.1, the running version, so the manual check ends in an information
// box. By the time that box is recorded the shared Waitwindow() slot is already empty, but the
// window object disappears only after more event processing, hence the separate wait on the
// QPointer.
TEST_F(OnlineCommandsTest, ManualCheckShowsWaitWindowThenAnswersInABox)
{
    CannedHttpServer server(CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":"2.5.1"})"))));
    OnlineCheckSettings settings;
    settings.Endpoint = QUrl(QString::fromLatin1(server.baseUrl()));

    QWidget owner;
    OnlineCommands::OnlineCheckUpdatesClick(&owner, settings);
    QPointer<TWaitwindow> wait = Waitwindow();
    ASSERT_FALSE(wait.isNull());
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("Arbeite. Bitte warten..."));
    EXPECT_TRUE(wait->Fortschritt()->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([this] { return !answerer.shown.isEmpty(); }, 10000));
    EXPECT_EQ(answerer.shown,
              QStringList{box(Kind::Information, QMessageBox::Ok, QStringLiteral("Ihre Programmversion ist aktuell."))});
    EXPECT_TRUE(Waitwindow().isNull());
    EXPECT_TRUE(QTest::qWaitFor([&wait] { return wait.isNull(); }, 2000));
}

// The shared wait window may hold another command's window by the time a
// check reports: the check closes only the one it opened, and a check
// without one (the automatic check) closes none.
TEST_F(OnlineCommandsTest, CheckClosesOnlyItsOwnWaitWindow)
{
    CannedHttpServer server(CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":"2.5.1"})"))));
    OnlineCheckSettings settings;
    settings.Endpoint = QUrl(QString::fromLatin1(server.baseUrl()));

    QWidget owner;
    OnlineCommands::OnlineCheckUpdatesClick(&owner, settings);
    const QPointer<TWaitwindow> own = Waitwindow();
    ASSERT_FALSE(own.isNull());
    // Another command's window takes the shared slot before the reply arrives; after the report
    // only the check's own window must be gone, while this one stays in the slot and visible.
    auto *other = new TWaitwindow(&owner);
    Waitwindow() = other;
    other->show();

    ASSERT_TRUE(QTest::qWaitFor([this] { return !answerer.shown.isEmpty(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&own] { return own.isNull(); }, 2000));
    EXPECT_EQ(Waitwindow().data(), other);
    EXPECT_TRUE(other->isVisible());

    TRecentProgramVersion answer;
    answer.Version = QStringLiteral("2.6");
    answerer.answers = {QMessageBox::No};
    // A version question answered No opened no wait window, so it also leaves the other window in
    // place.
    OnlineCommands::OnNewVersionFound(&owner, answer, false);
    EXPECT_EQ(Waitwindow().data(), other);
    EXPECT_TRUE(other->isVisible());
    // Empties the shared slot so it does not keep pointing at this test's window after the test.
    Waitwindow() = nullptr;
}

TEST_F(OnlineCommandsTest, AutomaticCheckOnlyWritesTheStatusLine)
{
    // The probe takes a free port and closes it on leaving the block, so a connection to
    // closedPort is refused, giving the no-connection case.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    CannedHttpServer current(CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":"2.5.1"})"))));
    const QList<QPair<QUrl, QString>> cases = {
        {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)),
         QStringLiteral("Keine Verbindung zum Updateserver möglich")},
        {QUrl(QString::fromLatin1(current.baseUrl())), QStringLiteral("Ihre Programmversion ist aktuell.")},
    };
    for (const auto &[endpoint, expected] : cases) {
        OnlineCheckSettings settings;
        settings.Endpoint = endpoint;
        QWidget owner;
        QString status;
        // StartUpdateCheck reports only through this callback; the loop waits for it to write a
        // non-empty status.
        OnlineCommands::StartUpdateCheck(&owner, settings, [&status](const QString &text) { status = text; });
        ASSERT_TRUE(QTest::qWaitFor([&status] { return !status.isEmpty(); }, 10000));
        EXPECT_EQ(status, expected);
    }
    // Neither the failed nor the current case may show a box in the automatic check.
    EXPECT_TRUE(answerer.shown.isEmpty());
}

// The server never answers, and owner is destroyed while the request is pending; 50 ms later the
// callback must still not have run.
TEST_F(OnlineCommandsTest, CheckOfAClosedWindowEndsSilently)
{
    CannedHttpServer silent{QByteArray()};
    OnlineCheckSettings settings;
    settings.Endpoint = QUrl(QString::fromLatin1(silent.baseUrl()));
    bool reported = false;
    {
        QWidget owner;
        OnlineCommands::StartUpdateCheck(&owner, settings, [&reported](const QString &) { reported = true; });
        ASSERT_TRUE(QTest::qWaitFor([&silent] { return !silent.requests().isEmpty(); }, 10000));
    }
    QTest::qWait(50);
    EXPECT_FALSE(reported);
}

} // namespace
