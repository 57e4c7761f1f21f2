/*
 * Stands in for the main window in the list dialog tests by implementing both host interfaces on
 * one object, so the dialogs and the data file code work on the same DataFileViewState. List calls
 * that change the window are logged as readable strings in calls. Questions and error texts go to
 * their own lists. Most data file hooks are empty, except SetFileName, which writes into the
 * shared state.
 */
#pragma once

#include "ListHost.h"

#include "CollectionState.h"
#include "DataFileHost.h"

#include <QStringList>

#include <deque>
#include <functional>

// The main window as the list sees it: records the calls, answers questions
// from prepared replies. It also serves the data file, so that layouts can
// be saved and read back.
class FakeListHost : public ListHost, public DataFileHost
{
public:
    DataFileViewState state;
    TKatMarke marks;
    // Returned by value from AlignSettings. Tests assign it per case before running the chooser.
    ColumnLayoutRules::AlignSettings align;
    QStringList calls;
    QStringList questions;
    QStringList errors;
    // One reply is used per AskYesNo, front first. An empty queue answers no.
    std::deque<bool> answers;
    // Optional hook, run right after FillGrid is logged.
    std::function<void()> onFillGrid;

    DataFileViewState &ViewState() override { return state; }
    TKatMarke &LayoutMarks() override { return marks; }
    ColumnLayoutRules::AlignSettings AlignSettings() const override { return align; }
    // Logged as text so that tests can count SetModified(true) with count().
    void SetModified(bool modified) override { calls << (modified ? "SetModified(true)" : "SetModified(false)"); }
    void ShowCategory(qint32 view) override { calls << QStringLiteral("ShowCategory(%1)").arg(view); }
    void FillGrid() override
    {
        calls << "FillGrid";
        if (onFillGrid)
            onFillGrid();
    }
    bool AskYesNo(const QString &question) override
    {
        questions << question;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowError(const QString &message) override { errors << message; }

    // The data file's side.
    void SetProgressText(const QString &) override {}
    void SetProgressMax(qint32) override {}
    void SetProgress(qint32) override {}
    void StepProgress() override {}
    void SetFileName(const QString &path) override { state.FilePath = path; }
    void EnableDataCommands() override {}
    void DisableDataCommands() override {}
    void ClearCategoryControls() override {}
    void BuildCategoryControls() override {}
    void UpdateNumberPartFlags() override {}
    void FindNewCategories() override {}
    bool FirstActivationDone() const override { return true; }
    void ClearPreviousPictureFolder() override {}
    void ShowPasswordMark(bool) override {}
    // Unlike AskYesNo, this question is not logged and always answers No.
    HostAnswer AskQuestion(const QString &) override { return HostAnswer::No; }
    // Messages of every kind go into errors, the same list ShowError fills.
    void ShowMessage(HostMessage, const QString &text) override { errors << text; }
    // Every password prompt is cancelled.
    int AskFilePassword(bool, QByteArray &) override { return PasswordResult::Cancel; }

    // Counts exact matches only, for example count("FillGrid").
    int count(const QString &call) const { return int(calls.count(call)); }
};
