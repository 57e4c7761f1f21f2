// The main window's menus, toolbars and grid popup, with their German
// captions, shortcuts and hints.
#include "THauptfenster.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// "Short|long" hints: the short part is the tool tip, the long part goes to
// status panel 0; a hint without "|" serves as both.
void applyHint(QAction *action, const QString &hint)
{
    // An empty hint leaves the action's tool tip and status tip as Qt sets them, so callers may
    // pass no hint at all.
    if (hint.isEmpty())
        return;
    // Only the first "|" splits: "Neu|Neue Datei anlegen" gives bar 3, tool tip "Neu" and status
    // tip "Neue Datei anlegen"; any later "|" stays inside the status tip.
    const int bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace

// Creates every named command of the window, and is the base of newSpeedButton. A null menu leaves
// the action unplaced, so the caller decides where it shows. Every action is kept in m_actions
// under its name, and action(), enableAction and showAction look commands up there.
QAction *THauptfenster::newAction(QMenu *menu, const QString &name, const QString &caption,
                                  const QKeySequence &shortcut, const QString &hint)
{
    // The window is the parent, so the action lives as long as the window and needs no other
    // owner.
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    // An empty sequence is skipped, so actions without a key keep no shortcut at all.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    applyHint(action, hint);
    if (menu)
        menu->addAction(action);
    // QHash::insert replaces an entry with the same key, so two commands with one name would leave
    // only the later one reachable by name.
    m_actions.insert(name, action);
    return action;
}

namespace {

// The buttons' pictures: the desktop theme's where it has one, else the
// style's own.
QIcon speedButtonIcon(const QStyle *style, const QString &name)
{
    // One row per tool button: its objectName, the freedesktop icon-theme name, and the QStyle
    // picture used when the theme lacks that icon.
    struct Picture
    {
        const char *button;
        const char *theme;
        QStyle::StandardPixmap fallback;
    };
    // Static, so the table is built once for all calls.
    static const Picture pictures[] = {
        {"SpeedNeueDatei", "document-new", QStyle::SP_FileIcon},
        {"SpeedLaden", "document-open", QStyle::SP_DialogOpenButton},
        {"SpeedSpeichern", "document-save", QStyle::SP_DialogSaveButton},
        {"SpeedDruck", "document-print", QStyle::SP_ComputerIcon},
        {"SpeedKey", "dialog-password", QStyle::SP_MessageBoxWarning},
        {"SpeedNeu", "list-add", QStyle::SP_FileDialogNewFolder},
        {"SpeedAendern", "document-edit", QStyle::SP_FileDialogDetailedView},
        {"SpeedLoeschen", "edit-delete", QStyle::SP_TrashIcon},
        {"SpeedAusschneiden", "edit-cut", QStyle::SP_DialogDiscardButton},
        {"SpeedKopieren", "edit-copy", QStyle::SP_FileLinkIcon},
        {"SpeedEinfuegen", "edit-paste", QStyle::SP_DialogApplyButton},
        {"SpeedAlles", "view-list-details", QStyle::SP_FileDialogListView},
        {"SpeedSuchen", "edit-find", QStyle::SP_FileDialogContentsView},
        {"SpeedSuchenWeiter", "go-next", QStyle::SP_ArrowForward},
        {"SpeedFilter", "view-filter", QStyle::SP_FileDialogInfoView},
        {"SpeedSortierung", "view-sort-ascending", QStyle::SP_ArrowUp},
        {"SpeedGesamt", "office-chart-bar", QStyle::SP_DriveHDIcon},
    };
    // Linear search by button name; the first matching row wins, and a name not in the table gets
    // an empty icon.
    for (const Picture &picture : pictures)
        if (name == QLatin1String(picture.button))
            return QIcon::fromTheme(QLatin1String(picture.theme), style->standardIcon(picture.fallback));
    return {};
}

} // namespace

// The button's text is the hint's short part: section(0, 0) takes everything before the first "|",
// so "Neu|Neue Datei anlegen" gives "Neu". The same hint then goes to newAction, which sets the
// tool tip and status tip. The null menu keeps the action on the toolbar only, while it is still
// registered under its name.
QAction *THauptfenster::newSpeedButton(QToolBar *bar, const QString &name, const QString &hint)
{
    QString text = hint.section(QLatin1Char('|'), 0, 0);
    auto *action = newAction(nullptr, name, text, {}, hint);
    action->setIcon(speedButtonIcon(style(), name));
    bar->addAction(action);
    // Naming the QToolButton the toolbar made for the action lets the button widget itself be
    // found by the same name as the action.
    if (QWidget *button = bar->widgetForAction(action))
        button->setObjectName(name);
    return action;
}

// A null parent puts the menu on the menu bar, in the order of the calls; otherwise it becomes a
// submenu. The menu and its menuAction share the name. The menuAction also goes into m_actions, so
// enabling, disabling or hiding by a menu's name acts on the whole menu.
QMenu *THauptfenster::newMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_actions.insert(name, menu->menuAction());
    return menu;
}

