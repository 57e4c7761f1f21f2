#pragma once

#include "TOnlineServicesCheck.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;
class TWaitwindow;

// The reactions of the update check and the link commands of the Online and
// Help menus. parent is the main window; a check ends silently when it goes.
namespace OnlineCommands {

// Opens an address with the desktop's default program; false when that
// failed. Tests replace it so that nothing launches (nullptr restores it).
using UrlOpener = std::function<bool(const QUrl &url)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl &url);

// The automatic check: reports into status panel 0 through setStatusText
// and asks only when another version is named.
void StartUpdateCheck(QWidget *parent, const OnlineCheckSettings &settings,
                      std::function<void(const QString &text)> setStatusText);
// "Auf Updates überprüfen": shows the wait window, answers with a box.
void OnlineCheckUpdatesClick(QWidget *parent, const OnlineCheckSettings &settings);

// Closes the check's own wait window (the automatic check has none), then
// offers the download of the other version; Yes opens its page (web
// addresses only) or says the browser could not start.
void OnNewVersionFound(QWidget *parent, const TRecentProgramVersion &answer, bool beta,
                       TWaitwindow *waitWindow = nullptr);
// Closes the check's own wait window, then shows the message in an
// information box.
void UpdateCheckMessage(QWidget *parent, const QString &message, TWaitwindow *waitWindow = nullptr);

// Status panel 0 texts of the automatic check.
QString upToDateStatusText();
QString failedStatusText();

// The links; any failure goes unreported.
void MenuOnlineFAQClick(const QString &websiteUrl);
void MenuHilfeEmailFeedbackClick();
void MenuHilfeEmailVerbesserungClick();

} // namespace OnlineCommands
