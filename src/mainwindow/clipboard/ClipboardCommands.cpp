/*
 * Copies, cuts and pastes one article through the system clipboard. Copy puts both clipboard forms
 * of the selected record on the clipboard and enables paste. Cut copies, then triggers the delete
 * action while CutInProgress is 1. Paste needs a named data file. It decodes the private block,
 * gives the article the next inventory number, settles its category and offers to copy its
 * pictures. It then prepends the article to the collection, shows its category and selects its
 * row. InstallClipboardCommands sets CopyPicture before BindCommands attaches the commands to the
 * window.
 */
#include "ClipboardCommands.h"

#include "ClipboardRecord.h"
#include "CollectionGrid.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "DocumentCommands.h"
#include "InventoryNumber.h"
#include "MessageBoxes.h"
#include "PictureCopyQuestions.h"
#include "PicturePaths.h"
#include "THauptfenster.h"
#include "WindowsPath.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString NoFileNameMessage = QStringLiteral(
    "Bevor Sie Daten aus der Zwischenablage einfügen können, muss für diese Datendatei ein Dateiname vorliegen. "
    "Bitte speichern Sie daher diese Datei ab (Menü Datei/Speichern unter...) und wählen Sie dann erneut "
    "\"Einfügen\" aus.");
const QString OtherCategoryQuestion = QStringLiteral(
    "Der einzufügende Artikel entstammt nicht aus der aktuell angezeigten Kategorie. Soll der Artikel in der "
    "angezeigten Kategorie eingefügt werden? Wenn Sie 'Nein' wählen, wird der Artikel in der ursprünglichen "
    "Kategorie eingefügt.");

// True when the open collection knows this category number.
bool isCategory(qint32 number)
{
    return collection().Category(number) != nullptr;
}

// The folder part of a stored picture name differs from the picture folder
// (compared the Windows way, ignoring case and the trailing separator).
bool outsidePictureFolder(const QString &name)
{
    // Everything in front of the name's file-name part.
    const QString folder = name.left(name.size() - WindowsPath::fileNamePart(name).size());
    const QString pictureFolder = collection().PictureFolder;
    // A plain text match first, ignoring case and surrounding blanks. Only when that fails are
    // both folders compared as folders.
    if (folder.trimmed().toUpper() == pictureFolder.trimmed().toUpper())
        return false;
    return !PicturePaths::sameFolder(PictureCopy::localPath(folder.trimmed()), pictureFolder.trimmed());
}

} // namespace

ClipboardCommands::ClipboardCommands(THauptfenster &window)
    : QObject(&window)
    , m_window(window)
{
}

void ClipboardCommands::MenuBearbeitenKopierenClick()
{
    const PDaten record = m_window.collectionGrid()->SelectedRecord();
    if (!record)
        return;
    std::unique_ptr<QMimeData> data = ClipboardRecord::MakeMimeData(*record);
    if (!data)
        return;
    // The clipboard takes ownership of the object, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
    m_window.enableAction(QStringLiteral("MenuBearbeitenEinfuegen"), true);
}

void ClipboardCommands::MenuBearbeitenAusschneidenClick()
{
    // With no selected article, nothing is copied and the delete command is not triggered.
    if (!m_window.collectionGrid()->SelectedRecord())
        return;
    MenuBearbeitenKopierenClick();
    // The delete command asks in its cutting form while this is set.
    m_window.CutInProgress = 1;
    if (QAction *remove = m_window.action(QStringLiteral("MenuBearbeitenLoeschen")))
        remove->trigger();
    // Reset once the delete returns, so later deletes ask in their ordinary form.
    m_window.CutInProgress = 0;
}

void ClipboardCommands::MenuBearbeitenEinfuegenClick()
{
    // Both the collection's flag and the window's path must show a file name; otherwise only the
    // error box appears.
    if (!collection().FileNameSet || m_window.FilePath().isEmpty()) {
        MessageBoxes::show(&m_window, BeepKind::Stop, MessageBoxes::Kind::Error, NoFileNameMessage, QMessageBox::Ok);
        return;
    }
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Clipboard contents without the private format, such as plain text, are ignored without a
    // message.
    if (!data || !data->hasFormat(ClipboardRecord::MimeType))
        return;
    PasteFrom(*data);
}