QToolBar *THauptfenster::newToolBar(const QString &name)
{
    // The name is both the toolbar's title and the caption of its two switch entries.
    QToolBar *bar = QMainWindow::addToolBar(name);
    // QMainWindow's saveState and restoreState tell toolbars apart by objectName, so every bar
    // needs a distinct one.
    bar->setObjectName(name);
    // With a custom context menu the toolbar emits customContextMenuRequested instead of passing
    // the right click on, so the lambda below can show DockMenu at the click point.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint &at) {
        // DockMenu is looked up when the click happens. buildMenusAndToolBars registers it before
        // creating any toolbar.
        m_menus.value(QStringLiteral("DockMenu"))->popup(bar->mapToGlobal(at));
    });
    // However a bar comes or goes (its own toggle action, a restored
    // layout), both of its menu entries follow.
    connect(bar, &QToolBar::visibilityChanged, this, [this, name] { UpdateDockEntries(name); });
    // Registered by name for toolBar().
    m_toolBars.insert(name, bar);
    return bar;
}

// Builds a fresh popup on each request, filled with the very QAction objects of DockMenu, so a
// toggle there changes the same check marks DockMenu and the View menu show. The popup owns no
// actions, so deleting it after use leaves them intact.
QMenu *THauptfenster::createPopupMenu()
{
    auto *popup = new QMenu(this);
    popup->addActions(m_menus.value(QStringLiteral("DockMenu"))->actions());
    return popup;
}

