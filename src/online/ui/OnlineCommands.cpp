/*
 * Runs the two kinds of update check and the link commands. Both checks go through newCheck, which
 * ties the check to the window and sends a found version to OnNewVersionFound. The automatic check
 * then writes fixed up-to-date or failure texts into the status line, while the manual one closes
 * its own wait window and shows the message in a box. Every address is opened through openUrl,
 * whose opener tests may replace.
 */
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
    // Empty until setUrlOpener is called; openUrl then falls back to the desktop.
    static UrlOpener current;
    return current;
}

// The shared wait window may by now belong to another command or to a
// later check: a check closes only the one it opened.
void closeWaitWindow(TWaitwindow *own)
{
    if (!own)
        return;
    // Clear the shared pointer only while it still names this window, so a later check's window
    // stays registered.
    if (Waitwindow() == own)
        Waitwindow() = nullptr;
    own->close();
}

// The check belongs to the window, so that it cannot report into a window
// that is gone.
TOnlineServicesCheck *newCheck(QWidget *parent, const OnlineCheckSettings &settings, TWaitwindow *waitWindow)
{
    auto *check = new TOnlineServicesCheck(settings, parent);
    // These QPointers become null if the window or wait window is deleted before the answer, so
    // the handler passes nullptr rather than a dangling pointer.
    const QPointer<QWidget> window(parent);
    const QPointer<TWaitwindow> wait(waitWindow);
    const bool beta = settings.Beta;
    check->OnNewVersion = [window, wait, beta](const TRecentProgramVersion &answer) {
        OnNewVersionFound(window.data(), answer, beta, wait.data());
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
    TOnlineServicesCheck *check = newCheck(parent, settings, nullptr);
    // The service's own message is ignored; the status line shows fixed texts.
    check->OnUpToDate = [setStatusText](const QString &) { setStatusText(upToDateStatusText()); };
    check->OnError = [setStatusText](const QString &) { setStatusText(failedStatusText()); };
    check->start();
}

void OnlineCheckUpdatesClick(QWidget *parent, const OnlineCheckSettings &settings)
{
    // A second manual check replaces the held window; each check closes its
    // own when it reports.
    auto *wait = new TWaitwindow(parent);
    Waitwindow() = wait;
    wait->show();
    wait->Fortschritt()->setEnabled(true);

    TOnlineServicesCheck *check = newCheck(parent, settings, wait);
    const QPointer<QWidget> window(parent);
    const QPointer<TWaitwindow> own(wait);
    // Up-to-date and error answers share one handler, so both close this check's wait window and
    // show the message.
    const auto tell = [window, own](const QString &message) {
        UpdateCheckMessage(window.data(), message, own.data());
    };
    check->OnUpToDate = tell;
    check->OnError = tell;
    check->start();
}

void OnNewVersionFound(QWidget *parent, const TRecentProgramVersion &answer, bool beta, TWaitwindow *waitWindow)
{
    closeWaitWindow(waitWindow);
    const QString question = QStringLiteral("Eine neue Programmversion (%1) wurde gefunden. "
                                            "Wollen Sie diese jetzt herunterladen?")
                                 .arg(answer.comparedVersion(beta));
    // Declining ends here; the wait window is already closed.
    if (!MessageBoxes::askYesNo(parent, question))
        return;
    // The address comes from the network: only a web page goes to the desktop.
    const QUrl page(answer.downloadAddress(beta));
    // isWebAddress goes first: a non-web address is never handed to the opener and falls through
    // to the error box, as does a failed launch.
    if (WebLinks::isWebAddress(page) && openUrl(page))
        return;
    MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error,
                       QStringLiteral("Konnte Browser nicht starten. Bitte starten Sie ihn von Hand und geben Sie "
                                      "die Adresse ")
                           + TOptionen::defaultWebsiteUrl() + QStringLiteral(" direkt ein."),
                       QMessageBox::Cancel);
}

void UpdateCheckMessage(QWidget *parent, const QString &message, TWaitwindow *waitWindow)
{
    closeWaitWindow(waitWindow);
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
