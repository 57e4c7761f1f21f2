#pragma once

#include "DataFile.h"
#include "DataFileHost.h"
#include "Formatting.h"
#include "ListHost.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class AuxListPrompter;
class CollectionGrid;
class InstanceLock;
class QAction;
class QMenu;
class QPrintDialog;
class QPrinter;
class QShortcut;
class QToolBar;
class TAddressLists;
class THilfsDBLists;
class TStatuszeile;

// The program's main window: menus, the five toolbars, the status line, the
// grid of the current view, the start-up and close sequence, and the state
// that every other subsystem reads and writes (view, file name, modified).
//
// Subsystems built elsewhere are reached through the hooks below; a hook
// left empty is a step that does nothing (see the comment at each hook).
// Actions and tool buttons carry their German component names as
// objectName ("MenuDateiOeffnen", "SpeedNeu"); find them with action().
class THauptfenster : public QMainWindow, public DataFileHost, public ListHost
{
    Q_OBJECT

public:
    // Commands of other subsystems the window calls.
    struct Hooks
    {
        // --- document commands (File menu, automatic save)
        std::function<void()> MenuDateiNeuClick;
        std::function<void()> MenuDateiOeffnenClick;
        // True when the collection was saved or had nothing to save; false
        // when the save failed or the Save-as dialog was cancelled.
        std::function<bool()> MenuDateiSpeichernClick;
        std::function<void()> MenuDateiSpeichernunterClick;
        // Reads a data file into the collection.
        std::function<DataFileReadStatus(const QString &path)> LoadDataFile;
        // Frees all records (the close and the silent New at start-up).
        std::function<void()> ClearData;

        // --- record commands, search and filter
        // Whether an article passes the current filter; empty: no filter.
        std::function<bool(const TDaten &record)> RecordPassesFilter;
        // Shows the selected article's pictures (the window's own
        // ShowRecordPicture unless replaced).
        std::function<void()> ShowRecordPicture;

        // --- placement of the window and the toolbars (the window's own
        // unless replaced)
        std::function<void()> LoadWindowPlacement;
        std::function<void()> SaveWindowPlacement;
        std::function<void()> LoadToolbarPositions;
        std::function<void()> SaveToolbarPositions;

        // --- categories
        std::function<void()> TakeTemplateSnapshot;
        std::function<void()> FindNewCategories;
        std::function<void()> MenuExtrasKategorienClick;

        // --- file password dialog of the data file
        std::function<int(bool offerWriteProtected, QByteArray &typed)> AskFilePassword;

        // --- tools, tips, online
        std::function<void()> BuildToolsMenu;
        std::function<void()> MenuExtrasTippClick;
        std::function<void()> StartUpdateCheck;
    };

    explicit THauptfenster(QWidget *parent = nullptr);
    ~THauptfenster() override;

    // Answers the list file's questions and pauses (tests); nullptr shows
    // real windows. Takes effect for windows created afterwards.
    static void setAuxListPrompter(AuxListPrompter *prompter);

    // Reads the auxiliary lists and the address book from the list file
    // (the last part of the window's creation; the program calls it right
    // after constructing the window, tests only when they need the file).
    void LoadAuxLists();

    Hooks &hooks() { return m_hooks; }
    // The grid of the current view, the window's central widget.
    QWidget *grid() const;
    CollectionGrid *collectionGrid() const { return m_grid; }

    // Controls by their component names.
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolBar *toolBar(const QString &name) const;
    // The dock area's popup: the entries of DockMenu, so that switching a
    // toolbar there keeps every check mark in step.
    QMenu *createPopupMenu() override;
    TStatuszeile *statusLine() const { return m_statusLine; }
    QTimer &SpeicherIntervall() { return m_autoSaveTimer; }

    // --- start-up and shutdown
    // The first activation's work; later calls return at once.
    void FormActivate();
    bool AskSaveChanges();
    void MenuDateiBeendenClick();
    // The data file named on the command line (arguments after the program).
    void setCommandLine(const QStringList &arguments) { m_commandLine = arguments; }
    void SetupDateFormat();
    QString DateFormatText() const { return Formatting::dateFormat(); }

