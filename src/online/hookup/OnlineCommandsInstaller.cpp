/*
 * Wires the online and help commands of the main window to OnlineCommands, passing settings read
 * afresh at each call.
 */
#include "OnlineCommandsInstaller.h"

#include "OnlineCommands.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "TStatuszeile.h"

#include <QPointer>

void InstallOnlineCommands(THauptfenster &window)
{
    THauptfenster *w = &window;
    window.hooks().StartUpdateCheck = [w] {
        // The hook may fire after the window is gone; the QPointer is null then, and the status
        // text is dropped.
        const QPointer<THauptfenster> target(w);
        OnlineCommands::StartUpdateCheck(w, OnlineCheckSettings::fromOptions(), [target](const QString &text) {
            if (target)
                target->statusLine()->setPanelText(0, text);
        });
    };
    window.setCommand(QStringLiteral("OnlineCheckUpdates"),
                      [w] { OnlineCommands::OnlineCheckUpdatesClick(w, OnlineCheckSettings::fromOptions()); });
    // One lambda serves both FAQ entries; it reads the website address at click time, not at
    // install.
    const auto faq = [] { OnlineCommands::MenuOnlineFAQClick(Optionen().WebsiteURL); };
    window.setCommand(QStringLiteral("MenuOnlineFAQ"), faq);
    window.setCommand(QStringLiteral("MenuHilfeFAQ"), faq);
    window.setCommand(QStringLiteral("MenuHilfeEmailFeedback"), [] { OnlineCommands::MenuHilfeEmailFeedbackClick(); });
    window.setCommand(QStringLiteral("MenuHilfeEmailVerbesserung"),
                      [] { OnlineCommands::MenuHilfeEmailVerbesserungClick(); });
    window.refreshCommandStates();
}
