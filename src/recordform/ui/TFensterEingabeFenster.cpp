/*
 * Implements the record form for a new article, editing an article, and confirming a delete or
 * cut; PrepareQueryMask and ReadQuery turn the same form into the search and filter mask.
 * LoadRecord makes a working copy of the article, and each page loads from it. A page is stored
 * back when it is left and on OK. remember and unchanged record what each control showed, so only
 * values the user changed overwrite the copy. Focus events of watched controls run enter and leave
 * rules, and guarded turns any handler exception into a message box.
 */
#include "TFensterEingabeFenster.h"

#include "AbbreviationValidator.h"
#include "AsciiFold.h"
#include "AuxListErrors.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "Cp1252Validator.h"
#include "DayNumbers.h"
#include "FieldVisibility.h"
#include "FormInput.h"
#include "HelpCommands.h"
#include "HilfsDBNames.h"
#include "InputParsing.h"
#include "LoadPicture.h"
#include "MessageBoxes.h"
#include "ProgramTexts.h"
#include "RecordFormFields.h"
#include "RecordFormPrompter.h"
#include "TAddressLists.h"
#include "TAddressformular.h"
#include "TAnsicht.h"
#include "TBildfenster.h"
#include "PictureWindows.h"
#include "TDaten.h"
#include "THilfsDBLists.h"
#include "TKategorie.h"
#include "TOptionen.h"
#include "WindowPlacer.h"
#include "WindowsPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace {

// Indexed by condition grade. LoadGeneralTab checks the radio at the article's grade, and
// StoreGeneralTab maps the checked radio back to its index. Zust_Ignorieren is not in this list.
const char *const ConditionRadios[] = {"Zust_KeineBewertung", "Zust_Schrott",     "Zust_Naja", "Zust_Ausreichend",
                                       "Zust_Durchschnitt",   "Zust_Gut",         "Zust_Neuwertig"};

// PrepareQueryMask appends this item to the scope box only in query masks. A negative Modellumfang
// is loaded as this item, and in a filter it is stored back as -1.
const QString IgnoreScope = QStringLiteral("Ignorieren");

// Boxes whose click sets or clears the don't-care mark in every use. The
// kit and motorised boxes are among them so that a choice made in a query
// mask survives a page change.
const char *const DontCareBoxes[] = {"EOVP",           "EGealtert",         "EBausatz",         "EZToenungen",
                                     "EZFarbumkehrungen", "EZSchlepploch",  "EZUnterfahrHeck",  "EZUnterfahrseite",
                                     "EZDachKarosserie", "EZMotorisiert",   "EAToenungen",      "EAFarbumkehrungen",
                                     "EAUnterfahrHeck", "EAUnterfahrSeite", "EADachKarosserie"};

// The trailer texts that must all be empty before copying without a question.
const char *const TrailerTexts[] = {"EAAchsart", "EARaddurchmesser", "EABemalung", "EAChassis", "EAKarosserie",
                                    "EADach",    "EAEinrichtung",    "EAFelgen",   "EAPraegeart", "EAPraegung"};


int currentYear() { return InputParsing::currentYear(); }

// Makes every line break CRLF. First CRLF and a lone CR become LF, then each LF becomes CRLF.
// Example: "a\r\nb\rc" becomes "a\r\nb\r\nc", with no doubled CR.
QString WindowsLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// Sorts ignoring case. The sort is stable, so items that differ only in case keep their input
// order.
void sortItems(QStringList &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Replaces a box's items and keeps what is typed in it.
void setItemsKeepingText(QComboBox *box, const QStringList &items)
{
    // The blocker keeps the clear and the refill from running the box's index and text handlers.
    // Index -1 leaves no item chosen, and an editable box gets its typed text back.
    const QString typed = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(typed);
}

} // namespace

TFensterEingabeFenster::TFensterEingabeFenster(QWidget *parent, THilfsDBLists *auxLists,
                                               TAddressLists *addressLists, RecordFormPrompter *prompter)
    : QDialog(parent)
    , m_auxLists(auxLists)
    , m_addressLists(addressLists)
    , m_prompter(prompter ? *prompter : RecordFormPrompter::standard())
{
    // The order matters. indexControls needs the built widgets with their names, and the two steps
    // after it look controls up through that index.
    buildControls();
    indexControls();
    connectRules();
    installTextChecks();
    // Room for the largest page; a smaller screen gets scrolling pages.
    QSize content;
    // The form is sized for the largest of the three data pages plus a fixed allowance, but it is
    // kept inside the primary screen's available area.
    for (const char *page : {"TabDaten", "TabZugmaschine", "TabAnhaenger"})
        content = content.expandedTo(control(QLatin1String(page))->sizeHint());
    QSize wanted = sizeHint().expandedTo(content + QSize(80, 130));
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        setMaximumSize(available.width() - 10, available.height() - 25);
        wanted = wanted.boundedTo(QSize(available.width() - 10, available.height() - 30));
    }
    resize(wanted);
    // The search and filter masks are this form too: all share one place.
    WindowPlacer::keepInSettings(*this, Optionen().WdLinksEingabe, Optionen().WdObenEingabe, {1, 22});
}

TFensterEingabeFenster::~TFensterEingabeFenster() = default;

void TFensterEingabeFenster::indexControls()
{
    // Every named widget is indexed except Qt's own children, whose names start with "qt_". If two
    // widgets share a name, the one found later replaces the earlier one.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            m_controls.insert(w->objectName(), w);
    }
}

// An unknown name gives nullptr.
QWidget *TFensterEingabeFenster::control(const QString &name) const { return m_controls.value(name); }

void TFensterEingabeFenster::installTextChecks()
{
    // The note pattern and every text field of the three pages get a validator. The maker
    // abbreviation box instead gets an AbbreviationValidator limited to 3 typed characters, and
    // SetMode lifts that limit in query masks.
    QStringList names{QStringLiteral("ESuchtext")};
    for (int page = 0; page < 3; ++page) {
        for (const TextFieldBinding &b : TextFields(page))
            names << b.control;
    }
    for (const QString &name : std::as_const(names)) {
        if (name == m_firma->objectName()) {
            m_firmaCheck = new AbbreviationValidator(m_firma->lineEdit(), 3);
            continue;
        }
        // Each control gets its own validator, with the form as parent.
        auto *validator = new Cp1252Validator(this);
        if (auto *edit = control<QLineEdit>(name))
            edit->setValidator(validator);
        else if (auto *box = control<QComboBox>(name))
            box->setValidator(validator);
    }
}

