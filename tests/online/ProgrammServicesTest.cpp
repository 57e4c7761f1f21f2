/*
 * Tests building and reading the SOAP messages of the version service, parsing the JSON answer,
 * comparing versions, building web and mail links, and running a whole TOnlineServicesCheck
 * against canned local servers. Request envelopes are parsed back with QXmlStreamReader so escaped
 * values can be compared with what went in. CheckRun configures one check, records which of its
 * three callbacks fired with a prefix, and waits until the check has deleted itself. The
 * UpdateCheck tests then vary the server's reply, the port, the timeout or the proxy, and expect
 * either a current, a new-version or the single connection-error report.
 */
#include "CannedHttpServer.h"

#include "ProgrammServices.h"
#include "TOnlineServicesCheck.h"
#include "TRecentProgramVersion.h"
#include "WebLinks.h"

#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Walks every start element: Envelope and Body are only wrappers, so reading continues into their
// children; getRecentVersion gives its namespace; any other element is stored by local name with
// its text, and readElementText leaves the reader at its end so the next call moves to the
// sibling.
QHash<QString, QString> requestParameters(const QByteArray &envelope, QString *operationNs)
{
    QHash<QString, QString> values;
    QXmlStreamReader xml(envelope);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Envelope") || xml.name() == QLatin1String("Body"))
            continue;
        if (xml.name() == QLatin1String("getRecentVersion")) {
            *operationNs = xml.namespaceUri().toString();
            continue;
        }
        values.insert(xml.name().toString(), xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return values;
}

// The user name carries markup characters and a closing password tag and the password a CDATA end
// sequence; the raw envelope must not contain the tag unescaped, and all four values must come
// back exactly, with no fifth element.
TEST(ProgrammServices, RequestCarriesTheFourParametersEscaped)
{
    const QString tricky = QStringLiteral("a<b>&\"c'</password><x>ä");
    const QByteArray envelope = ProgrammServices::buildGetRecentVersionRequest(
        tricky, QStringLiteral("]]>geheim"), QStringLiteral("Karvelo"), QStringLiteral("2.5.1"));
    EXPECT_FALSE(envelope.contains("</password><x>"));

    QString ns;
    const QHash<QString, QString> values = requestParameters(envelope, &ns);
    EXPECT_EQ(ns, QStringLiteral("urn:RegisterService"));
    EXPECT_EQ(values.value(QStringLiteral("username")), tricky);
    EXPECT_EQ(values.value(QStringLiteral("password")), QStringLiteral("]]>geheim"));
    EXPECT_EQ(values.value(QStringLiteral("Programm")), QStringLiteral("Karvelo"));
    EXPECT_EQ(values.value(QStringLiteral("version")), QStringLiteral("2.5.1"));
    EXPECT_EQ(values.size(), 4);
}

// The hyphenated Beta keys fill the Beta members; comparedVersion(true) picks the beta version and
// downloadAddress(false) the Whatsnew page. Members left out read as empty.
TEST(ProgrammServices, AnswersAreReadOrRejected)
{
    const QString full = QStringLiteral(R"({"Version":"2.6","Date":"1.1.2027","Whatsnew":"https://w/n",)"
                                        R"("Beta-Version":"2.7b","Beta-Date":"d","Beta-Whatsnew":"https://w/b"})");
    std::optional<QString> text = ProgrammServices::readGetRecentVersionResult(soapAnswer(full));
    ASSERT_TRUE(text.has_value());
    std::optional<TRecentProgramVersion> answer = TRecentProgramVersion::fromJson(text->toUtf8());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Version, QStringLiteral("2.6"));
    EXPECT_EQ(answer->Date, QStringLiteral("1.1.2027"));
    EXPECT_EQ(answer->Whatsnew, QStringLiteral("https://w/n"));
    EXPECT_EQ(answer->BetaVersion, QStringLiteral("2.7b"));
    EXPECT_EQ(answer->BetaDate, QStringLiteral("d"));
    EXPECT_EQ(answer->BetaWhatsnew, QStringLiteral("https://w/b"));
    EXPECT_EQ(answer->comparedVersion(true), QStringLiteral("2.7b"));
    EXPECT_EQ(answer->downloadAddress(false), QStringLiteral("https://w/n"));

    answer = TRecentProgramVersion::fromJson(R"({"Version":"2.5.1"})");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Version, QStringLiteral("2.5.1"));
    EXPECT_TRUE(answer->BetaVersion.isEmpty());
    EXPECT_TRUE(answer->Whatsnew.isEmpty());

    // Rejected: a numeric version, a null member, a truncated object, an array, empty input and a
    // bare string.
    for (const char *unreadable : {R"({"Version":2.6})", R"({"Version":"2.6","Beta-Date":null})",
                                   R"({"Version":"2.6")", "[\"2.6\"]", "", "\"2.6\""}) {
        EXPECT_FALSE(TRecentProgramVersion::fromJson(unreadable).has_value()) << unreadable;
    }

    const QByteArray fault =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>x</faultstring></SOAP-ENV:Fault>"
        "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // A SOAP fault, a page that is not SOAP and an envelope cut to 200 bytes all give no result.
    EXPECT_FALSE(ProgrammServices::readGetRecentVersionResult(fault).has_value());
    EXPECT_FALSE(ProgrammServices::readGetRecentVersionResult("<html>Not found</html>").has_value());
    EXPECT_FALSE(ProgrammServices::readGetRecentVersionResult(soapAnswer(full).left(200)).has_value());
}

