#pragma once

#include "ImportExportPrompts.h"

#include <memory>

class QWidget;
class TErsatzfenster;
class TKategoriefenster;

// The export's and the import's questions as message boxes (answerable in
// tests through MessageBoxes::setAnswerer) and the import's two dialogs,
// created on first use and kept for the rest of one import.
class WidgetImportExportPrompts : public TextExportPrompts, public TextImportPrompts
{
public:
    explicit WidgetImportExportPrompts(QWidget *parent);
    ~WidgetImportExportPrompts() override;

    bool ConfirmUnprotectedExport(const QString &question) override;
    void ShowWriteError(const QString &message) override;

    bool ConfirmImport(const QString &question) override;
    void ShowError(const QString &message) override;
    int ChooseElement(const QString &unknownHeader) override;
    CategoryAnswer ChooseCategory(const QStringList &entries, const CategoryQuestion &article) override;

private:
    QWidget *m_parent;
    std::unique_ptr<TErsatzfenster> m_elementDialog;
    std::unique_ptr<TKategoriefenster> m_categoryDialog;
};
