/*
 * A DataFileHost test double: it logs each host call as text in calls and each message or question
 * text in messages, keeps progress and password-mark state in fields, and answers questions and
 * password prompts from values a test sets beforehand. resetCollection returns the program-wide
 * collection to a new, empty file state before each test.
 */
#pragma once

#include "CollectionState.h"
#include "DataFileHost.h"
#include "Scrambling.h"

#include <QStringList>

#include <deque>

// Records what the data file asks of the main window and answers from
// prepared replies.
class FakeDataFileHost : public DataFileHost
{
public:
    DataFileViewState state;
    QStringList calls;
    QStringList messages;
    // Consumed from the front, one per AskQuestion; when empty, the answer is Cancel.
    std::deque<HostAnswer> answers;
    bool yesNoAnswer = false;
    int passwordResult = PasswordResult::Ok;
    QByteArray passwordTyped;
    bool offeredWriteProtected = false;
    int passwordPrompts = 0;
    // True by default, so code that waits for the first activation goes ahead unless a test clears
    // it.
    bool firstActivationDone = true;
    qint32 progressMax = 0;
    qint32 progress = 0;
    bool passwordMark = false;

    DataFileViewState &ViewState() override { return state; }
    void SetProgressText(const QString &text) override { calls << QStringLiteral("SetProgressText(%1)").arg(text); }
    void SetProgressMax(qint32 count) override { progressMax = count; }
    void SetProgress(qint32 position) override { progress = position; }
    void StepProgress() override { ++progress; }
    void SetModified(bool modified) override
    {
        calls << (modified ? QStringLiteral("SetModified(true)") : QStringLiteral("SetModified(false)"));
    }
    void SetFileName(const QString &path) override
    {
        calls << QStringLiteral("SetFileName(%1)").arg(path);
        // The path is also written into the view state, so later reads of ViewState see the new
        // name.
        state.FilePath = path;
    }
    void ShowCategory(qint32 view) override { calls << QStringLiteral("ShowCategory(%1)").arg(view); }
    void EnableDataCommands() override { calls << QStringLiteral("EnableDataCommands"); }
    void DisableDataCommands() override { calls << QStringLiteral("DisableDataCommands"); }
    void ClearCategoryControls() override { calls << QStringLiteral("ClearCategoryControls"); }
    void BuildCategoryControls() override { calls << QStringLiteral("BuildCategoryControls"); }
    void UpdateNumberPartFlags() override { calls << QStringLiteral("UpdateNumberPartFlags"); }
    void FindNewCategories() override { calls << QStringLiteral("FindNewCategories"); }
    bool FirstActivationDone() const override { return firstActivationDone; }
    void ClearPreviousPictureFolder() override { calls << QStringLiteral("ClearPreviousPictureFolder"); }
    void ShowPasswordMark(bool on) override { passwordMark = on; }
    HostAnswer AskQuestion(const QString &text) override
    {
        messages << text;
        if (answers.empty())
            return HostAnswer::Cancel;
        const HostAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool AskYesNo(const QString &question) override
    {
        messages << question;
        return yesNoAnswer;
    }
    void ShowMessage(HostMessage, const QString &text) override { messages << text; }
    // Counts prompts and records whether write-protected opening was offered; typed always
    // receives passwordTyped, whatever result is returned.
    int AskFilePassword(bool offerWriteProtected, QByteArray &typed) override
    {
        ++passwordPrompts;
        offeredWriteProtected = offerWriteProtected;
        typed = passwordTyped;
        return passwordResult;
    }
};

// Puts the program-wide collection back to a fresh state around each test.
inline void resetCollection()
{
    CollectionState &c = collection();
    c.Clear();
    c.Currency = "EUR";
    c.QueryMode = 3;
    c.FileVersion = FileFormat::CreatedNew;
    c.PictureFolder.clear();
    c.DataFileName.clear();
    c.DataFileFolder.clear();
    c.FileNameSet = 0;
    SetKey(0);
}
