/*
 * Implements the main window's commands on the whole collection, New, Open, Save and Save as, and
 * the picture copying they share. install stores lambdas in the window's hooks and named commands,
 * and from then on the window calls them. New and Open clear records and categories before reading
 * a data file. Save as may copy all pictures into a folder named after the new data file before
 * writing it. State lives in the window and the CollectionState from collection(); dialogs come
 * from DocumentDialogs; the std::function steps do nothing while empty.
 */
#include "DocumentCommands.h"

#include "AppPaths.h"
#include "CollectionCurrency.h"
#include "CollectionState.h"
#include "DataFileCommands.h"
#include "FilePassword.h"
#include "PasswordCommand.h"
#include "PicturePaths.h"
#include "ProgramTexts.h"
#include "THauptfenster.h"
#include "TOptionen.h"

#include <QFileInfo>

namespace {

const QString TemplateFile = QStringLiteral("normal.kvv");

// Read whole, or the articles a damaged file still held, taken on request.
bool wasRead(DataFileReadStatus status)
{
    // Any other status means nothing usable was read.
    return status == DataFileReadStatus::Loaded || status == DataFileReadStatus::Recovered;
}

} // namespace

QString ReadOnlyImportRefused()
{
    return QStringLiteral("Die Sammlung ist schreibgeschützt geöffnet. In sie können keine Artikel importiert "
                          "werden, weil sie sich nicht speichern ließen. Bitte öffnen Sie die Sammlung ohne "
                          "Schreibschutz und importieren Sie dann erneut.");
}

