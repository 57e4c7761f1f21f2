/*
 * Maintains working copies of the address lists and value lists in one dialog. SetData copies both
 * sets in and pads them with default lists. The combo box shows the address lists first and the
 * value lists after them, and the list box shows the entries of the chosen list. The Neu, Ändern
 * and Löschen buttons edit entries through child dialogs that throw ENoData when cancelled. The
 * File menu writes or reads a backup of both sets or imports an old INI-style file. GetData copies
 * the result back, and the caller's sets do not change before that.
 */
#include "THilfsDBPflegeformular.h"

#include "AppPaths.h"
#include "AuxListFile.h"
#include "AuxListPrompter.h"
#include "Cp1252Codec.h"
#include "HilfsDBNames.h"
#include "IniFile.h"
#include "OldListImport.h"
#include "SystemErrorText.h"
#include "TAddressformular.h"
#include "THilfsDBformular.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first filter, *.rdh, is the one the file dialogs preselect.
const QString BackupFilter = QStringLiteral("Hilfsdatenbanken (*.rdh);;Alle Dateien (*)");
const QString OldFileFilter = QStringLiteral("Alte Hilfsdatenbankendateien(*.kvb)");

QString noSelection() { return QStringLiteral("Kein Datensatz ausgewählt!"); }

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

