/*
 * Default prompter that shows child dialogs modally and lets the user pick a picture file in a
 * QFileDialog. standard() returns one shared instance, made on first use.
 */
#include "RecordFormPrompter.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>

RecordFormPrompter &RecordFormPrompter::standard()
{
    static RecordFormPrompter prompter;
    return prompter;
}

int RecordFormPrompter::exec(QDialog &dialog) { return dialog.exec(); }

QString RecordFormPrompter::choosePicture(QWidget *parent, const QString &title, const QString &startFolder,
                                          const QString &presetName, const QString &filter)
{
    QFileDialog dialog(parent, title, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (!presetName.isEmpty())
        dialog.selectFile(presetName);
    // A cancelled dialog and an accepted one with no selected file both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
