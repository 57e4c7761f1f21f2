#include "KarveloApplication.h"

#include "MessageBoxes.h"

#include <exception>

KarveloApplication::KarveloApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool KarveloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showEscapedException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showEscapedException(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

void KarveloApplication::showEscapedException(const QString &message)
{
    MessageBoxes::show(activeWindow(), BeepKind::Stop, MessageBoxes::Kind::Error, message, QMessageBox::Ok);
}
