#include "OnlineCommands.h"

#include "MessageBoxes.h"
#include "TOptionen.h"
#include "TWaitwindow.h"
#include "WebLinks.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace OnlineCommands {

namespace {

UrlOpener &opener()
{
    static UrlOpener current;
    return current;
}

void closeWaitWindow()
{
    if (TWaitwindow *window = Waitwindow().data()) {
        Waitwindow() = nullptr;
        window->close();
    }
}

// The check belongs to the window, so that it cannot report into a window
// that is gone.
TOnlineServicesCheck *newCheck(QWidget *parent, const OnlineCheckSettings &settings)
{
    auto *check = new TOnlineServicesCheck(settings, parent);
    const QPointer<QWidget> window(parent);
    const bool beta = settings.Beta;
    check->OnNewVersion = [window, beta](const TRecentProgramVersion &answer) {
        OnNewVersionFound(window.data(), answer, beta);
    };
    return check;
}

} // namespace

void setUrlOpener(UrlOpener newOpener)
{
    opener() = std::move(newOpener);
}

bool openUrl(const QUrl &url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void StartUpdateCheck(QWidget *parent, const OnlineCheckSettings &settings,
                      std::function<void(const QString &text)> setStatusText)
{
    TOnlineServicesCheck *check = newCheck(parent, settings);
    check->OnUpToDate = [setStatusText](const QString &) { setStatusText(upToDateStatusText()); };
    check->OnError = [setStatusText](const QString &) { setStatusText(failedStatusText()); };
    check->start();
}

void OnlineCheckUpdatesClick(QWidget *parent, const OnlineCheckSettings &settings)
{
    // A second manual check replaces the held window; the first stays open
    // until closed by hand.
    auto *wait = new TWaitwindow(parent);
    Waitwindow() = wait;
    wait->show();
    wait->Fortschritt()->setEnabled(true);

    TOnlineServicesCheck *check = newCheck(parent, settings);
    const QPointer<QWidget> window(parent);
    const auto tell = [window](const QString &message) { UpdateCheckMessage(window.data(), message); };
    check->OnUpToDate = tell;
    check->OnError = tell;
    check->start();
}

void OnNewVersionFound(QWidget *parent, const TRecentProgramVersion &answer, bool beta)
{
    closeWaitWindow();
    const QString question = QStringLiteral("Eine neue Programmversion (%1) wurde gefunden. "
                                            "Wollen Sie diese jetzt herunterladen?")
                                 .arg(answer.comparedVersion(beta));
    if (!MessageBoxes::askYesNo(parent, question))
        return;
    // The address comes from the network: only a web page goes to the desktop.
    const QUrl page(answer.downloadAddress(beta));
    if (WebLinks::isWebAddress(page) && openUrl(page))
        return;
    MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error,
                       QStringLiteral("Konnte Browser nicht starten. Bitte starten Sie ihn von Hand und geben Sie "
                                      "die Adresse ")
                           + TOptionen::defaultWebsiteUrl() + QStringLiteral(" direkt ein."),
                       QMessageBox::Cancel);
}

void UpdateCheckMessage(QWidget *parent, const QString &message)
{
    closeWaitWindow();
    MessageBoxes::showInformation(parent, message);
}

QString upToDateStatusText()
{
    return QStringLiteral("Ihre Programmversion ist aktuell.");
}

QString failedStatusText()
{
    return QStringLiteral("Keine Verbindung zum Updateserver möglich");
}

void MenuOnlineFAQClick(const QString &websiteUrl)
{
    openUrl(WebLinks::faqPage(websiteUrl));
}

void MenuHilfeEmailFeedbackClick()
{
    openUrl(WebLinks::feedbackMail());
}

void MenuHilfeEmailVerbesserungClick()
{
    openUrl(WebLinks::suggestionMail());
}

} // namespace OnlineCommands
