#pragma once

#include "AuxListPrompter.h"

// The list file is missing in the test folder: no pauses, no windows, and
// the default lists are built.
class SilentListPrompter : public AuxListPrompter
{
public:
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &) override {}
    bool confirm(QWidget *, const QString &) override { return false; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void pause(int) override {}
};
