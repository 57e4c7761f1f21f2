#pragma once

#include "DataFileHost.h"

#include <QStringList>

// A host without a main window, for tools that read and write collection
// files: no progress, no messages, the format kept ("No" to the question),
// a damaged file refused unless asked to take it, and a fixed answer to the
// password prompt.
class SilentDataFileHost : public DataFileHost
{
public:
    DataFileViewState state;
    QByteArray password;          // typed at the prompt
    bool hasPassword = false;     // false: the prompt is cancelled
    QStringList messages;         // what the main window would have shown
    bool takeDamaged = false;     // the answer to taking a damaged file's articles

    DataFileViewState &ViewState() override { return state; }
    void SetProgressText(const QString &) override {}
    void SetProgressMax(qint32) override {}
    void SetProgress(qint32) override {}
    void StepProgress() override {}
    void SetModified(bool) override {}
    void SetFileName(const QString &path) override { state.FilePath = path; }
    void ShowCategory(qint32) override {}
    void EnableDataCommands() override {}
    void DisableDataCommands() override {}
    void ClearCategoryControls() override {}
    void BuildCategoryControls() override {}
    void UpdateNumberPartFlags() override {}
    void FindNewCategories() override {}
    bool FirstActivationDone() const override { return false; }
    void ClearPreviousPictureFolder() override {}
    void ShowPasswordMark(bool) override {}
    HostAnswer AskQuestion(const QString &) override { return HostAnswer::No; }
    bool AskYesNo(const QString &question) override
    {
        messages << question;
        return takeDamaged;
    }
    void ShowMessage(HostMessage, const QString &text) override { messages << text; }
    int AskFilePassword(bool, QByteArray &typed) override
    {
        typed = password;
        return hasPassword ? PasswordResult::Ok : PasswordResult::Cancel;
    }
};
