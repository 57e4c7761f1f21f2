/*
 * Builds a five-tab settings dialog that edits m_work, a copy of the caller's settings taken at
 * construction. The constructor builds every page first, then loadControls copies m_work into the
 * controls, and loadCurrencyTable fills both currency boxes from the currency table. On OK, accept
 * clamps the printer font size, storeControls copies the controls back into m_work, m_work
 * replaces the caller's settings and is saved, and confirmCurrencyChange decides whether the
 * caller should convert prices. Cancel clears the conversion flag and writes none of m_work back.
 */
#include "TOptionenDialog.h"

#include "CurrencyConversion.h"
#include "Cp1252Codec.h"
#include "HelpCommands.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "THilfsDBLists.h"
#include "WindowPlacer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One chooser is shared by every dialog in the process. It stays empty until setFileChooser fills
// it, and while it is empty DateiNameWahlClick falls back to QFileDialog.
TOptionenDialog::FileChooser &fileChooser()
{
    static TOptionenDialog::FileChooser chooser;
    return chooser;
}

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression; the names let code find controls with findChild.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QCheckBox *checkBox(const char *name, const QString &caption)
{
    return named(new QCheckBox(caption), name);
}

// Registers the button under id in its group. The callers pass enum values as ids, so checkedId()
// and button(id) translate directly between controls and settings.
QRadioButton *radio(QButtonGroup *group, int id, const char *name, const QString &caption)
{
    QRadioButton *button = named(new QRadioButton(caption), name);
    group->addButton(button, id);
    return button;
}

// An edit with arrows that step its number within [minimum, maximum]; typed
// values outside stay as typed.
QWidget *withUpDown(QLineEdit *edit, const char *name, int minimum, int maximum, int initial)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    auto *arrows = named(new QWidget, name);
    auto *arrowLayout = new QVBoxLayout(arrows);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->setSpacing(0);
    // Text that is not a number steps from initial instead. For example, with a range of 1 to 60
    // and initial 10, "abc" becomes 11 on Up, and 60 stays 60 on Up because qBound caps it.
    auto step = [edit, minimum, maximum, initial](int by) {
        bool ok = false;
        int value = edit->text().toInt(&ok);
        if (!ok)
            value = initial;
        edit->setText(QString::number(qBound(minimum, value + by, maximum)));
    };
    auto *up = named(new QToolButton, "Up");
    up->setArrowType(Qt::UpArrow);
    // The edit is the context object, so the connection ends when the edit is destroyed; each slot
    // holds its own copy of step.
    QObject::connect(up, &QToolButton::clicked, edit, [step] { step(1); });
    auto *down = named(new QToolButton, "Down");
    down->setArrowType(Qt::DownArrow);
    QObject::connect(down, &QToolButton::clicked, edit, [step] { step(-1); });
    arrowLayout->addWidget(up);
    arrowLayout->addWidget(down);
    layout->addWidget(arrows);
    return box;
}

} // namespace

// m_work is copied from settings, while m_target keeps the reference that accept and reject write
// through, so the referenced object must outlive the dialog.
TOptionenDialog::TOptionenDialog(TOptionen &settings, const QString &currency, const THilfsDBLists *scales,
                                 QWidget *parent)
    : QDialog(parent), m_target(settings), m_work(settings), m_scales(scales), m_currency(currency)
{
    setObjectName(QStringLiteral("Optionen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);

    auto *pages = named(new QTabWidget, "Seiten");
    pages->addTab(buildGeneralPage(), QStringLiteral("Allgemein"));
    pages->addTab(buildPicturePage(), QStringLiteral("Graphik"));
    pages->addTab(buildExtrasPage(), QStringLiteral("Extras"));
    pages->addTab(buildOnlinePage(), QStringLiteral("Online"));
    pages->addTab(buildCurrencyPage(), QStringLiteral("Währung dieser Datei"));

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "ButtonOK");
    ok->setDefault(true);
    named(buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole), "ButtonAbbruch");
    named(buttons->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole), "ButtonHilfe");
    // Help opens the program's help topics with this dialog as parent and leaves the dialog open.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { MenuHilfeHilfethemenClick(this); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionenDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionenDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);

    // Controls are loaded only once every page exists, because loadControls touches widgets on all
    // five pages. The currency table comes last because it fills the currency page's boxes and
    // labels.
    loadControls();
    loadCurrencyTable();
    // Ties the dialog's position to two position fields of the caller's settings object (m_target,
    // not the copy).
    WindowPlacer::keepInSettings(*this, m_target.WdLinksOptionen, m_target.WdObenOptionen, {1, 22});
}

