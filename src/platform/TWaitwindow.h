#pragma once

#include <QDialog>
#include <QPointer>

class QProgressBar;

// "Arbeite. Bitte warten...": a small modeless window on top of the others
// while long work runs. Its progress bar may stay still.
class TWaitwindow : public QDialog
{
    Q_OBJECT

public:
    explicit TWaitwindow(QWidget *owner);

    QProgressBar *Fortschritt() const { return m_fortschritt; }

private:
    QProgressBar *m_fortschritt = nullptr;
};

// The one wait window that long work shares; null when none is open.
QPointer<TWaitwindow> &Waitwindow();
