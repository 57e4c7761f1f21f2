/*
 * Asks the program service once for the most recent version and reports the outcome through
 * callbacks. start posts the SOAP request over its own network manager, finished reads and decodes
 * the answer, and report chooses OnNewVersion or OnUpToDate; any failure goes to fail and OnError.
 * Every ending schedules deleteLater, so a check lives on the heap, is started once and is not
 * used after its callback.
 */
#include "TOnlineServicesCheck.h"

#include "ProgrammServices.h"
#include "TOptionen.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

OnlineCheckSettings OnlineCheckSettings::fromOptions()
{
    const TOptionen &options = Optionen();
    OnlineCheckSettings settings;
    settings.Beta = options.OnlineAutoCheckUpdatesBeta;
    settings.ProxyServer = options.OnlineProxyServer;
    settings.ProxyPort = options.OnlineProxyPort;
    settings.ProxyUser = options.OnlineProxyUser;
    settings.ProxyPassword = options.OnlineProxyPasswort;
    settings.Endpoint = ProgrammServices::defaultEndpoint();
    return settings;
}

TOnlineServicesCheck::TOnlineServicesCheck(OnlineCheckSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

TOnlineServicesCheck::~TOnlineServicesCheck() = default;

QString TOnlineServicesCheck::upToDateMessage()
{
    return QStringLiteral("Ihre Programmversion ist aktuell.");
}

QString TOnlineServicesCheck::connectionMessage()
{
    return QStringLiteral("Konnte nicht mit dem Service verbinden. Bitte kontrollieren Sie Ihre Internet-Verbindung!");
}

void TOnlineServicesCheck::start()
{
    if (OnStart) {
        // A throwing OnStart does not stop the check.
        try {
            OnStart();
        } catch (...) {
        }
    }
    // Parented to the check, so the manager and its reply go with it.
    m_network = new QNetworkAccessManager(this);
    if (!m_settings.ProxyServer.isEmpty()) {
        // An empty or unreadable port stays 0, as "server:" would: the
        // connection then fails and the check says so.
        m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_settings.ProxyServer,
                                          m_settings.ProxyPort.toUShort(), m_settings.ProxyUser,
                                          m_settings.ProxyPassword));
    } else {
        m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    QNetworkRequest request(m_settings.Endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    // SOAP 1.1 sends the action in quotes: "urn:RegisterService#getRecentVersion" including the
    // quotation marks.
    request.setRawHeader("SOAPAction", '"' + ProgrammServices::getRecentVersionAction() + '"');
    // The request is aborted once no data moves for TimeoutMs; finished then sees an error.
    request.setTransferTimeout(m_settings.TimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const QByteArray body = ProgrammServices::buildGetRecentVersionRequest(
        m_settings.ServiceUser, m_settings.ServicePassword, QString::fromLatin1(ProgrammServices::ProgramId),
        QString::fromLatin1(ProgrammServices::ProgramVersion));

    m_reply = m_network->post(request, body);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // An abort ends the reply with an error, so finished sends an overlong answer to fail.
        if (received > MaxAnswerBytes && m_reply)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &TOnlineServicesCheck::finished);
}

void TOnlineServicesCheck::finished()
{
    QNetworkReply *reply = m_reply;
    if (reply->error() != QNetworkReply::NoError) {
        fail();
        return;
    }
    // Reading one byte past the limit tells an answer that just fits from a longer one, which is
    // then dropped.
    const QByteArray soap = reply->read(MaxAnswerBytes + 1);
    std::optional<TRecentProgramVersion> answer;
    if (soap.size() <= MaxAnswerBytes) {
        if (const std::optional<QString> json = ProgrammServices::readGetRecentVersionResult(soap))
            answer = TRecentProgramVersion::fromJson(json->toUtf8());
    }
    report(answer);
}

void TOnlineServicesCheck::report(const std::optional<TRecentProgramVersion> &answer)
{
    if (!answer) {
        fail();
        return;
    }
    try {
        // Any difference, newer or older, goes to OnNewVersion.
        if (ProgrammServices::isOtherVersion(answer->comparedVersion(m_settings.Beta))) {
            if (OnNewVersion)
                OnNewVersion(*answer);
        } else if (OnUpToDate) {
            OnUpToDate(upToDateMessage());
        }
        // Inside the try: when a callback throws, fail schedules the deletion instead and OnError
        // follows.
        deleteLater();
    } catch (...) {
        // A reaction that fails counts as a failed check.
        fail();
    }
}

void TOnlineServicesCheck::fail()
{
    // Scheduled first, so the object goes away even when OnError throws; the deletion waits for
    // the event loop.
    deleteLater();
    if (!OnError)
        return;
    try {
        OnError(connectionMessage());
    } catch (...) {
    }
}