    // --- view and main-window state
    qint32 CurrentCategory() const { return m_viewState.CurrentCategory; }
    QString ViewTitle() const;
    QString UpdateNewRecordCommands();
    QString UpdateNewRecordCommandsFor(qint32 view);
    bool IsModified() const { return m_modified != 0; }
    // A collection is open: one that may be edited, or one opened
    // write-protected. Without one the program's caption shows and only the
    // commands that need no collection are enabled.
    bool CollectionOpen() const;
    QString FilePath() const { return m_viewState.FilePath; }
    void SetupGridColumns();

    // --- status line
    void LayoutStatusPanels();
    void StatuszeileDblClick();

    // --- pictures
    // With pictures shown always, the selected article's two pictures in
    // the picture windows beside the main window; otherwise both windows
    // close.
    void ShowRecordPicture();

    // --- category menu and buttons
    void MenuKategorieAlleartikelClick();

    // --- commands
    // Binds a menu entry or tool button to its handler. Commands whose
    // handler is not bound stay disabled whatever the enabling lists say.
    void setCommand(const QString &name, std::function<void()> handler);
    // Enables or disables a command (or a whole menu, by its name) as the
    // window's rules want it; see setCommand.
    void enableAction(const QString &name, bool enabled);
    void showAction(const QString &name, bool visible);
    // Applies the enabling rules again, after hooks have been filled.
    void refreshCommandStates();

    // "Karvelo" + " - " + DataFileName: the text the taskbar shows for the
    // program, so a collector sees which collection is open.
    QString ApplicationTitle() const { return m_applicationTitle; }

    // While a save, a load or another long operation runs, the automatic
    // save waits. Document code holds one of these around its work.
    class BusyScope
    {
    public:
        explicit BusyScope(THauptfenster &window) : m_window(window) { ++m_window.m_busy; }
        ~BusyScope() { --m_window.m_busy; }
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        THauptfenster &m_window;
    };
    void SpeicherIntervallTimer();
    // Sets the automatic-save timer from the settings. keepEnabledOnBadText:
    // at start-up an interval that is no number leaves the timer's enabled
    // state alone; the options command disables it instead.
    void ApplyAutoSaveSettings(bool keepEnabledOnBadText);

    // --- DataFileHost
    DataFileViewState &ViewState() override { return m_viewState; }
    void SetProgressText(const QString &text) override;
    void SetProgressMax(qint32 count) override;
    void SetProgress(qint32 position) override;
    void StepProgress() override;
    void SetModified(bool modified) override;
    void SetFileName(const QString &path) override;
    void ShowCategory(qint32 view) override;
    void EnableDataCommands() override;
    void DisableDataCommands() override;
    void ClearCategoryControls() override;
    void BuildCategoryControls() override;
    void UpdateNumberPartFlags() override;
    void FindNewCategories() override;
    bool FirstActivationDone() const override { return m_firstActivationDone != 0; }
    void ClearPreviousPictureFolder() override { PreviousPictureFolder.clear(); }
    void ShowPasswordMark(bool protectedFile) override;
    HostAnswer AskQuestion(const QString &text) override;
    void ShowMessage(HostMessage kind, const QString &text) override;
    int AskFilePassword(bool offerWriteProtected, QByteArray &typed) override;

    // --- ListHost
    TKatMarke &LayoutMarks() override { return m_layoutMarks; }
    ColumnLayoutRules::AlignSettings AlignSettings() const override;
    void FillGrid() override;
    bool AskYesNo(const QString &question) override;
    void ShowError(const QString &message) override;

    // 1 while the collection may be edited, 0 before any collection and
    // while it is write-protected. Every change re-applies the commands'
    // enabling rules, so that nothing that changes the collection stays
    // enabled while the change could not be saved.
    class EditableFlag
    {
    public:
        explicit EditableFlag(THauptfenster &window) : m_window(window) {}
        EditableFlag(const EditableFlag &) = delete;
        EditableFlag &operator=(quint8 value)
        {
            m_value = value;
            m_window.refreshCommandStates();
            return *this;
        }
        operator quint8() const { return m_value; }

