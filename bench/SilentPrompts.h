#pragma once

#include "ImportExportPrompts.h"

// The import and export ask nothing of a file whose headers and categories
// they know; a question or an error is counted, so a benchmark can tell
// that it timed something else than the plain path.
class SilentPrompts : public TextImportPrompts, public TextExportPrompts
{
public:
    bool ConfirmImport(const QString &) override { return true; }
    void ShowError(const QString &) override { ++errors; }
    int ChooseElement(const QString &) override
    {
        ++questions;
        return 104;
    }
    CategoryAnswer ChooseCategory(const QStringList &, const CategoryQuestion &) override
    {
        ++questions;
        return CategoryAnswer{0, false};
    }
    bool ConfirmUnprotectedExport(const QString &) override { return true; }
    void ShowWriteError(const QString &) override { ++errors; }
    int errors = 0;
    int questions = 0;
};
