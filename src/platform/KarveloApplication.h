#pragma once

#include <QApplication>

#include <functional>

// The application object. An exception that escapes an event handler is
// shown in the German error box with its message, and the program goes on:
// one failed command must not end a session that holds unsaved work.
class KarveloApplication : public QApplication
{
public:
    KarveloApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message of an escaped exception; also usable by code that
    // catches at its own edge (the start-up steps).
    static void showEscapedException(const QString &message);
    // Runs one delivery; an exception it throws is shown and gives false.
    static bool deliverGuarded(const std::function<bool()> &deliver);
};
