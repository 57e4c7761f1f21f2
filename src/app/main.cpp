#include "DocumentCommands.h"
#include "GermanTranslation.h"
#include "KarveloApplication.h"
#include "KeyringSecretStore.h"
#include "MessageBoxes.h"
#include "ProgramCommands.h"
#include "THauptfenster.h"
#include "TOptionen.h"
#include "WidgetDocumentDialogs.h"

#include <QMetaObject>

int main(int argc, char *argv[])
{
    KarveloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    // The help file's name; its contents ship beside the program.
    app.setProperty("helpFile", QStringLiteral("Kavex.hlp"));
    installGermanTranslation(app);
    MessageBoxes::installSystemBeep();

    THauptfenster window;
    window.LoadAuxLists();
    // The proxy password lives in the desktop keyring; without one the user
    // learns once that it is kept only until the program ends.
    KeyringSecretStore secrets([&window] {
        MessageBoxes::showInformation(&window,
            QStringLiteral("Es steht kein Schlüsselbund des Systems zur Verfügung. Das Passwort des "
                           "Proxy-Servers wird daher nur bis zum Programmende aufbewahrt."));
    });
    Optionen().setSecretStore(&secrets);

    // The document commands call back into the window, so they are joined
    // here rather than inside it.
    WidgetDocumentDialogs documentDialogs(&window);
    DocumentCommands documents(window, documentDialogs);
    InstallProgramCommands(window, documents);

    window.setCommandLine(QApplication::arguments().mid(1));
    window.show();
    // Window systems that never report the activation still get the start-up.
    QMetaObject::invokeMethod(&window, &THauptfenster::FormActivate, Qt::QueuedConnection);
    const int result = app.exec();
    Optionen().setSecretStore(nullptr);
    return result;
}