DocumentCommands::DocumentCommands(THauptfenster &window, DocumentDialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_dialogs(dialogs)
{
}

void DocumentCommands::install()
{
    // The password prompt is set only when the hook is empty, so one installed earlier is kept.
    THauptfenster::Hooks &hooks = m_window.hooks();
    hooks.MenuDateiNeuClick = [this] { MenuDateiNeuClick(); };
    hooks.MenuDateiOeffnenClick = [this] { MenuDateiOeffnenClick(); };
    hooks.MenuDateiSpeichernClick = [this] { return MenuDateiSpeichernClick(); };
    hooks.MenuDateiSpeichernunterClick = [this] { MenuDateiSpeichernunterClick(); };
    hooks.LoadDataFile = [this](const QString &path) { return loadDataFile(path); };
    hooks.ClearData = [this] { ClearData(); };
    if (!hooks.AskFilePassword)
        hooks.AskFilePassword = [this](bool offerWriteProtected, QByteArray &typed) {
            return PromptFilePassword(&m_window, offerWriteProtected, typed);
        };

    // The same lambda serves the menu entry and the speed key.
    const auto password = [this] { RunPasswordCommand(&m_window, m_window); };
    m_window.setCommand(QStringLiteral("MenuDateiPasswort"), password);
    m_window.setCommand(QStringLiteral("SpeedKey"), password);

    // The window enables a command only once it has a handler; the File
    // commands got theirs just now.
    m_window.refreshCommandStates();
}

// ---------------------------------------------------------------------------
// New

void DocumentCommands::MenuDateiNeuClick()
{
    // If the unsaved-changes question is cancelled, nothing is touched.
    if (!m_window.AskSaveChanges())
        return;
    CollectionState &state = collection();
    m_window.SetFileName(ProgramTexts::UnnamedMark);
    m_window.SetModified(false);
    SetFilePassword(QByteArray(), &m_window);
    m_window.ViewState().CurrentCategory = ViewNoCategory;
    if (ClosePictureWindows)
        ClosePictureWindows();
    ClearData();
    ClearCategories();

    // Any nonzero InteractiveNew counts as interactive. With 0, only the template is read, and the
    // method returns after that.
    const bool interactive = m_window.InteractiveNew != 0;
    if (interactive) {
        state.Currency = SystemCurrency();
        m_window.DataLoaded = 1;
        enableCollectionCommands(true);
        if (QWidget *grid = m_window.grid())
            grid->setFocus();
        m_window.ViewState().HighestInventoryNumber = 0;
    }

    const QString templatePath = AppPaths::programFolder() + TemplateFile;
    // The template is read only when it is a regular file. A Recovered read counts as loaded, just
    // like a Loaded one.
    const bool loaded = QFileInfo(templatePath).isFile() && wasRead(loadDataFile(templatePath));
    if (!interactive)
        return;
    // Without a usable template, a single default category is built.
    if (!loaded)
        startWithoutTemplate();

    m_window.ShowCategory(1);
    m_window.EnableDataCommands();
    // The dialog is offered the currency held now, and currencyText gets that currency back as its
    // fallback.
    const NewCollectionChoice choice = m_dialogs.askNewCollection(state.Currency);
    state.QueryMode = choice.queryMode;
    state.Currency = choice.currencyText(state.Currency);
    m_window.ShowCategory(1);
    // Marks the collection as newly created, whatever version the template had.
    state.FileVersion = FileFormat::CreatedNew;
}

void DocumentCommands::startWithoutTemplate()
{
    // Without the template a new collection still needs one category to
    // take articles; the category dialog shapes it later.
    CollectionState &state = collection();
    ClearData();
    ClearCategories();
    auto category = std::make_unique<TKategorie>();
    category->KatNummer = 1;
    category->Kurzname = category->Name.left(3);
    category->Spalten = m_window.ViewState().DefaultLayout;
    state.Categories.push_back(std::move(category));
    state.QueryMode = 3;
    m_window.SetFileName(ProgramTexts::UnnamedMark);
    state.FileNameSet = 0;
    m_window.ClearCategoryControls();
    m_window.BuildCategoryControls();
}

// ---------------------------------------------------------------------------
// Open

void DocumentCommands::MenuDateiOeffnenClick(int filterIndex)
{
    if (!m_window.AskSaveChanges())
        return;
    const std::optional<OpenChoice> choice = m_dialogs.askOpenFile(AppPaths::dataFolder(), filterIndex);
    if (!choice)
        return;
    // Chosen by suffix alone. Text files go to the import and .tsd files to LoadSiblingFile, and
    // both return before anything is cleared here.
    const SaveFilters::OpenKind kind = SaveFilters::openKindOf(choice->path);
    if (kind == SaveFilters::OpenKind::TextImport) {
        importTextFile(choice->path);
        return;
    }
    if (kind == SaveFilters::OpenKind::SiblingFile) {
        openSiblingFile(*choice);
        return;
    }

    // Whatever the file holds, nothing of the previous collection stays.
    ClearData();
    ClearCategories();
    m_window.ClearCategoryControls();
    m_window.ShowCategory(m_window.CurrentCategory());
    m_window.SetModified(false);
    m_window.update();
    // Set after ClearData, which resets FileNameSet.
    collection().FileNameSet = 1;
    enableCollectionCommands(true);
    m_window.SetFileName(choice->path);

    const DataFileReadStatus status = loadDataFile(choice->path);
    // On a failed read the window is reset to the empty state, with the collection commands off.
    if (!wasRead(status)) {
        showNothingLoaded();
        return;
    }
    showOpened(*choice);
    // Rescued from a damaged file: unnamed, and changed until saved.
    if (status == DataFileReadStatus::Recovered)
        m_window.SetModified(true);
}

void DocumentCommands::showOpened(const OpenChoice &choice)
{
    // A read-only open leaves DataLoaded at 0, which importTextFile checks before importing.
    m_window.DataLoaded = choice.readOnly ? 0 : 1;
    m_window.ShowCategory(ViewNone);
    m_window.EnableDataCommands();
}

void DocumentCommands::importTextFile(const QString &path)
{
    if (!ImportTextFile)
        return;
    // Imported articles must land in a collection that can be saved.
    if (m_window.DataLoaded != 1) {
        // An open read-only collection is refused. With no collection open, New is run, and if it
        // leaves DataLoaded other than 1 (cancelled, or not interactive), the import is dropped.
        if (m_window.CollectionOpen()) {
            m_dialogs.showError(ReadOnlyImportRefused());
            return;
        }
        MenuDateiNeuClick();
        if (m_window.DataLoaded != 1)
            return;
    }
    ImportTextFile(path);
}

void DocumentCommands::openSiblingFile(const OpenChoice &choice)
{
    // A refused file leaves everything as it was; an accepted one has made
    // a new collection through File > New.
    if (!LoadSiblingFile || !LoadSiblingFile(choice.path))
        return;
    enableCollectionCommands(true);
    showOpened(choice);
}

void DocumentCommands::NewCollectionAfterOpen()
{
    // Open has asked about unsaved changes already.
    m_window.SetModified(false);
    MenuDateiNeuClick();
}

DataFileReadStatus DocumentCommands::loadDataFile(const QString &path)
{
    THauptfenster::BusyScope busy(m_window);
    // The busy scope lives until LoadDataFile returns.
    return LoadDataFile(m_window, path);
}

void DocumentCommands::showNothingLoaded()
{
    ClearData();
    ClearCategories();
    m_window.ClearCategoryControls();
    m_window.SetModified(false);
    m_window.DataLoaded = 0;
    m_window.SetFileName(QString());
    m_window.ShowCategory(ViewNoCategory);
    m_window.DisableDataCommands();
    enableCollectionCommands(false);
    m_window.SetProgressText(QString());
}

void DocumentCommands::enableCollectionCommands(bool enabled)
{
    // Only these four commands depend on an open collection; the grid is enabled or disabled with
    // them.
    for (const QString &name : {QStringLiteral("MenuDateiSpeichernunter"), QStringLiteral("MenuKategorie"),
                                QStringLiteral("MenuDateiDrucken"), QStringLiteral("SpeedDruck")})
        m_window.enableAction(name, enabled);
    if (QWidget *grid = m_window.grid())
        grid->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Save and Save as

bool DocumentCommands::MenuDateiSpeichernClick()
{
    // An unmodified collection counts as saved.
    if (!m_window.IsModified())
        return true;
    if (collection().FileNameSet) {
        THauptfenster::BusyScope busy(m_window);
        // SaveDataFile reports success as 0.
        return SaveDataFile(m_window) == 0;
    }
    // An unnamed collection goes to Save as, with the current format preselected.
    return MenuDateiSpeichernunterClick(SaveFilters::KarveloCurrent);
}

bool DocumentCommands::MenuDateiSpeichernunterClick(int filterIndex)
{
    // The picture folder is remembered before the dialog, because saveAsDataFile replaces it with
    // one derived from the new file name.
    m_window.PreviousPictureFolder = collection().PictureFolder;
    const std::optional<SaveChoice> choice = m_dialogs.askSaveFile(AppPaths::dataFolder(), filterIndex);
    if (!choice)
        return false;
    const int kind = choice->filterIndex;
    const QString path = SaveFilters::withDefaultSuffix(choice->path, kind);
    if (SaveFilters::isTextExport(kind)) {
        // An export leaves the collection's name and modified state alone.
        if (ExportTextFile)
            ExportTextFile(path, SaveFilters::separator(kind));
        return false;
    }
    // Only KarveloOld writes the older format; KarveloCurrent, and any other index that is not a
    // text export, writes the current one.
    return saveAsDataFile(path, kind == SaveFilters::KarveloOld ? FileFormat::Older : FileFormat::Current);
}

bool DocumentCommands::saveAsDataFile(const QString &path, quint16 fileVersion)
{
    THauptfenster::BusyScope busy(m_window);
    CollectionState &state = collection();
    state.FileVersion = fileVersion;
    const QString previous = m_window.PreviousPictureFolder;
    const bool copy = pictureCopyMode() == PictureCopyMode::Copy;
    // When paths are kept, the names must be made absolute before the picture folder changes. A
    // bare "a.jpg" under the old folder "C:/alt" is stored as "C:/alt/a.jpg".
    if (!copy)
        MakePicturePathsAbsolute(previous);

    state.FileNameSet = 1;
    m_window.SetFileName(path);
    m_window.ShowCategory(ViewRefresh);
    // Computed after SetFileName(path), so that DataFileFolder and DataFileName refer to the new
    // file. The picture folder is a subfolder named after the data file and ends in "/".
    state.PictureFolder = state.DataFileFolder + state.DataFileName + QLatin1Char('/');

    bool saved = false;
    // An aborted picture copy skips the save. With KeepPaths nothing is copied, and the file is
    // written at once.
    if (!copy || CopyPicturesTo(previous))
        saved = SaveDataFile(m_window) == 0;
    // The picture names and the file name changed: until a file holds
    // them, quitting must ask.
    if (!saved)
        m_window.SetModified(true);
    return saved;
}

DocumentCommands::PictureCopyMode DocumentCommands::pictureCopyMode()
{
    // The option decides; only Ask shows the question.
    switch (Optionen().GraphikKopieren) {
    case TOptionen::PictureCopy::Always:
        return PictureCopyMode::Copy;
    case TOptionen::PictureCopy::Never:
        return PictureCopyMode::KeepPaths;
    case TOptionen::PictureCopy::Ask:
        break;
    }
    return AskCopyPictures() ? PictureCopyMode::Copy : PictureCopyMode::KeepPaths;
}

// ---------------------------------------------------------------------------
// Pictures

bool DocumentCommands::AskCopyPictures()
{
    return m_dialogs.askCopyPictures();
}

CopyErrorQuestion DocumentCommands::copyErrorQuestion()
{
    // The lambda captures this, so the returned question must not be called after this object is
    // gone.
    return [this](const QString &message) { return m_dialogs.askCopyError(message); };
}

bool DocumentCommands::CopyPicturesTo(const QString &previousFolder)
{
    const CollectionState &state = collection();
    UnreadableSources unreadable;
    // Unreadable pictures are collected in unreadable instead of being asked about one by one;
    // write errors still ask.
    const bool goOn = ::CopyPicturesTo(state.RecordListHead, state.RecordCount(), previousFolder, state.PictureFolder,
                                       copyErrorQuestion(),
                                       [this](const QString &text) { m_window.SetProgressText(text); }, &unreadable);
    // Missing pictures are no reason to stop: one notice after the copy.
    if (!unreadable.names.isEmpty())
        m_dialogs.showError(UnreadableSourcesMessage(unreadable.names));
    return goOn;
}

void DocumentCommands::MakePicturePathsAbsolute(const QString &previousFolder)
{
    ::MakePicturePathsAbsolute(collection().RecordListHead, previousFolder);
}

bool DocumentCommands::WriteRetryDiskFull(const QString &source, const QString &destination)
{
    return ::WriteRetryDiskFull(source, destination, copyErrorQuestion());
}

PictureCopyResult DocumentCommands::CopyPictureIntoCollection(const QString &pictureName)
{
    // The stored name becomes a local path, and the folder is given one trailing separator. With
    // no unreadable list passed, an unreadable source is asked about.
    return PictureCopy::copyInto(PictureCopy::localPath(pictureName),
                                 PicturePaths::joined(collection().PictureFolder, QString()), copyErrorQuestion());
}

// ---------------------------------------------------------------------------
// Clearing

void DocumentCommands::ClearData()
{
    CollectionState &state = collection();
    state.FileNameSet = 0;
    state.ClearRecords();
    // After the records are gone, so the grid keeps no row of them.
    m_window.ShowCategory(ViewNone);
}

void DocumentCommands::ClearCategories()
{
    collection().ClearCategories();
}
