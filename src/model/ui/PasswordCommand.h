#pragma once

#include <QByteArray>

class DataFileHost;
class QWidget;

// The main window's password command ("&Passwort...", Ctrl+P, SpeedKey):
// sets a new password or, with "&Löschen", removes it; either marks the
// collection modified. The password takes effect at the next save.
void RunPasswordCommand(QWidget *parent, DataFileHost &host);

// The data-file reader's password prompt, for DataFileHost::AskFilePassword.
int PromptFilePassword(QWidget *parent, bool offerWriteProtected, QByteArray &typed);
