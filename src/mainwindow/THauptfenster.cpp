/*
 * The program's main window. It holds the actions, menus and toolbars by object name, the
 * collection grid and the status line, runs the start-up sequence on its first activation, and
 * runs the close sequence. Commands reach their work through fixed connections or through handlers
 * registered with setCommand, and much of the work is delegated to the optional functions in
 * m_hooks, which runHook skips when they are empty. applyEnabled recomputes each action's enabled
 * state from the state it was asked for, from whether a handler or hook exists, and from
 * DataLoaded and the file path. Status panel 0 shows hints, panels 1 and 2 show the grid's texts,
 * panel 3 the password mark and panel 4 the changed mark.
 */
#include "THauptfenster.h"

#include "AppPaths.h"
#include "AuxDatabases.h"
#include "ColumnLayoutRules.h"
#include "CollectionCurrency.h"
#include "CollectionGrid.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "ImageFile.h"
#include "InstanceLock.h"
#include "LiteralCaption.h"
#include "MessageBoxes.h"
#include "NViewLib.h"
#include "PictureWindows.h"
#include "RegionalSettings.h"
#include "Scrambling.h"
#include "ServiceWait.h"
#include "StartupRules.h"
#include "TDatAnz.h"
#include "TSortFenster.h"
#include "TAddressLists.h"
#include "THilfsDBLists.h"
#include "TOptionen.h"
#include "TStatuszeile.h"
#include "WindowPlacement.h"
#include "WindowsPath.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QSet>
#include <QStatusTipEvent>
#include <QShortcut>
#include <QToolBar>

#include <cmath>
#include <exception>

