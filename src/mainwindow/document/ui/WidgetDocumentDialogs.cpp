/*
 * Shows the document commands' dialogs on top of one parent widget. The open and save questions
 * build Qt's non-native file dialog from SaveFilters' lists and preselect the filter given as a
 * 1-based index. They return the chosen name together with the read-only box or the save kind; a
 * cancelled dialog gives no value. The remaining questions forward to the shared message-box
 * helpers and the new-collection dialog.
 */
#include "WidgetDocumentDialogs.h"

#include "MessageBoxes.h"
#include "NewFileDialog.h"
#include "PictureCopyQuestions.h"
#include "SaveFilters.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace {

// The index counts from 1, so index 2 picks filters[1]; an index outside the list, such as 0 or
// one past the end, falls back to the first filter.
QString filterAt(const QStringList &filters, int index)
{
    return filters.value(index - 1, filters.first());
}

} // namespace

std::optional<OpenChoice> WidgetDocumentDialogs::askOpenFile(const QString &startFolder, int filterIndex)
{
    const QStringList filters = SaveFilters::openFilters();
    QFileDialog dialog(m_parent, QStringLiteral("Öffnen"), startFolder);
    dialog.setObjectName(QStringLiteral("DialogDateiOeffnen"));
    // The read-only box needs Qt's own dialog; the platform's has no room
    // for it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filterAt(filters, filterIndex));
    dialog.setDefaultSuffix(QStringLiteral("kvd"));

    // The box is owned by the dialog and deleted with it. It goes into a new last row spanning all
    // grid columns; if the layout is not a grid, the box is never shown and the answer stays
    // unticked.
    auto *readOnly = new QCheckBox(QStringLiteral("Schreibgeschützt öffnen"), &dialog);
    readOnly->setObjectName(QStringLiteral("ReadOnlyBox"));
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());

    // A cancelled dialog, or one accepted without a file, gives no choice; otherwise only the
    // first selected file counts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return OpenChoice{dialog.selectedFiles().constFirst(), readOnly->isChecked()};
}

std::optional<SaveChoice> WidgetDocumentDialogs::askSaveFile(const QString &startFolder, int filterIndex)
{
    const QStringList filters = SaveFilters::saveFilters();
    QFileDialog dialog(m_parent, QStringLiteral("Speichern unter"), startFolder);
    dialog.setObjectName(QStringLiteral("DialogDateiSpeichern"));
    // Qt's own dialog, so that the suffix can follow the chosen kind before
    // the overwrite question is asked for the full name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    const QString initial = filterAt(filters, filterIndex);
    dialog.selectNameFilter(initial);
    dialog.setDefaultSuffix(SaveFilters::saveSuffix(SaveFilters::saveIndexOf(initial)));
    // The lambda holds the dialog by reference. Giving the dialog as the connection's context ends
    // the connection when the dialog is destroyed at the end of this method.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(SaveFilters::saveSuffix(SaveFilters::saveIndexOf(filter)));
    });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The save kind comes from the filter selected when the dialog closed, not the preselected
    // one, and the returned name goes through withDefaultSuffix with that kind.
    const int index = SaveFilters::saveIndexOf(dialog.selectedNameFilter());
    return SaveChoice{SaveFilters::withDefaultSuffix(dialog.selectedFiles().constFirst(), index), index};
}

NewCollectionChoice WidgetDocumentDialogs::askNewCollection(const QByteArray &currency)
{
    return NewFileDialog(m_parent, currency);
}

bool WidgetDocumentDialogs::askCopyPictures()
{
    // Only the Yes button answers true; No, or closing the box, answers false.
    return MessageBoxes::show(m_parent, BeepKind::Question, MessageBoxes::Kind::Confirmation, CopyPicturesQuestion(),
                              QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

CopyErrorAnswer WidgetDocumentDialogs::askCopyError(const QString &message)
{
    return AskCopyError(m_parent, message);
}

void WidgetDocumentDialogs::showError(const QString &message)
{
    MessageBoxes::showError(m_parent, message);
}
