/*
 * Implements the help commands. The manual PDF is handed to the desktop through ShellServices, and
 * an error box appears if the file is missing or the hand-over fails. Help topics reuse the
 * manual. The web page comes from the WebsiteURL option.
 */
#include "HelpCommands.h"

#include "AppPaths.h"
#include "MessageBoxes.h"
#include "ShellServices.h"
#include "TOptionen.h"

#include <QFileInfo>
#include <QUrl>

QString ManualPath()
{
    return AppPaths::programFolder() + QStringLiteral("Doku/Karvelo-Handbuch.pdf");
}

QString ManualMissingText()
{
    return QStringLiteral(
        "Das Handbuch kann leider nicht angezeigt werden. Entweder fehlt die Handbuchdatei, was durch "
        "Neuinstallation von Karvelo behoben werden kann, oder der Adobe Reader (früher: Adobe Acrobat "
        "Reader) ist nicht korrekt installiert. Kostenloser Download des Adobe Readers: "
        "https://get.adobe.com/de/reader/");
}

void MenuHilfeHandbuchClick(QWidget *parent)
{
    const QString path = ManualPath();
    // The desktop accepts a missing file without complaint, so look first.
    if (QFileInfo(path).isFile() && ShellServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    MessageBoxes::show(parent, BeepKind::Stop, MessageBoxes::Kind::Error, ManualMissingText(), QMessageBox::Ok);
}

void MenuHilfeHilfethemenClick(QWidget *parent)
{
    MenuHilfeHandbuchClick(parent);
}

void MenuHilfeInternetClick()
{
    // fromUserInput also accepts an address without a scheme. The result of openUrl is discarded.
    ShellServices::openUrl(QUrl::fromUserInput(Optionen().WebsiteURL));
}