namespace {

// The caption used whenever no collection is open.
const QString programCaption = QStringLiteral("Karvelo Version 2.5.1");

// Rounds to the nearest whole number, halves to the even neighbour.
int nearest(double value)
{
    // std::nearbyint follows the current rounding mode, which rounds to nearest by default. It is
    // used for the status panel widths and the progress percentage.
    return static_cast<int>(std::nearbyint(value));
}

QString reasonOf(const std::exception &e)
{
    // what() gives a narrow string; it is read in the local 8-bit encoding for the message boxes.
    return QString::fromLocal8Bit(e.what());
}

AuxListPrompter *&auxListPrompter()
{
    // A single pointer shared by all windows. setAuxListPrompter sets it, and it is passed on,
    // possibly null, to loading, maintaining and saving the auxiliary lists.
    static AuxListPrompter *prompter = nullptr;
    return prompter;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

THauptfenster::THauptfenster(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Hauptfenster"));
    resize(640, 491);

    // C1: the program's running mark; a second copy starts all the same.
    m_instanceLock = std::make_unique<InstanceLock>();
    // C2
    CompaniesFolder = AppPaths::programFolder() + QStringLiteral("Firmen");

    m_statusLine = new TStatuszeile(this);
    setStatusBar(m_statusLine);
    // The status line's last mouse position is kept for StatuszeileDblClick.
    connect(m_statusLine, &TStatuszeile::mouseMoved, this, [this](int x, int y) {
        MouseX = x;
        MouseY = y;
    });
    connect(m_statusLine, &TStatuszeile::doubleClicked, this, &THauptfenster::StatuszeileDblClick);

    // The actions must exist before connectCommands and the code below look them up by name.
    buildMenusAndToolBars();
    connectCommands();

    m_grid = new CollectionGrid(*this, collection(), this);
    m_grid->setObjectName(QStringLiteral("Datenbereich"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &THauptfenster::showGridPopup);
    const auto openSelected = [this] {
        // Going through the action means that Enter and activating a record do nothing while
        // FillGrid or the collection state keep Open disabled.
        if (QAction *open = m_actions.value(QStringLiteral("DatenPopUpOeffnen")); open && open->isEnabled())
            open->trigger();
    };
    connect(m_grid, &CollectionGrid::RecordActivated, this, openSelected);
    // Enter opens the selected article as the double click does, wherever
    // the focus is in the window.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        enter->setObjectName(QStringLiteral("EnterOeffnen"));
        connect(enter, &QShortcut::activated, this, openSelected);
    }
    // Another row, by click or key: its pictures. A grid fill shows them
    // once at its end.
    connect(m_grid, &CollectionGrid::CurrentRecordChanged, this, [this] {
        // FillGrid sets m_filling around the grid's own fill.
        if (!m_filling)
            runHook(m_hooks.ShowRecordPicture);
    });
    setCentralWidget(m_grid);

    // Defaults for the hooks the window fills in itself. Any hook left empty is skipped by
    // runHook.
    m_hooks.ShowRecordPicture = [this] { ShowRecordPicture(); };
    WindowPlacement::TrackNormalPlace(*this);
    WindowPlacement::CheckPlaceOnceFramed(*this);
    m_hooks.LoadWindowPlacement = [this] { WindowPlacement::LoadWindowPlacement(*this); };
    m_hooks.SaveWindowPlacement = [this] { WindowPlacement::SaveWindowPlacement(*this); };
    m_hooks.LoadToolbarPositions = [this] { WindowPlacement::LoadToolbarPositions(*this); };
    m_hooks.SaveToolbarPositions = [this] { WindowPlacement::SaveToolbarPositions(*this); };

    m_autoSaveTimer.setObjectName(QStringLiteral("SpeicherIntervall"));
    // Ten minutes until ApplyAutoSaveSettings sets the interval from the options. The timer is not
    // started here.
    m_autoSaveTimer.setInterval(600000);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &THauptfenster::SpeicherIntervallTimer);

    // The design state: nothing open, nothing to save.
    for (const QString &name : {QStringLiteral("MenuDateiSpeichern"), QStringLiteral("SpeedSpeichern"),
                                QStringLiteral("MenuDateiSpeichernunter"), QStringLiteral("MenuDateiDrucken"),
                                QStringLiteral("SpeedDruck"), QStringLiteral("MenuKategorie"),
                                QStringLiteral("MenuBearbeiten"), QStringLiteral("SpeedNeu"),
                                QStringLiteral("SpeedAendern"), QStringLiteral("SpeedLoeschen"),
                                QStringLiteral("SpeedAusschneiden"), QStringLiteral("SpeedKopieren"),
                                QStringLiteral("MenuBearbeitenKopieren"), QStringLiteral("SpeedEinfuegen")})
        enableAction(name, false);
    for (QAction *action : std::as_const(m_actions))
        applyEnabled(action);

    // C3: the auxiliary lists and the address book, read by LoadAuxLists.
    AddressLists = std::make_unique<TAddressLists>();
    // FormActivate later hands the options a raw pointer to AuxLists.
    AuxLists = std::make_unique<THilfsDBLists>();
    // C4
    FilterTemplate.reset();
    // C5
    setWindowTitle(programCaption);
    // C6: the clipboard's private format is a MIME type; nothing to register.
    // C7
    m_firstActivationDone = 0;
    // C8: eight pixels more than the grid font's height.
    m_grid->verticalHeader()->setDefaultSectionSize(8 + QFontInfo(m_grid->font()).pixelSize());
    // C9
    BuildDefaultColumns(m_viewState.DefaultLayout);
}

THauptfenster::~THauptfenster()
{
    // A window freed while shown hides its toolbars on the way; their menu
    // entries must not hear of it then.
    for (QToolBar *bar : findChildren<QToolBar *>())
        disconnect(bar, nullptr, this, nullptr);
    // Released in the body, before the members and the child widgets are destroyed.
    m_instanceLock.reset();
}

QWidget *THauptfenster::grid() const
{
    return m_grid;
}

void THauptfenster::setAuxListPrompter(AuxListPrompter *prompter)
{
    // Sets the shared pointer, so it applies to every window.
    auxListPrompter() = prompter;
}

void THauptfenster::LoadAuxLists()
{
    LoadAuxDatabases(this, *AddressLists, *AuxLists, auxListPrompter());
    // FormClose saves the lists only once this flag is set.
    m_auxListsLoaded = true;
}

void THauptfenster::showGridPopup(const QPoint &at)
{
    // Only below the header row: the header has no popup.
    const int row = m_grid->rowAt(at.y());
    // rowAt gives -1 where no row lies under the point.
    if (row < 0)
        return;
    // SetCurrentRow is given the view row plus one: a click on the topmost row, row 0, passes 1.
    m_grid->SetCurrentRow(row + 1);
    // The point is mapped through the viewport, the same coordinates rowAt was given.
    m_menus.value(QStringLiteral("DatenPopUpMenu"))->popup(m_grid->viewport()->mapToGlobal(at));
}

void THauptfenster::runHook(const std::function<void()> &hook)
{
    // A hook left unset is skipped, so every hook called through here is optional.
    if (hook)
        hook();
}

// ---------------------------------------------------------------------------
// Commands

QAction *THauptfenster::action(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *THauptfenster::menu(const QString &name) const
{
    return m_menus.value(name);
}

QToolBar *THauptfenster::toolBar(const QString &name) const
{
    return m_toolBars.value(name);
}

void THauptfenster::connectCommands()
{
    // These connections are fixed for the window's life, unlike a setCommand handler, which can be
    // replaced.
    auto bind = [this](const QString &name, auto slot) {
        connect(m_actions.value(name), &QAction::triggered, this, slot);
    };
    // New, Open and Save as go through runDocumentCommand. It does nothing while the hook is empty
    // and otherwise runs the hook inside a BusyScope.
    bind(QStringLiteral("MenuDateiNeu"), [this] { runDocumentCommand(m_hooks.MenuDateiNeuClick); });
    bind(QStringLiteral("SpeedNeueDatei"), [this] { runDocumentCommand(m_hooks.MenuDateiNeuClick); });
    bind(QStringLiteral("MenuDateiOeffnen"), [this] { runDocumentCommand(m_hooks.MenuDateiOeffnenClick); });
    bind(QStringLiteral("SpeedLaden"), [this] { runDocumentCommand(m_hooks.MenuDateiOeffnenClick); });
    // Save takes the same path as the close question, the double click on the status line and the
    // timer.
    bind(QStringLiteral("MenuDateiSpeichern"), [this] { saveCollection(); });
    bind(QStringLiteral("SpeedSpeichern"), [this] { saveCollection(); });
    bind(QStringLiteral("MenuDateiSpeichernunter"),
         [this] { runDocumentCommand(m_hooks.MenuDateiSpeichernunterClick); });
    bind(QStringLiteral("MenuDateiBeenden"), [this] { MenuDateiBeendenClick(); });
    bind(QStringLiteral("MenuKategorieAlleartikel"), [this] { MenuKategorieAlleartikelClick(); });
    bind(QStringLiteral("SpeedAlles"), [this] { MenuKategorieAlleartikelClick(); });
    // Registered with setCommand, so commandAvailable counts it as available.
    setCommand(QStringLiteral("MenuExtrasHilfsDB"), [this] {
        RunAuxListMaintenance(this, *AuxLists, *AddressLists, auxListPrompter());
    });
    const auto columnChooser = [this] { RunColumnChooser(this, *this, collection()); };
    const auto sortDialog = [this] { RunSortDialog(this, *this, collection()); };
    setCommand(QStringLiteral("MenuExtrasFelder"), columnChooser);
    setCommand(QStringLiteral("MenuExtrasSortierung"), sortDialog);
    setCommand(QStringLiteral("SpeedSortierung"), sortDialog);
    bind(QStringLiteral("MenuExtrasKategorien"), [this] { runHook(m_hooks.MenuExtrasKategorienClick); });
    bind(QStringLiteral("MenuExtrasTipp"), [this] { runHook(m_hooks.MenuExtrasTippClick); });
}

void THauptfenster::setCommand(const QString &name, std::function<void()> handler)
{
    QAction *target = m_actions.value(name);
    if (!target || !handler)
        return;
    // A later call for the same name replaces the stored handler without a second connection,
    // because the one connected slot looks the handler up each time it is triggered. An unknown
    // name or an empty handler leaves everything as it was.
    const bool first = !m_commands.contains(name);
    m_commands.insert(name, handler);
    if (first)
        connect(target, &QAction::triggered, this, [this, name] {
            if (const auto handler = m_commands.value(name))
                handler();
        });
    // The action's availability may have just changed.
    applyEnabled(target);
}

bool THauptfenster::commandAvailable(const QAction *action) const
{
    // An action is available when it is marked alwaysAvailable, when a setCommand handler exists
    // for it, or, for the fixed connections listed below, when their hook is set. Any other action
    // is unavailable.
    const QString name = action->objectName();
    if (action->property("alwaysAvailable").toBool() || m_commands.contains(name))
        return true;
    if (name == QLatin1String("MenuDateiNeu") || name == QLatin1String("SpeedNeueDatei"))
        return bool(m_hooks.MenuDateiNeuClick);
    if (name == QLatin1String("MenuDateiOeffnen") || name == QLatin1String("SpeedLaden"))
        return bool(m_hooks.MenuDateiOeffnenClick);
    if (name == QLatin1String("MenuDateiSpeichern") || name == QLatin1String("SpeedSpeichern"))
        return bool(m_hooks.MenuDateiSpeichernClick);
    if (name == QLatin1String("MenuDateiSpeichernunter"))
        return bool(m_hooks.MenuDateiSpeichernunterClick);
    if (name == QLatin1String("MenuExtrasKategorien"))
        return bool(m_hooks.MenuExtrasKategorienClick);
    if (name == QLatin1String("MenuExtrasTipp"))
        return bool(m_hooks.MenuExtrasTippClick);
    return false;
}

namespace {

// Commands that change the collection (or write it): never while it is
// write-protected or none is open, whatever else enables them.
const QSet<QString> &editingCommands()
{
    static const QSet<QString> names = {
        QStringLiteral("MenuBearbeitenNeu"),          QStringLiteral("DatenPopUpNeu"),
        QStringLiteral("SpeedNeu"),                   QStringLiteral("MenuBearbeitenAendern"),
        QStringLiteral("DatenPopUpAendern"),          QStringLiteral("SpeedAendern"),
        QStringLiteral("MenuBearbeitenLoeschen"),     QStringLiteral("DatenPopUpLoeschen"),
        QStringLiteral("SpeedLoeschen"),              QStringLiteral("MenuBearbeitenAusschneiden"),
        QStringLiteral("DatenPopUpAusschneiden"),     QStringLiteral("SpeedAusschneiden"),
        QStringLiteral("MenuBearbeitenEinfuegen"),    QStringLiteral("DatenPopUpEinfuegen"),
        QStringLiteral("SpeedEinfuegen"),             QStringLiteral("MenuBearbeitenPreisaendern"),
        QStringLiteral("MenuExtrasKategorien"),       QStringLiteral("MenuExtrasKategorienUebernahme"),
        QStringLiteral("MenuDateiImportieren"),       QStringLiteral("MenuDateiSpeichern"),
        QStringLiteral("SpeedSpeichern"),             QStringLiteral("MenuDateiPasswort"),
        QStringLiteral("SpeedKey"),
    };
    return names;
}

// Commands that read or show the open collection, write-protected or not.
const QSet<QString> &collectionCommands()
{
    static const QSet<QString> names = {
        QStringLiteral("MenuDateiSpeichernunter"), QStringLiteral("MenuDateiExportieren"),
        QStringLiteral("MenuDateiDrucken"),        QStringLiteral("SpeedDruck"),
        QStringLiteral("MenuBearbeitenKopieren"),  QStringLiteral("DatenPopUpKopieren"),
        QStringLiteral("SpeedKopieren"),           QStringLiteral("MenuBearbeitenOeffnen"),
        QStringLiteral("DatenPopUpOeffnen"),       QStringLiteral("MenuKategorie"),
        QStringLiteral("SpeedAlles"),              QStringLiteral("MenuExtrasSuchen"),
        QStringLiteral("SpeedSuchen"),             QStringLiteral("MenuExtrasWeitersuchen"),
        QStringLiteral("SpeedSuchenWeiter"),       QStringLiteral("MenuExtrasFilter"),
        QStringLiteral("SpeedFilter"),             QStringLiteral("MenuExtrasSortierung"),
        QStringLiteral("SpeedSortierung"),         QStringLiteral("MenuExtrasFelder"),
        QStringLiteral("MenuExtrasGesamt"),        QStringLiteral("SpeedGesamt"),
    };
    return names;
}

} // namespace

bool THauptfenster::CollectionOpen() const
{
    // Example: a write-protected collection (DataLoaded 0) that has a file path counts as open, so
    // it can be exported or printed but not edited.
    return DataLoaded == 1 || !m_viewState.FilePath.isEmpty();
}

void THauptfenster::applyEnabled(QAction *action)
{
    const QVariant wanted = action->property("wantedEnabled");
    const QString name = action->objectName();
    // Example: EnableDataCommands asks for MenuDateiImportieren, but while DataLoaded is 0 the
    // entry stays disabled.
    const bool stateAllows = editingCommands().contains(name)      ? DataLoaded == 1
                             : collectionCommands().contains(name) ? CollectionOpen()
                                                                   : true;
    // All three conditions must hold. An action that was never given a wanted state counts as
    // wanted enabled.
    action->setEnabled((!wanted.isValid() || wanted.toBool()) && commandAvailable(action) && stateAllows);
}

void THauptfenster::enableAction(const QString &name, bool enabled)
{
    if (QAction *target = m_actions.value(name)) {
        // The wish is stored on the action, so each later applyEnabled recomputes from it rather
        // than from the action's last enabled state.
        target->setProperty("wantedEnabled", enabled);
        applyEnabled(target);
    }
}

void THauptfenster::refreshCommandStates()
{
    for (QAction *action : std::as_const(m_actions))
        applyEnabled(action);
}

void THauptfenster::showAction(const QString &name, bool visible)
{
    // Visibility is separate from the enabled state, and nothing recomputes it.
    if (QAction *target = m_actions.value(name))
        target->setVisible(visible);
}

void THauptfenster::runDocumentCommand(const std::function<void()> &command)
{
    if (!command)
        return;
    BusyScope busy(*this);
    command();
}

bool THauptfenster::saveCollection()
{
    // Without a save hook this reports failure. AskSaveChanges treats that as a failed save and
    // keeps the window open.
    if (!m_hooks.MenuDateiSpeichernClick)
        return false;
    BusyScope busy(*this);
    return m_hooks.MenuDateiSpeichernClick();
}

void THauptfenster::ToggleToolBar(const QString &name)
{
    QToolBar *bar = m_toolBars.value(name);
    if (!bar)
        return;
    // Flips the toolbar by its hidden state, then updates both check entries that mirror it.
    bar->setVisible(bar->isHidden());
    UpdateDockEntries(name);
}

void THauptfenster::UpdateDockEntries(const QString &name)
{
    const QToolBar *bar = m_toolBars.value(name);
    if (!bar)
        return;
    const bool shown = !bar->isHidden();
    // Both entries, "DockMenu" and "MenuDock" followed by the toolbar's name, are expected to
    // exist for every toolbar.
    m_actions.value(QStringLiteral("DockMenu") + name)->setChecked(shown);
    m_actions.value(QStringLiteral("MenuDock") + name)->setChecked(shown);
}

// ---------------------------------------------------------------------------
// First activation

void THauptfenster::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The first activation opens dialogs; it runs after the activation
    // itself has been handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_firstActivationDone)
        QMetaObject::invokeMethod(this, &THauptfenster::FormActivate, Qt::QueuedConnection);
}

void THauptfenster::FormActivate()
{
    // A1
    if (m_firstActivationDone)
        return;
    // Set at once, because the dialogs opened below change the window's activation again and would
    // otherwise queue the start-up a second time.
    m_firstActivationDone = 1;
    HerstellerColumnShown = 0;
    ModellColumnShown = 0;
    CutInProgress = 0;

    // A3: the money pattern follows the regional currency position
    // (Formatting::currentPriceFormat), the same for every display.

    // A2, A4
    CompaniesFolder = AppPaths::programFolder() + QStringLiteral("Firmen");
    m_layoutMarks.Clear();
    SearchTemplate = std::make_unique<TDaten>();

    // A5
    m_viewState.SortCodes = {0, 3, 4};
    ColumnResizePending = 0;
    KeepStatusTextOnce = 1;
    m_viewState.LayoutQuestionAnswered = 1;
    collection().PasswordKind = PasswordKinds::None;
    collection().FilePassword.clear();
    SetKey(0);

    // A6: printing still works without the dialog.
    try {
        // If creating the printer or its dialog throws, PrintDialog stays null, and every user of
        // it must check for that.
        m_printer = std::make_unique<QPrinter>();
        PrintDialog = new QPrintDialog(m_printer.get(), this);
        PrintDialog->setObjectName(QStringLiteral("PrintDialog"));
    } catch (const std::exception &) {
        PrintDialog = nullptr;
    }

    // A7
    CreatePictureWindows(this);

    // A8
    collection().FileVersion = FileFormat::Older;
    collection().Currency = SystemCurrency();

    // A9: normally done already, as the window was first shown.
    Closing = 0;
    // RestoreWindowPlacement loads the placement at most once, so this call acts only if the
    // window was never shown through setVisible.
    RestoreWindowPlacement();
    Optionen().AuxLists = AuxLists.get();
    Optionen().LoadWindowPositions();
    Optionen().LoadSettings();
    runHook(m_hooks.LoadToolbarPositions);
    // The date option holds before the first collection is shown, so the
    // first grid shows dates as every later display does.
    SetupDateFormat();

    // A10: hints reach panel 0 through event().
    collection().ClearRecords();
    m_viewState.CurrentCategory = ViewNoCategory;
    SetFileName(QString());
    SetModified(false);
    collection().FileNameSet = 0;
    LayoutStatusPanels();
    SetupGridColumns();

    // A11
    NViewLib::loadLibrary();

    // A12
    for (auto it = m_toolBars.cbegin(); it != m_toolBars.cend(); ++it) {
        const bool shown = !it.value()->isHidden();
        // The dock entries are checked to match the toolbars as the loaded positions left them.
        m_actions.value(QStringLiteral("MenuDock") + it.key())->setChecked(shown);
        m_actions.value(QStringLiteral("DockMenu") + it.key())->setChecked(shown);
    }

    // A13
    ApplyAutoSaveSettings(true);

    // A14: the silent File > New reads the template for the category offers;
    // the caption stays as it is meanwhile.
    repaint();
    // While this is 0, ShowCategory leaves the caption unchanged.
    InteractiveNew = 0;
    // A std::exception from the silent New is reported and start-up goes on. InteractiveNew is set
    // back to 1 in either case.
    try {
        runHook(m_hooks.MenuDateiNeuClick);
    } catch (const std::exception &e) {
        MessageBoxes::showError(this, reasonOf(e));
    }
    // The snapshot is taken while the template is still loaded, before ShowNoCollection clears it.
    runHook(m_hooks.TakeTemplateSnapshot);
    InteractiveNew = 1;

    // A15: the template is gone again; nothing is open. The auxiliary lists
    // stay available, as in every other state without a collection.
    ShowNoCollection();

    // A16. A collection rescued from a damaged file stays open unnamed;
    // neither the start file nor the Open dialog replaces it.
    bool rescued = false;
    if (!m_commandLine.isEmpty()) {
        QString joined;
        for (const QString &argument : std::as_const(m_commandLine)) {
            joined = joined.isEmpty() ? argument : joined + QLatin1Char(' ') + argument;
            SetFileName(joined);
        }
        const QString path = StartupRules::DataFileFromArguments(m_commandLine, AppPaths::programFolder());
        SetFileName(path);
        // With fileNameSetAlways false, a start file that fails leaves FileNameSet at 0, so the
        // stored file and the Open dialog below still get their turn.
        rescued = OpenFirstCollection(path, false);
    }

    // A17
    if (collection().FileNameSet == 0 && !rescued && Optionen().DateiAutoLaden && !Optionen().Dateiname.isEmpty()) {
        SetFileName(Optionen().Dateiname);
        // With fileNameSetAlways true, a stored file that fails to load still sets FileNameSet to
        // 1, so neither the grid fill nor the Open dialog below follows. OpenFirstCollection
        // returns true only for a rescued file, so after a normal load rescued stays false and
        // FileNameSet alone skips the later steps.
        rescued = OpenFirstCollection(Optionen().Dateiname, true);
    }

    // A18
    if (collection().FileNameSet == 0)
        FillGrid();

    // A19
    m_firstActivationDone = 1;
    runHook(m_hooks.BuildToolsMenu);
    if (!m_actions.value(QStringLiteral("MenuDateiImportieren"))->isVisible()
        && !m_actions.value(QStringLiteral("MenuDateiExportieren"))->isVisible())
        showAction(QStringLiteral("MenuDateiImpExpSeparator"), false);
    if (m_grid)
        m_grid->setFocus();

    // A20
    if (Optionen().TippdesTages)
        runHook(m_hooks.MenuExtrasTippClick);

    // A21
    if (collection().FileNameSet == 0 && !rescued)
        runDocumentCommand(m_hooks.MenuDateiOeffnenClick);

    // A22
    if (Optionen().OnlineAutoCheckUpdates)
        runHook(m_hooks.StartUpdateCheck);
}

void THauptfenster::RestoreWindowPlacement()
{
    // Whichever of setVisible and FormActivate gets here first loads the placement; the second
    // call returns without loading again.
    if (m_placementRestored)
        return;
    m_placementRestored = true;
    runHook(m_hooks.LoadWindowPlacement);
}

void THauptfenster::setVisible(bool visible)
{
    // A position given once the window is mapped but not yet framed by the
    // window manager is taken for the client area: the window would climb
    // by its title bar at every start. Before mapping it is the frame's, as
    // the close stores it.
    if (visible)
        RestoreWindowPlacement();
    QMainWindow::setVisible(visible);
}

bool THauptfenster::OpenFirstCollection(const QString &path, bool fileNameSetAlways)
{
    // A file that cannot be read is reported; start-up goes on so that the
    // program is usable.
    DataFileReadStatus status = DataFileReadStatus::Damaged;
    try {
        BusyScope busy(*this);
        if (m_hooks.LoadDataFile)
            status = m_hooks.LoadDataFile(path);
    } catch (const std::exception &e) {
        MessageBoxes::showError(this, reasonOf(e));
    }
    // What was rescued from a damaged file has no name, so that saving it
    // cannot replace that file unasked, and counts as changed.
    const bool recovered = status == DataFileReadStatus::Recovered;
    // Only Loaded and Recovered count as success.
    if (status != DataFileReadStatus::Loaded && !recovered) {
        // Nothing of the rejected file may look like an open collection.
        ShowNoCollection();
        // A failed file leaves FileNameSet as the caller chose: 1 stops the later start-up steps,
        // 0 lets them run.
        collection().FileNameSet = fileNameSetAlways ? 1 : 0;
        return false;
    }
    SetupGridColumns();
    DataLoaded = 1;
    // Shows the view the load left in m_viewState.
    ShowCategory(m_viewState.CurrentCategory);
    for (const QString &name : {QStringLiteral("MenuKategorie"), QStringLiteral("MenuDateiSpeichernunter"),
                                QStringLiteral("MenuDateiDrucken"), QStringLiteral("SpeedDruck")})
        enableAction(name, true);
    if (m_grid)
        m_grid->setEnabled(true);
    // Example: a recovered file always gets 0; a loaded file gets 1 when the caller asks for it or
    // when a file path is set.
    collection().FileNameSet = !recovered && (fileNameSetAlways || !m_viewState.FilePath.isEmpty()) ? 1 : 0;
    EnableDataCommands();
    // New is offered only outside the all-articles view, as in UpdateNewRecordCommands.
    enableAction(QStringLiteral("SpeedNeu"), m_viewState.CurrentCategory != ViewAllArticles);
    for (const QString &name : {QStringLiteral("SpeedLoeschen"), QStringLiteral("SpeedAendern"),
                                QStringLiteral("SpeedAusschneiden"), QStringLiteral("SpeedKopieren"),
                                QStringLiteral("MenuBearbeitenKopieren")})
        enableAction(name, true);
    if (recovered)
        SetModified(true);
    // True only for a rescued collection. A normal load returns false, and callers read
    // FileNameSet to learn of it.
    return recovered;
}

void THauptfenster::ShowNoCollection()
{
    // First the state, so that every redraw below already shows no collection.
    DataLoaded = 0;
    // Set directly, because SetModified would return at once now that DataLoaded is 0.
    m_modified = 0;
    m_statusLine->setPanelText(4, QString());
    SetFileName(QString());
    m_viewState.CurrentCategory = ViewNoCategory;
    if (m_hooks.ClearData)
        m_hooks.ClearData();
    collection().ClearRecords();
    collection().FileNameSet = 0;
    collection().ClearCategories();
    // Deletes the menu entries, keys and buttons of the previous categories.
    ClearCategoryControls();
    DisableDataCommands();
    for (const QString &name : {QStringLiteral("MenuDateiSpeichern"), QStringLiteral("SpeedSpeichern"),
                                QStringLiteral("MenuDateiSpeichernunter"), QStringLiteral("MenuDateiDrucken")})
        enableAction(name, false);
    // Redraws the caption, the grid and the status panels without a category.
    ShowCategory(ViewNoCategory);
}

void THauptfenster::SetupDateFormat()
{
    // The current regional settings are copied, their date pattern and separator are replaced by
    // the chosen ones, and the result is written back through setCurrent.
    RegionalSettings regional = RegionalSettings::current();
    const StartupRules::DateFormat chosen = StartupRules::ChooseDateFormat(
        Optionen().DatumAusSystemsteuerung, Optionen().DatumFormatBox, regional.shortDateFormat,
        regional.dateSeparator);
    regional.shortDateFormat = chosen.text;
    regional.dateSeparator = chosen.separator;
    RegionalSettings::setCurrent(regional);
}

// ---------------------------------------------------------------------------
// Quitting

bool THauptfenster::AskSaveChanges()
{
    const QString quitQuestion = QStringLiteral("Möchten Sie das Programm wirklich beenden?");
    // Returns whether closing may go on. With changes and AutoSaveEnd, the collection is saved
    // without asking, after the optional quit question. Otherwise Yes saves, No discards, and
    // Cancel or any other way out keeps the window.
    if (IsModified()) {
        if (Optionen().AutoSaveEnd) {
            // Closing is 1 only inside closeEvent, so calls from elsewhere never ask whether to
            // quit.
            if (Optionen().AnfrageProgrammEnde && Closing == 1
                && MessageBoxes::show(this, BeepKind::Question, MessageBoxes::Kind::Confirmation, quitQuestion,
                                      QMessageBox::Yes | QMessageBox::No)
                       != QMessageBox::Yes)
                return false;
            return saveCollection();
        }
        switch (MessageBoxes::show(this, BeepKind::Exclamation, MessageBoxes::Kind::Warning,
                                   QStringLiteral("Die Daten wurden geändert. Möchten Sie sie speichern?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::No:
            return true;
        case QMessageBox::Yes:
            // A save that failed or was cancelled keeps the collection.
            return saveCollection();
        default:
            return false;
        }
    }
    // Without changes only the quit question can stop closing, and any answer except No lets it go
    // on.
    if (Optionen().AnfrageProgrammEnde && Closing == 1)
        return MessageBoxes::show(this, BeepKind::Question, MessageBoxes::Kind::Confirmation, quitQuestion,
                                  QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::No;
    return true;
}

void THauptfenster::MenuDateiBeendenClick()
{
    close();
}

void THauptfenster::closeEvent(QCloseEvent *event)
{
    // After one accepted close, later close events pass without asking and without running
    // FormClose again.
    if (m_closeAccepted) {
        event->accept();
        return;
    }
    // FormCloseQuery
    Closing = 1;
    const bool mayClose = AskSaveChanges();
    Closing = 0;
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_closeAccepted = true;
    // FormClose runs before the event is accepted.
    FormClose();
    event->accept();
}

void THauptfenster::FormClose()
{
    // Stopped first, so no automatic save starts during shutdown.
    m_autoSaveTimer.stop();
    if (m_hooks.SaveWindowPlacement)
        m_hooks.SaveWindowPlacement();
    else
        Optionen().SaveWindowPositions();

    m_statusLine->setSimpleText(QStringLiteral("Speichere Hilfsdatenbanken, bitte warten..."));
    m_statusLine->setSimpleMode(true);
    // Lists never read must not replace the file.
    if (m_auxListsLoaded)
        SaveAuxDatabases(this, *AddressLists, *AuxLists, auxListPrompter());
    // Lets the message be painted. User input is excluded, so no click or key can start a command
    // during shutdown.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Optionen().SaveSettings();
    runHook(m_hooks.SaveToolbarPositions);

    // Closing always completes, whatever freeing reports. The records are
    // left to the end of the process, which frees them at once.
    try {
        // Any exception from abandoning the records or from releasing the library is swallowed.
        collection().AbandonRecords();
    } catch (...) {
    }
    try {
        NViewLib::freeLibrary();
    } catch (...) {
    }
    SearchTemplate.reset();
}

// ---------------------------------------------------------------------------
// Automatic save

void THauptfenster::ApplyAutoSaveSettings(bool keepEnabledOnBadText)
{
    // An empty optional means the interval text could not be read. The timer then falls back to
    // ten minutes and keeps running only when keepEnabledOnBadText is true.
    const std::optional<int> minutes = Optionen().autoSaveMinutes();
    if (!minutes) {
        m_autoSaveTimer.setInterval(600000);
        if (!keepEnabledOnBadText)
            m_autoSaveTimer.stop();
        return;
    }
    // An interval of 0 would fire without pause: no automatic save then.
    if (*minutes <= 0) {
        m_autoSaveTimer.stop();
        return;
    }
    // Example: 40000 minutes would be 2,400,000,000 ms, more than an int holds, so the interval
    // becomes 2147483647.
    const qint64 ms = qMin<qint64>(qint64(*minutes) * 60000, std::numeric_limits<int>::max());
    m_autoSaveTimer.setInterval(static_cast<int>(ms));
    // The AutoSave option decides whether the timer runs at all.
    if (Optionen().AutoSave)
        m_autoSaveTimer.start();
    else
        m_autoSaveTimer.stop();
}

void THauptfenster::SpeicherIntervallTimer()
{
    // Never in the middle of a save, a load, a dialog or a wait for the
    // keyring (whose loop lets timers run).
    if (m_busy > 0 || ServiceWait::active() || QApplication::activeModalWidget() || !IsModified())
        return;
    saveCollection();
}

// ---------------------------------------------------------------------------
// View and state

QString THauptfenster::ViewTitle() const
{
    const qint32 view = m_viewState.CurrentCategory;
    const auto &categories = collection().Categories;
    // Views 1 to n name the categories counted from 1, so view 2 shows the name of categories[1].
    // Any other view, or an empty category list, gives "alle Artikel".
    if (!categories.empty() && view >= 1 && view != ViewAllArticles && view <= qint32(categories.size()))
        return Cp1252Codec::toUnicode(categories[view - 1]->Name);
    return QStringLiteral("alle Artikel");
}

QString THauptfenster::UpdateNewRecordCommands()
{
    // New needs DataLoaded 1 and a single category as the view.
    const bool on = DataLoaded == 1 && m_viewState.CurrentCategory != ViewAllArticles;
    for (const QString &name : {QStringLiteral("MenuBearbeitenNeu"), QStringLiteral("DatenPopUpNeu"),
                                QStringLiteral("SpeedNeu")})
        enableAction(name, on);
    return ViewTitle();
}

QString THauptfenster::UpdateNewRecordCommandsFor(qint32 view)
{
    // Computes the title and the New state as if the given view were current, then restores the
    // real view. If the real view is all articles, New is switched off again, so in that case the
    // given view decides only the title.
    const qint32 saved = m_viewState.CurrentCategory;
    m_viewState.CurrentCategory = view;
    const QString title = UpdateNewRecordCommands();
    m_viewState.CurrentCategory = saved;
    if (saved == ViewAllArticles)
        for (const QString &name : {QStringLiteral("MenuBearbeitenNeu"), QStringLiteral("DatenPopUpNeu"),
                                    QStringLiteral("SpeedNeu")})
            enableAction(name, false);
    return title;
}

void THauptfenster::SetModified(bool modified)
{
    // Ignored unless DataLoaded is 1, so "Geändert" never shows for a write-protected collection
    // or when none is open.
    if (DataLoaded != 1)
        return;
    m_modified = modified ? 1 : 0;
    // Panel 4 shows the changed mark, and both Save actions follow the same flag.
    m_statusLine->setPanelText(4, modified ? QStringLiteral("Geändert") : QString());
    enableAction(QStringLiteral("MenuDateiSpeichern"), modified);
    enableAction(QStringLiteral("SpeedSpeichern"), modified);
}

void THauptfenster::SetFileName(const QString &path)
{
    m_viewState.FilePath = path;
    // Example: if the file part is "Sammlung.alt.kvd", DataFileName becomes "Sammlung.alt" and
    // DataFileFolder everything before the file part. A name without a dot is kept whole.
    const QString file = WindowsPath::fileNamePart(path);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    DataFileName = dot < 0 ? file : file.left(dot);
    DataFileFolder = path.left(path.size() - file.size());
    collection().DataFileName = DataFileName;
    collection().DataFileFolder = DataFileFolder;
    m_applicationTitle = QStringLiteral("Karvelo") + (path.isEmpty() ? QString() : QStringLiteral(" - ") + DataFileName);
    // The file path feeds CollectionOpen, so every action's state is recomputed.
    refreshCommandStates();
}

void THauptfenster::ShowCategory(qint32 view)
{
    // ViewRefresh and ViewNone keep the current view and only redraw.
    if (view != ViewRefresh && view != ViewNone)
        m_viewState.CurrentCategory = view;
    const qint32 current = m_viewState.CurrentCategory;

    // Recomputes every action for the current collection state before the view-specific changes
    // below.
    refreshCommandStates();
    QString viewPart;
    if (current != ViewNoCategory) {
        enableAction(QStringLiteral("MenuBearbeiten"), true);
        viewPart = QStringLiteral(" - Übersicht über ") + UpdateNewRecordCommands();
    }
    const QString filePart = m_viewState.FilePath.isEmpty() ? QString() : QStringLiteral(" - ") + DataFileName;
    QString caption = QStringLiteral("Karvelo") + viewPart + filePart;
    if (FilterTemplate)
        caption += QStringLiteral(" - ") + FilterLabel;
    // The write-protection mark appears only when a file path is set. Without one, CollectionOpen
    // is false and the program caption is shown instead.
    if (DataLoaded == 0)
        caption += QStringLiteral(" [Schreibgeschützt]");
    // Without a collection the window keeps the program's caption; while
    // start-up reads the template silently its caption stays too.
    if (!CollectionOpen())
        setWindowTitle(programCaption);
    else if (InteractiveNew != 0)
        setWindowTitle(caption);

    // All category marks are cleared, then only the current view's marks are set.
    m_actions.value(QStringLiteral("MenuKategorieAlleartikel"))->setChecked(false);
    m_actions.value(QStringLiteral("SpeedAlles"))->setChecked(false);
    for (QAction *entry : std::as_const(m_categoryEntries))
        entry->setChecked(false);
    for (QAction *button : std::as_const(m_categoryButtons))
        button->setChecked(false);

    // Pasting needs a category; the popup entry follows the menu entry.
    if (current == ViewAllArticles) {
        enableAction(QStringLiteral("MenuBearbeitenEinfuegen"), false);
        enableAction(QStringLiteral("DatenPopUpEinfuegen"), false);
        m_actions.value(QStringLiteral("MenuKategorieAlleartikel"))->setChecked(true);
        m_actions.value(QStringLiteral("SpeedAlles"))->setChecked(true);
    } else {
        enableAction(QStringLiteral("MenuBearbeitenEinfuegen"), true);
        enableAction(QStringLiteral("DatenPopUpEinfuegen"), true);
        // A stored view may name a category the file no longer has.
        if (current >= 1 && current <= m_categoryEntries.size())
            m_categoryEntries[current - 1]->setChecked(true);
        // Buttons are matched by their tag, which holds the category number.
        for (auto it = m_categoryButtons.crbegin(); it != m_categoryButtons.crend(); ++it) {
            if ((*it)->property("tag").toInt() == current) {
                (*it)->setChecked(true);
                break;
            }
        }
    }

    // Columns, grid and panel widths follow the new view in this order.
    SetupGridColumns();
    FillGrid();
    LayoutStatusPanels();
}

void THauptfenster::EnableDataCommands()
{
    for (const QString &name :
         {QStringLiteral("SpeedAlles"), QStringLiteral("SpeedSuchen"), QStringLiteral("SpeedGesamt"),
          QStringLiteral("SpeedEinfuegen"), QStringLiteral("SpeedSortierung"), QStringLiteral("MenuExtrasGesamt"),
          QStringLiteral("MenuExtrasSuchen"), QStringLiteral("MenuDateiImportieren"),
          QStringLiteral("MenuDateiExportieren"), QStringLiteral("MenuExtrasKategorien"),
          QStringLiteral("MenuExtrasFelder"), QStringLiteral("MenuExtrasSortierung"),
          QStringLiteral("MenuExtrasHilfsDB")})
        enableAction(name, true);
}

void THauptfenster::DisableDataCommands()
{
    for (const QString &name :
         {QStringLiteral("SpeedAlles"), QStringLiteral("SpeedSuchen"), QStringLiteral("SpeedGesamt"),
          QStringLiteral("SpeedEinfuegen"), QStringLiteral("MenuExtrasGesamt"), QStringLiteral("MenuExtrasSuchen"),
          QStringLiteral("MenuDateiImportieren"), QStringLiteral("MenuDateiExportieren"),
          QStringLiteral("MenuExtrasSortierung"), QStringLiteral("SpeedSortierung"), QStringLiteral("SpeedDruck"),
          QStringLiteral("SpeedNeu"), QStringLiteral("SpeedAendern"), QStringLiteral("SpeedLoeschen"),
          QStringLiteral("MenuKategorie")})
        enableAction(name, false);
    // The auxiliary lists can be kept without a collection.
    enableAction(QStringLiteral("MenuExtrasHilfsDB"), true);
}

void THauptfenster::FillGrid()
{
    GridFillRequest request;
    // A pending re-sort is passed to this fill and cleared afterwards.
    request.Resort = ResortPending != 0;
    if (m_hooks.RecordPassesFilter && FilterTemplate)
        request.Filter = m_hooks.RecordPassesFilter;
    request.DataLoaded = DataLoaded == 1;
    request.Cell.QueryMode = collection().QueryMode;
    request.Cell.Currency = Cp1252Codec::toUnicode(collection().Currency);
    GridFillResult result;
    {
        m_filling = true;
        // The guard clears m_filling even if the fill throws, so later row changes show their
        // pictures again.
        const auto filled = qScopeGuard([this] { m_filling = false; });
        result = m_grid->FillGrid(request);
    }
    ResortPending = 0;

    // Panels 1 and 2 take the texts that the fill computed.
    m_statusLine->setPanelText(1, result.PiecesPanel);
    m_statusLine->setPanelText(2, result.TotalPanel);
    for (const QString &name :
         {QStringLiteral("SpeedLoeschen"), QStringLiteral("SpeedAendern"), QStringLiteral("SpeedKopieren"),
          QStringLiteral("SpeedAusschneiden"), QStringLiteral("MenuBearbeitenLoeschen"),
          QStringLiteral("MenuBearbeitenAendern"), QStringLiteral("MenuBearbeitenKopieren"),
          QStringLiteral("MenuBearbeitenAusschneiden"), QStringLiteral("DatenPopUpLoeschen"),
          QStringLiteral("DatenPopUpAendern"), QStringLiteral("DatenPopUpKopieren"),
          QStringLiteral("DatenPopUpAusschneiden")})
        enableAction(name, result.RecordCommandsEnabled);
    for (const QString &name : {QStringLiteral("DatenPopUpOeffnen"), QStringLiteral("MenuBearbeitenOeffnen")})
        enableAction(name, result.OpenEnabled);
    runHook(m_hooks.ShowRecordPicture);
}

void THauptfenster::SetupGridColumns()
{
    m_grid->SetupGridColumns();
    HerstellerColumnShown = m_grid->HerstellerColumnShown() ? 1 : 0;
    ModellColumnShown = m_grid->ModellColumnShown() ? 1 : 0;
}

void THauptfenster::UpdateNumberPartFlags()
{
    ColumnLayoutRules::UpdateNumberPartFlags(m_viewState.DefaultLayout, m_layoutMarks, collection());
}

ColumnLayoutRules::AlignSettings THauptfenster::AlignSettings() const
{
    ColumnLayoutRules::AlignSettings settings;
    settings.KatGl = Optionen().KategorienGleich;
    settings.KatGlFrage = Optionen().KategorienGleichFrage;
    return settings;
}

bool THauptfenster::AskYesNo(const QString &question)
{
    return MessageBoxes::askYesNo(this, question);
}

void THauptfenster::ShowError(const QString &message)
{
    MessageBoxes::showError(this, message);
}

void THauptfenster::FindNewCategories()
{
    runHook(m_hooks.FindNewCategories);
}

// ---------------------------------------------------------------------------
// Category menu and buttons

void THauptfenster::ClearCategoryControls()
{
    QMenu *categoryMenu = m_menus.value(QStringLiteral("MenuKategorie"));
    while (!m_categoryEntries.isEmpty()) {
        // Each entry leaves m_actions before it is deleted, so no lookup by name can find a freed
        // action. The buttons are removed the same way below.
        QAction *entry = m_categoryEntries.takeLast();
        m_actions.remove(entry->objectName());
        categoryMenu->removeAction(entry);
        delete entry;
    }
    // Frees the extra category keys; the list is then emptied so it holds no freed objects.
    qDeleteAll(m_categoryKeys);
    m_categoryKeys.clear();
    QToolBar *bar = m_toolBars.value(QStringLiteral("Kategorie"));
    while (!m_categoryButtons.isEmpty()) {
        QAction *button = m_categoryButtons.takeLast();
        m_actions.remove(button->objectName());
        bar->removeAction(button);
        delete button;
    }
}

namespace {

QKeySequence categoryShortcut(int index)
{
    // Example: index 0 gives 1, index 9 gives 0, index 10 Ctrl+1, index 19 Ctrl+0 and index 20
    // Alt+1. From index 30 on there is no key.
    const auto digit = [](int n) { return Qt::Key(Qt::Key_0 + n % 10); };
    if (index < 10)
        return QKeySequence(digit(index + 1));
    if (index < 20)
        return QKeySequence(Qt::CTRL | digit(index - 9));
    if (index < 30)
        return QKeySequence(Qt::ALT | digit(index - 19));
    return {};
}

// The category dialog shows the same file.
QString iconPath(const QByteArray &symbol)
{
    // The symbol is decoded from CP1252 and resolved against the program folder.
    return WindowsPath::resolvedIn(Cp1252Codec::toUnicode(symbol), AppPaths::programFolder());
}

} // namespace

void THauptfenster::BuildCategoryControls()
{
    QMenu *categoryMenu = m_menus.value(QStringLiteral("MenuKategorie"));
    QToolBar *bar = m_toolBars.value(QStringLiteral("Kategorie"));
    const auto &categories = collection().Categories;
    for (int i = 0; i < int(categories.size()); ++i) {
        const TKategorie &category = *categories[i];
        const int number = i + 1;
        const QString name = Cp1252Codec::toUnicode(category.Name);
        // An empty symbol gives a null pixmap, and so does a null image from ReadImageFile; either
        // way there is no icon.
        const QPixmap icon =
            category.Symbol.isEmpty() ? QPixmap() : QPixmap::fromImage(ReadImageFile(iconPath(category.Symbol)));
        const bool hasIcon = !icon.isNull();

        auto *entry = new QAction(LiteralCaption(name), this);
        // Entries and buttons are numbered from 1, the same numbers ShowCategory takes as views.
        entry->setObjectName(QStringLiteral("MenuKategorie%1").arg(number));
        entry->setShortcut(categoryShortcut(i));
        entry->setCheckable(true);
        // With alwaysAvailable set and a name outside both state sets, only a wanted state could
        // disable the entry.
        entry->setProperty("alwaysAvailable", true);
        entry->setVisible(category.Menueaufnahme != 0);
        if (hasIcon)
            entry->setIcon(QIcon(icon.copy(0, 0, qMin(icon.width(), icon.height()), icon.height())));
        connect(entry, &QAction::triggered, this, [this, number] { CategoryControlClick(number); });
        categoryMenu->addAction(entry);
        if (!entry->shortcut().isEmpty()) {
            // Like the visible entries' keys, it works only while the menu
            // itself is enabled (a collection is open).
            auto *key = new QShortcut(entry->shortcut(), this);
            QAction *menuAction = categoryMenu->menuAction();
            const auto follow = [key, entry, menuAction] {
                key->setEnabled(!entry->isVisible() && menuAction->isEnabled());
            };
            // Run once now for the initial state, then again on every change of visibility or of
            // the menu's enabled state.
            follow();
            connect(entry, &QAction::visibleChanged, key, follow);
            connect(menuAction, &QAction::enabledChanged, key, follow);
            connect(key, &QShortcut::activated, this, [this, number] { CategoryControlClick(number); });
            m_categoryKeys.append(key);
        }
        m_categoryEntries.append(entry);
        m_actions.insert(entry->objectName(), entry);

        auto *button = new QAction(this);
        button->setObjectName(QStringLiteral("KategorieButton%1").arg(number));
        // ShowCategory matches this tag to decide which button to check.
        button->setProperty("tag", number);
        button->setCheckable(true);
        button->setProperty("alwaysAvailable", true);
        button->setToolTip(name);
        button->setStatusTip(name);
        // Without a picture the button shows the short name, or the name
        // when there is no short name either (an icon this system cannot
        // show), so that it never stands there blank.
        if (hasIcon)
            button->setIcon(QIcon(icon.copy(0, 0, qMin(icon.width(), icon.height()), icon.height())));
        else
            button->setText(LiteralCaption(category.Kurzname.isEmpty() ? name
                                                                       : Cp1252Codec::toUnicode(category.Kurzname)));
        connect(button, &QAction::triggered, this, [this, number] { CategoryControlClick(number); });
        bar->addAction(button);
        if (QWidget *widget = bar->widgetForAction(button))
            widget->setObjectName(button->objectName());
        button->setVisible(category.Zugriffsbutton != 0);
        m_categoryButtons.append(button);
        m_actions.insert(button->objectName(), button);
    }
}

void THauptfenster::CategoryControlClick(int categoryNumber)
{
    ShowCategory(categoryNumber);
}

void THauptfenster::MenuKategorieAlleartikelClick()
{
    ShowCategory(ViewAllArticles);
}

// ---------------------------------------------------------------------------
// Status line

bool THauptfenster::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips go to panel 0 and are consumed here instead of reaching QMainWindow's own
        // handling.
        m_statusLine->setPanelText(0, static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void THauptfenster::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    LayoutStatusPanels();
}

void THauptfenster::LayoutStatusPanels()
{
    const int windowWidth = width();
    const int lineWidth = m_statusLine->width();
    const auto fit = [this](int panel, int width) {
        const int needed = m_statusLine->textWidth(m_statusLine->panelText(panel)) + 7;
        return needed > width ? needed : width;
    };
    // Example: a window 630 wide gives panels 2 and 3 a width of 100 each and panel 1 a width of
    // 75. Each panel widens to its text plus 7 pixels when that is more. Panel 0 gets what remains
    // of the status line after one and a half widths of "Geändert" are kept back.
    int width2 = nearest(windowWidth * 10.0 / 63.0);
    int width3 = width2;
    int width1 = nearest(width2 * 3.0 / 4.0);
    width2 = fit(2, width2);
    width3 = fit(3, width3);
    width1 = fit(1, width1);
    const int width0 = lineWidth - width3 - width1 - width2
        - nearest(m_statusLine->textWidth(QStringLiteral("Geändert")) * 1.5);
    m_statusLine->setPanelWidth(1, width1);
    m_statusLine->setPanelWidth(2, width2);
    m_statusLine->setPanelWidth(3, width3);
    m_statusLine->setPanelWidth(0, width0);
}

void THauptfenster::StatuszeileDblClick()
{
    // Saves only when there are changes and the double click lies in the last 73 pixels of the
    // window's width, measured with the status line's last reported mouse position.
    if (MouseX + 73 >= width() && IsModified())
        saveCollection();
}

void THauptfenster::ShowPasswordMark(bool protectedFile)
{
    m_statusLine->setPanelText(3, protectedFile ? QStringLiteral("Passwortgeschützt") : QString());
}

void THauptfenster::SetProgressText(const QString &text)
{
    // An empty text only leaves simple mode; the last progress text is kept for later percentages.
    if (text.isEmpty()) {
        m_statusLine->setSimpleMode(false);
        return;
    }
    m_progressText = text;
    m_statusLine->setSimpleText(text);
    m_statusLine->setSimpleMode(true);
}

void THauptfenster::SetProgressMax(qint32 count)
{
    m_progressMax = count;
}

void THauptfenster::SetProgress(qint32 position)
{
    // Without a count there is no percentage to show.
    if (m_progressMax <= 0)
        return;
    // Position 0 starts a new run, so its percentages are shown again from the start.
    if (position == 0)
        m_lastShownPercent = 0;
    m_progressPosition = position;
    // A percentage is shown only when it is at least 5 points above the last one shown. With a
    // count of 200, positions 10, 20 and 30 show 5, 10 and 15 %, and 0 % is never shown. After 97
    // %, 100 % still appears.
    const int percent = nearest(double(position) * 100.0 / double(m_progressMax));
    // 100 % is always shown, but only once: rounding reaches it a few steps
    // before the end.
    if (percent < m_lastShownPercent + 5 && (percent != 100 || m_lastShownPercent == 100))
        return;
    m_lastShownPercent = percent;
    m_statusLine->setSimpleText(m_progressText + QString::number(percent) + QLatin1Char('%'), true);
}

void THauptfenster::StepProgress()
{
    // Advances one step from the last position that SetProgress was given.
    SetProgress(m_progressPosition + 1);
}

// ---------------------------------------------------------------------------
// Data-file messages

HostAnswer THauptfenster::AskQuestion(const QString &text)
{
    switch (MessageBoxes::show(this, BeepKind::Question, MessageBoxes::Kind::Warning, text,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return HostAnswer::Yes;
    case QMessageBox::No: return HostAnswer::No;
    // Cancel, and any other way of leaving the box, counts as Cancel.
    default: return HostAnswer::Cancel;
    }
}

void THauptfenster::ShowMessage(HostMessage kind, const QString &text)
{
    switch (kind) {
    case HostMessage::ErrorAbort:
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, text, QMessageBox::Abort);
        break;
    case HostMessage::ErrorOk:
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, text, QMessageBox::Ok);
        break;
    case HostMessage::WriteError:
        MessageBoxes::show(this, BeepKind::Exclamation, MessageBoxes::Kind::Error, text, QMessageBox::Abort);
        break;
    case HostMessage::Warning:
        MessageBoxes::show(this, BeepKind::Exclamation, MessageBoxes::Kind::Warning, text, QMessageBox::Ok);
        break;
    }
}

int THauptfenster::AskFilePassword(bool offerWriteProtected, QByteArray &typed)
{
    // Without the hook the question counts as cancelled.
    if (!m_hooks.AskFilePassword)
        return PasswordResult::Cancel;
    return m_hooks.AskFilePassword(offerWriteProtected, typed);
}
