#pragma once

#include "TRecentProgramVersion.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// What one update check needs from the settings, copied on the main thread
// when the check is made so that it never reads the live settings later.
struct OnlineCheckSettings
{
    bool Beta = false;               // OnlineAutoCheckUpdatesBeta
    QString ProxyServer;             // none when empty
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPassword;           // from the secret store; never logged
    QString ServiceUser;             // the service account; empty by default
    QString ServicePassword;
    QUrl Endpoint;                   // the service address (https)
    int TimeoutMs = 30000;

    // The values of the program's settings object and the default endpoint.
    static OnlineCheckSettings fromOptions();
};

// One update check: asks the program-services web service for the current
// version and reports exactly once, on the thread that started it, through
// one of the handlers. The network work is asynchronous, so the window stays
// usable; several checks may run at the same time. The object deletes
// itself after its report.
class TOnlineServicesCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxAnswerBytes = 1 << 20;

    std::function<void()> OnStart;
    std::function<void(const TRecentProgramVersion &answer)> OnNewVersion;
    std::function<void(const QString &message)> OnUpToDate;
    std::function<void(const QString &message)> OnError;

    // Made with new; it deletes itself once it has reported.
    // With a parent the check ends silently when the parent goes first.
    explicit TOnlineServicesCheck(OnlineCheckSettings settings, QObject *parent = nullptr);
    ~TOnlineServicesCheck() override;

    void start();

    static QString upToDateMessage();
    static QString connectionMessage();

private:
    void finished();
    void report(const std::optional<TRecentProgramVersion> &answer);
    void fail();

    OnlineCheckSettings m_settings;
    QNetworkAccessManager *m_network = nullptr;  // child
    QNetworkReply *m_reply = nullptr;            // child of m_network
};