void TFensterEingabeFenster::connectRules()
{
    // Watched controls report their focus changes to eventFilter. In an editable combo box the
    // inner line edit is what takes the focus, so it is watched too, and ruleOwner maps it back to
    // the box.
    auto watch = [this](QWidget *w) {
        w->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    };
    // The fixed fields that have enter or leave rules, followed by every box with a value list and
    // the kind box EArt.
    for (const char *name : {"EStueck", "EPreis", "EKaufpreis", "EKaufdatum", "ENummer", "ESammler", "EFirma",
                             "EFirmaLang", "EHaendler"})
        watch(control(QLatin1String(name)));
    for (QWidget *w : std::as_const(m_controls)) {
        if (ValueListFor(w->objectName()) >= 0 || w->objectName() == QLatin1String("EArt"))
            watch(w);
    }
    // The page-turn widget is watched so that tabbing onto it can turn the page (see
    // runEnterRule).
    m_turnPage->installEventFilter(this);

    // On every state change, each of these boxes records in m_dontCare whether it is gray.
    // loadFlags reads that set when a page is loaded again.
    for (const char *name : DontCareBoxes) {
        auto *box = control<QCheckBox>(QLatin1String(name));
        connect(box, &QCheckBox::stateChanged, this, [this, box] { guarded([this, box] { DontCareClick(box); }); });
    }
    connect(control<QCheckBox>(QStringLiteral("EZDachKarosserie")), &QCheckBox::stateChanged, this,
            [this] { guarded([this] { RoofRule(false); }); });
    connect(control<QCheckBox>(QStringLiteral("EADachKarosserie")), &QCheckBox::stateChanged, this,
            [this] { guarded([this] { RoofRule(true); }); });
    connect(control<QCheckBox>(QStringLiteral("ELieferbar")), &QCheckBox::stateChanged, this,
            [this] { guarded([this] { ELieferbarClick(); }); });

    // Text edits and item picks in either maker box both keep the abbreviation box and the name
    // box in step.
    connect(m_firma, &QComboBox::editTextChanged, this, [this] { guarded([this] { EFirmaChange(); }); });
    connect(m_firma, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { EFirmaChange(); }); });
    connect(m_firmaLang, &QComboBox::editTextChanged, this, [this] { guarded([this] { EFirmaLangChange(); }); });
    connect(m_firmaLang, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { EFirmaLangChange(); }); });
    connect(m_scope, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { EModellumfangChange(); }); });
    connect(m_category, &QComboBox::currentIndexChanged, this,
            [this](int index) { guarded([this, index] { KategoriewahlChange(index); }); });

    // KannichOk depends only on the mode. It enables "Weiterer Artikel" in every use except
    // confirming.
    for (const char *name : {"ENummerPrae", "ENummer", "ENummerSuff1", "ENummerSuff2", "ESammlerPrae", "ESammler",
                             "ESammlerSuff1", "ESammlerSuff2", "EStueck", "EPreis", "EKaufpreis"})
        connect(control<QLineEdit>(QLatin1String(name)), &QLineEdit::textChanged, this, [this] { KannichOk(); });

    // PageChanged stores the page that is left and loads the page that is entered.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) { guarded([this, page] { PageChanged(page); }); });
    connect(m_copyToTrailer, &QPushButton::clicked, this, [this] { guarded([this] { EAUebernahmeEZClick(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { EingabeOkClick(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded([this] { EingabeAbbruchClick(); }); });
    connect(m_next, &QPushButton::clicked, this, [this] { guarded([this] { EingabeNaechsterClick(); }); });
    // In a query mask the text button is the help button.
    connect(m_textButton, &QPushButton::clicked, this, [this] {
        guarded([this] { m_flags.SearchMode ? ShowHelp() : EingabeTextButtonClick(); });
    });
}

// An exception from a handler ends in an error message box and does not leave the handler. For a
// std::exception the box shows its what() text.
void TFensterEingabeFenster::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, QString::fromUtf8(e.what()),
                           QMessageBox::Ok);
    } catch (...) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error,
                           QStringLiteral("Unbekannter Fehler im Eingabefenster."), QMessageBox::Ok);
    }
}

// ---------------------------------------------------------------- uses

void TFensterEingabeFenster::SetMode(EntryFormMode mode)
{
    // The flags come from the mode. Tab 3, the options page, is visible only in query masks.
    m_flags = EntryFormFlags::of(mode);
    m_pages->setTabVisible(3, m_flags.SearchMode);
    // A query mask's pattern is no abbreviation.
    m_firmaCheck->setMaxTyped(m_flags.SearchMode ? AbbreviationValidator::Unlimited : 3);
    if (m_flags.ConfirmMode) {
        // Read-only: the pages cannot be entered and nothing is copied.
        m_copyToTrailer->hide();
        // Confirming disables data pages 0 to 2. The options page keeps its state.
        for (int page = 0; page < 3; ++page)
            m_pages->widget(page)->setEnabled(false);
        m_category->setEnabled(false);
        m_textButton->setEnabled(false);
    }
}

void TFensterEingabeFenster::AddCategoryNames()
{
    // Signals are blocked, so filling the chooser does not count as the user choosing a category.
    // Index -1 leaves it empty until SetCategoryNumber.
    const QSignalBlocker block(m_category);
    for (const auto &category : collection().Categories)
        m_category->addItem(Cp1252Text(category->Name));
    m_category->setCurrentIndex(-1);
}

void TFensterEingabeFenster::SetCategoryNumber(qint32 number)
{
    m_categoryNumber = number;
    const QSignalBlocker block(m_category);
    // Category numbers start at 1 and items at 0, so number 3 selects item 2. A number outside
    // 1..count clears the selection.
    m_category->setCurrentIndex(number >= 1 && number <= m_category->count() ? number - 1 : -1);
}

TKategorie *TFensterEingabeFenster::formCategory() const
{
    // This uses the working copy's category, not m_categoryNumber, so it is null before LoadRecord
    // and after FreeFormRecord.
    return m_formRecord ? collection().Category(m_formRecord->Kategorie) : nullptr;
}

void TFensterEingabeFenster::LoadRecord(const TDaten &record)
{
    // The old copy is released first. The new copy gets an empty note object before it takes the
    // record's values.
    m_formRecord.reset();
    auto copy = std::make_unique<TDaten>();
    copy->SetText(std::make_unique<TText>());
    copy->Assign(record);
    m_formRecord = std::move(copy);
    // With the remembered texts cleared, a control counts as changed until the loads below
    // remember it again.
    m_shown.clear();
    // The scope rule may hide the page on show; the page left then holds
    // the previous article, which must not be stored into this one.
    const QScopedValueRollback<bool> loading(m_loading, true);
    LoadGeneralTab();
    LoadVehicleTab();
    LoadTrailerTab();
    // The layout is applied after all three pages are filled, because it runs ELieferbarClick and
    // the roof rules again, and these read the loaded boxes.
    ApplyCategoryLayout();
    KannichOk();
    // A new article gets the default scale from the options when one is set. It is written after
    // the loads, so its text differs from what was remembered and counts as typed.
    if (m_flags.isNew() && !Optionen().OMassstab.isEmpty())
        setTextOf(QStringLiteral("EMassstab"), Optionen().OMassstab);
}

TDaten *TFensterEingabeFenster::GetFormRecord()
{
    // In a query mask the note is dropped from the copy before the copy is handed out. The note
    // pattern goes with the query instead.
    if (m_formRecord && m_flags.SearchMode)
        m_formRecord->SetText(nullptr);
    return m_formRecord.get();
}

void TFensterEingabeFenster::FreeFormRecord() { m_formRecord.reset(); }

// ---------------------------------------------------------------- control access

QString TFensterEingabeFenster::textOf(const QString &name) const
{
    // Returns a line edit's text or a combo box's current text. Any other control, or an unknown
    // name, gives an empty string.
    QWidget *w = control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    return {};
}

void TFensterEingabeFenster::setTextOf(const QString &name, const QString &value)
{
    QWidget *w = control(name);
    // A combo box that is not editable is left as it is.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
    else if (auto *box = qobject_cast<QComboBox *>(w); box && box->isEditable())
        box->setEditText(value);
}

void TFensterEingabeFenster::setShown(const QString &name, bool visible)
{
    // A field's caption and companion labels carry its name with a "T" or "C" suffix. For EPreis
    // this also covers EPreisT and EPreisC, where they exist.
    for (const QString &n : {name, name + QLatin1Char('T'), name + QLatin1Char('C')}) {
        if (QWidget *w = control(n))
            w->setVisible(visible);
    }
}

bool TFensterEingabeFenster::shown(const QString &name) const
{
    // This checks the widget's own hidden flag, so a field counts as shown even while its page is
    // not visible.
    const QWidget *w = control(name);
    return w && !w->isHidden();
}

void TFensterEingabeFenster::remember(const QString &control, const QString &shownAs, double value)
{
    // Stores the text a control showed together with the exact value behind it. Later stores
    // compare the control's text with this one.
    m_shown.insert(control, Shown{shownAs, value});
}

std::optional<double> TFensterEingabeFenster::unchanged(const QString &control, const QString &shownAs) const
{
    // Only an identical text returns the remembered value. Any different text, even one for the
    // same number, counts as a change.
    const auto it = m_shown.constFind(control);
    if (it == m_shown.cend() || it->text != shownAs)
        return std::nullopt;
    return it->value;
}