void TOptionenDialog::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Only the last file name is examined. "C:/a/sammlung" becomes "C:/a/sammlung.kvd", "x.txt" stays
// as it is, "my.dir/file" gets ".kvd" because the dot is in the folder name, and an empty text
// stays empty.
QString TOptionenDialog::StartFileName(const QString &chosen)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".kvd");
}

QString TOptionenDialog::NewCurrency() const
{
    // An editable box's current text is whatever is typed, even a name that is not in the table.
    return m_newCurrency->currentText();
}

// ---------------------------------------------------------------------------
// Pages

QWidget *TOptionenDialog::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *file = new QGroupBox(QStringLiteral("&Datei"));
    auto *fileLayout = new QVBoxLayout(file);
    m_autoSaveEnd = checkBox("AutoSaveEnd", QStringLiteral("Automatisches Speichern bei Programmende"));
    fileLayout->addWidget(m_autoSaveEnd);
    auto *interval = new QHBoxLayout;
    m_autoSave = checkBox("AutoSave", QStringLiteral("Automatisches Speichern alle"));
    m_autoSaveTime = named(new QLineEdit, "AutoSaveTime");
    interval->addWidget(m_autoSave);
    // The arrows step the interval within the autosave bounds of TOptionen and start from 10 when
    // the text is not a number.
    interval->addWidget(withUpDown(m_autoSaveTime, "AutoSaveTimeUpdown", TOptionen::MinAutoSaveMinutes,
                                   TOptionen::MaxAutoSaveMinutes, 10));
    interval->addWidget(new QLabel(QStringLiteral("Minuten")));
    interval->addStretch();
    fileLayout->addLayout(interval);
    m_backupFiles = checkBox("Sicherungsdatei", QStringLiteral("Sicherungsdateien anlegen"));
    // The data file always keeps a backup; the box only tells so.
    m_backupFiles->setChecked(true);
    fileLayout->addWidget(m_backupFiles);
    layout->addWidget(file);

    auto *other = new QGroupBox(QStringLiteral("Sonstiges"));
    auto *otherLayout = new QVBoxLayout(other);
    m_askOnExit = checkBox("AnfrageProgrammEnde", QStringLiteral("&Rückfrage bei Programmende"));
    m_sameView = checkBox("KategorienGleich", QStringLiteral("Datenansicht in allen Kategorien gleich"));
    m_sameViewAsk = checkBox("KategorienGleichFrage", QStringLiteral("Rückfrage, wenn nicht"));
    otherLayout->addWidget(m_askOnExit);
    otherLayout->addWidget(m_sameView);
    otherLayout->addWidget(m_sameViewAsk);
    layout->addWidget(other);

    auto *defaults = new QGroupBox(QStringLiteral("Datensatz-Voreinstellungen"));
    auto *defaultsLayout = new QFormLayout(defaults);
    m_scale = named(new QComboBox, "OMassstab");
    // Editable, so a scale missing from the value list can still be typed; storeControls reads the
    // typed text.
    m_scale->setEditable(true);
    defaultsLayout->addRow(QStringLiteral("Maßstab:"), m_scale);
    layout->addWidget(defaults);
    layout->addStretch();

    // Typing an interval means the user wants automatic saving.
    connect(m_autoSaveTime, &QLineEdit::textChanged, this, [this] { m_autoSave->setChecked(true); });
    return page;
}

