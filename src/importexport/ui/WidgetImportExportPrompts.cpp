/*
 * Implements the prompts of the text export and the text import. Yes/no questions and errors go
 * through MessageBoxes with the window as parent. The element and category dialogs are created on
 * their first question and then reused, so their selections carry over from one question to the
 * next.
 */
#include "WidgetImportExportPrompts.h"

#include "MessageBoxes.h"
#include "TErsatzfenster.h"
#include "TKategoriefenster.h"

WidgetImportExportPrompts::WidgetImportExportPrompts(QWidget *parent)
    : m_parent(parent)
{
}

// Defined here, where both dialog classes are complete, because the unique_ptr members must delete
// them.
WidgetImportExportPrompts::~WidgetImportExportPrompts() = default;

bool WidgetImportExportPrompts::ConfirmUnprotectedExport(const QString &question)
{
    // No is the default button, so pressing Enter declines the export.
    return MessageBoxes::show(m_parent, BeepKind::Question, MessageBoxes::Kind::Warning, question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void WidgetImportExportPrompts::ShowWriteError(const QString &message)
{
    MessageBoxes::show(m_parent, BeepKind::Exclamation, MessageBoxes::Kind::Error, message, QMessageBox::Ok);
}

bool WidgetImportExportPrompts::ConfirmImport(const QString &question)
{
    // Yes is the default button here, so pressing Enter confirms the import.
    return MessageBoxes::show(m_parent, BeepKind::Question, MessageBoxes::Kind::Confirmation, question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void WidgetImportExportPrompts::ShowError(const QString &message)
{
    MessageBoxes::show(m_parent, BeepKind::Stop, MessageBoxes::Kind::Error, message, QMessageBox::Ok);
}

int WidgetImportExportPrompts::ChooseElement(const QString &unknownHeader)
{
    if (!m_elementDialog)
        m_elementDialog = std::make_unique<TErsatzfenster>(m_parent);
    return m_elementDialog->Ask(unknownHeader);
}

CategoryAnswer WidgetImportExportPrompts::ChooseCategory(const QStringList &entries, const CategoryQuestion &article)
{
    if (!m_categoryDialog)
        m_categoryDialog = std::make_unique<TKategoriefenster>(m_parent);
    return m_categoryDialog->Ask(entries, article);
}