bool TFensterEingabeFenster::typedInto(const QString &control) const
{
    // A control with no remembered entry always counts as typed into.
    return !unchanged(control, textOf(control));
}

void TFensterEingabeFenster::loadTexts(int page)
{
    // Loading shows both maker boxes as stored, also a name the address book
    // spells otherwise for the abbreviation; their matching rules are for
    // what the user changes.
    quietMakers([this, page] {
        for (const TextFieldBinding &b : TextFields(page)) {
            // Each field is remembered with the text it shows, so storeTexts writes it back only
            // after the user edits it.
            setTextOf(b.control, Cp1252Text(m_formRecord->textField(b.field)));
            remember(b.control, textOf(b.control));
        }
    });
}

void TFensterEingabeFenster::storeTexts(int page)
{
    for (const TextFieldBinding &b : TextFields(page)) {
        // Only changed fields are written back, as Cp1252 bytes. Untouched fields keep the copy's
        // bytes.
        if (typedInto(b.control))
            m_formRecord->setTextField(b.field, Cp1252Bytes(textOf(b.control)));
    }
}

void TFensterEingabeFenster::loadFlags(int page)
{
    for (const FlagFieldBinding &b : FlagFields(page)) {
        auto *box = control<QCheckBox>(b.control);
        // A box in m_dontCare stays gray on every load, whatever the copy holds.
        if (m_dontCare.contains(box))
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState((*m_formRecord).*b.field ? Qt::Checked : Qt::Unchecked);
        // The remembered text is the check state as a number. storeFlags writes the field only
        // when that state has changed.
        remember(b.control, QString::number(box->checkState()), (*m_formRecord).*b.field);
    }
}

void TFensterEingabeFenster::storeFlags(int page)
{
    for (const FlagFieldBinding &b : FlagFields(page)) {
        const Qt::CheckState state = control<QCheckBox>(b.control)->checkState();
        // A box still in its loaded state leaves the field as it was. A changed state stores 1
        // only for Checked, so a box turned gray stores 0.
        if (!unchanged(b.control, QString::number(state)))
            (*m_formRecord).*b.field = state == Qt::Checked ? 1 : 0;
    }
}

// ---------------------------------------------------------------- loading and storing

void TFensterEingabeFenster::LoadGeneralTab()
{
    if (!m_formRecord)
        return;
    TDaten &r = *m_formRecord;
    loadTexts(0);
    loadFlags(0);
    // ELieferbarClick runs after the flags are loaded, so the availability-date field follows the
    // loaded box.
    ELieferbarClick();
    auto showNumber = [this](const char *name, const QString &shownAs, double value) {
        setTextOf(QLatin1String(name), shownAs);
        remember(QLatin1String(name), shownAs, value);
    };
    // With the spinner attached, the shown count is clamped to 0..9999, while the remembered value
    // is the real count.
    if (m_upDownAttached)
        showNumber("EStueck", FormInput::countText(std::clamp<qint32>(r.Stueck, 0, 9999)), r.Stueck);
    // Edit and confirm show the stored numbers and condition. A new article keeps what the form
    // showed for the previous one; those values are not remembered, so they are stored as if
    // typed.
    if (m_flags.EditMode || m_flags.ConfirmMode) {
        showNumber("EStueck", FormInput::countText(r.Stueck), r.Stueck);
        showNumber("EPreis", FormInput::numberText(r.Preis), r.Preis);
        showNumber("EKaufpreis", FormInput::numberText(r.Kaufpreis), r.Kaufpreis);
        showNumber("ESchaetzwert", FormInput::numberText(r.Schaetzwert), r.Schaetzwert);
        // A grade outside 0..6 shows the first radio, but the raw grade is remembered. Example: a
        // grade of 9 shows radio 0 and is stored back as 9 if the user leaves it alone.
        const int grade = r.Zustand >= 0 && r.Zustand <= 6 ? r.Zustand : 0;
        control<QRadioButton>(QLatin1String(ConditionRadios[grade]))->setChecked(true);
        remember(QStringLiteral("Zustand"), QLatin1String(ConditionRadios[grade]), r.Zustand);
    }
    // Baseline for the count change that EStueckExit applies.
    m_oldCount = FormInput::countFromText(m_stueck->text());
    // Query masks do not load the purchase date, so it stays unremembered. In a filter an empty
    // date then stores the not-given marker.
    if (!m_flags.SearchMode)
        showNumber("EKaufdatum", FormInput::dateText(r.Kaufdatum), r.Kaufdatum);
    // A negative scope selects "Ignorieren" when the mask has that item. A value beyond the last
    // item clears the selection. The resulting index is remembered, so an untouched box stores the
    // original scope back, even a negative one.
    const int ignore = m_scope->findText(IgnoreScope);
    if (r.Modellumfang < 0 && ignore >= 0)
        m_scope->setCurrentIndex(ignore);
    else
        m_scope->setCurrentIndex(r.Modellumfang < m_scope->count() ? r.Modellumfang : -1);
    remember(QStringLiteral("EModellumfang"), QString::number(m_scope->currentIndex()), r.Modellumfang);
    // Applies the scope to the page tabs; in query masks this does nothing.
    EModellumfangChange();
}

void TFensterEingabeFenster::LoadVehicleTab()
{
    if (!m_formRecord)
        return;
    loadTexts(1);
    loadFlags(1);
    // Outside query masks the length is loaded and remembered. In a mask the length stays empty,
    // and in a filter an empty length stores -1.
    if (!m_flags.SearchMode) {
        setTextOf(QStringLiteral("EZLaenge"), FormInput::numberText(m_formRecord->ZLaenge));
        remember(QStringLiteral("EZLaenge"), textOf(QStringLiteral("EZLaenge")), m_formRecord->ZLaenge);
    }
    // The roof field is shown only while the body-roof box is visible and not checked; a gray box
    // counts as not checked.
    RoofRule(false);
}

void TFensterEingabeFenster::LoadTrailerTab()
{
    if (!m_formRecord)
        return;
    loadTexts(2);
    loadFlags(2);
    if (!m_flags.SearchMode) {
        setTextOf(QStringLiteral("EALaenge"), FormInput::numberText(m_formRecord->ALaenge));
        remember(QStringLiteral("EALaenge"), textOf(QStringLiteral("EALaenge")), m_formRecord->ALaenge);
    }
    RoofRule(true);
}

// All three pages are stored, not only the current one. Each store writes only what changed.
void TFensterEingabeFenster::StoreTabs()
{
    StoreGeneralTab();
    StoreVehicleTab();
    StoreTrailerTab();
}

// Untouched text returns the exact remembered value. In a filter an empty field gives `notGiven`.
// Any other text is converted. Example: an EPreis emptied in a filter stores -1.
double TFensterEingabeFenster::storedNumber(const QString &name, double notGiven,
                                            const std::function<double(const QString &)> &convert) const
{
    const QString t = textOf(name);
    if (const auto same = unchanged(name, t))
        return *same;
    if (m_flags.FilterMode && FormInput::trimControl(t).isEmpty())
        return notGiven;
    return convert(t);
}