QWidget *TOptionenDialog::buildPicturePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *show = new QGroupBox(QStringLiteral("&Anzeige der Bilder"));
    auto *showLayout = new QVBoxLayout(show);
    // The button groups are not widgets in a layout, so the dialog owns them; their ids are the
    // TOptionen enum values.
    m_pictureShow = new QButtonGroup(this);
    using Show = TOptionen::PictureShow;
    showLayout->addWidget(radio(m_pictureShow, int(Show::OnRequest), "GraphikZeigeManuell", QStringLiteral("&Nach Aufforderung")));
    showLayout->addWidget(radio(m_pictureShow, int(Show::WithRecordView), "GraphikZeigeAutomatisch", QStringLiteral("&Bei Artikeldatenanzeige")));
    showLayout->addWidget(radio(m_pictureShow, int(Show::Always), "GraphikZeigeImmer", QStringLiteral("&Automatisch (immer)")));
    layout->addWidget(show);

    auto *place = new QGroupBox(QStringLiteral("&Ort der Anzeige"));
    auto *placeLayout = new QVBoxLayout(place);
    m_picturePlace = new QButtonGroup(this);
    using Place = TOptionen::PicturePlace;
    placeLayout->addWidget(radio(m_picturePlace, int(Place::Above), "GraphikAnzOben", QStringLiteral("Ü&ber dem Datenfenster")));
    placeLayout->addWidget(radio(m_picturePlace, int(Place::Below), "GraphikAnzUnten", QStringLiteral("&Unter dem Datenfenster")));
    placeLayout->addWidget(radio(m_picturePlace, int(Place::LeftOf), "GraphikAnzLinks", QStringLiteral("&Links des Datenfensters")));
    placeLayout->addWidget(radio(m_picturePlace, int(Place::RightOf), "GraphikAnzRechts", QStringLiteral("&Rechts des Datenfensters")));
    placeLayout->addWidget(radio(m_picturePlace, int(Place::TopLeftCorner), "GraphikObenLinks", QStringLiteral("Linke, &obere Ecke")));
    placeLayout->addWidget(radio(m_picturePlace, int(Place::AsLastTime), "GraphikAnzFrei", QStringLiteral("&Wie letztes Mal")));
    m_pictureAutoSize = checkBox("GraphikAnzAutoGroesse", QStringLiteral("Fenster&größe der Bildgröße anpassen"));
    m_pictureFocus = checkBox("GraphikFocusInAnzeige", QStringLiteral("&Eingabefokus auf Datenfenster"));
    placeLayout->addWidget(m_pictureAutoSize);
    placeLayout->addWidget(m_pictureFocus);
    layout->addWidget(place);

    auto *copy = new QGroupBox(QStringLiteral("&Graphiken mitspeichern"));
    auto *copyLayout = new QVBoxLayout(copy);
    m_pictureCopy = new QButtonGroup(this);
    using Copy = TOptionen::PictureCopy;
    copyLayout->addWidget(radio(m_pictureCopy, int(Copy::Always), "GraphikKopierenImmer", QStringLiteral("&Immer")));
    copyLayout->addWidget(radio(m_pictureCopy, int(Copy::Ask), "GraphikKopierenAufforderung", QStringLiteral("Nach&fragen")));
    copyLayout->addWidget(radio(m_pictureCopy, int(Copy::Never), "GraphikKopierenNie", QStringLiteral("&Nie")));
    layout->addWidget(copy);
    layout->addStretch();
    return page;
}

