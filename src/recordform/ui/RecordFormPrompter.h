#pragma once

#include <QString>

class QDialog;
class QWidget;

// The modal child dialogs and the picture chooser of the record form go
// through this, so tests can answer them without a screen. Message boxes
// go through MessageBoxes.
class RecordFormPrompter
{
public:
    virtual ~RecordFormPrompter() = default;

    static RecordFormPrompter &standard();

    // Shows a child dialog (address, note) modally and returns its result.
    virtual int exec(QDialog &dialog);
    // `filter` in Qt's form. Empty when cancelled.
    virtual QString choosePicture(QWidget *parent, const QString &title, const QString &startFolder,
                                  const QString &presetName, const QString &filter);
};