void TFensterEingabeFenster::StoreGeneralTab()
{
    if (!m_formRecord)
        return;
    TDaten &r = *m_formRecord;
    storeTexts(0);
    storeFlags(0);
    const auto amount = [](const QString &t) { return FormInput::numberFromText(t); };
    // In a filter a count that is not given is -1. The converted value is cut to an integer.
    r.Stueck = qint32(storedNumber(QStringLiteral("EStueck"), -1,
                                   [](const QString &t) { return FormInput::countFromText(t); }));
    r.Preis = storedNumber(QStringLiteral("EPreis"), -1.0, amount);
    r.Kaufpreis = storedNumber(QStringLiteral("EKaufpreis"), -1.0, amount);
    r.Schaetzwert = storedNumber(QStringLiteral("ESchaetzwert"), -1.0, amount);
    r.Kaufdatum = storedNumber(QStringLiteral("EKaufdatum"), DayNumbers::NoDateSentinel,
                               [](const QString &t) { return FormInput::dateFromText(t, currentYear()); });

    const bool filter = m_flags.FilterMode;
    // An untouched scope keeps its remembered value, even -1. "Ignorieren" in a filter stores -1;
    // any other choice stores the selected index.
    if (const auto same = unchanged(QStringLiteral("EModellumfang"), QString::number(m_scope->currentIndex())))
        r.Modellumfang = qint32(*same);
    else
        r.Modellumfang = filter && m_scope->currentText() == IgnoreScope ? -1 : m_scope->currentIndex();

    // If several radios are checked, the last in array order wins. When only Zust_Ignorieren is
    // checked, `checked` stays empty, which never equals the remembered radio name.
    QString checked;
    for (const char *radio : ConditionRadios) {
        if (control<QRadioButton>(QLatin1String(radio))->isChecked())
            checked = QLatin1String(radio);
    }
    // An untouched condition keeps the raw remembered grade.
    if (const auto same = unchanged(QStringLiteral("Zustand"), checked)) {
        r.Zustand = qint32(*same);
    } else if (filter && control<QRadioButton>(QStringLiteral("Zust_Ignorieren"))->isChecked()) {
        r.Zustand = -1;
    } else {
        r.Zustand = 1;
        // Grade 1 is the default, and the loop never tests its radio. So Zust_Schrott gives 1, and
        // so does Zust_Ignorieren checked outside a filter.
        for (int grade : {0, 6, 5, 4, 3, 2}) {
            if (control<QRadioButton>(QLatin1String(ConditionRadios[grade]))->isChecked()) {
                r.Zustand = grade;
                break;
            }
        }
    }
    // A filter does not match on the created or changed dates, so both hold the no-date marker.
    if (filter) {
        r.Erstellt = DayNumbers::NoDateSentinel;
        r.Geaendert = DayNumbers::NoDateSentinel;
    }
}

void TFensterEingabeFenster::StoreVehicleTab()
{
    if (!m_formRecord)
        return;
    storeTexts(1);
    storeFlags(1);
    m_formRecord->ZLaenge = storedNumber(QStringLiteral("EZLaenge"), -1.0,
                                         [](const QString &t) { return FormInput::numberFromText(t); });
}

void TFensterEingabeFenster::StoreTrailerTab()
{
    if (!m_formRecord)
        return;
    storeTexts(2);
    storeFlags(2);
    m_formRecord->ALaenge = storedNumber(QStringLiteral("EALaenge"), -1.0,
                                         [](const QString &t) { return FormInput::numberFromText(t); });
}

// ---------------------------------------------------------------- query masks

void TFensterEingabeFenster::PrepareQueryMask()
{
    // The Ignorieren radio is shown and checked, so the condition starts out not taking part.
    auto *ignore = control<QRadioButton>(QStringLiteral("Zust_Ignorieren"));
    ignore->show();
    ignore->setChecked(true);
    // Ignorieren is appended as the last scope item and selected. ReadQuery looks for it in that
    // position.
    m_scope->addItem(IgnoreScope);
    m_scope->setCurrentIndex(m_scope->count() - 1);
    // Every box of the mask becomes three-state and gray. Being in m_dontCare keeps it gray when
    // its page is loaded again.
    for (const QString &name : QueryMaskBoxes()) {
        auto *box = control<QCheckBox>(name);
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        m_dontCare.insert(box);
    }
    // No criterion takes part until a value is typed.
    m_upDownAttached = false;
    // UpDownStep and the load both check this flag, so the spinner does nothing in a mask.
    m_upDown->hide();
    // The edits are emptied, so ReadQuery counts none of them as filled until the user types.
    for (const QString &name : QueryMaskEdits())
        setTextOf(name, QString());
    m_copyToTrailer->hide();
    m_next->hide();
    // A mask neither shows nor changes the category. A filter also hides the all-categories
    // option, and ReadQuery then counts it as false.
    m_category->hide();
    control(QStringLiteral("KategorieWahlText"))->hide();
    if (m_flags.FilterMode) {
        m_pages->setTabText(3, QStringLiteral("Filteroptionen"));
        control(QStringLiteral("Kategoriefrei"))->hide();
        setWindowTitle(QStringLiteral("Filtern"));
    } else {
        setWindowTitle(ProgramTexts::CaptionSearchArticle);
    }
    // The mask has no note of its own; the text button opens the help.
    m_textButton->setText(QStringLiteral("&Hilfe"));
    m_textButton->setToolTip(QString());
}

RecordFormQuery TFensterEingabeFenster::ReadQuery() const
{
    RecordFormQuery q;
    // Reads a check box or radio button by name. An unknown name or any other control counts as
    // unchecked.
    auto checked = [this](const char *name) {
        const auto *w = control(QLatin1String(name));
        if (const auto *box = qobject_cast<const QCheckBox *>(w))
            return box->isChecked();
        if (const auto *radio = qobject_cast<const QRadioButton *>(w))
            return radio->isChecked();
        return false;
    };
    q.Options.MatchAll = checked("IstUND");
    q.Options.WholeField = checked("IstGleich");
    q.Options.CaseSensitive = checked("IstGross");
    // A filter never spans all categories.
    q.Options.AllCategories = !m_flags.FilterMode && checked("Kategoriefrei");
    q.NotePattern = textOf(QStringLiteral("ESuchtext"));
    // An edit takes part when its trimmed text is not empty, and a box when it is no longer gray.
    for (const QString &name : QueryMaskEdits()) {
        if (!FormInput::trimControl(textOf(name)).isEmpty())
            q.FilledEdits.insert(name);
    }
    for (const QString &name : QueryMaskBoxes()) {
        if (control<QCheckBox>(name)->checkState() != Qt::PartiallyChecked)
            q.DecidedBoxes.insert(name);
    }
    q.ConditionIgnored = checked("Zust_Ignorieren");
    // The scope counts as ignored only when the last item is selected and that item is Ignorieren.
    q.ScopeIgnored = m_scope->currentIndex() == m_scope->count() - 1 && m_scope->currentText() == IgnoreScope;
    return q;
}

// ---------------------------------------------------------------- visibility

void TFensterEingabeFenster::ApplyCategoryLayout()
{
    // Category 0 or below leaves every field visible, which the blank query record relies on.
    if (!m_formRecord || m_formRecord->Kategorie <= 0)
        return;
    const TKategorie *category = formCategory();
    if (!category)
        return;
    // Visibility depends on the category and on the collection's QueryMode.
    for (const ControlVisibility &v : FieldVisibility(*category, collection().QueryMode))
        setShown(v.control, v.visible);
    // Extra fields 1 to 11 on both pages take the category's captions with a colon added. Labels
    // that do not exist are skipped.
    for (int i = 1; i <= 11; ++i) {
        if (QWidget *l = control(QStringLiteral("EZ%1T").arg(i)))
            static_cast<QLabel *>(l)->setText(Cp1252Text(category->ExtraCaption(false, i)) + QLatin1Char(':'));
        if (QWidget *l = control(QStringLiteral("EA%1T").arg(i)))
            static_cast<QLabel *>(l)->setText(Cp1252Text(category->ExtraCaption(true, i)) + QLatin1Char(':'));
    }
    // The rules that depend on visibility run again once the new layout is set.
    ELieferbarClick();
    RoofRule(false);
    RoofRule(true);
}

void TFensterEingabeFenster::RoofRule(bool trailer)
{
    const QString p = trailer ? QStringLiteral("EA") : QStringLiteral("EZ");
    auto *box = control<QCheckBox>(p + QStringLiteral("DachKarosserie"));
    // Example: with EZDachKarosserie checked, EZDach and its labels are hidden; unchecked or gray,
    // they are shown.
    setShown(p + QStringLiteral("Dach"), !box->isHidden() && box->checkState() != Qt::Checked);
}

void TFensterEingabeFenster::DontCareClick(QCheckBox *box)
{
    if (box->checkState() == Qt::PartiallyChecked)
        m_dontCare.insert(box);
    else
        m_dontCare.remove(box);
}

