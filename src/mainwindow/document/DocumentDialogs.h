#pragma once

#include "FileCopy.h"
#include "NewCollectionChoice.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A file picked in the Open dialog.
struct OpenChoice
{
    QString path;
    bool readOnly = false;  // the dialog's read-only box was ticked
};

// A file name and kind picked in the Save-as dialog.
struct SaveChoice
{
    QString path;         // with the kind's suffix when none was typed
    int filterIndex = 1;  // SaveFilters::Index
};

// The questions and dialogs of the document commands. The program shows
// real dialogs; tests answer from a script, so nothing ever blocks.
class DocumentDialogs
{
public:
    virtual ~DocumentDialogs() = default;

    // Empty when cancelled. filterIndex preselects a kind.
    virtual std::optional<OpenChoice> askOpenFile(const QString &startFolder, int filterIndex) = 0;
    virtual std::optional<SaveChoice> askSaveFile(const QString &startFolder, int filterIndex) = 0;
    // The new-collection dialog; currency captions its "keep" radio.
    virtual NewCollectionChoice askNewCollection(const QByteArray &currency) = 0;
    // Whether the pictures go along to the new folder (Yes/No).
    virtual bool askCopyPictures() = 0;
    // The copy-error box with Abort, Retry and Ignore.
    virtual CopyErrorAnswer askCopyError(const QString &message) = 0;
    // An error box with one OK button.
    virtual void showError(const QString &message) = 0;
};

// The question before Save as takes the pictures along.
QString CopyPicturesQuestion();