QWidget *TOptionenDialog::buildExtrasPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *startFile = new QGroupBox(QStringLiteral("Automatisches Laden einer Datei"));
    auto *startLayout = new QVBoxLayout(startFile);
    m_startFileOn = checkBox("DateiAutoLaden", QStringLiteral("Datei bei Programmstart laden"));
    startLayout->addWidget(m_startFileOn);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Dateiname:")));
    m_startFile = named(new QLineEdit, "Dateiname");
    m_startFileChoose = named(new QPushButton(QStringLiteral("...")), "DateiNameWahl");
    nameRow->addWidget(m_startFile);
    nameRow->addWidget(m_startFileChoose);
    startLayout->addLayout(nameRow);
    layout->addWidget(startFile);

    auto *date = new QGroupBox(QStringLiteral("Datumsformat"));
    auto *dateLayout = new QVBoxLayout(date);
    m_dateFromSystem = checkBox("DatumAusSystemsteuerung", QStringLiteral("Aus Windows-Systemsteuerung"));
    m_dateFormat = named(new QComboBox, "DatumFormatBox");
    m_dateFormat->setEditable(true);
    m_dateFormat->addItems({QStringLiteral("dd.mm.yyyy"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("dd-mm-yyyy"),
                            QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("yyyy/mm/dd")});
    dateLayout->addWidget(m_dateFromSystem);
    dateLayout->addWidget(m_dateFormat);
    auto *note = new QLabel(QStringLiteral("Änderungen dieser Einstellung werden erst beim nächsten Programmstart wirksam."));
    note->setWordWrap(true);
    dateLayout->addWidget(note);
    layout->addWidget(date);

    auto *printer = new QGroupBox(QStringLiteral("Drucker"));
    auto *printerLayout = new QHBoxLayout(printer);
    printerLayout->addWidget(new QLabel(QStringLiteral("Standard-Schriftgröße:")));
    m_fontSize = named(new QLineEdit, "DruckerSchrift");
    // Same arrows as the autosave interval, bounded by the printer font limits, starting from 9
    // when the text is not a number.
    printerLayout->addWidget(withUpDown(m_fontSize, "DruckerSchriftUD", TOptionen::MinPrinterFontSize,
                                        TOptionen::MaxPrinterFontSize, 9));
    printerLayout->addStretch();
    layout->addWidget(printer);

    m_hideCopyright = checkBox("VerbergeCopyright", QStringLiteral("Copyrighthinweis für Firmenlogos verbergen"));
    m_tipOfDay = checkBox("TippdesTages", QStringLiteral("Tipp des Tages bei Programmstart anzeigen"));
    m_valueByEstimate = checkBox("WertsteigerungSchaetzwert", QStringLiteral("Wertsteigerung anhand Schätzwerten berechnen"));
    layout->addWidget(m_hideCopyright);
    layout->addWidget(m_tipOfDay);
    layout->addWidget(m_valueByEstimate);
    layout->addStretch();

    // The name edit and its chooser button follow the checkbox. loadControls also sets the enabled
    // state directly, because setChecked emits toggled only when the state actually changes.
    connect(m_startFileOn, &QCheckBox::toggled, this, [this](bool on) {
        m_startFile->setEnabled(on);
        m_startFileChoose->setEnabled(on);
    });
    connect(m_startFileChoose, &QPushButton::clicked, this, &TOptionenDialog::DateiNameWahlClick);
    // The format box is disabled while the system setting supplies the date format.
    connect(m_dateFromSystem, &QCheckBox::toggled, m_dateFormat, [this](bool on) { m_dateFormat->setEnabled(!on); });
    // The size is clamped as soon as the user leaves the edit, and again in accept.
    connect(m_fontSize, &QLineEdit::editingFinished, this, &TOptionenDialog::DruckerSchriftExit);
    return page;
}

QWidget *TOptionenDialog::buildOnlinePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *proxy = new QGroupBox(
        QStringLiteral("HTTP-Proxy-Server (Felder bitte leer lassen, falls kein Proxy verwendet wird)"));
    auto *form = new QFormLayout(proxy);
    m_proxy = named(new QLineEdit, "OnlineProxyServer");
    m_proxyPort = named(new QLineEdit, "OnlineProxyPort");
    // At most five characters, enough for any port number; the port is kept as text.
    m_proxyPort->setMaxLength(5);
    m_proxyUser = named(new QLineEdit, "OnlineProxyUser");
    m_proxyPassword = named(new QLineEdit, "OnlineProxyPasswort");
    // The password is masked on screen, but loadControls and storeControls pass it as plain text.
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Proxy:"), m_proxy);
    form->addRow(QStringLiteral("Port:"), m_proxyPort);
    form->addRow(QStringLiteral("Benutzername:"), m_proxyUser);
    form->addRow(QStringLiteral("Passwort:"), m_proxyPassword);
    layout->addWidget(proxy);
    m_checkUpdates = checkBox("OnlineAutoCheckUpdates", QStringLiteral("Bei Start nach neuen Aktualisierungen suchen"));
    m_checkBeta = checkBox("OnlineAutoCheckUpdatesBeta", QStringLiteral("Auch Beta-Versionen"));
    layout->addWidget(m_checkUpdates);
    layout->addWidget(m_checkBeta);
    layout->addStretch();
    return page;
}

