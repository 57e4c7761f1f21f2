/*
 * Turns a message kind into the German caption and icon of a modal QMessageBox, or hands the
 * question to an installed Answerer instead. show() plays the kind's sound before the box. The
 * short forms fix the sound, the kind and the buttons. One process-wide answerer pointer is shared
 * by every call.
 */
#include "MessageBoxes.h"

#include <QApplication>

namespace MessageBoxes {

namespace {

// The pointer is a function-local static, so it is null until setAnswerer is called.
Answerer *&currentAnswerer()
{
    static Answerer *a = nullptr;
    return a;
}

QString captionOf(Kind kind)
{
    switch (kind) {
    case Kind::Confirmation: return QStringLiteral("Bestätigung");
    case Kind::Warning: return QStringLiteral("Warnung");
    case Kind::Error: return QStringLiteral("Fehler");
    case Kind::Information: return QStringLiteral("Information");
    }
    // This line is reached only for a value outside the enum, which gives an empty caption.
    return {};
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Confirmation: return QMessageBox::Question;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Answerer *setAnswerer(Answerer *answerer)
{
    Answerer *old = currentAnswerer();
    currentAnswerer() = answerer;
    return old;
}

QMessageBox::StandardButton showSilently(QWidget *parent, Kind kind, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton)
{
    // With an answerer installed, no box appears and the answerer's reply is returned as the
    // button pressed.
    if (Answerer *a = currentAnswerer())
        return a->answer(parent, kind, text, buttons, defaultButton);
    QMessageBox box(iconOf(kind), captionOf(kind), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the pressed standard button as an int.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton show(QWidget *parent, BeepKind sound, Kind kind, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    Sound::beep(sound);
    return showSilently(parent, kind, text, buttons, defaultButton);
}

bool askYesNo(QWidget *parent, const QString &text)
{
    return show(parent, BeepKind::Question, Kind::Confirmation, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void showError(QWidget *parent, const QString &text)
{
    show(parent, BeepKind::Stop, Kind::Error, text, QMessageBox::Ok);
}

void showInformation(QWidget *parent, const QString &text)
{
    show(parent, BeepKind::Asterisk, Kind::Information, text, QMessageBox::Ok);
}

void installSystemBeep()
{
    // Every beep kind rings the same system bell; the kind is ignored.
    Sound::setPlayer([](BeepKind) { QApplication::beep(); });
}

} // namespace MessageBoxes
