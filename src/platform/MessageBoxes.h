#pragma once

#include "Sound.h"

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// Every message box of the program goes through here: the sound of its kind
// first, then a modal box with the window system's German buttons. Tests
// install their own Answerer to read what was asked and to answer it.
namespace MessageBoxes {

enum class Kind { Confirmation, Warning, Error, Information };

class Answerer
{
public:
    virtual ~Answerer() = default;
    virtual QMessageBox::StandardButton answer(QWidget *parent, Kind kind, const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) = 0;
};

// Replaces the answerer (nullptr restores the real boxes); returns the old one.
Answerer *setAnswerer(Answerer *answerer);

// Plays the sound, shows the box and returns the button pressed.
QMessageBox::StandardButton show(QWidget *parent, BeepKind sound, Kind kind, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The box without a sound before it (some questions come without one).
QMessageBox::StandardButton showSilently(QWidget *parent, Kind kind, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Short forms: a question with Yes/No, an error and a notice with OK.
bool askYesNo(QWidget *parent, const QString &text);
void showError(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);

// Makes Sound::beep ring the system bell.
void installSystemBeep();

} // namespace MessageBoxes
