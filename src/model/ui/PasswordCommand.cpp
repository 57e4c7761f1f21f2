/*
 * Runs the password dialog in two roles: as the command, OK stores the typed bytes and Löschen
 * stores an empty password, each marking the host modified; as the file prompt, it hands back the
 * result and the bytes.
 */
#include "PasswordCommand.h"

#include "DataFileHost.h"
#include "FilePassword.h"
#include "TPasswort.h"

#include <QLineEdit>
#include <QPushButton>

void RunPasswordCommand(QWidget *parent, DataFileHost &host)
{
    TPasswort dialog(parent);
    dialog.Schreibschutz->hide();
    dialog.Loeschen->show();
    const int result = dialog.exec();
    if (result == PasswordResult::Ok) {
        SetFilePassword(dialog.PasswordBytes(), &host);
        host.SetModified(true);
    } else if (result == PasswordResult::Delete) {
        SetFilePassword(QByteArray(), &host);
        host.SetModified(true);
    }
}

int PromptFilePassword(QWidget *parent, bool offerWriteProtected, QByteArray &typed)
{
    TPasswort dialog(parent);
    dialog.PrepareAsPrompt(offerWriteProtected);
    const int result = dialog.exec();
    // Filled for every result, Cancel included, so callers must check the returned result first.
    typed = dialog.PasswordBytes();
    return result;
}