// Builds the whole command set in one pass: menus in menu-bar order, then the five toolbars, then
// the grid popup. DockMenu must exist before newToolBar is called, since each toolbar's
// right-click shows it.
void THauptfenster::buildMenusAndToolBars()
{
    using QKS = QKeySequence;

    QMenu *datei = newMenu(nullptr, QStringLiteral("MenuDatei"), QStringLiteral("&Datei"));
    newAction(datei, QStringLiteral("MenuDateiNeu"), QStringLiteral("&Neu"), QKS(Qt::CTRL | Qt::Key_N),
              QStringLiteral("Neue Datei anlegen"));
    newAction(datei, QStringLiteral("MenuDateiOeffnen"), QStringLiteral("&Öffnen..."), QKS(Qt::CTRL | Qt::Key_O),
              QStringLiteral("Vorhandene Datei öffnen"));
    newAction(datei, QStringLiteral("MenuDateiSpeichern"), QStringLiteral("&Speichern"), QKS(Qt::CTRL | Qt::Key_S),
              QStringLiteral("Datei speichern"));
    newAction(datei, QStringLiteral("MenuDateiSpeichernunter"), QStringLiteral("Speichern &unter..."), {},
              QStringLiteral("Datei unter neuem Namen speichern"));
    datei->addSeparator();
    // Ctrl+P belongs to the password command here; printing uses Ctrl+D.
    newAction(datei, QStringLiteral("MenuDateiPasswort"), QStringLiteral("&Passwort..."), QKS(Qt::CTRL | Qt::Key_P),
              QStringLiteral("Datei mit einem Paßwort vor Fremdzugriff schützen"));
    datei->addSeparator();
    newAction(datei, QStringLiteral("MenuDateiImportieren"), QStringLiteral("&Importieren..."), {},
              QStringLiteral("Artikel aus einer Textdatei einlesen"));
    newAction(datei, QStringLiteral("MenuDateiExportieren"), QStringLiteral("&Exportieren..."), {},
              QStringLiteral("Artikel in eine Textdatei schreiben"));
    // The separator is registered like an action so it can be shown or hidden together with the
    // Import and Export entries by name.
    QAction *separator = datei->addSeparator();
    separator->setObjectName(QStringLiteral("MenuDateiImpExpSeparator"));
    m_actions.insert(separator->objectName(), separator);
    newAction(datei, QStringLiteral("MenuDateiDrucken"), QStringLiteral("&Drucken..."), QKS(Qt::CTRL | Qt::Key_D),
              QStringLiteral("Artikelliste drucken"));
    datei->addSeparator();
    newAction(datei, QStringLiteral("MenuDateiBeenden"), QStringLiteral("&Beenden"), {},
              QStringLiteral("Programm beenden"));

    QMenu *bearbeiten = newMenu(nullptr, QStringLiteral("MenuBearbeiten"), QStringLiteral("&Bearbeiten"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenNeu"), QStringLiteral("&Neuer Artikel..."), QKS(Qt::Key_Insert),
              QStringLiteral("Einen neuen Artikel eingeben"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenAendern"), QStringLiteral("&Ändern..."), QKS(Qt::Key_F12),
              QStringLiteral("Den gewählten Artikel ändern"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenLoeschen"), QStringLiteral("&Löschen..."), QKS(Qt::Key_Delete),
              QStringLiteral("Den gewählten Artikel löschen"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenOeffnen"), QStringLiteral("Artikel ö&ffnen"), {},
              QStringLiteral("Den gewählten Artikel anzeigen"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenPreisaendern"), QStringLiteral("&Preis ändern..."), {},
              QStringLiteral("Preise der angezeigten Artikel nacheinander ändern"));
    bearbeiten->addSeparator();
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenAusschneiden"), QStringLiteral("&Ausschneiden..."),
              QKS(Qt::CTRL | Qt::Key_X), QStringLiteral("Artikel in die Zwischenablage verschieben"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenKopieren"), QStringLiteral("&Kopieren"), QKS(Qt::CTRL | Qt::Key_C),
              QStringLiteral("Artikel in die Zwischenablage kopieren"));
    newAction(bearbeiten, QStringLiteral("MenuBearbeitenEinfuegen"), QStringLiteral("&Einfügen"), QKS(Qt::CTRL | Qt::Key_V),
              QStringLiteral("Artikel aus der Zwischenablage einfügen"));

    QMenu *ansicht = newMenu(nullptr, QStringLiteral("MenuAnsicht"), QStringLiteral("&Ansicht"));
    QMenu *symbolleisten = newMenu(ansicht, QStringLiteral("MenuSymbolleisten"), QStringLiteral("&Symbolleisten"));
    // DockMenu has no place in the menu bar; it appears only on a toolbar right-click and, through
    // createPopupMenu, in the dock area.
    auto *dockMenu = new QMenu(this);
    dockMenu->setObjectName(QStringLiteral("DockMenu"));
    m_menus.insert(dockMenu->objectName(), dockMenu);
    // These strings must equal the names given to newToolBar below. ToggleToolBar and
    // UpdateDockEntries find the bar and its two entries ("MenuDock" + name and "DockMenu" + name)
    // only through them.
    for (const QString &bar : {QStringLiteral("Datei"), QStringLiteral("Datensatz"), QStringLiteral("Zwischenablage"),
                               QStringLiteral("Kategorie"), QStringLiteral("Extras")}) {
        // Each bar gets a View-menu entry and a DockMenu entry. A braced list is evaluated left to
        // right, so the View-menu entry is created first.
        for (QAction *entry : {newAction(symbolleisten, QStringLiteral("MenuDock") + bar, bar),
                               newAction(dockMenu, QStringLiteral("DockMenu") + bar, bar)}) {
            entry->setCheckable(true);
            // Both entries start checked because every toolbar starts visible.
            entry->setChecked(true);
            entry->setProperty("alwaysAvailable", true);
            // bar is captured by value: the loop variable refers into a temporary list that is
            // gone once the loop ends.
            connect(entry, &QAction::triggered, this, [this, bar] { ToggleToolBar(bar); });
        }
    }

    QMenu *kategorie = newMenu(nullptr, QStringLiteral("MenuKategorie"), QStringLiteral("&Kategorie"));
    QAction *alle = newAction(kategorie, QStringLiteral("MenuKategorieAlleartikel"), QStringLiteral("&Alle Artikel"),
                              QKS(Qt::CTRL | Qt::Key_A), QStringLiteral("Alle Artikel anzeigen"));
    // Checkable like SpeedAlles, so the menu entry and the button can both show whether every
    // article is displayed.
    alle->setCheckable(true);
    kategorie->addSeparator();

    QMenu *extras = newMenu(nullptr, QStringLiteral("MenuExtras"), QStringLiteral("E&xtras"));
    newAction(extras, QStringLiteral("MenuExtrasSuchen"), QStringLiteral("Su&chen..."), QKS(Qt::CTRL | Qt::Key_F),
              QStringLiteral("Artikel suchen"));
    newAction(extras, QStringLiteral("MenuExtrasWeitersuchen"), QStringLiteral("&Weitersuchen"), QKS(Qt::Key_F3),
              QStringLiteral("Weiteren Artikel suchen (ohne erneute Abfrage)"));
    // Checkable, like SpeedFilter on the Extras toolbar.
    newAction(extras, QStringLiteral("MenuExtrasFilter"), QStringLiteral("Filter definieren..."), {},
              QStringLiteral("Filtermaske definieren"))->setCheckable(true);
    extras->addSeparator();
    newAction(extras, QStringLiteral("MenuExtrasSortierung"), QStringLiteral("&Sortierung..."), {},
              QStringLiteral("Sortierung der Artikel festlegen"));
    newAction(extras, QStringLiteral("MenuExtrasFelder"), QStringLiteral("Angezeigte Felder..."), {},
              QStringLiteral("Die anzuzeigenden Felder auswählen"));
    newAction(extras, QStringLiteral("MenuExtrasKategorien"), QStringLiteral("&Kategorien definieren..."),
              QKS(Qt::CTRL | Qt::Key_K), QStringLiteral("Kategorien der Datei bearbeiten"));
    newAction(extras, QStringLiteral("MenuExtrasKategorienUebernahme"), QStringLiteral("&Neue Kategorien übernehmen..."),
              {}, QStringLiteral("Kategorien der Vorlage in diese Datei übernehmen"))->setVisible(false);
    newAction(extras, QStringLiteral("MenuExtrasHilfsDB"), QStringLiteral("&Hilfsdatenbanken..."), {},
              QStringLiteral("Hilfsdatenbanken und Adressen pflegen"));
    extras->addSeparator();
    newAction(extras, QStringLiteral("MenuExtrasGesamt"), QStringLiteral("&Gesamtstatistik..."), QKS(Qt::CTRL | Qt::Key_G),
              QStringLiteral("Statistik über die gesamte Sammlung"));
    newAction(extras, QStringLiteral("MenuExtrasTipp"), QStringLiteral("&Tipp des Tages..."), {},
              QStringLiteral("Tipp des Tages anzeigen"));
    extras->addSeparator();
    newAction(extras, QStringLiteral("MenuExtrasOptionen"), QStringLiteral("&Einstellungen..."), {},
              QStringLiteral("Programmeinstellungen ändern"));

    QMenu *tools = newMenu(nullptr, QStringLiteral("MenuTools"), QStringLiteral("&Tools"));
    // The Tools menu starts empty and hidden.
    tools->menuAction()->setVisible(false);

    QMenu *online = newMenu(nullptr, QStringLiteral("MenuOnline"), QStringLiteral("&Online"));
    newAction(online, QStringLiteral("OnlineCheckUpdates"), QStringLiteral("Auf Updates überprüfen"), {},
              QStringLiteral("Im Internet nach einer neueren Programmversion suchen"));
    newAction(online, QStringLiteral("MenuOnlineFAQ"), QStringLiteral("Häufig gestellte Fragen"), {},
              QStringLiteral("Ruft die Häufig gestellten Fragen im Internet auf"));
    QMenu *email = newMenu(online, QStringLiteral("MenuHilfeEmail"), QStringLiteral("&Email an den Autor"));
    // Only the email submenu itself is marked as available without a handler; its two entries are
    // not marked.
    email->menuAction()->setProperty("alwaysAvailable", true);
    newAction(email, QStringLiteral("MenuHilfeEmailFeedback"), QStringLiteral("&Frage und Feedback"));
    newAction(email, QStringLiteral("MenuHilfeEmailVerbesserung"), QStringLiteral("&Verbesserungsvorschlag"));

    QMenu *hilfe = newMenu(nullptr, QStringLiteral("MenuHilfe"), QStringLiteral("&Hilfe"));
    // F1 is assigned, but the action starts hidden, and a hidden action's shortcut does not fire.
    newAction(hilfe, QStringLiteral("MenuHilfeHilfethemen"), QStringLiteral("&Hilfethemen"), QKS(Qt::Key_F1))
        ->setVisible(false);
    newAction(hilfe, QStringLiteral("MenuHilfeHandbuch"), QStringLiteral("Handbuch"), {},
              QStringLiteral("Das Handbuch anzeigen"));
    newAction(hilfe, QStringLiteral("MenuHilfeFAQ"), QStringLiteral("Online-FAQ (Häufig gestellte Fragen)"), {},
              QStringLiteral("Ruft die Häufig gestellten Fragen im Internet auf"));
    newAction(hilfe, QStringLiteral("MenuHilfeInternet"), QStringLiteral("Internet-Serviceseite laden"), {},
              QStringLiteral("Die Internetseite des Programms aufrufen"));
    hilfe->addSeparator();
    newAction(hilfe, QStringLiteral("MenuHilfeUeber"), QStringLiteral("&Informationen..."), {},
              QStringLiteral("Informationen über das Programm"));

    // Toolbars are added to the top area in the order of these calls.
    QToolBar *dateiBar = newToolBar(QStringLiteral("Datei"));
    newSpeedButton(dateiBar, QStringLiteral("SpeedNeueDatei"), QStringLiteral("Neu|Neue Datei anlegen"));
    newSpeedButton(dateiBar, QStringLiteral("SpeedLaden"), QStringLiteral("Öffnen|Vorhandene Datei öffnen"));
    newSpeedButton(dateiBar, QStringLiteral("SpeedSpeichern"), QStringLiteral("Speichern|Datei speichern"));
    newSpeedButton(dateiBar, QStringLiteral("SpeedDruck"), QStringLiteral("Drucken|Artikelliste drucken"));
    newSpeedButton(dateiBar, QStringLiteral("SpeedKey"),
                   QStringLiteral("Passwort|Datei mit einem Paßwort vor Fremdzugriff schützen"));

    QToolBar *datensatzBar = newToolBar(QStringLiteral("Datensatz"));
    newSpeedButton(datensatzBar, QStringLiteral("SpeedNeu"), QStringLiteral("Neuer Artikel|Einen neuen Artikel eingeben"));
    newSpeedButton(datensatzBar, QStringLiteral("SpeedAendern"), QStringLiteral("Ändern|Den gewählten Artikel ändern"));
    newSpeedButton(datensatzBar, QStringLiteral("SpeedLoeschen"), QStringLiteral("Löschen|Den gewählten Artikel löschen"));

    QToolBar *zwischenablageBar = newToolBar(QStringLiteral("Zwischenablage"));
    newSpeedButton(zwischenablageBar, QStringLiteral("SpeedAusschneiden"),
                   QStringLiteral("Ausschneiden|Artikel in die Zwischenablage verschieben"));
    newSpeedButton(zwischenablageBar, QStringLiteral("SpeedKopieren"),
                   QStringLiteral("Kopieren|Artikel in die Zwischenablage kopieren"));
    newSpeedButton(zwischenablageBar, QStringLiteral("SpeedEinfuegen"),
                   QStringLiteral("Einfügen|Artikel aus der Zwischenablage einfügen"));

    QToolBar *kategorieBar = newToolBar(QStringLiteral("Kategorie"));
    // Checkable, paired with the checkable MenuKategorieAlleartikel entry.
    newSpeedButton(kategorieBar, QStringLiteral("SpeedAlles"), QStringLiteral("Alle Artikel|Alle Artikel anzeigen"))
        ->setCheckable(true);

    QToolBar *extrasBar = newToolBar(QStringLiteral("Extras"));
    newSpeedButton(extrasBar, QStringLiteral("SpeedSuchen"), QStringLiteral("Suchen|Einen Artikel suchen"));
    // A hint with the same text on both sides of "|" gives an identical tool tip and status tip.
    newSpeedButton(extrasBar, QStringLiteral("SpeedSuchenWeiter"), QStringLiteral("Weitersuchen|Weitersuchen"));
    newSpeedButton(extrasBar, QStringLiteral("SpeedFilter"), QStringLiteral("Filter|Filtermaske definieren"))
        ->setCheckable(true);
    newSpeedButton(extrasBar, QStringLiteral("SpeedSortierung"), QStringLiteral("Sortierung|Sortierung der Artikel festlegen"));
    newSpeedButton(extrasBar, QStringLiteral("SpeedGesamt"), QStringLiteral("Statistik|Statistik über die gesamte Sammlung"));

    // The grid's popup; the grid shows it below its header row.
    auto *popup = new QMenu(this);
    // The grid popup is registered under its name so menu() can return it. Its entries get no
    // shortcut and no hint, so they show no tool tip or status tip.
    popup->setObjectName(QStringLiteral("DatenPopUpMenu"));
    m_menus.insert(popup->objectName(), popup);
    newAction(popup, QStringLiteral("DatenPopUpOeffnen"), QStringLiteral("&Öffnen..."));
    newAction(popup, QStringLiteral("DatenPopUpNeu"), QStringLiteral("&Neuer Artikel..."));
    newAction(popup, QStringLiteral("DatenPopUpAendern"), QStringLiteral("&Ändern..."));
    newAction(popup, QStringLiteral("DatenPopUpLoeschen"), QStringLiteral("&Löschen..."));
    popup->addSeparator();
    newAction(popup, QStringLiteral("DatenPopUpAusschneiden"), QStringLiteral("Ausschneiden..."));
    newAction(popup, QStringLiteral("DatenPopUpKopieren"), QStringLiteral("Kopieren"));
    newAction(popup, QStringLiteral("DatenPopUpEinfuegen"), QStringLiteral("Einfügen"));

    // Menus, the window's own entries and toolbar switches work without
    // another subsystem.
    for (const QString &name : {QStringLiteral("MenuDatei"), QStringLiteral("MenuBearbeiten"),
                                QStringLiteral("MenuAnsicht"), QStringLiteral("MenuSymbolleisten"),
                                QStringLiteral("MenuKategorie"), QStringLiteral("MenuExtras"),
                                QStringLiteral("MenuTools"), QStringLiteral("MenuOnline"),
                                QStringLiteral("MenuHilfe"), QStringLiteral("MenuDateiBeenden"),
                                QStringLiteral("MenuKategorieAlleartikel"), QStringLiteral("SpeedAlles"),
                                QStringLiteral("MenuDateiImpExpSeparator")})
        m_actions.value(name)->setProperty("alwaysAvailable", true);
}