QWidget *TOptionenDialog::buildCurrencyPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    m_newCurrency = named(new QComboBox, "WaehrungBox");
    m_newCurrency->setEditable(true);
    // Both currency boxes limit a currency name to five characters.
    m_newCurrency->lineEdit()->setMaxLength(5);
    m_oldCurrency = named(new QComboBox, "AlteWaehrungBox");
    m_oldCurrency->setEditable(true);
    m_oldCurrency->lineEdit()->setMaxLength(5);
    // The old box only displays the collection's currency; confirmCurrencyChange compares the new
    // box against it.
    m_oldCurrency->setEnabled(false);
    form->addRow(QStringLiteral("&Neue Währung:"), m_newCurrency);
    form->addRow(QStringLiteral("Alte Währung:"), m_oldCurrency);
    layout->addLayout(form);

    m_conversion = named(new QGroupBox(QStringLiteral("&Umrechnung")), "Umrechnung");
    auto *row = new QHBoxLayout(m_conversion);
    row->addWidget(new QLabel(QStringLiteral("Umrechnungskurs:")));
    m_rateOld = named(new QLineEdit, "UmrAltBox");
    m_rateOldCurrency = named(new QLabel, "UmrAltWaehrung");
    m_rateNew = named(new QLineEdit, "UmrNeuBox");
    m_rateNewCurrency = named(new QLabel, "UmrNeuWaehrung");
    row->addWidget(m_rateOld);
    row->addWidget(m_rateOldCurrency);
    row->addWidget(new QLabel(QStringLiteral("entsprechen")));
    row->addWidget(m_rateNew);
    row->addWidget(m_rateNewCurrency);
    // The conversion fields start disabled; UpdateRates enables them once the old and new names
    // differ.
    m_conversion->setEnabled(false);
    layout->addWidget(m_conversion);

    m_tableMessage = named(new QLabel, "WaehrungstabelleMeldung");
    m_tableMessage->setWordWrap(true);
    // Stays hidden unless loadCurrencyTable fails to read the table.
    m_tableMessage->hide();
    layout->addWidget(m_tableMessage);
    layout->addStretch();

    // Each change of the new currency relabels the unit after the new rate and recomputes both
    // rate fields.
    connect(m_newCurrency, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        m_rateNewCurrency->setText(text);
        UpdateRates();
    });
    return page;
}

// ---------------------------------------------------------------------------
// Settings <-> controls

void TOptionenDialog::loadControls()
{
    // Reads from the copy, so the controls show what accept would write back unchanged.
    const TOptionen &o = m_work;
    m_autoSaveEnd->setChecked(o.AutoSaveEnd);
    m_autoSaveTime->setText(o.AutoSaveTime);
    m_autoSave->setChecked(o.AutoSave);  // after the interval, which switches it on
    m_askOnExit->setChecked(o.AnfrageProgrammEnde);
    m_sameView->setChecked(o.KategorienGleich);
    m_sameViewAsk->setChecked(o.KategorienGleichFrage);
    fillScales();
    // The list is filled before the text is set, so the stored scale shows even when the list does
    // not contain it.
    m_scale->setEditText(o.OMassstab);

    // The group ids equal the enum values, so the stored value selects its button directly.
    m_pictureShow->button(int(o.GraphikZeige))->setChecked(true);
    // A stored position with no matching button leaves all six place buttons unchecked.
    if (QAbstractButton *place = m_picturePlace->button(int(o.GraphikPosition)))
        place->setChecked(true);
    m_pictureCopy->button(int(o.GraphikKopieren))->setChecked(true);
    m_pictureAutoSize->setChecked(o.GraphikAnzAutoGroesse);
    m_pictureFocus->setChecked(o.GraphikFocusInAnzeige);

    m_startFileOn->setChecked(o.DateiAutoLaden);
    m_startFile->setText(o.Dateiname);
    m_startFile->setEnabled(o.DateiAutoLaden);
    m_startFileChoose->setEnabled(o.DateiAutoLaden);
    m_dateFromSystem->setChecked(o.DatumAusSystemsteuerung);
    m_dateFormat->setCurrentText(o.DatumFormatBox);
    m_dateFormat->setEnabled(!o.DatumAusSystemsteuerung);
    // The size is written to the edit here, but storeControls never reads it back; only
    // DruckerSchriftExit moves it into m_work.
    m_fontSize->setText(QString::number(o.PrinterFontSize));
    m_hideCopyright->setChecked(o.VerbergeCopyright);
    m_tipOfDay->setChecked(o.TippdesTages);
    m_valueByEstimate->setChecked(o.WertsteigerungSchaetzwert);

    m_proxy->setText(o.OnlineProxyServer);
    m_proxyPort->setText(o.OnlineProxyPort);
    m_proxyUser->setText(o.OnlineProxyUser);
    m_proxyPassword->setText(o.OnlineProxyPasswort);
    m_checkUpdates->setChecked(o.OnlineAutoCheckUpdates);
    m_checkBeta->setChecked(o.OnlineAutoCheckUpdatesBeta);
}

