/*
 * Shows real message boxes, file dialogs and modal dialogs behind the AuxListPrompter interface.
 * Each message beeps first and uses the application display name as its box title.
 */
#include "AuxListPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

AuxListPrompter &AuxListPrompter::standard()
{
    // This is a function-local static, made on first use and shared by every caller that passes no
    // prompter.
    static AuxListPrompter instance;
    return instance;
}

void AuxListPrompter::information(QWidget *parent, const QString &text)
{
    QApplication::beep();
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

void AuxListPrompter::error(QWidget *parent, const QString &text)
{
    QApplication::beep();
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
}

bool AuxListPrompter::confirm(QWidget *parent, const QString &text)
{
    QApplication::beep();
    // No is the default button, so pressing Enter without choosing gives false.
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString AuxListPrompter::openFileName(QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString AuxListPrompter::saveFileName(QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, start, filter);
}

void AuxListPrompter::pause(int milliseconds)
{
    // Blocks the calling thread for the whole pause, so no events are processed meanwhile.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

int AuxListPrompter::exec(QDialog &dialog)
{
    return dialog.exec();
}