THilfsDBPflegeformular::THilfsDBPflegeformular(QWidget *parent, AuxListPrompter *prompter)
    : QDialog(parent)
    , m_prompter(prompter ? *prompter : AuxListPrompter::standard())
    , m_auswahlbox(new QComboBox(this))
    , m_datenbox(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Pflege Hilfsdatenbanken"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_auswahlbox->setObjectName(QStringLiteral("Auswahlbox"));
    m_datenbox->setObjectName(QStringLiteral("Datenbox"));

    auto *menuBar = new QMenuBar(this);
    QMenu *datei = menuBar->addMenu(QStringLiteral("&Datei"));
    QAction *laden = datei->addAction(QStringLiteral("Sicherungskopie ö&ffnen..."));
    laden->setObjectName(QStringLiteral("MenuDateiSicherungLaden"));
    QAction *speichern = datei->addAction(QStringLiteral("Sicherungskopie &speichern..."));
    speichern->setObjectName(QStringLiteral("MenuDateiSicherungSpeichern"));
    datei->addSeparator();
    QAction *alte = datei->addAction(QStringLiteral("Hilfsdatenbanken aus Versionen < 2.2 importieren..."));
    alte->setObjectName(QStringLiteral("AlteHilfsdatenbankenbernehmen1"));
    QMenu *einstellungen = menuBar->addMenu(QStringLiteral("&Einstellungen"));
    m_confirmDelete = einstellungen->addAction(QStringLiteral("&Sicherheitsabfrage vor Löschen"));
    m_confirmDelete->setObjectName(QStringLiteral("MenuEinstellungenSicherungvorloeschen"));
    m_confirmDelete->setCheckable(true);
    // Deleting asks for confirmation first, unless this setting is unchecked.
    m_confirmDelete->setChecked(true);

    auto *choice = new QGroupBox(QStringLiteral("Zu pflegende Hilfsdatenbank"), this);
    auto *choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die zu pflegende Hilfsdatenbank aus"), choice));
    choiceLayout->addWidget(m_auswahlbox);

    auto *data = new QGroupBox(QStringLiteral("Daten der ausgewählten Hilfsdatenbank"), this);
    auto *dataLayout = new QHBoxLayout(data);
    auto *dataButtons = new QVBoxLayout;
    QPushButton *neu = button(data, "ButtonNeu", QStringLiteral("Neu"));
    QPushButton *aendern = button(data, "ButtonAendern", QStringLiteral("Ändern"));
    QPushButton *loeschen = button(data, "ButtonLoeschen", QStringLiteral("Löschen"));
    dataButtons->addWidget(neu);
    dataButtons->addWidget(aendern);
    dataButtons->addWidget(loeschen);
    dataButtons->addStretch();
    dataLayout->addWidget(m_datenbox, 1);
    dataLayout->addLayout(dataButtons);

    QPushButton *help = button(this, "ButtonHelp", QStringLiteral("Hilfe"));
    QPushButton *abbruch = button(this, "ButtonAbbruch", QStringLiteral("Abbrechen"));
    QPushButton *ok = button(this, "ButtonOK", QStringLiteral("OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(abbruch);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(choice);
    layout->addWidget(data, 1);
    layout->addLayout(buttons);
    // The size is fixed at the size hint, grown to at least 440 by 480 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(440, 480)));

    // activated fires only for a choice the user makes, not for setCurrentIndex, so code that
    // changes the choice calls ShowList itself.
    connect(m_auswahlbox, &QComboBox::activated, this, [this](int item) { ShowList(item, -1); });
    connect(neu, &QPushButton::clicked, this, &THilfsDBPflegeformular::ButtonNeuClick);
    connect(aendern, &QPushButton::clicked, this, &THilfsDBPflegeformular::ButtonAendernClick);
    // A double-click changes the selected entry in the same way as the Ändern button.
    connect(m_datenbox, &QListWidget::itemDoubleClicked, this, &THilfsDBPflegeformular::ButtonAendernClick);
    connect(loeschen, &QPushButton::clicked, this, &THilfsDBPflegeformular::ButtonLoeschenClick);
    connect(help, &QPushButton::clicked, this, &THilfsDBPflegeformular::ButtonHelpClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(laden, &QAction::triggered, this, &THilfsDBPflegeformular::MenuDateiSicherungLadenClick);
    connect(speichern, &QAction::triggered, this, &THilfsDBPflegeformular::MenuDateiSicherungSpeichernClick);
    connect(alte, &QAction::triggered, this, &THilfsDBPflegeformular::AlteHilfsdatenbankenbernehmen1Click);
}

void THilfsDBPflegeformular::SetData(const TAddressLists &addresses, const THilfsDBLists &lists)
{
    if (addresses.Count() > 0)
        m_addressLists.Assign(addresses);
    else
        m_addressLists.Clear();
    if (lists.Count() > 0)
        m_auxLists.Assign(lists);
    else
        m_auxLists.Clear();
    // Padding makes every list number exist, so the chooser shows all default lists even for an
    // empty or short set.
    m_addressLists.AddMissingDefaults();
    m_auxLists.AddMissingDefaults();
    FillListChooser();
    m_auswahlbox->setCurrentIndex(0);
    // Shows the first list with no row selected (-1).
    ShowList(0, -1);
}

void THilfsDBPflegeformular::GetData(TAddressLists &addresses, THilfsDBLists &lists) const
{
    // Both copies are built before either set changes.
    TAddressLists newAddresses;
    newAddresses.Assign(m_addressLists);
    THilfsDBLists newLists;
    newLists.Assign(m_auxLists);
    // Assign leaves Version alone, so the copies take the caller's versions before they replace
    // the sets.
    newAddresses.Version = addresses.Version;
    newLists.Version = lists.Version;
    addresses = std::move(newAddresses);
    lists = std::move(newLists);
}

void THilfsDBPflegeformular::FillListChooser()
{
    // clear() resets the current index, so the old index is saved and restored if the refilled box
    // still has that many entries; otherwise the index becomes 0.
    const int keep = m_auswahlbox->currentIndex();
    m_auswahlbox->clear();
    for (int i = 0; i < m_addressLists.Count(); ++i)
        m_auswahlbox->addItem(Cp1252Codec::toUnicode(m_addressLists.GetList(i)->Name));
    for (int i = 0; i < m_auxLists.Count(); ++i)
        m_auswahlbox->addItem(Cp1252Codec::toUnicode(m_auxLists.GetList(i)->Name));
    // This split turns a box index into a list. Below it the index names an address list; from it
    // on it names a value list, so with 2 address lists, item 4 is value list 2.
    m_addressListCount = m_addressLists.Count();
    m_auswahlbox->setCurrentIndex(keep >= 0 && keep < m_auswahlbox->count() ? keep : 0);
}

int THilfsDBPflegeformular::currentItem() const
{
    // An empty box reports -1, which becomes 0 here.
    return std::max(0, m_auswahlbox->currentIndex());
}

int THilfsDBPflegeformular::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_datenbox->selectedItems();
    // -1 means no row is selected.
    return selected.isEmpty() ? -1 : m_datenbox->row(selected.first());
}

void THilfsDBPflegeformular::ShowList(int item, int selection)
{
    // The list box is cleared first, so an index outside the box leaves it empty.
    m_datenbox->clear();
    if (item < 0 || item >= m_auswahlbox->count())
        return;
    if (isAddressItem(item)) {
        const TAddressList *list = m_addressLists.GetList(item);
        // Rows follow the list order, so a row number is also the entry's index in its list; the
        // edit and delete commands rely on this.
        for (int i = 0; i < list->Count(); ++i)
            m_datenbox->addItem(Cp1252Codec::toUnicode(list->GetItem(i)->Anzeigename));
    } else {
        const THilfsDBList *list = m_auxLists.GetList(item - m_addressListCount);
        for (int i = 0; i < list->Count(); ++i)
            m_datenbox->addItem(Cp1252Codec::toUnicode(list->GetItem(i)->Text));
    }
    // A selection of -1, as after deleting the first row, leaves nothing selected.
    if (selection >= 0 && selection < m_datenbox->count())
        m_datenbox->setCurrentRow(selection);
    else
        m_datenbox->clearSelection();
}

std::unique_ptr<THilfsDB> THilfsDBPflegeformular::EditAuxEntry(const THilfsDB *entry, bool withKuerzel)
{
    THilfsDBformular dialog(this, &m_prompter);
    dialog.SetEntry(entry, withKuerzel);
    // A cancel is reported by throwing ENoData, so callers change nothing; the caller owns the
    // returned entry.
    if (m_prompter.exec(dialog) != QDialog::Accepted)
        throw ENoData(QStringLiteral("No Data"));
    auto result = std::make_unique<THilfsDB>();
    dialog.GetEntry(*result);
    return result;
}

std::unique_ptr<TAddress> THilfsDBPflegeformular::EditAddress(const TAddress *address)
{
    TAddressformular dialog(this, &m_prompter);
    dialog.SetMode(true, QString());
    // The abbreviation is optional here: with a minimum of 0, it never disables the OK button.
    dialog.SetMinKuerzelLength(0);
    // Without an address, the dialog starts from a default-constructed TAddress.
    if (address)
        dialog.LoadAddress(*address);
    if (m_prompter.exec(dialog) != QDialog::Accepted)
        throw ENoData(QStringLiteral("No Data"));
    auto result = std::make_unique<TAddress>();
    dialog.GetAddress(*result);
    return result;
}

void THilfsDBPflegeformular::ButtonNeuClick()
{
    const int item = currentItem();
    try {
        int index = 0;
        if (isAddressItem(item)) {
            TAddressList *list = m_addressLists.GetList(item);
            // Add returns the entry the list now owns; after Sort, its new position is looked up
            // so the new entry is selected.
            TAddress *added = list->Add(EditAddress(nullptr));
            list->Sort();
            index = list->IndexOf(added);
        } else {
            THilfsDBList *list = m_auxLists.GetList(item - m_addressListCount);
            THilfsDB *added = list->Add(EditAuxEntry(nullptr, list->HasKuerzel));
            list->Sort();
            index = list->IndexOf(added);
        }
        ShowList(item, index);
    } catch (const AuxListException &) {
        // A cancelled dialog ends the command without a word.
    }
}

void THilfsDBPflegeformular::ButtonAendernClick()
{
    // The selected row of the list box is the entry's index in the chosen list, as ShowList fills
    // it.
    const int row = selectedRow();
    if (row < 0) {
        m_prompter.error(this, noSelection());
        return;
    }
    const int item = currentItem();
    try {
        int index = 0;
        // An element confirmed unchanged leaves its list as it is: a list of
        // an older file or import need not be in order, and looking at one
        // entry must not reorder it.
        if (isAddressItem(item)) {
            TAddressList *list = m_addressLists.GetList(item);
            TAddress *address = list->GetItem(row);
            const std::unique_ptr<TAddress> edited = EditAddress(address);
            // All fields are compared, so a change in any field, not only the shown name, re-sorts
            // the list.
            if (edited->Fields() != address->Fields()) {
                address->Assign(*edited);
                list->Sort();
            }
            // IndexOf finds the entry's position after any re-sort, so the same entry stays
            // selected.
            index = list->IndexOf(address);
        } else {
            THilfsDBList *list = m_auxLists.GetList(item - m_addressListCount);
            THilfsDB *entry = list->GetItem(row);
            const std::unique_ptr<THilfsDB> edited = EditAuxEntry(entry, list->HasKuerzel);
            if (edited->Text != entry->Text || edited->Kuerzel != entry->Kuerzel) {
                entry->Assign(*edited);
                list->Sort();
            }
            index = list->IndexOf(entry);
        }
        ShowList(item, index);
    } catch (const ENoData &) {
        // Cancelled: the entry stays as it was.
    } catch (const AuxListException &e) {
        // Other list errors are shown here; a cancel was already caught above as ENoData and stays
        // silent.
        m_prompter.error(this, e.message());
    }
}

void THilfsDBPflegeformular::ButtonLoeschenClick()
{
    const int row = selectedRow();
    if (row < 0) {
        m_prompter.error(this, noSelection());
        return;
    }
    // With the setting unchecked, the entry is deleted at once.
    if (m_confirmDelete->isChecked()
        && !m_prompter.confirm(this, QStringLiteral("Soll der gewählte Datensatz tatsächlich gelöscht werden?")))
        return;
    const int item = currentItem();
    if (isAddressItem(item))
        m_addressLists.GetList(item)->Delete(row);
    else
        m_auxLists.GetList(item - m_addressListCount)->Delete(row);
    // Selects the row above the deleted one; deleting row 0 gives -1, which clears the selection.
    ShowList(item, row - 1);
}

void THilfsDBPflegeformular::MenuDateiSicherungSpeichernClick()
{
    QString path = m_prompter.saveFileName(this, QStringLiteral("Sicherungskopie anlegen"),
                                           AppPaths::dataFolder() + backupFileName(), BackupFilter);
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".rdh", so "sicherung" becomes "sicherung.rdh", while
    // "sicherung.bak" stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rdh");
    // Writes the working copies, including changes not yet confirmed, not the sets the program
    // holds.
    const QString error = AuxListFile::saveFile(path, m_addressLists, m_auxLists);
    if (!error.isEmpty()) {
        m_prompter.error(this, WithSystemReason(QStringLiteral("Fehler beim Schreiben der Sicherungskopie. Bitte "
                                                               "prüfen Sie, ob Sie Schreibrechte im Verzeichnis "
                                                               "haben und die Festplatte nicht voll ist."),
                                                error));
    }
}

void THilfsDBPflegeformular::MenuDateiSicherungLadenClick()
{
    const QString path = m_prompter.openFileName(this, m_openTitle,
                                                 AppPaths::dataFolder() + backupFileName(), BackupFilter);
    if (path.isEmpty())
        return;
    // Read into fresh sets: a damaged backup must not cost the working copies.
    TAddressLists addresses;
    THilfsDBLists lists;
    // readFile returns an empty string on success and otherwise the message to show.
    const QString error = AuxListFile::readFile(path, addresses, lists);
    if (!error.isEmpty()) {
        m_prompter.error(this, error);
        return;
    }
    // Pads as SetData does, so a backup with fewer lists still shows every list number.
    addresses.AddMissingDefaults();
    lists.AddMissingDefaults();
    m_addressLists = std::move(addresses);
    m_auxLists = std::move(lists);
    // The chooser is refilled because the list names now come from the backup; its index is kept
    // if it is still in range.
    FillListChooser();
    ShowList(currentItem(), 1);
}

void THilfsDBPflegeformular::AlteHilfsdatenbankenbernehmen1Click()
{
    const QString path = m_prompter.openFileName(this, QStringLiteral("Importieren alter Hilfsdatenbanken"),
                                                 AppPaths::programFolder() + QStringLiteral("db.kvb"), OldFileFilter);
    m_openTitle = QStringLiteral("Sicherungskopie laden");
    if (path.isEmpty())
        return;
    IniFile ini;
    QString error;
    // A file that cannot be read as INI stops the import with its error, and the working copies
    // stay as they were.
    if (!ini.load(path, &error)) {
        m_prompter.error(this, error);
        return;
    }
    // The import works on the working copies, so cancelling the dialog discards it.
    OldListImport::import(ini, m_addressLists, m_auxLists);
    ShowList(currentItem(), 1);
}

void THilfsDBPflegeformular::ButtonHelpClick()
{
    // The two paragraphs are joined by a CRLF line break.
    m_prompter.information(this,
        QStringLiteral("Wählen Sie die gewünschte Hilfsdatenbank aus, sodann können Sie neue Einträge hinzufügen "
                       "oder bestehende ändern bzw. löschen.")
            + QStringLiteral("\r\n")
            + QStringLiteral("Im Menü \"Datei\" können Sie Sicherungskopien der Hilfsdatenbanken anlegen oder "
                             "einlesen. WICHTIG: Es werden generell sämtliche Hilfsdatenbanken in eine Datei "
                             "geschrieben, beim Einlesen werden die vorhandenen Hilfsdatenbanken gelöscht und durch "
                             "die eingelesene Datei ersetzt!"));
}