    private:
        THauptfenster &m_window;
        quint8 m_value = 0;
    };

    // --- fields other subsystems read and write
    EditableFlag DataLoaded{*this};
    quint8 ResortPending = 0;      // sort before the next grid fill
    quint8 CutInProgress = 0;      // the next delete comes from Cut
    quint8 HerstellerColumnShown = 0;
    quint8 ModellColumnShown = 0;
    quint8 ColumnResizePending = 0;
    quint8 KeepStatusTextOnce = 0; // the first picture update keeps panel 0
    quint8 InteractiveNew = 1;     // 0 while start-up reads the template
    quint8 Closing = 0;            // 1 while the close query runs
    std::unique_ptr<TDaten> SearchTemplate;
    std::unique_ptr<TDaten> FilterTemplate;  // no filter when empty
    QString FilterLabel;
    std::unique_ptr<TAddressLists> AddressLists;
    std::unique_ptr<THilfsDBLists> AuxLists;
    QString PreviousPictureFolder;
    QString DataFileName;          // file part of FilePath without extension
    QString DataFileFolder;        // folder part of FilePath, with "/"
    QString CompaniesFolder;       // program folder + "Firmen"
    int MouseX = 0;
    int MouseY = 0;
    QPrintDialog *PrintDialog = nullptr;  // nullptr when it cannot be made

    // The first showing restores the stored placement just before the
    // window system maps the window (see RestoreWindowPlacement).
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class BusyScope;

    void buildMenusAndToolBars();
    QAction *newAction(QMenu *menu, const QString &name, const QString &caption,
                       const QKeySequence &shortcut = {}, const QString &hint = {});
    QAction *newSpeedButton(QToolBar *bar, const QString &name, const QString &hint);
    QMenu *newMenu(QMenu *parent, const QString &name, const QString &caption);
    QToolBar *newToolBar(const QString &name);
    void connectCommands();
    bool commandAvailable(const QAction *action) const;
    void applyEnabled(QAction *action);
    void runDocumentCommand(const std::function<void()> &command);
    bool saveCollection();
    void ToggleToolBar(const QString &name);
    void UpdateDockEntries(const QString &name);
    void CategoryControlClick(int categoryNumber);
    void FormClose();
    void RestoreWindowPlacement();
    // The state of a start without a file: nothing loaded, nothing to edit.
    void ShowNoCollection();
    // True when it took the articles a damaged file still held.
    bool OpenFirstCollection(const QString &path, bool fileNameSetAlways);
    void runHook(const std::function<void()> &hook);
    void showGridPopup(const QPoint &at);

    Hooks m_hooks;
    DataFileViewState m_viewState;
    quint8 m_modified = 0;
    quint8 m_firstActivationDone = 0;
    int m_busy = 0;
    bool m_closeAccepted = false;
    bool m_auxListsLoaded = false;
    bool m_placementRestored = false;
    bool m_filling = false;

    QString m_progressText;
    qint32 m_progressMax = 0;
    qint32 m_progressPosition = 0;
    qint32 m_lastShownPercent = 0;

    QStringList m_commandLine;

    std::unique_ptr<InstanceLock> m_instanceLock;
    std::unique_ptr<QPrinter> m_printer;
    QTimer m_autoSaveTimer;
    CollectionGrid *m_grid = nullptr;
    TKatMarke m_layoutMarks;
    TStatuszeile *m_statusLine = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_commands;
    QString m_applicationTitle = QStringLiteral("Karvelo");
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolBar *> m_toolBars;
    QList<QAction *> m_categoryEntries;
    QList<QAction *> m_categoryButtons;
    // The keys of categories kept out of the menu (a hidden action's
    // shortcut does not fire); each is live only while its entry is hidden.
    QList<QShortcut *> m_categoryKeys;
};