void TFensterEingabeFenster::ELieferbarClick()
{
    auto *box = control<QCheckBox>(QStringLiteral("ELieferbar"));
    // In a mask this box only tracks its gray state, and the availability-date field is left as it
    // is.
    if (m_flags.SearchMode) {
        DontCareClick(box);
        return;
    }
    // Takes the category from the chooser, item index + 1. With no item chosen the index is -1,
    // which gives category 0.
    const TKategorie *category = collection().Category(m_category->currentIndex() + 1);
    if (!category)
        return;
    setShown(QStringLiteral("ELieferbarBis"), AvailableUntilVisible(*category, box->isChecked()));
}

void TFensterEingabeFenster::EModellumfangChange()
{
    // Masks keep every page visible, whatever scope is chosen.
    if (m_flags.SearchMode)
        return;
    const int i = m_scope->currentIndex();
    // Index 0 shows only the vehicle page, 1 and 2 show both pages, and 3 and 4 only the trailer
    // page. With no selection (-1) only the vehicle page is shown.
    m_pages->setTabVisible(1, i < 3);
    m_pages->setTabVisible(2, i > 0);
    m_copyToTrailer->setVisible(!m_flags.ConfirmMode && i < 3);
    switch (i) {
    case 0:
        m_pages->setTabText(1, QStringLiteral("Fahrzeug"));
        break;
    case 1:
        m_pages->setTabText(1, QStringLiteral("Fahrzeug"));
        m_pages->setTabText(2, QStringLiteral("Anhänger"));
        break;
    case 2:
        m_pages->setTabText(1, QStringLiteral("Zugmaschine"));
        m_pages->setTabText(2, QStringLiteral("Auflieger"));
        break;
    case 3:
        m_pages->setTabText(2, QStringLiteral("Anhänger"));
        break;
    case 4:
        m_pages->setTabText(2, QStringLiteral("Auflieger"));
        break;
    default:
        break;
    }
}

void TFensterEingabeFenster::KannichOk() { m_next->setEnabled(!m_flags.ConfirmMode); }

// ---------------------------------------------------------------- showing and closing

void TFensterEingabeFenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no new showing.
    if (event->spontaneous())
        return;
    guarded([this] {
        // The maker and dealer boxes are refilled from the address lists on each real showing.
        FillFirmBoxes();
        // Cleared at every showing, so NoLoad reports only a category change made during this
        // showing.
        m_noLoad = false;
        KannichOk();
        // A form shown again for the next article of a series has taken
        // nothing yet, however it was left before.
        m_accepted = false;
        m_anotherRecord = false;
        if (m_flags.ConfirmMode) {
            // Confirming relabels OK as the operation and starts with the focus on the cancel
            // button.
            m_ok->setText(m_flags.CutMode ? QStringLiteral("Ausschneiden") : QStringLiteral("Löschen"));
            m_category->setEnabled(false);
            m_ok->setEnabled(true);
            m_textButton->setEnabled(false);
            m_cancel->setFocus();
        } else {
            m_ok->setText(QStringLiteral("&Ok"));
            focusFirstField();
        }
        // The currency labels are read from the collection again at every showing.
        const QString currency = Cp1252Text(collection().Currency);
        for (const char *name : {"EPreisC", "EKaufpreisC", "ESchaetzwertC"})
            static_cast<QLabel *>(control(QLatin1String(name)))->setText(currency);
    });
}

void TFensterEingabeFenster::focusFirstField()
{
    // Every showing starts at the first field of the first page
    // ("Inventarnummer"), also when the form comes back for a further
    // article: the first keystroke lands there rather than in the category
    // chooser, where a letter would switch the category, and Enter takes
    // the article.
    QWidget *page = m_pages->widget(0);
    // Walks the focus chain from the first page to the first control inside it that is
    // tab-focusable, enabled and visible. If there is none, the focus stays where it is.
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TFensterEingabeFenster::EingabeOkClick()
{
    // Enter and the button's shortcut leave the focus in the field; its
    // leaving rule runs as a click on the button would have run it.
    leaveFocusedField();
    // Only the edit use stamps the change time, and it does so before storing, so the time ends up
    // in the copy.
    if (m_flags.EditMode && m_formRecord)
        m_formRecord->Geaendert = Clock::now();
    // The count and abbreviation rules run here whatever field had the focus.
    EStueckExit();
    EFirmaExit();
    if (!m_flags.SearchMode) {
        // If the user declines a new maker or dealer, OK stops and the form stays open.
        if (!OfferTypedAddresses())
            return;
        // Outside query masks, empty count and price fields become "0". In masks an empty field
        // means it does not take part.
        for (const char *name : {"EStueck", "EPreis", "EKaufpreis"}) {
            if (textOf(QLatin1String(name)).isEmpty())
                setTextOf(QLatin1String(name), QStringLiteral("0"));
        }
    }
    // This is set before storing; EingabeNaechsterClick reads it after OK returns.
    m_accepted = true;
    StoreTabs();
    // Typed values join their value lists only after the copy has been stored.
    AddStoredValuesToLists();
    accept();
}

void TFensterEingabeFenster::EingabeAbbruchClick()
{
    m_accepted = false;
    reject();
}

void TFensterEingabeFenster::EingabeNaechsterClick()
{
    EFirmaExit();
    m_anotherRecord = true;
    EingabeOkClick();
    // If OK stopped at a declined address, the form stays open and m_accepted is still false, so
    // AnotherRecord is reset to match.
    m_anotherRecord = m_accepted;
    KannichOk();
}

void TFensterEingabeFenster::ShowHelp()
{
    MenuHilfeHilfethemenClick(this);
}

void TFensterEingabeFenster::EingabeTextButtonClick()
{
    if (!m_formRecord)
        return;
    // The pages are stored first, so the view shows the article as it is currently typed.
    StoreTabs();
    // The note is written in the record view of the working copy.
    TAnsicht view(this);
    view.Picture1Name = textOf(QStringLiteral("EBild1"));
    view.Picture2Name = textOf(QStringLiteral("EBild2"));
    view.CategoryNumber = m_categoryNumber;
    view.ShowRecord(*m_formRecord, m_addressLists);
    QPlainTextEdit *memo = view.AnsichtText();
    memo->setReadOnly(false);
    // A record without a note starts with an empty memo.
    memo->setPlainText(m_formRecord->Text() ? Cp1252Text(m_formRecord->Text()->Text) : QString());
    const QString shown = memo->toPlainText();
    Cp1252Validator::guard(memo);
    view.BrowseMode = false;
    view.ButtonDrucken()->hide();
    view.ButtonDruckenBilder()->hide();
    // The memo has its own line ends; a note the user did not change keeps
    // the ones it was stored with, a changed one gets Windows line ends.
    if (m_prompter.exec(view) == QDialog::Accepted && memo->toPlainText() != shown)
        m_formRecord->EnsureText().Text = Cp1252Bytes(WindowsLineEnds(memo->toPlainText()));
    // A first picture window left open after the view closes is hidden.
    if (TBildfenster *window = Bildfenster1())
        window->hide();
}

// ---------------------------------------------------------------- pages

void TFensterEingabeFenster::PageChanged(int page)
{
    // The page number is updated even while loading, so the next change stores the right page.
    const int left = m_currentPage;
    m_currentPage = page;
    // During LoadRecord a tab change must not store the page that is left.
    if (m_loading)
        return;
    // Painting is off while the store and load run, so the change is drawn once.
    setUpdatesEnabled(false);
    if (left == 0)
        StoreGeneralTab();
    else if (left == 1)
        StoreVehicleTab();
    else if (left == 2)
        StoreTrailerTab();
    // The options page, page 3, is neither stored nor loaded; its controls keep their state.
    if (page == 0)
        LoadGeneralTab();
    else if (page == 1)
        LoadVehicleTab();
    else if (page == 2)
        LoadTrailerTab();
    setUpdatesEnabled(true);
    // In the confirm use the disabled data pages do not get the focus; the options page still
    // does.
    if (!m_flags.ConfirmMode || page == 3)
        m_pages->widget(page)->setFocus();
}

void TFensterEingabeFenster::TurnPage()
{
    // Tries each following page in turn, wrapping around, and stops at the first visible one.
    // Example: from page 0 with page 1 hidden it goes to page 2. If no other page is visible, the
    // last step comes back to the current page.
    const int count = m_pages->count();
    for (int step = 1; step <= count; ++step) {
        const int page = (m_pages->currentIndex() + step) % count;
        if (m_pages->isTabVisible(page)) {
            m_pages->setCurrentIndex(page);
            break;
        }
    }
    m_pages->setFocus();
}

// ---------------------------------------------------------------- focus rules

bool TFensterEingabeFenster::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus events are handled here; every other event goes to the base class.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);
    QWidget *widget = ruleOwner(qobject_cast<QWidget *>(watched));
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Focus passing to or from a popup, such as a combo box's list, neither enters nor leaves the
    // field.
    if (!widget || reason == Qt::PopupFocusReason)
        return QDialog::eventFilter(watched, event);
    // Another window taking the focus away and giving it back is neither
    // leaving nor entering the field; the first focus of a shown form is.
    if (reason == Qt::ActiveWindowFocusReason) {
        // On FocusOut the field that lost focus to another window is remembered. A FocusIn to that
        // same field is the window coming back and runs no rule. A FocusIn to any other field,
        // such as the first focus of a shown form, runs its enter rule.
        const bool returning = widget == m_focusBeforeDeactivation;
        if (event->type() == QEvent::FocusOut)
            m_focusBeforeDeactivation = widget;
        else
            m_focusBeforeDeactivation = nullptr;
        if (event->type() == QEvent::FocusOut || returning)
            return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn)
        guarded([this, widget, reason] { runEnterRule(widget, reason); });
    else
        guarded([this, widget] { runLeaveRule(widget); });
    return QDialog::eventFilter(watched, event);
}

