/*
 * Carries out the main window's new, change and delete commands on articles. Each command builds a
 * RecordFormContext from the window's aux and address lists and Prompter, then runs the record
 * form. New and change use a RecordFormSession that loops while the form asks for another record;
 * delete uses a single RunRecordForm. An accepted form changes the shared collection(), marks the
 * window modified, sets ResortPending and refills the grid. The highest inventory number in the
 * window's view state is raised after each new article and rescanned over the whole list after a
 * change or a delete. InstallRecordCommands binds the three commands to their menu, popup and
 * tool-button names.
 */
#include "RecordCommands.h"

#include "CollectionGrid.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "InventoryNumber.h"
#include "MessageBoxes.h"
#include "PictureCopy.h"
#include "PictureCopyQuestions.h"
#include "PicturePaths.h"
#include "ProgramTexts.h"
#include "RecordFormSession.h"
#include "THauptfenster.h"
#include "WindowsPath.h"

namespace {

// The view's category, or the first one when the view shows no single category.
qint32 categoryForNewRecord(qint32 view)
{
    const CollectionState &c = collection();
    if (c.Category(view))
        return view;
    // An empty category list gives 0; otherwise category 1 is used.
    return c.Categories.empty() ? 0 : 1;
}

} // namespace

RecordCommands::RecordCommands(THauptfenster &window)
    : QObject(&window)
    , m_window(window)
{
}

void RecordCommands::MenuBearbeitenNeuClick()
{
    // With no category at all, the command stops before any record is made, so the Category lookup
    // further down is never reached.
    if (categoryForNewRecord(m_window.CurrentCategory()) == 0)
        return;
    RecordFormContext context{m_window.AuxLists.get(), m_window.AddressLists.get(), Prompter, {}};
    RecordFormSession session(&m_window, EntryFormMode::New, context);
    // Holds the last accepted article so it can be reselected after the loop. It stays nullptr if
    // the first form is cancelled.
    PDaten last = nullptr;
    RecordFormOutcome outcome;
    do {
        // The view follows each accepted article, so a category chosen in
        // the form holds for the next one too.
        const qint32 category = categoryForNewRecord(m_window.CurrentCategory());
        auto record = std::make_unique<TDaten>();
        record->EnsureText();
        // The proposed inventory number follows the highest one known so far.
        record->SetInventarnr(QByteArray::number(NextInventoryNumber(m_window.ViewState().HighestInventoryNumber)));
        record->Kategorie = category;
        record->Modellumfang = collection().Category(category)->Umfang;
        outcome = session.Run(*record);
        // Cancelling ends the loop, and the unique_ptr frees the record that was never added.
        if (!outcome.Accepted)
            break;
        OfferPictures(*record);
        // Ownership moves into the collection, and the returned pointer is kept in last.
        last = collection().PrependRecord(std::move(record));
        m_window.SetModified(true);
        // Raises the highest number if the user typed a larger one, so the next pass proposes a
        // number after it.
        NoteInventoryNumber(last->Inventarnr());
        m_window.ShowCategory(last->Kategorie);
        m_window.FillGrid();
        m_window.collectionGrid()->SelectRecordRow(last);
    } while (outcome.AnotherRecord);
    // One more resort and fill after the loop, so the grid shows all the added articles in sorted
    // order.
    m_window.ResortPending = 1;
    m_window.FillGrid();
    m_window.collectionGrid()->SelectRecordRow(last);
}

void RecordCommands::MenuBearbeitenAendernClick()
{
    PDaten record = m_window.collectionGrid()->SelectedRecord();
    if (!record)
        return;
    RecordFormContext context{m_window.AuxLists.get(), m_window.AddressLists.get(), Prompter, {}};
    // When the form switches category, the view follows it, except in the all-articles view.
    context.CategorySwitched = [this](qint32 number) {
        if (m_window.CurrentCategory() != ViewAllArticles)
            m_window.ShowCategory(number);
    };
    RecordFormSession session(&m_window, EntryFormMode::Edit, context);
    RecordFormOutcome outcome;
    do {
        record->EnsureText();
        // Remembered so that a cancelled form can restore the view the CategorySwitched callback
        // may have changed.
        const qint32 previousView = m_window.CurrentCategory();
        m_window.collectionGrid()->SelectRecordRow(record);
        outcome = session.Run(*record);
        if (outcome.Accepted) {
            OfferPictures(*record);
            // The changed article moves to the head of both chains; the
            // next grid fill sorts it into place.
            collection().UnlinkRecord(record);
            collection().LinkRecordFirst(record);
            // A full rescan is needed because the edit may have lowered or removed the highest
            // number, which NoteInventoryNumber alone can only raise.
            FindHighestInventoryNumber();
            m_window.ResortPending = 1;
            // A single-category view is shown again through ShowCategory; the all-articles view
            // only needs a refill.
            if (m_window.CurrentCategory() != ViewAllArticles)
                m_window.ShowCategory(m_window.CurrentCategory());
            else
                m_window.FillGrid();
            m_window.collectionGrid()->SelectRecordRow(record);
            m_window.SetModified(true);
        } else if (m_window.CurrentCategory() != previousView) {
            m_window.ShowCategory(previousView);
        }
        if (outcome.AnotherRecord) {
            PDaten next = NextInView(record);
            // When no further article is in the view, the loop ends with a warning, and record
            // stays the last one edited.
            if (!next) {
                MessageBoxes::show(&m_window, BeepKind::Asterisk, MessageBoxes::Kind::Warning,
                                   ProgramTexts::ArticleNotFound, QMessageBox::Ok);
                break;
            }
            record = next;
        }
    } while (outcome.AnotherRecord);
    m_window.ResortPending = 1;
    m_window.FillGrid();
    // After an accepted change, the article's own category is shown, so the article selected next
    // is among the rows shown.
    if (m_window.CurrentCategory() != ViewAllArticles && record->Kategorie != m_window.CurrentCategory()
        && outcome.Accepted)
        m_window.ShowCategory(record->Kategorie);
    m_window.collectionGrid()->SelectRecordRow(record);
}