void TOptionenDialog::storeControls()
{
    TOptionen &o = m_work;
    o.AutoSaveEnd = m_autoSaveEnd->isChecked();
    o.AutoSave = m_autoSave->isChecked();
    o.AutoSaveTime = m_autoSaveTime->text();
    o.AnfrageProgrammEnde = m_askOnExit->isChecked();
    o.KategorienGleich = m_sameView->isChecked();
    o.KategorienGleichFrage = m_sameViewAsk->isChecked();
    o.OMassstab = m_scale->currentText();

    o.GraphikZeige = TOptionen::PictureShow(m_pictureShow->checkedId());
    // checkedId() is -1 when no button is checked, for example after loading a position with no
    // button; in that case the stored position is kept.
    if (m_picturePlace->checkedId() > 0)
        o.GraphikPosition = TOptionen::PicturePlace(m_picturePlace->checkedId());
    o.GraphikKopieren = TOptionen::PictureCopy(m_pictureCopy->checkedId());
    o.GraphikAnzAutoGroesse = m_pictureAutoSize->isChecked();
    o.GraphikFocusInAnzeige = m_pictureFocus->isChecked();

    o.DateiAutoLaden = m_startFileOn->isChecked();
    o.Dateiname = m_startFile->text();
    o.DatumAusSystemsteuerung = m_dateFromSystem->isChecked();
    o.DatumFormatBox = m_dateFormat->currentText();
    o.VerbergeCopyright = m_hideCopyright->isChecked();
    o.TippdesTages = m_tipOfDay->isChecked();
    o.WertsteigerungSchaetzwert = m_valueByEstimate->isChecked();

    o.OnlineProxyServer = m_proxy->text();
    o.OnlineProxyPort = m_proxyPort->text();
    o.OnlineProxyUser = m_proxyUser->text();
    o.OnlineProxyPasswort = m_proxyPassword->text();
    o.OnlineAutoCheckUpdates = m_checkUpdates->isChecked();
    o.OnlineAutoCheckUpdatesBeta = m_checkBeta->isChecked();
}

void TOptionenDialog::fillScales()
{
    // Cleared first so that refilling never duplicates entries.
    m_scale->clear();
    // If there are no lists, or no lists at all, the box is left empty and a scale can still be
    // typed.
    if (!m_scales || m_scales->Count() == 0)
        return;
    if (const THilfsDBList *list = m_scales->GetList(0)) {
        for (int i = 0; i < list->Count(); ++i)
            m_scale->addItem(Cp1252Codec::toUnicode(list->GetItem(i)->Text));
    }
}

// ---------------------------------------------------------------------------
// Currency

void TOptionenDialog::loadCurrencyTable()
{
    // Set before the table loads, so the boxes and unit labels show the collection's currency even
    // if loading fails.
    m_oldCurrency->setEditText(m_currency);
    m_newCurrency->setEditText(m_currency);
    m_rateOldCurrency->setText(m_currency);
    m_rateNewCurrency->setText(m_currency);

    // Cleared so that CurrencyTableError reports only the failure of this load.
    m_tableError.clear();
    // On failure the message adds that the rates must be typed by hand; the boxes are still filled
    // below from whatever names() returns.
    if (!m_table.load(CurrencyTable::defaultPath(), &m_tableError)) {
        m_tableMessage->setText(m_tableError + QStringLiteral(" Die Umrechnungswerte müssen von Hand eingegeben werden."));
        m_tableMessage->show();
    }
    const QStringList names = m_table.names();
    for (QComboBox *box : {m_newCurrency, m_oldCurrency}) {
        // Signals are blocked so that clearing and refilling do not run UpdateRates against a
        // half-filled box; UpdateRates runs once at the end instead.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(names);
        // The edit text is reset after addItems because adding items to an empty box selects the
        // first one.
        box->setEditText(m_currency);
    }
    UpdateRates();
}