QWidget *TFensterEingabeFenster::ruleOwner(QWidget *widget) const
{
    // The line edit inside an editable combo box stands for the box, whose name the rules use.
    if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && qobject_cast<QComboBox *>(edit->parentWidget()))
        return edit->parentWidget();
    return widget;
}

void TFensterEingabeFenster::runEnterRule(QWidget *widget, Qt::FocusReason reason)
{
    const QString name = widget->objectName();
    if (widget == m_turnPage) {
        // Only tabbing on from the last field of the shown page turns the
        // page. A page being left hides its fields first, and the focus
        // passing by here then is no tabbing; nor is Shift+Tab from the
        // buttons.
        if (reason == Qt::TabFocusReason && m_pages->currentWidget()->isVisible())
            TurnPage();
        else if (reason == Qt::BacktabFocusReason)
            focusNextPrevChild(false);
    } else if (name == QLatin1String("EStueck")) {
        EStueckEnter();
    } else if (name == QLatin1String("ENummer") || name == QLatin1String("ESammler")) {
        // Catalogue numbers are selected in full when entered.
        static_cast<QLineEdit *>(widget)->selectAll();
    } else if (auto *box = qobject_cast<QComboBox *>(widget);
               box && (ValueListFor(name) >= 0 || name == QLatin1String("EArt"))) {
        // List boxes are filled when entered, so each entry shows the current list.
        ListEditEnter(box);
    }
}

void TFensterEingabeFenster::runLeaveRule(QWidget *widget)
{
    const QString name = widget->objectName();
    // Dispatches each field to its leaving rule. The maker box is matched by pointer, since
    // ruleOwner maps its line edit to it.
    if (name == QLatin1String("EStueck"))
        EStueckExit();
    else if (name == QLatin1String("EPreis"))
        EPreisExit();
    else if (name == QLatin1String("EKaufpreis"))
        EKaufpreisExit();
    else if (name == QLatin1String("EKaufdatum"))
        EKaufdatumExit();
    else if (name == QLatin1String("ENummer") || name == QLatin1String("ESammler"))
        ENummerExit(static_cast<QLineEdit *>(widget));
    else if (widget == m_firma)
        EFirmaExit();
}

void TFensterEingabeFenster::leaveFocusedField()
{
    // Runs the leaving rule only when the focused control belongs to this form.
    QWidget *focus = ruleOwner(focusWidget());
    if (focus && isAncestorOf(focus))
        runLeaveRule(focus);
}

// ---------------------------------------------------------------- value lists

void TFensterEingabeFenster::ListEditEnter(QComboBox *box)
{
    // The kind box takes its items from the category's kind lists, not from a single value list.
    if (box->objectName() == QLatin1String("EArt")) {
        FillKindCombo(box);
        return;
    }
    QStringList items;
    // With no lists, or a list number beyond the loaded lists, the box gets no items but keeps its
    // typed text.
    if (m_auxLists && ValueListFor(box->objectName()) < m_auxLists->Count()) {
        const THilfsDBList *list = m_auxLists->GetList(ValueListFor(box->objectName()));
        for (int i = 0; i < list->Count(); ++i)
            items << Cp1252Text(list->GetItem(i)->Text);
    }
    setItemsKeepingText(box, items);
}

void TFensterEingabeFenster::AddStoredValuesToLists()
{
    // Only what an article keeps grows the lists: a value typed on the way
    // to another, or a pattern of a query mask, is no list entry.
    if (m_flags.SearchMode || m_flags.ConfirmMode)
        return;
    for (QWidget *w : std::as_const(m_controls)) {
        auto *box = qobject_cast<QComboBox *>(w);
        if (!box || !typedInto(box))
            continue;
        const bool kind = box->objectName() == QLatin1String("EArt");
        // Boxes without a list give a negative number and are skipped.
        const int list = kind ? kindListNumber() : ValueListFor(box->objectName());
        // A category without vehicle kinds names no list for typed kinds.
        if (list >= 0)
            AddTypedValue(box, list);
    }
}

void TFensterEingabeFenster::AddTypedValue(QComboBox *box, int listNumber)
{
    const QString typed = box->currentText();
    // Empty text, missing lists or an out-of-range list number add nothing. A value the list
    // already contains is not added again.
    if (typed.isEmpty() || !m_auxLists || listNumber < 0 || listNumber >= m_auxLists->Count())
        return;
    THilfsDBList *list = m_auxLists->GetList(listNumber);
    const QByteArray value = Cp1252Bytes(typed);
    if (list->ContainsText(value))
        return;
    auto entry = std::make_unique<THilfsDB>();
    entry->Text = value;
    list->Add(std::move(entry));
    // The list is sorted again after each addition.
    list->Sort();
}

int TFensterEingabeFenster::kindListNumber() const
{
    // The list of the lowest kind the category has takes typed kinds.
    int number = -1;
    if (const TKategorie *category = formCategory()) {
        for (const KindList &kind : KindLists()) {
            // Each matching kind overwrites the number, so the last matching entry of KindLists
            // gives the list.
            if (category->Fahrzeugarten & kind.kindBit)
                number = kind.listNumber;
        }
    }
    return number;
}

void TFensterEingabeFenster::FillKindCombo(QComboBox *box)
{
    QStringList items;
    auto addKinds = [this, &items](const TKategorie &category) {
        for (const KindList &kind : KindLists()) {
            if (!(category.Fahrzeugarten & kind.kindBit) || !m_auxLists || kind.listNumber >= m_auxLists->Count())
                continue;
            const THilfsDBList *list = m_auxLists->GetList(kind.listNumber);
            for (int i = 0; i < list->Count(); ++i)
                items << Cp1252Text(list->GetItem(i)->Text);
        }
    };
    // An article use offers only its category's kinds. A query mask offers the kinds of every
    // category, sorted, with exact adjacent duplicates removed, so a kind shared by two categories
    // appears once.
    if (!m_flags.SearchMode) {
        if (const TKategorie *category = formCategory())
            addKinds(*category);
        sortItems(items);
    } else {
        for (const auto &category : collection().Categories)
            addKinds(*category);
        sortItems(items);
        // Walks backwards, so removing an item does not shift the items still to be compared.
        for (qsizetype i = items.size() - 1; i > 0; --i) {
            if (items.at(i) == items.at(i - 1))
                items.removeAt(i);
        }
    }
    setItemsKeepingText(box, items);
}

