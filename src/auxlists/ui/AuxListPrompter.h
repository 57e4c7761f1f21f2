#pragma once

#include <QString>

class QDialog;
class QWidget;

// The message boxes, file choosers and modal child dialogs of the list
// dialogs go through this, so tests can answer them without a screen.
class AuxListPrompter
{
public:
    virtual ~AuxListPrompter() = default;

    // The shared instance that shows real windows.
    static AuxListPrompter &standard();

    virtual void information(QWidget *parent, const QString &text);
    virtual void error(QWidget *parent, const QString &text);
    // Yes/No; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text);
    // `filter` in Qt's form ("Name (*.ext);;..."). Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &start, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &start, const QString &filter);
    // The pause between two attempts to read the list file.
    virtual void pause(int milliseconds);
    // Shows a child dialog modally and returns its result.
    virtual int exec(QDialog &dialog);
};