void TOptionenDialog::UpdateRates()
{
    const QString oldName = m_oldCurrency->currentText();
    const QString newName = m_newCurrency->currentText();
    // Different names load each currency's value text from the table. Equal names show 100 for
    // both and lock the group, so no conversion can be entered.
    if (oldName != newName) {
        m_rateOld->setText(m_table.valueOf(oldName));
        m_rateNew->setText(m_table.valueOf(newName));
        m_conversion->setEnabled(true);
    } else {
        m_rateOld->setText(QStringLiteral("100"));
        m_rateNew->setText(QStringLiteral("100"));
        m_conversion->setEnabled(false);
    }
}

void TOptionenDialog::SetCurrencyChangeable(bool changeable)
{
    if (!changeable)
        m_newCurrency->setEditText(m_oldCurrency->currentText());
    m_newCurrency->setEnabled(changeable);
}

void TOptionenDialog::confirmCurrencyChange()
{
    // Cleared first, so every path that returns early leaves the caller with no conversion.
    m_target.WaehrungUmrechnen = 0;
    // A locked box or an unchanged currency needs no conversion, and the user is asked nothing.
    if (!m_newCurrency->isEnabled() || m_oldCurrency->currentText() == m_newCurrency->currentText())
        return;
    if (MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Warning, ProgramTexts::CurrencyChangeWarning,
                           QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Both rates must parse. If either fails, the user is told the currency was not changed and
    // the flag stays 0.
    const std::optional<double> rateNew = CurrencyConversion::ParseRate(m_rateNew->text());
    const std::optional<double> rateOld = CurrencyConversion::ParseRate(m_rateOld->text());
    if (!rateNew || !rateOld) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, ProgramTexts::CurrencyNotChanged,
                           QMessageBox::Ok);
        return;
    }
    // These fields are set after accept has already called SaveSettings, so that call does not
    // write them.
    m_target.WaehrungUmrechnen = 1;
    m_target.KursNeu = *rateNew;
    m_target.KursAlt = *rateOld;
}

// ---------------------------------------------------------------------------
// Other control rules

void TOptionenDialog::DruckerSchriftExit()
{
    // Above the up-down's range too: a size the next start would clamp must
    // not print differently today.
    const int typed = m_fontSize->text().toInt();
    // For example, with a range of 6 to 72, typing 100 shows and stores 72. Text that is not a
    // number reads as 0 and is raised to the minimum.
    const int size = std::clamp(typed, TOptionen::MinPrinterFontSize, TOptionen::MaxPrinterFontSize);
    if (size != typed)
        m_fontSize->setText(QString::number(size));
    // Written straight into m_work; storeControls does not touch this field.
    m_work.PrinterFontSize = size;
}

void TOptionenDialog::DateiNameWahlClick()
{
    QString chosen;
    // A chooser set through setFileChooser replaces the dialog, so no window opens.
    if (fileChooser()) {
        chosen = fileChooser()(this);
    } else {
        // The dialog starts from the current start file name and offers only .kvd files.
        chosen = QFileDialog::getOpenFileName(this, QString(), m_startFile->text(),
                                              QStringLiteral("Karvelo (*.kvd)"));
    }
    // An empty result means the user cancelled, so the current name is kept.
    if (!chosen.isEmpty())
        m_startFile->setText(StartFileName(chosen));
}

// ---------------------------------------------------------------------------
// Showing and closing

void TOptionenDialog::accept()
{
    try {
        // The font size runs first because storeControls does not copy it, and the whole m_work is
        // written to m_target right after.
        DruckerSchriftExit();
        storeControls();
        // Replaces the caller's whole settings object with the edited copy.
        m_target = m_work;
        m_target.SaveSettings();
        confirmCurrencyChange();
    } catch (const std::exception &error) {
        // Any std::exception from these steps is shown to the user. The steps after the one that
        // threw are skipped, yet the dialog still closes as accepted.
        MessageBoxes::showError(this, QString::fromLocal8Bit(error.what()));
    }
    QDialog::accept();
}

void TOptionenDialog::reject()
{
    // Cancel must not leave a conversion request from an earlier OK for the caller to act on.
    m_target.WaehrungUmrechnen = 0;
    QDialog::reject();
}