// ---------------------------------------------------------------- makers and dealers

void TFensterEingabeFenster::FillFirmBoxes()
{
    // Fills nothing unless there are at least two address lists. Otherwise the boxes keep their
    // items.
    if (!m_addressLists || m_addressLists->Count() < 2)
        return;
    FillAddressBoxes(m_addressLists->GetList(alHersteller), m_firma, m_firmaLang);
    FillDealerBox();
}

void TFensterEingabeFenster::FillDealerBox()
{
    QStringList names;
    const TAddressList *list = m_addressLists->GetList(alHaendler);
    for (int i = 0; i < list->Count(); ++i)
        names << Cp1252Text(list->GetItem(i)->Anzeigename);
    setItemsKeepingText(m_haendler, names);
}

// Both boxes are filled in list order, so item i of the abbreviation box belongs with item i of
// the name box. EFirmaChange and EFirmaLangChange pair them by index.
void TFensterEingabeFenster::FillAddressBoxes(TAddressList *list, QComboBox *kuerzelBox, QComboBox *nameBox)
{
    try {
        QStringList kuerzel, names;
        for (int i = 0; i < list->Count(); ++i) {
            kuerzel << Cp1252Text(list->GetItem(i)->Kuerzel);
            names << Cp1252Text(list->GetItem(i)->Anzeigename);
        }
        quietMakers([&] {
            setItemsKeepingText(kuerzelBox, kuerzel);
            setItemsKeepingText(nameBox, names);
        });
    } catch (const std::exception &) {
        MessageBoxes::show(this, BeepKind::Asterisk, MessageBoxes::Kind::Error,
                           QStringLiteral("Fehler beim Eintragen in der Box Firmen - Bitte melden Sie sich beim Autor und "
                                          "sagen Sie, was Sie unmittelbar vorher mit Tramsel 98 gemacht haben sowie diese "
                                          "Fehlermeldung. Vielen Dank! Fehler: InsertLists ")
                               + kuerzelBox->objectName() + QStringLiteral("/0"),
                           QMessageBox::Ok);
    }
}

// m_syncingMakers is true only while `change` runs, so the change handlers ignore what it does.
// Afterwards both current texts become the synced state that the next change is compared against.
void TFensterEingabeFenster::quietMakers(const std::function<void()> &change)
{
    {
        const QScopedValueRollback<bool> quiet(m_syncingMakers, true);
        change();
    }
    m_firmaSynced = m_firma->currentText();
    m_firmaLangSynced = m_firmaLang->currentText();
}

void TFensterEingabeFenster::EFirmaChange()
{
    // The box also picks the item equal to its text when it is left; that
    // changes no text and so nothing here.
    if (m_syncingMakers || m_firma->currentText() == m_firmaSynced)
        return;
    quietMakers([this] {
        const QString typed = m_firma->currentText();
        // An abbreviation that exactly matches an item picks the name at the same index.
        const int index = typed.isEmpty() ? -1 : m_firma->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0 && index < m_firmaLang->count()) {
            m_firmaLang->setCurrentIndex(index);
            return;
        }
        QString name;
        // Otherwise the name is looked up in the maker list. The name box loses its selection and
        // shows the name found, or nothing.
        if (!typed.isEmpty() && m_addressLists && m_addressLists->Count() > alHersteller) {
            try {
                TAddressList *makers = m_addressLists->GetList(alHersteller);
                name = Cp1252Text(makers->FindByKuerzel(Cp1252Bytes(typed))->Anzeigename);
            } catch (const EAddressListError &) {
                // An unknown abbreviation leaves the name empty.
            }
        }
        m_firmaLang->setCurrentIndex(-1);
        m_firmaLang->setEditText(name);
    });
}

void TFensterEingabeFenster::EFirmaLangChange()
{
    if (m_syncingMakers || m_firmaLang->currentText() == m_firmaLangSynced)
        return;
    quietMakers([this] {
        const QString typed = m_firmaLang->currentText();
        // A name that exactly matches an item picks the abbreviation at the same index, and
        // clearing the name clears the abbreviation.
        const int index = m_firmaLang->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A name that is no maker yet keeps the abbreviation typed for it.
        if (index >= 0 && index < m_firma->count())
            m_firma->setCurrentIndex(index);
        else if (typed.isEmpty())
            m_firma->setEditText(QString());
    });
}

void TFensterEingabeFenster::EFirmaExit()
{
    // An abbreviation is kept in lower case. Making it so is no change by
    // the user: the name box keeps what it holds. A stored abbreviation is
    // kept as it is, and so is a pattern of a query mask.
    if (m_flags.SearchMode || !typedInto(m_firma))
        return;
    // Inside quietMakers the lowering does not trigger EFirmaChange. Example: "ABC" as typed
    // becomes "abc".
    quietMakers([this] { m_firma->setEditText(m_firma->currentText().toLower()); });
}

bool TFensterEingabeFenster::OfferTypedAddresses()
{
    // A new maker is offered only when one of the two maker boxes was typed into. Declining it
    // returns false, and so does declining a new dealer.
    if ((typedInto(m_firma) || typedInto(m_firmaLang)) && !AddTypedMaker())
        return false;
    return !typedInto(m_haendler) || AddTypedDealer();
}

bool TFensterEingabeFenster::AddTypedMaker()
{
    if (!m_addressLists || m_addressLists->Count() <= alHersteller)
        return true;
    TAddressList *makers = m_addressLists->GetList(alHersteller);
    const QByteArray name = Cp1252Bytes(m_firmaLang->currentText());
    // No name, or a name that already exists, needs no new entry; this counts as success.
    if (name.isEmpty() || makers->ExistsAnzeigename(name))
        return true;
    auto fresh = std::make_unique<TAddress>();
    fresh->Kuerzel = Cp1252Bytes(m_firma->currentText());
    fresh->Anzeigename = name;
    // The entry is added before the dialog opens, and the dialog edits that list entry. Declining
    // deletes the entry again.
    TAddress *address = makers->Add(std::move(fresh));
    TAddressformular dialog(this);
    dialog.SetMode(true, QStringLiteral("Neuen Hersteller eingeben"));
    dialog.SetMinKuerzelLength(2);
    dialog.LoadAddress(*address);
    const bool kept = m_prompter.exec(dialog) == QDialog::Accepted;
    if (kept)
        dialog.GetAddress(*address);
    else
        makers->Delete(makers->IndexOf(address));
    makers->Sort();
    // The refill keeps both boxes in index step with the re-sorted list. Their texts are then set
    // to the stored entry, or cleared.
    FillAddressBoxes(makers, m_firma, m_firmaLang);
    quietMakers([&] {
        m_firma->setEditText(kept ? Cp1252Text(address->Kuerzel) : QString());
        m_firmaLang->setEditText(kept ? Cp1252Text(address->Anzeigename) : QString());
    });
    // After a declined maker the focus goes back to the name box.
    if (!kept)
        m_firmaLang->setFocus();
    return kept;
}

bool TFensterEingabeFenster::AddTypedDealer()
{
    if (!m_addressLists || m_addressLists->Count() <= alHaendler)
        return true;
    TAddressList *dealers = m_addressLists->GetList(alHaendler);
    const QByteArray name = Cp1252Bytes(m_haendler->currentText());
    if (name.isEmpty() || dealers->ExistsAnzeigename(name))
        return true;
    auto fresh = std::make_unique<TAddress>();
    fresh->Anzeigename = name;
    // Same steps as AddTypedMaker, but for a dealer, which has no abbreviation.
    TAddress *address = dealers->Add(std::move(fresh));
    TAddressformular dialog(this);
    dialog.SetMode(true, QStringLiteral("Neuen Händler eingeben"));
    dialog.LoadAddress(*address);
    const bool kept = m_prompter.exec(dialog) == QDialog::Accepted;
    if (kept)
        dialog.GetAddress(*address);
    else
        dealers->Delete(dealers->IndexOf(address));
    dealers->Sort();
    m_haendler->setEditText(kept ? Cp1252Text(address->Anzeigename) : QString());
    FillDealerBox();
    if (!kept)
        m_haendler->setFocus();
    return kept;
}

