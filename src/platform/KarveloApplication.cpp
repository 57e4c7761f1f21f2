/*
 * Every event delivery runs through deliverGuarded. It catches any exception a handler throws and
 * shows the exception's text in the error box over the active window.
 */
#include "KarveloApplication.h"

#include "MessageBoxes.h"

#include <exception>

KarveloApplication::KarveloApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool KarveloApplication::notify(QObject *receiver, QEvent *event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool KarveloApplication::deliverGuarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const std::exception &e) {
        showEscapedException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showEscapedException(QStringLiteral("Unbekannter Fehler."));
    }
    // A caught exception counts as an event that was not handled.
    return false;
}

void KarveloApplication::showEscapedException(const QString &message)
{
    MessageBoxes::show(activeWindow(), BeepKind::Stop, MessageBoxes::Kind::Error, message, QMessageBox::Ok);
}