void ClipboardCommands::PasteFrom(const QMimeData &data)
{
    ClipboardRecord::Decoded decoded = ClipboardRecord::Decode(data.data(ClipboardRecord::MimeType));
    // A damaged or oversized block shows the decoder's message and pastes nothing.
    if (!decoded.record) {
        MessageBoxes::show(&m_window, BeepKind::Stop, MessageBoxes::Kind::Error, decoded.error, QMessageBox::Ok);
        return;
    }
    std::unique_ptr<TDaten> record = std::move(decoded.record);
    // A reference, so the advanced number is written back to the view state and the next paste
    // continues from it.
    qint32 &highest = m_window.ViewState().HighestInventoryNumber;
    highest = NextInventoryNumber(highest);
    record->SetInventarnr(QByteArray::number(highest));
    record->Kategorie = CategoryForPaste(record->Kategorie);
    OfferPictures(*record);
    const PDaten pasted = collection().PrependRecord(std::move(record));
    m_window.ResortPending = 1;
    m_window.SetModified(true);
    m_window.ShowCategory(pasted->Kategorie);
    m_window.FillGrid();
    m_window.collectionGrid()->SelectRecordRow(pasted);
}

qint32 ClipboardCommands::CategoryForPaste(qint32 category)
{
    // When the view shows the article's own category, all articles, or an unknown category, the
    // article keeps its category if this collection has it, else it goes to 1. For example, all
    // articles shown and category 7 unknown gives 1.
    const qint32 view = m_window.CurrentCategory();
    // Outside a single category's view the article keeps its own category
    // when this collection has it.
    if (view == category || view == ViewAllArticles || !isCategory(view))
        return isCategory(category) ? category : 1;
    // In another real category's view, an unknown article category takes the view's. A known one
    // makes the user choose: Yes gives the view's category, No keeps the article's own.
    if (!isCategory(category))
        return view;
    const QMessageBox::StandardButton answer =
        MessageBoxes::show(&m_window, BeepKind::Question, MessageBoxes::Kind::Confirmation, OtherCategoryQuestion,
                           QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes ? view : category;
}

void ClipboardCommands::OfferPictures(TDaten &record)
{
    // Runs for both picture fields. A name whose file-name part is blank is cleared. A name with a
    // folder outside the collection's picture folder is offered for copying, but only when a
    // copier is set.
    for (TextField field : {TextField::Bild1, TextField::Bild2}) {
        const QString name = Cp1252Codec::toUnicode(record.textField(field));
        if (WindowsPath::fileNamePart(name).trimmed().isEmpty()) {
            record.setTextField(field, {});
            continue;
        }
        if (WindowsPath::hasFolderPart(name) && outsidePictureFolder(name) && CopyPicture)
            OfferPictureCopy(&m_window, record, field, CopyPicture);
    }
}

void ClipboardCommands::BindCommands()
{
    const auto copy = [this] { MenuBearbeitenKopierenClick(); };
    const auto cut = [this] { MenuBearbeitenAusschneidenClick(); };
    const auto paste = [this] { MenuBearbeitenEinfuegenClick(); };
    // Each command is bound to the same handler under its menu, popup and tool-button object
    // names.
    for (const char *name : {"MenuBearbeitenKopieren", "DatenPopUpKopieren", "SpeedKopieren"})
        m_window.setCommand(QLatin1String(name), copy);
    for (const char *name : {"MenuBearbeitenAusschneiden", "DatenPopUpAusschneiden", "SpeedAusschneiden"})
        m_window.setCommand(QLatin1String(name), cut);
    for (const char *name : {"MenuBearbeitenEinfuegen", "DatenPopUpEinfuegen", "SpeedEinfuegen"})
        m_window.setCommand(QLatin1String(name), paste);
}

ClipboardCommands *InstallClipboardCommands(THauptfenster &window, DocumentCommands &documents)
{
    auto *commands = new ClipboardCommands(window);
    // The copier holds a reference to documents, which must therefore outlive these commands.
    commands->CopyPicture = [&documents](const QString &name) { return documents.CopyPictureIntoCollection(name); };
    commands->BindCommands();
    return commands;
}
