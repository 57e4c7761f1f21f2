#include "GermanTranslation.h"
#include "KarveloApplication.h"
#include "KeyringSecretStore.h"
#include "MessageBoxes.h"
#include "THauptfenster.h"
#include "TOptionen.h"

#include <QMetaObject>

int main(int argc, char *argv[])
{
    KarveloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    installGermanTranslation(app);
    MessageBoxes::installSystemBeep();

    THauptfenster window;
    // The proxy password lives in the desktop keyring; without one the user
    // learns once that it is kept only until the program ends.
    KeyringSecretStore secrets([&window] {
        MessageBoxes::showInformation(&window,
            QStringLiteral("Es steht kein Schlüsselbund des Systems zur Verfügung. Das Passwort des "
                           "Proxy-Servers wird daher nur bis zum Programmende aufbewahrt."));
    });
    Optionen().setSecretStore(&secrets);

    window.setCommandLine(QApplication::arguments().mid(1));
    window.show();
    // Window systems that never report the activation still get the start-up.
    QMetaObject::invokeMethod(&window, &THauptfenster::FormActivate, Qt::QueuedConnection);
    const int result = app.exec();
    Optionen().setSecretStore(nullptr);
    return result;
}