// ---------------------------------------------------------------- number, date and catalogue rules

void TFensterEingabeFenster::EStueckEnter() { m_oldCount = FormInput::countFromText(m_stueck->text()); }

void TFensterEingabeFenster::EStueckExit()
{
    // Only a changed count is rewritten. If ApplyCountChange gives nothing, the text stays; a
    // negative result brings a warning but is still shown.
    if (!typedInto(m_stueck))
        return;
    const auto change = FormInput::ApplyCountChange(m_oldCount, m_stueck->text());
    if (!change)
        return;
    if (change->negative)
        MessageBoxes::show(this, BeepKind::Asterisk, MessageBoxes::Kind::Warning, ProgramTexts::NegativeCountMessage,
                           QMessageBox::Ok);
    m_stueck->setText(FormInput::countText(change->count));
}

void TFensterEingabeFenster::UpDownStep(int step)
{
    if (!m_upDownAttached)
        return;
    // Each step is clamped to 0..9999, so 9999 + 1 stays 9999.
    const qint32 count = std::clamp<qint32>(FormInput::countFromText(m_stueck->text()) + step, 0, 9999);
    m_stueck->setText(FormInput::countText(count));
}

void TFensterEingabeFenster::EPreisExit()
{
    if (!typedInto(QStringLiteral("EPreis")))
        return;
    // Dashes in the price become zeros. In a new article with an empty purchase price, the price
    // is copied into it.
    const QString price = FormInput::DashesToZeros(textOf(QStringLiteral("EPreis")));
    setTextOf(QStringLiteral("EPreis"), price);
    if (!m_flags.EditMode && !m_flags.SearchMode && textOf(QStringLiteral("EKaufpreis")).isEmpty())
        setTextOf(QStringLiteral("EKaufpreis"), price);
}

void TFensterEingabeFenster::EKaufpreisExit()
{
    if (!typedInto(QStringLiteral("EKaufpreis")))
        return;
    setTextOf(QStringLiteral("EKaufpreis"), FormInput::DashesToZeros(textOf(QStringLiteral("EKaufpreis"))));
}

void TFensterEingabeFenster::EKaufdatumExit()
{
    if (!typedInto(QStringLiteral("EKaufdatum")))
        return;
    const FormInput::DateInput input = FormInput::NormalizeDateInput(textOf(QStringLiteral("EKaufdatum")), currentYear());
    if (input.invalid)
        MessageBoxes::show(this, BeepKind::Asterisk, MessageBoxes::Kind::Warning, ProgramTexts::InvalidDateMessage,
                           QMessageBox::Ok);
    // A warning for an invalid date still lets the normalised text be shown. In a mask a "?"
    // result empties the field.
    setTextOf(QStringLiteral("EKaufdatum"),
              m_flags.SearchMode && input.text == QLatin1String("?") ? QString() : input.text);
}

void TFensterEingabeFenster::ENummerExit(QLineEdit *left)
{
    // A catalogue number is trimmed only after it has been changed.
    if (typedInto(left))
        left->setText(FormInput::TrimCatalogueNumber(left->text()));
}

// ---------------------------------------------------------------- category, copy, pictures

void TFensterEingabeFenster::KategoriewahlChange(int index)
{
    // The opener puts the box on the record's category before showing.
    if (!isVisible() || index < 0 || !m_formRecord)
        return;
    const QString chosen = m_category->itemText(index);
    for (int i = 0; i < m_category->count(); ++i) {
        // Goes to the first item that equals the chosen one under AsciiFold, so a name that
        // appears twice leads to the first.
        if (AsciiFold::equal(Cp1252Bytes(m_category->itemText(i)), Cp1252Bytes(chosen))) {
            index = i;
            break;
        }
    }
    m_categoryNumber = index + 1;
    const TKategorie *category = collection().Category(m_categoryNumber);
    // When the category's scope differs from the scope box, the user may take the category's
    // scope.
    if (category && category->Umfang != m_scope->currentIndex()) {
        if (MessageBoxes::askYesNo(
                this, QStringLiteral("Der Modellumfang der von Ihnen gewählten Kategorie stimmt nicht mit dem "
                                     "Modellumfang des Artikels überein. Soll der Modellumfang dem der Kategorie "
                                     "angepasst werden?"))) {
            m_scope->setCurrentIndex(category->Umfang);
            EModellumfangChange();
        }
    }
    // The form closes itself with NoLoad set. RecordFormSession::Run then shows it again for the
    // same record, laid out for the new category.
    m_noLoad = true;
    m_accepted = false;
    m_formRecord->Kategorie = m_categoryNumber;
    ApplyCategoryLayout();
    reject();
}

void TFensterEingabeFenster::EAUebernahmeEZClick()
{
    Sound::beep(BeepKind::Asterisk);
    // Asks before overwriting only if any trailer text is not empty.
    bool empty = true;
    for (const char *name : TrailerTexts)
        empty = empty && textOf(QLatin1String(name)).isEmpty();
    if (!empty
        && !MessageBoxes::askYesNo(this, QStringLiteral("Die Felder sind nicht leer. Sollen die vorhandenen Daten "
                                                        "überschrieben werden?")))
        return;
    for (const char *rest : {"Achsart", "Raddurchmesser", "Bemalung", "Chassis", "Karosserie", "Dach", "Einrichtung",
                             "Felgen", "Praegeart", "Praegung"})
        setTextOf(QStringLiteral("EA") + QLatin1String(rest), textOf(QStringLiteral("EZ") + QLatin1String(rest)));
    // These boxes are copied with their exact state, gray included.
    for (const auto &[from, to] : {std::pair{"EZDachKarosserie", "EADachKarosserie"}, {"EZToenungen", "EAToenungen"},
                                   {"EZFarbumkehrungen", "EAFarbumkehrungen"}, {"EZUnterfahrHeck", "EAUnterfahrHeck"},
                                   {"EZUnterfahrseite", "EAUnterfahrSeite"}})
        control<QCheckBox>(QLatin1String(to))->setCheckState(control<QCheckBox>(QLatin1String(from))->checkState());
}

void TFensterEingabeFenster::ChoosePicture(const QString &editName)
{
    const CollectionState &c = collection();
    const QString current = textOf(editName);
    QString startFolder = c.PictureFolder;
    QString preset = current;
    // A path this system can use opens its folder with the file preset. A Windows-only path keeps
    // just its file name and starts in the picture folder.
    if (WindowsPath::hasFolderPart(current) && !WindowsPath::isWindowsOnly(current)) {
        const QFileInfo info(current);
        startFolder = info.path();
        preset = info.fileName();
    } else if (WindowsPath::hasFolderPart(current)) {
        preset = WindowsPath::fileNamePart(current);
    }
    const QString chosen = m_prompter.choosePicture(this, QStringLiteral("Bild auswählen"), startFolder, preset,
                                                     PictureFileFilter(CurrentPictureSources()));
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Folders are compared as cleaned, upper-case paths, so letter case does not matter: a file in
    // c:/pics matches a picture folder C:/Pics.
    const QString folder = QDir::cleanPath(info.absolutePath()).toUpper();
    const bool inPictureFolder = !c.PictureFolder.isEmpty() && folder == QDir::cleanPath(c.PictureFolder).toUpper();
    // For a file in the picture folder, and only with FileNameSet, just the file name is stored;
    // otherwise the full path is.
    setTextOf(editName, inPictureFolder && c.FileNameSet ? info.fileName() : chosen);
}