// Only the exact text 2.5.1 is the same version: older, newer, trailing space, suffix and empty
// text all count as other, so an older server version is offered too.
TEST(ProgrammServices, AnyOtherVersionTextCounts)
{
    EXPECT_FALSE(ProgrammServices::isOtherVersion(QStringLiteral("2.5.1")));
    for (const char *other : {"2.5.0", "2.6", "2.5.1 ", "2.5.1b", ""})
        EXPECT_TRUE(ProgrammServices::isOtherVersion(QString::fromLatin1(other))) << other;
}

// faqPage appends a slash and the page name, so a base ending in a slash yields a double slash.
// isWebAddress refuses empty text, a file address, a script address, a bare path and an address
// with no host.
TEST(WebLinks, FaqAndMailAddresses)
{
    EXPECT_EQ(WebLinks::faqPage(QStringLiteral("https://example.org/k")).toString(),
              QStringLiteral("https://example.org/k/faq-karvelo.html"));
    EXPECT_EQ(WebLinks::faqPage(QStringLiteral("https://example.org/k/")).toString(),
              QStringLiteral("https://example.org/k//faq-karvelo.html"));

    const QUrl feedback = WebLinks::feedbackMail();
    EXPECT_EQ(feedback.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(feedback.path(), WebLinks::contactAddress());
    EXPECT_EQ(QUrlQuery(feedback).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Feedback zu Karvelo Version 2.5.1"));
    EXPECT_EQ(QUrlQuery(WebLinks::suggestionMail()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Verbesserungsvorschlag zu Karvelo Version 2.5.1"));

    EXPECT_TRUE(WebLinks::isWebAddress(QUrl(QStringLiteral("https://example.org/neu"))));
    for (const char *refused : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "http://"})
        EXPECT_FALSE(WebLinks::isWebAddress(QUrl(QString::fromLatin1(refused)))) << refused;
}

// Runs one check against the given endpoint and collects its one report.
struct CheckRun
{
    QStringList reports;
    TRecentProgramVersion answer;

    // The check is created with new and no parent; the QPointer goes null once it deletes itself.
    // The ASSERT ends only run, leaving the caller to compare reports.
    void run(const QUrl &endpoint, bool beta = false, int timeoutMs = 5000)
    {
        OnlineCheckSettings settings;
        settings.Endpoint = endpoint;
        settings.Beta = beta;
        settings.TimeoutMs = timeoutMs;
        settings.ServiceUser = QStringLiteral("konto");
        auto *check = new TOnlineServicesCheck(settings);
        QPointer<TOnlineServicesCheck> alive(check);
        check->OnNewVersion = [this](const TRecentProgramVersion &a) {
            answer = a;
            reports << QStringLiteral("new");
        };
        check->OnUpToDate = [this](const QString &m) { reports << QStringLiteral("current:") + m; };
        check->OnError = [this](const QString &m) { reports << QStringLiteral("error:") + m; };
        check->start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !reports.isEmpty(); }, 10000));
        // It cleans up after itself.
        EXPECT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); }, 5000));
    }
};

// Expected reports, carrying the prefixes CheckRun adds.
const QString Current = QStringLiteral("current:Ihre Programmversion ist aktuell.");
const QString Failed =
    QStringLiteral("error:Konnte nicht mit dem Service verbinden. Bitte kontrollieren Sie Ihre Internet-Verbindung!");

// One request is recorded before the second run reuses the server: a POST to the endpoint's path
// with the getRecentVersion SOAPAction, the service user typed as a string, the program name and
// the version.
TEST(UpdateCheck, AsksTheServiceAndComparesTheChosenVersion)
{
    CannedHttpServer server(CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":"2.5.1"})"))));
    const QUrl endpoint(QString::fromLatin1(server.baseUrl() + "/webservices/programmservices"));
    CheckRun plain;
    plain.run(endpoint);
    EXPECT_EQ(plain.reports, QStringList{Current});

    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray request = server.requests().first();
    EXPECT_TRUE(request.startsWith("POST /webservices/programmservices HTTP/1.1\r\n"));
    EXPECT_TRUE(request.contains("SOAPAction: \"urn:RegisterService#getRecentVersion\""));
    EXPECT_TRUE(request.contains("<username xsi:type=\"xsd:string\">konto</username>"));
    EXPECT_TRUE(request.contains(">Karvelo</Programm>"));
    EXPECT_TRUE(request.contains(">2.5.1</version>"));

    // With beta versions wanted the missing beta member counts as another version.
    CheckRun beta;
    // The answer has no Beta-Version, so the compared beta text is empty, differs from 2.5.1 and
    // is reported as new with an empty BetaVersion.
    beta.run(endpoint, true);
    EXPECT_EQ(beta.reports, QStringList{QStringLiteral("new")});
    EXPECT_TRUE(beta.answer.BetaVersion.isEmpty());
}

