#pragma once

#include <QString>

class TAddressLists;
class THilfsDBLists;

// What loading the list file asks of the person at the screen (and of the
// clock), so the retry policy runs in tests without waiting or windows.
class AuxListLoadUi
{
public:
    virtual ~AuxListLoadUi() = default;
    virtual void wait(int milliseconds) = 0;
    // Shown after every attempt on a file failed.
    virtual void showLoadError(const QString &message) = 0;
    // A list file or backup to try instead; empty when cancelled.
    virtual QString chooseListFile() = 0;
};

// Loads the address book and the value lists from the list file at start:
// ten attempts 200 ms apart, then the message and the file chooser, and when
// that is cancelled the default lists. Both sets are usable afterwards, with
// every list number present.
class AuxListLoader
{
public:
    static constexpr int Attempts = 10;
    static constexpr int PauseMs = 200;

    struct Result
    {
        bool loaded = false;          // false: built from defaults
        QString loadedFrom;           // the file read on success
        QString keptAsidePath;        // where an unreadable list file went
        int failedAttempts = 0;
        bool firstStart = false;      // no list file yet: defaults, no questions
    };

    static Result load(TAddressLists &addresses, THilfsDBLists &lists, AuxListLoadUi &ui);

    // The message after the failed attempts; `keptAsideName` is mentioned
    // when not empty.
    static QString failureMessage(const QString &lastError, const QString &keptAsideName);
    // "Hilfsdatenbanken.hdb.defekt", numbered when that exists already.
    static QString keptAsidePath(const QString &listFile);
};
