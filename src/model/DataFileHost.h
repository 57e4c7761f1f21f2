#pragma once

#include "TKategorie.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <limits>

// View selector values of the main window's CurrentCategory.
constexpr qint32 ViewNoCategory = 0;
constexpr qint32 ViewAllArticles = std::numeric_limits<qint32>::max();
// Arguments of ShowCategory only, never stored: keep the view, redraw it.
constexpr qint32 ViewRefresh = 2147483645;
constexpr qint32 ViewNone = 2147483646;

// Sort code of an empty sort level.
constexpr qint32 SortLevelEmpty = 65535;

// The main window's state that the data file stores and restores.
struct DataFileViewState
{
    qint32 CurrentCategory = ViewNoCategory;
    ColumnLayout DefaultLayout;
    quint8 LayoutQuestionAnswered = 0;
    std::array<qint32, 3> SortCodes{SortLevelEmpty, SortLevelEmpty, SortLevelEmpty};
    quint8 StandardSort = 1;
    qint32 HighestInventoryNumber = 0;
    QString FilePath;  // the open file; "[Unbenannt]" for a new collection
};

// Results of the password dialog TPasswort.
namespace PasswordResult {
constexpr int Cancel = 2;
constexpr int Ok = 1;
constexpr int WriteProtected = 5;  // "Schreib&geschützt"
constexpr int Delete = 7;          // "&Löschen"
} // namespace PasswordResult

enum class HostAnswer { Yes, No, Cancel };

// German message boxes of the data file. Each comes with the beep of its
// kind first.
enum class HostMessage {
    ErrorAbort,  // error box with one Abort button (stop tone)
    ErrorOk,     // error box with OK (stop tone)
    WriteError,  // error box with one Abort button (exclamation tone)
    Warning,     // warning box with OK (exclamation tone)
};

// What the data file and the password command need from the main window.
// The main window implements it; tests use a fake.
class DataFileHost
{
public:
    virtual ~DataFileHost() = default;

    virtual DataFileViewState &ViewState() = 0;

    // Progress display of the status line. A non-empty text switches it on,
    // an empty text returns to the panels.
    virtual void SetProgressText(const QString &text) = 0;
    virtual void SetProgressMax(qint32 count) = 0;
    virtual void SetProgress(qint32 position) = 0;
    virtual void StepProgress() = 0;

    virtual void SetModified(bool modified) = 0;
    // Also sets collection().DataFileName and DataFileFolder.
    virtual void SetFileName(const QString &path) = 0;
    virtual void ShowCategory(qint32 view) = 0;
    virtual void EnableDataCommands() = 0;
    virtual void DisableDataCommands() = 0;
    // Category menu and toolbar buttons.
    virtual void ClearCategoryControls() = 0;
    virtual void BuildCategoryControls() = 0;
    virtual void UpdateNumberPartFlags() = 0;
    virtual void FindNewCategories() = 0;
    // True once the main window's first activation has run.
    virtual bool FirstActivationDone() const = 0;
    // Forgets the picture folder remembered for a later Save as.
    virtual void ClearPreviousPictureFolder() = 0;
    // Status panel 3: "Passwortgeschützt" or empty.
    virtual void ShowPasswordMark(bool protectedFile) = 0;

    // Warning box, Yes/No/Cancel, question tone.
    virtual HostAnswer AskQuestion(const QString &text) = 0;
    // Confirmation box, Yes/No, question tone; true on Yes.
    virtual bool AskYesNo(const QString &question) = 0;
    virtual void ShowMessage(HostMessage kind, const QString &text) = 0;
    // The reader's password prompt (TPasswort in its prompt form; the
    // "Schreib&geschützt" button only when offerWriteProtected). Returns a
    // PasswordResult value; typed receives the text in either case.
    // PromptFilePassword (src/model/ui/PasswordCommand.h) does all of it.
    virtual int AskFilePassword(bool offerWriteProtected, QByteArray &typed) = 0;
};