void RecordCommands::MenuBearbeitenLoeschenClick()
{
    PDaten record = m_window.collectionGrid()->SelectedRecord();
    if (!record)
        return;
    RecordFormContext context{m_window.AuxLists.get(), m_window.AddressLists.get(), Prompter, {}};
    // Cut and plain delete differ only in the form's confirm mode; both remove the article when
    // the form is accepted.
    const EntryFormMode mode = m_window.CutInProgress ? EntryFormMode::ConfirmCut : EntryFormMode::ConfirmDelete;
    if (!RunRecordForm(&m_window, mode, *record, context).Accepted)
        return;
    collection().RemoveRecord(record);
    m_window.SetModified(true);
    // The removed article may have held the highest inventory number, so the whole list is scanned
    // again.
    FindHighestInventoryNumber();
    m_window.ResortPending = 1;
    m_window.FillGrid();
}

PDaten RecordCommands::NextInView(PDaten record) const
{
    const qint32 view = m_window.CurrentCategory();
    // Walks the display-order chain and skips articles of other categories, unless the view shows
    // all articles; the end of the chain gives nullptr.
    for (PDaten next = record->GetNextInView(); next; next = next->GetNextInView()) {
        if (view == ViewAllArticles || next->Kategorie == view)
            return next;
    }
    return nullptr;
}

void RecordCommands::NoteInventoryNumber(QByteArrayView text)
{
    const std::optional<qint32> value = InventoryNumberValue(text);
    qint32 &highest = m_window.ViewState().HighestInventoryNumber;
    // Text without a value is ignored, and a value only replaces the stored one when it is larger,
    // so this step never lowers it.
    if (value && *value > highest)
        highest = *value;
}

void RecordCommands::FindHighestInventoryNumber()
{
    // Resets to 0, then scans the full record chain through GetNext rather than the view chain, so
    // articles of every category count.
    m_window.ViewState().HighestInventoryNumber = 0;
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext())
        NoteInventoryNumber(r->Inventarnr());
}

void RecordCommands::OfferPictures(TDaten &record)
{
    const CollectionState &c = collection();
    // Nothing is offered while the collection has no file name set.
    if (!c.FileNameSet)
        return;
    // The copier copies a picture's local path into the collection's picture folder and passes
    // copy errors to AskCopyError on the window.
    const PictureCopier copy = [this, &c](const QString &name) {
        return PictureCopy::copyInto(PictureCopy::localPath(name), PicturePaths::joined(c.PictureFolder, QString()),
                                     [this](const QString &message) { return AskCopyError(&m_window, message); });
    };
    for (TextField field : {TextField::Bild1, TextField::Bild2}) {
        // Only picture fields whose text, read as CP1252, contains a folder part are offered for
        // copying.
        if (WindowsPath::hasFolderPart(Cp1252Text(record.textField(field))))
            OfferPictureCopy(&m_window, record, field, copy);
    }
}

RecordCommands *InstallRecordCommands(THauptfenster &window)
{
    // The window becomes the QObject parent and so deletes the commands along with itself.
    auto *commands = new RecordCommands(window);
    const auto add = [commands] { commands->MenuBearbeitenNeuClick(); };
    const auto change = [commands] { commands->MenuBearbeitenAendernClick(); };
    const auto remove = [commands] { commands->MenuBearbeitenLoeschenClick(); };
    // The menu, popup and tool-button names of each command all call the same lambda.
    for (const char *name : {"MenuBearbeitenNeu", "DatenPopUpNeu", "SpeedNeu"})
        window.setCommand(QLatin1String(name), add);
    for (const char *name : {"MenuBearbeitenAendern", "DatenPopUpAendern", "SpeedAendern"})
        window.setCommand(QLatin1String(name), change);
    for (const char *name : {"MenuBearbeitenLoeschen", "DatenPopUpLoeschen", "SpeedLoeschen"})
        window.setCommand(QLatin1String(name), remove);
    return commands;
}
