#pragma once

#include "ScriptedAnswers.h"
#include "SilentListPrompter.h"

#include "DocumentCommands.h"
#include "DocumentDialogs.h"
#include "THauptfenster.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// The document commands' dialogs answered from a script.
class ScriptedDocumentDialogs : public DocumentDialogs
{
public:
    std::optional<OpenChoice> askOpenFile(const QString &, int) override
    {
        ++openAsked;
        if (opens.empty())
            return std::nullopt;
        const std::optional<OpenChoice> next = opens.front();
        opens.pop_front();
        return next;
    }
    std::optional<SaveChoice> askSaveFile(const QString &, int) override { return std::nullopt; }
    NewCollectionChoice askNewCollection(const QByteArray &) override { return {}; }
    bool askCopyPictures() override { return false; }
    CopyErrorAnswer askCopyError(const QString &) override { return CopyErrorAnswer::Abort; }
    void showError(const QString &message) override { errors.append(message); }

    std::deque<std::optional<OpenChoice>> opens;
    int openAsked = 0;
    QStringList errors;
};

// The main window with every command of the program joined to it, in a
// temporary program folder that holds the new-collection template and a
// small collection "sammlung.kvd" (categories PKW and "LKW & Anhänger",
// three articles).
class ProgramTest : public ::testing::Test
{
protected:
    ProgramTest();
    ~ProgramTest() override;

    // The window as the program builds it; start-up has not run yet.
    THauptfenster &window() { return *m_window; }
    QString collectionPath() const { return folder.programFolder() + QStringLiteral("sammlung.kvd"); }
    // Runs the start-up; the Open dialog it may show is answered by `dialogs`.
    void startUp();
    // File > Open of the test collection, write-protected or not.
    void open(bool writeProtected);
    bool enabled(const QString &command) const;
    // Quits as the user does (closing the main window keeps the window
    // positions and settings) and builds the program anew, start-up not
    // run yet: a restart.
    void restartProgram();

    TempDataFolder folder;
    SilentListPrompter listPrompter;
    ScriptedAnswers answers;
    ScriptedDocumentDialogs dialogs;

private:
    void buildProgram();

    std::unique_ptr<THauptfenster> m_window;
    std::unique_ptr<DocumentCommands> m_documents;
};
