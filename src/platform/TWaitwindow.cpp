/*
 * Builds a dialog holding only a progress bar without text, and keeps the shared instance in a
 * guarded pointer.
 */
#include "TWaitwindow.h"

#include <QProgressBar>
#include <QVBoxLayout>

TWaitwindow::TWaitwindow(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Waitwindow"));
    setWindowTitle(QStringLiteral("Arbeite. Bitte warten..."));
    setModal(false);
    // Closing deletes the window, and the QPointer of Waitwindow() then turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    m_fortschritt = new QProgressBar(this);
    m_fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    m_fortschritt->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fortschritt);
    resize(300, 60);
}

QPointer<TWaitwindow> &Waitwindow()
{
    static QPointer<TWaitwindow> window;
    return window;
}