TEST(UpdateCheck, OlderVersionIsOfferedToo)
{
    CannedHttpServer server(CannedHttpServer::ok(
        soapAnswer(QStringLiteral(R"({"Version":"2.5.0","Whatsnew":"https://example.org/alt"})"))));
    CheckRun run;
    run.run(QUrl(QString::fromLatin1(server.baseUrl())));
    EXPECT_EQ(run.reports, QStringList{QStringLiteral("new")});
    EXPECT_EQ(run.answer.Whatsnew, QStringLiteral("https://example.org/alt"));
}

TEST(UpdateCheck, FailuresGiveTheConnectionMessage)
{
    // A 500 status, a numeric Version, a result that is not JSON, an HTML page and a reply that is
    // not HTTP must all end in the same connection message.
    const QList<QByteArray> replies = {
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
        CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":251})"))),
        CannedHttpServer::ok(soapAnswer(QStringLiteral("kein JSON"))),
        CannedHttpServer::ok("<html><body>Wartung</body></html>", "text/html"),
        "Unsinn\r\n\r\n",
    };
    for (const QByteArray &reply : replies) {
        // A new server per reply, each on its own port.
        CannedHttpServer server(reply);
        CheckRun run;
        run.run(QUrl(QString::fromLatin1(server.baseUrl())));
        EXPECT_EQ(run.reports, QStringList{Failed}) << reply.constData();
    }
}

TEST(UpdateCheck, RefusedAndSilentServersGiveTheConnectionMessage)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    CheckRun refused;
    refused.run(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
    EXPECT_EQ(refused.reports, QStringList{Failed});

    CannedHttpServer silent{QByteArray()};
    CheckRun timedOut;
    // The silent server never replies; a 300 ms timeout must end in the same message as a refused
    // port.
    timedOut.run(QUrl(QString::fromLatin1(silent.baseUrl())), false, 300);
    EXPECT_EQ(timedOut.reports, QStringList{Failed});
}

// OnUpToDate throws; the check must still report exactly once, through OnError, with
// connectionMessage.
TEST(UpdateCheck, AFailingReactionEndsInTheErrorReport)
{
    CannedHttpServer server(CannedHttpServer::ok(soapAnswer(QStringLiteral(R"({"Version":"2.5.1"})"))));
    OnlineCheckSettings settings;
    settings.Endpoint = QUrl(QString::fromLatin1(server.baseUrl()));
    auto *check = new TOnlineServicesCheck(settings);
    QStringList reports;
    check->OnUpToDate = [](const QString &) { throw std::runtime_error("reaction failed"); };
    check->OnError = [&reports](const QString &m) { reports << m; };
    check->start();
    ASSERT_TRUE(QTest::qWaitFor([&reports] { return !reports.isEmpty(); }, 10000));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first(), TOnlineServicesCheck::connectionMessage());
}

TEST(UpdateCheck, ProxyGetsItsCredentialsWhenItAsks)
{
    // The proxy demands Basic credentials with 407 and keeps the connection open, so the client
    // can answer on the same connection.
    CannedHttpServer proxy("HTTP/1.1 407 Proxy Authentication Required\r\n"
                           "Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\n\r\n",
                           true);
    OnlineCheckSettings settings;
    // The default endpoint makes the tunnel target the default service host on port 443.
    settings.Endpoint = ProgrammServices::defaultEndpoint();
    settings.ProxyServer = QStringLiteral("127.0.0.1");
    settings.ProxyPort = QString::number(proxy.port());
    settings.ProxyUser = QStringLiteral("nutzer");
    settings.ProxyPassword = QStringLiteral("geheim");
    auto *check = new TOnlineServicesCheck(settings);
    QStringList reports;
    check->OnError = [&reports](const QString &m) { reports << m; };
    check->start();
    ASSERT_TRUE(QTest::qWaitFor([&reports] { return !reports.isEmpty(); }, 10000));

    // Basic credentials are the base64 of user:password; every recorded request must be a CONNECT
    // and at least one must carry them.
    const QByteArray credentials = "Proxy-Authorization: Basic " + QByteArray("nutzer:geheim").toBase64();
    bool sent = false;
    for (const QByteArray &request : proxy.requests()) {
        EXPECT_TRUE(request.startsWith("CONNECT www.tarnholm.de:443 ")) << request.constData();
        sent = sent || request.contains(credentials);
    }
    EXPECT_TRUE(sent);
}

} // namespace
