/*
 * Implements the category definition dialog. The constructor builds a names page and three switch
 * pages, makes a working copy of the collection's categories and fills the list from it. Selecting
 * a row sets m_current, and LoadCategoryControls copies that entry into the controls with
 * m_loading set. Each control's handler writes straight back into selected(). refreshEnabling and
 * updateButtonerz keep dependent controls in step after every load and change. Only ButtonOKClick
 * applies the working copy to the collection, and a collection that had no categories can be left
 * only through OK.
 */
#include "TDefKat.h"

#include "AbbreviationValidator.h"
#include "AppPaths.h"
#include "CategoryDefinition.h"
#include "CategorySwitchBoxes.h"
#include "Cp1252Codec.h"
#include "Cp1252Validator.h"
#include "Formatting.h"
#include "HelpCommands.h"
#include "ImageFile.h"
#include "ProgramTexts.h"
#include "QueryModeTexts.h"
#include "TWaitwindow.h"
#include "WindowPlacer.h"
#include "WindowsPath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// One vehicle-kind checkbox: its caption and object name, and the bit it contributes to
// Fahrzeugarten.
struct KindBox
{
    const char *name;
    qint32 bit;
};

// Nine boxes laid out three per row; the order here is the grid order.
const KindBox kKinds[] = {
    {"PKW", VehiclePKW},         {"Gespann", VehicleGespann},
    {"LKW", VehicleLKW},         {"Bus", VehicleBus},
    {"Sonderfahrzeuge", VehicleSonderfahrzeuge}, {"Anhaenger", VehicleAnhaenger},
    {"Auflieger", VehicleAuflieger}, {"Feuerwehr", VehicleFeuerwehr},
    {"Militaer", VehicleMilitaer},
};

// "Arbeite. Bitte warten..." while the working copy is made or written
// back; its progress is a sign of life only, and it never stands in the way.
class WaitWindowScope
{
public:
    WaitWindowScope(QWidget *owner, qsizetype maximum)
        : m_window(new TWaitwindow(owner))
    {
        // QProgressBar takes int, so the maximum is clamped to 1..INT_MAX; a range of 0..0 would
        // turn the bar into a busy indicator.
        m_window->Fortschritt()->setRange(0, int(std::clamp<qsizetype>(maximum, 1, std::numeric_limits<int>::max())));
        m_window->show();
    }
    ~WaitWindowScope()
    {
        if (m_window)
            m_window->close();
    }
    WaitWindowScope(const WaitWindowScope &) = delete;
    WaitWindowScope &operator=(const WaitWindowScope &) = delete;

    // Positions past the maximum are capped, so a count larger than expected cannot push the bar
    // beyond its range.
    void progress(qsizetype position)
    {
        if (m_window)
            m_window->Fortschritt()->setValue(int(qMin<qsizetype>(position, m_window->Fortschritt()->maximum())));
    }

private:
    // QPointer becomes null if the window is destroyed elsewhere, so close and progress then skip
    // it.
    QPointer<TWaitwindow> m_window;
};

// Any byte but 0 counts as on; showing a flag does not rewrite it.
void setFlag(quint8 &flag, bool on)
{
    // Example: flag 2 with on true stays 2; flag 2 with on false becomes 0; flag 0 with on true
    // becomes 1.
    if ((flag != 0) != on)
        flag = on ? 1 : 0;
}

// Used until setIconChooser replaces it; only .bmp files are offered, starting in folder.
QString defaultIconChooser(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("Bitmaps (*.bmp)"));
}

} // namespace

TDefKat::TDefKat(CollectionState &collection, QWidget *parent)
    : QDialog(parent)
    , m_collection(collection)
    , m_chooseIcon(defaultIconChooser)
{
    setObjectName(QStringLiteral("DefKat"));
    setModal(true);
    WindowPlacer::centreOnOwner(*this);
    // Taken before the working copy is made; it decides for the whole dialog whether Escape and
    // the close button can end it.
    m_hatteKategorien = !collection.Categories.empty();
    if (!m_hatteKategorien) {
        // A collection without categories must leave with one: OK is the
        // only way out.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Seiten"));
    // buildNamesPage creates m_liste, m_modes and the kind boxes that the rest of the constructor
    // uses, so it must run before them.
    auto *names = buildNamesPage();
    tabs->addTab(names, QStringLiteral("Kategorie-Infos"));
    // Each switch page registers its boxes in m_switchBoxes and its edits in m_captionEdits;
    // refreshEnabling and LoadCategoryControls look them up by name and index.
    tabs->addTab(buildSwitchPage(CategorySwitchBoxes::General), QStringLiteral("Allgemeine Daten"));
    tabs->addTab(buildSwitchPage(CategorySwitchBoxes::Vehicle), QStringLiteral("Fahrzeug/Zugmaschine"));
    tabs->addTab(buildSwitchPage(CategorySwitchBoxes::Trailer), QStringLiteral("Anhänger/Auflieger"));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_ok->setDefault(true);
    // OK goes through ButtonOKClick, which commits the working copy before accepting.
    connect(m_ok, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QStringLiteral("ButtonHilfe"));
    connect(help, &QPushButton::clicked, this, [this] { MenuHilfeHilfethemenClick(this); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    // The range is the record count plus two, but only steps 1 and 2 are reported: for 500 records
    // the bar runs 0..502.
    WaitWindowScope wait(parent, collection.RecordCount() + 2);
    // From here on every edit touches m_katCache, not the collection.
    m_katCache = CategoryDefinition::BuildWorkingCopy(collection);
    wait.progress(1);
    // List rows match m_katCache indices one to one; SwapCategories keeps both in the same order.
    for (const TKategorieCache &entry : std::as_const(m_katCache))
        m_liste->addItem(Cp1252Codec::toUnicode(entry.Kategorie->Name));
    // Connected after the fill, so only setCurrentRow below and later clicks reach
    // KategorieListeClick.
    connect(m_liste, &QListWidget::currentRowChanged, this, [this] { KategorieListeClick(); });
    m_liste->setCurrentRow(0);
    wait.progress(2);

    // Checking a radio fires its toggled handler, which calls ModeClick with that mode. A mode
    // without a radio checks none and sets m_mode to 0 instead.
    const qint32 mode = collection.QueryMode;
    if (QAbstractButton *radio = m_modes->button(mode))
        radio->setChecked(true);
    else
        ModeClick(0);

    // Keyboard preview: Ctrl+D reaches the dialog from every control.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // Sized only after all pages exist, because UsableSize reads every page's size hint.
    resize(UsableSize());
}

QSize TDefKat::UsableSize() const
{
    // Large enough to show the largest page whole (and never below the
    // design size); on a smaller screen the pages scroll.
    QSize pageHints;
    // pageHints collects the largest scroll-area hint, contentHints the largest hint of any page's
    // content.
    QSize contentHints;
    for (const QScrollArea *page : m_pages) {
        pageHints = pageHints.expandedTo(page->sizeHint());
        contentHints = contentHints.expandedTo(page->widget()->sizeHint());
    }
    // around is what the dialog adds outside the pages (tab bar, buttons, margins). Example: a
    // dialog hint of 500x400 with a page hint of 300x200 leaves 200x200; content of 420x380 then
    // asks for 620x580.
    const QSize around = sizeHint() - pageHints;
    QSize wanted = (contentHints + around).expandedTo(QSize(486, 471));
    // Uses the owner's screen, else the primary one; without any screen the size stays unbounded.
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        wanted = wanted.boundedTo(QSize(available.width(), available.height() - 30));
    }
    return wanted;
}

QWidget *TDefKat::buildNamesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabNamen"));
    auto *grid = new QGridLayout(page);

    m_liste = new QListWidget(page);
    m_liste->setObjectName(QStringLiteral("KategorieListe"));
    // The list spans grid rows 0 to 5 of column 0; row 5 gets the stretch at the end, so extra
    // height goes to the list.
    grid->addWidget(m_liste, 0, 0, 6, 1);

    m_katAuf = new QPushButton(QStringLiteral("&Aufwaerts"), page);
    m_katAuf->setObjectName(QStringLiteral("KatAuf"));
    m_katAb = new QPushButton(QStringLiteral("Ab&waerts"), page);
    m_katAb->setObjectName(QStringLiteral("KatAb"));
    // Both buttons go through SwapCategories, which moves the entry and the list text together.
    connect(m_katAuf, &QPushButton::clicked, this, [this] { SwapCategories(true); });
    connect(m_katAb, &QPushButton::clicked, this, [this] { SwapCategories(false); });
    auto *moves = new QHBoxLayout;
    moves->addWidget(m_katAuf);
    moves->addWidget(m_katAb);
    grid->addLayout(moves, 6, 0);

    auto *form = new QGridLayout;
    m_katName = new QLineEdit(page);
    m_katName->setObjectName(QStringLiteral("KatName"));
    // The name edit stays disabled; KatNameExit still writes its text back on OK.
    m_katName->setEnabled(false);
    form->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
    form->addWidget(m_katName, 0, 1, 1, 3);

    m_katKurz = new QLineEdit(page);
    m_katKurz->setObjectName(QStringLiteral("KatKurz"));
    new AbbreviationValidator(m_katKurz, 3);
    // Both every keystroke and the end of editing store the short name, so the button rule in
    // updateButtonerz follows the typing.
    connect(m_katKurz, &QLineEdit::textChanged, this, [this] { KatKurzExit(); });
    connect(m_katKurz, &QLineEdit::editingFinished, this, [this] { KatKurzExit(); });
    form->addWidget(new QLabel(QStringLiteral("Kurzname:"), page), 1, 0);
    form->addWidget(m_katKurz, 1, 1, 1, 3);

    m_iconLabel = new QLabel(QStringLiteral("Icon:"), page);
    m_iconLabel->setObjectName(QStringLiteral("Label4"));
    // A click on this label opens the icon chooser; eventFilter catches the mouse release.
    m_iconLabel->setCursor(Qt::PointingHandCursor);
    m_piktogramm = new QLabel(page);
    m_piktogramm->setObjectName(QStringLiteral("Piktogramm"));
    m_piktogramm->setFixedSize(81, 20);
    m_piktogramm->setAlignment(Qt::AlignCenter);
    m_chooseIconButton = new QToolButton(page);
    m_chooseIconButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_chooseIconButton->setText(QStringLiteral("..."));
    m_chooseIconButton->setToolTip(QStringLiteral("Icon auswählen"));
    m_removeIconButton = new QToolButton(page);
    m_removeIconButton->setObjectName(QStringLiteral("SpeedButton2"));
    m_removeIconButton->setText(QStringLiteral("X"));
    m_removeIconButton->setToolTip(QStringLiteral("Icon entfernen"));
    connect(m_chooseIconButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(m_removeIconButton, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    form->addWidget(m_iconLabel, 2, 0);
    form->addWidget(m_piktogramm, 2, 1);
    form->addWidget(m_chooseIconButton, 2, 2);
    form->addWidget(m_removeIconButton, 2, 3);

    // Checked by default; LoadCategoryControls sets it from each category.
    m_menueaufnahme = new QCheckBox(QStringLiteral("Ins Kategoriemenü aufnehmen"), page);
    m_menueaufnahme->setObjectName(QStringLiteral("Menueaufnahme"));
    m_menueaufnahme->setChecked(true);
    // Goes through setFlag, so loading a category whose byte is a nonzero value other than 1
    // leaves that byte unchanged.
    connect(m_menueaufnahme, &QCheckBox::toggled, this, [this](bool on) { setFlag(selected().Menueaufnahme, on); });
    m_buttonerz = new QCheckBox(QStringLiteral("&Zugriffsbutton erzeugen"), page);
    m_buttonerz->setObjectName(QStringLiteral("Buttonerz"));
    // Starts disabled; updateButtonerz enables it once the category has an icon or a short name.
    m_buttonerz->setEnabled(false);
    connect(m_buttonerz, &QCheckBox::toggled, this, [this](bool on) { setFlag(selected().Zugriffsbutton, on); });
    form->addWidget(m_menueaufnahme, 3, 0, 1, 4);
    form->addWidget(m_buttonerz, 4, 0, 1, 4);
    grid->addLayout(form, 0, 1);

    auto *modeBox = new QGroupBox(QStringLiteral("Abfragemodus"), page);
    auto *modeLayout = new QVBoxLayout(modeBox);
    // Button ids are the mode numbers 1 to 3, which the constructor and CheckedQueryMode use
    // directly.
    m_modes = new QButtonGroup(this);
    const struct { const char *name; const char *caption; const char *label; int mode; } modes[] = {
        {"Mod_Standard", "Standardmodus", "Label2", QueryModeTexts::Standard},
        {"Mod_Erweitert", "Erweiterter Modus", "Label10", QueryModeTexts::Erweitert},
        {"Mod_Voll", "Vollständiger Modus", "Label11", QueryModeTexts::Voll},
    };
    for (const auto &m : modes) {
        auto *radio = new QRadioButton(QString::fromUtf8(m.caption), modeBox);
        radio->setObjectName(QString::fromLatin1(m.name));
        m_modes->addButton(radio, m.mode);
        const int mode = m.mode;
        // Only the radio being checked acts, so each change of mode calls ModeClick once.
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on)
                ModeClick(mode);
        });
        auto *label = new QLabel(QueryModeTexts::explanation(m.mode), modeBox);
        label->setObjectName(QString::fromLatin1(m.label));
        label->setWordWrap(true);
        label->setIndent(20);
        modeLayout->addWidget(radio);
        modeLayout->addWidget(label);
    }
    // Below list and fields at the dialog's full width, so that the
    // explanations wrap into few lines.
    grid->addWidget(modeBox, 7, 0, 1, 2);

    // The vehicle-kind panel is hidden and is shown only by Ctrl+D; showEvent hides it again at
    // each showing.
    m_kindPanel = new QWidget(page);
    m_kindPanel->setObjectName(QStringLiteral("Panel1"));
    auto *kinds = new QGridLayout(m_kindPanel);
    int k = 0;
    for (const KindBox &kind : kKinds) {
        auto *box = new QCheckBox(QString::fromLatin1(kind.name), m_kindPanel);
        box->setObjectName(QString::fromLatin1(kind.name));
        // tag holds the kind's bit; PKWClick ORs the tags of the checked boxes, and
        // LoadCategoryControls tests them.
        box->setProperty("tag", kind.bit);
        connect(box, &QCheckBox::toggled, this, [this] { PKWClick(); });
        // Three columns: box k goes to row k / 3, column k % 3, so the ninth box (k = 8) sits at
        // row 2, column 2.
        kinds->addWidget(box, k / 3, k % 3);
        m_kindBoxes.append(box);
        ++k;
    }
    m_kindPanel->setVisible(false);
    grid->addWidget(m_kindPanel, 8, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return scrolling(page, QStringLiteral("TabNamenScroll"));
}

QWidget *TDefKat::buildSwitchPage(int page)
{
    // page indexes this array, so it must be 0, 1 or 2.
    static const char *const pageNames[] = {"TabAllgemein", "TabZugmaschine", "TabAnhaenger"};
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    int row = 0;
    int column = 0;
    // Fills a two-column grid: a widget that would pass column 2 starts a new row. Example: with
    // column at 1, a pair of span 2 moves to the next row at column 0.
    const auto place = [&](QWidget *w, int span) {
        if (column + span > 2) {
            column = 0;
            ++row;
        }
        grid->addWidget(w, row, column, 1, span);
        column += span;
    };

    for (const CategorySwitchBoxes::Box &info : CategorySwitchBoxes::All()) {
        if (info.page != page)
            continue;
        auto *box = new QCheckBox(info.caption, content);
        box->setObjectName(info.name);
        // Keyed by component name; refreshEnabling and LoadCategoryControls find the boxes here.
        m_switchBoxes.insert(info.name, box);
        const QString name = info.name;
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) { SwitchBoxClick(name, on); });

        const int captionIndex = CategorySwitchBoxes::CaptionIndexOf(info.name);
        // A box without a free caption takes one column; a box with one shares a full row with its
        // edit.
        if (captionIndex < 0) {
            place(box, 1);
            continue;
        }
        // Stays disabled until its box is checked; refreshEnabling keeps it that way.
        auto *edit = new QLineEdit(QStringLiteral("Frei definierbar"), content);
        edit->setObjectName(CategorySwitchBoxes::CaptionEditOf(info.name));
        edit->setEnabled(false);
        edit->setValidator(new Cp1252Validator(this));
        // Stored by caption index, so CaptionChanged and LoadCategoryControls reach the edit
        // without a name lookup.
        m_captionEdits[size_t(captionIndex)] = edit;
        connect(edit, &QLineEdit::textChanged, this,
                [this, captionIndex](const QString &text) { CaptionChanged(captionIndex, text); });
        auto *pair = new QWidget(content);
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->addWidget(box);
        pairLayout->addWidget(edit, 1);
        place(pair, 2);
    }

    if (page == CategorySwitchBoxes::General) {
        m_umfaenge = new QComboBox(content);
        m_umfaenge->setObjectName(QStringLiteral("KUmfaenge"));
        for (const QString &scope : ProgramTexts::ModelScopeNames)
            m_umfaenge->addItem(scope);
        connect(m_umfaenge, &QComboBox::currentIndexChanged, this, [this](int index) {
            // Index -1 means an unset combo, which LoadCategoryControls uses for an out-of-range
            // Umfang; it is not written back.
            if (index >= 0)
                selected().Umfang = index;
        });
        auto *scope = new QWidget(content);
        auto *scopeLayout = new QHBoxLayout(scope);
        scopeLayout->setContentsMargins(0, 0, 0, 0);
        scopeLayout->addWidget(new QLabel(QStringLiteral("Standardumfang:"), scope));
        scopeLayout->addWidget(m_umfaenge, 1);
        // Forcing column 2 puts the scope row on a fresh row, whatever the last box left.
        column = 2;
        place(scope, 2);
    }
    // The stretch below the last row keeps the boxes at the top.
    grid->setRowStretch(row + 1, 1);
    return scrolling(content, QString::fromLatin1(pageNames[page]));
}

QWidget *TDefKat::scrolling(QWidget *content, const QString &name)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // m_pages collects every page so that UsableSize can measure them all.
    m_pages.append(scroll);
    return scroll;
}

TKategorie &TDefKat::selected()
{
    // m_current is clamped into the working copy's range: -1 before the first load reads entry 0,
    // and with 4 entries a value of 7 reads entry 3.
    const int index = qBound(0, m_current, int(m_katCache.size()) - 1);
    return *m_katCache[index].Kategorie;
}

int TDefKat::CheckedQueryMode() const
{
    // checkedId is -1 while no radio is checked, which is reported as 0.
    const int id = m_modes->checkedId();
    return id > 0 ? id : 0;
}

void TDefKat::KategorieListeClick()
{
    const int row = m_liste->currentRow();
    // Also covers the -1 that a list without a current row reports.
    if (row < 0 || row >= m_katCache.size())
        return;
    m_current = row;
    const QString line = m_liste->item(row)->text();
    // The caption template takes the category name; if formatting fails, the bare name becomes the
    // title.
    setWindowTitle(Formatting::format(ProgramTexts::DefineCategoriesCaption, {line}).value_or(line));
    // Up is disabled on the first row and down on the last.
    m_katAuf->setEnabled(row > 0);
    m_katAb->setEnabled(row < m_liste->count() - 1);
    LoadCategoryControls(row);
}

void TDefKat::LoadCategoryControls(int index)
{
    if (index < 0 || index >= m_katCache.size())
        return;
    m_current = index;
    // The handlers write into the selected entry; a copy keeps what the
    // category held while the controls are set one after the other.
    const TKategorie k = *m_katCache[index].Kategorie;
    // m_loading stays true until return, which keeps updateButtonerz from unchecking the button;
    // the rollback restores it on every way out.
    const QScopedValueRollback<bool> loading(m_loading, true);

    m_katName->setText(m_liste->item(index)->text());
    // An Umfang outside the combo's items shows no selection rather than a wrong one.
    m_umfaenge->setCurrentIndex(k.Umfang >= 0 && k.Umfang < m_umfaenge->count() ? k.Umfang : -1);
    // showIcon sets m_pictureShown, which updateButtonerz reads at the end.
    showIcon();
    m_menueaufnahme->setChecked(k.Menueaufnahme != 0);
    m_buttonerz->setChecked(k.Zugriffsbutton != 0);
    for (QCheckBox *box : std::as_const(m_kindBoxes)) {
        // Blocked so that loading never rewrites Fahrzeugarten through PKWClick, which would keep
        // only the bits of the boxes checked so far.
        const QSignalBlocker quiet(box);
        const qint32 tag = box->property("tag").toInt();
        // A box is checked only when every bit of its tag is set.
        box->setChecked((k.Fahrzeugarten & tag) == tag);
    }
    m_katKurz->setText(Cp1252Codec::toUnicode(k.Kurzname));
    for (const CategorySwitchBoxes::Box &info : CategorySwitchBoxes::All())
        m_switchBoxes.value(info.name)->setChecked(k.Switch(info.switchIndex));
    for (int i = 0; i < TKategorie::CaptionCount; ++i)
        captionEdit(i)->setText(Cp1252Codec::toUnicode(k.Zusatzname[size_t(i)]));

    // Whatever the previous entry showed, the rules hold for this one.
    updateButtonerz();
    refreshEnabling();
}

void TDefKat::SwapCategories(bool up)
{
    const int from = m_liste->currentRow();
    // Moves the entry in m_katCache and returns its new row, or from when it could not move.
    const int to = CategoryDefinition::SwapCategories(m_katCache, from, up);
    if (to == from)
        return;
    // Only the item texts trade places; the items themselves stay put.
    QListWidgetItem *a = m_liste->item(from);
    QListWidgetItem *b = m_liste->item(to);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    m_current = to;
    {
        // Blocked so that KategorieListeClick runs once, explicitly below, rather than also from
        // the signal.
        const QSignalBlocker quiet(m_liste);
        m_liste->setCurrentRow(to);
    }
    KategorieListeClick();
}

void TDefKat::KatKurzExit()
{
    selected().Kurzname = Cp1252Codec::fromUnicode(m_katKurz->text());
    updateButtonerz();
}

void TDefKat::updateButtonerz()
{
    // An icon that cannot be shown here (a Windows path, a missing file) is
    // still the category's icon: looking at the category must not take
    // its button away.
    const bool usable = m_pictureShown || !selected().Symbol.isEmpty() || !m_katKurz->text().isEmpty();
    m_buttonerz->setEnabled(usable);
    // Only the user's change takes the button away; a category that is
    // merely shown keeps it, even where it could not be switched on now.
    if (!usable && !m_loading)
        m_buttonerz->setChecked(false);
}

void TDefKat::KatNameExit()
{
    // The name cannot be edited; committing it writes back what it shows.
    if (QListWidgetItem *item = m_liste->currentItem())
        item->setText(m_katName->text());
    selected().Name = Cp1252Codec::fromUnicode(m_katName->text());
    // Only the first commit after showing a collection without categories fills in a default short
    // name and checks the button.
    if (!m_neueKategorie)
        return;
    m_neueKategorie = false;
    // A short name already typed is kept.
    if (m_katKurz->text().isEmpty())
        m_katKurz->setText(Cp1252Codec::toUnicode(CategoryDefinition::DefaultShortName(selected().Name)));
    m_buttonerz->setChecked(true);
}

void TDefKat::SwitchBoxClick(const QString &boxName, bool checked)
{
    // refreshEnabling follows, so the children of this box are enabled or disabled at once.
    selected().SetSwitch(boxName, checked);
    refreshEnabling();
}

void TDefKat::CaptionChanged(int captionIndex, const QString &text)
{
    // An emptied edit shows one selected blank so the next key replaces it;
    // that blank is never stored.
    if (text != QLatin1String(" "))
        selected().Zusatzname[size_t(captionIndex)] = Cp1252Codec::fromUnicode(text);
    // Example: clearing the edit stores an empty caption, then sets a blank; the second call sees
    // the blank and stores nothing.
    if (text.isEmpty()) {
        QLineEdit *edit = captionEdit(captionIndex);
        edit->setText(QStringLiteral(" "));
        edit->selectAll();
    }
}

void TDefKat::PKWClick()
{
    qint32 kinds = 0;
    // Rebuilt from all boxes, so any bits of Fahrzeugarten that have no box are cleared by any
    // click.
    for (const QCheckBox *box : std::as_const(m_kindBoxes)) {
        if (box->isChecked())
            kinds |= box->property("tag").toInt();
    }
    selected().Fahrzeugarten = kinds;
}

void TDefKat::ModeClick(int mode)
{
    // m_mode feeds the mode gate in refreshEnabling; 0 stands for no mode.
    m_mode = mode;
    refreshEnabling();
}

void TDefKat::refreshEnabling()
{
    for (const CategorySwitchBoxes::Box &info : CategorySwitchBoxes::All()) {
        QCheckBox *box = m_switchBoxes.value(info.name);
        const bool parentChecked = info.parent.isEmpty() || m_switchBoxes.value(info.parent)->isChecked();
        // All three must hold: the box is not marked always disabled, its parent (if any) is
        // checked, and the current mode's gate allows it.
        box->setEnabled(!info.alwaysDisabled && parentChecked && CategorySwitchBoxes::GateAllows(m_mode, info.name));
        const int captionIndex = CategorySwitchBoxes::CaptionIndexOf(info.name);
        // An edit follows its box's checked state, not its enabled state, so a checked box
        // disabled by the mode keeps its edit enabled.
        if (captionIndex >= 0)
            captionEdit(captionIndex)->setEnabled(box->isChecked());
    }
}

void TDefKat::showIcon()
{
    const QString symbol = Cp1252Codec::toUnicode(selected().Symbol);
    // The stored path is resolved against the program folder before reading; an unreadable file
    // gives a null pixmap and clears the picture.
    const QPixmap picture = symbol.isEmpty() ? QPixmap()
                                             : QPixmap::fromImage(ReadImageFile(
                                                   WindowsPath::resolvedIn(symbol, AppPaths::programFolder())));
    m_pictureShown = !picture.isNull();
    if (m_pictureShown)
        m_piktogramm->setPixmap(picture);
    else
        m_piktogramm->clear();
}

void TDefKat::SpeedButton1Click()
{
    // The chooser starts in the program folder's ICO subfolder; a missing chooser or a cancel
    // leaves everything unchanged.
    const QString chosen = m_chooseIcon ? m_chooseIcon(this, AppPaths::programFolder() + QStringLiteral("ICO/")) : QString();
    if (chosen.isEmpty())
        return;
    selected().Symbol = Cp1252Codec::fromUnicode(
        CategoryDefinition::MakeRelativeToProgramFolder(chosen, AppPaths::programFolder()));
    showIcon();
    m_removeIconButton->setEnabled(true);
    updateButtonerz();
}

void TDefKat::SpeedButton2Click()
{
    m_piktogramm->clear();
    m_pictureShown = false;
    // With m_pictureShown false and the symbol empty, the icon no longer counts in
    // updateButtonerz.
    selected().Symbol.clear();
}

void TDefKat::ButtonOKClick()
{
    // Runs first, so the name and any default short name are in the working copy before it is
    // applied.
    KatNameExit();
    {
        // One step per category, one per record and one more: 5 categories and 200 records give a
        // range of 206.
        WaitWindowScope wait(this, m_katCache.size() + m_collection.RecordCount() + 1);
        wait.progress(1);
        CategoryDefinition::ApplyWorkingCopy(m_collection, m_katCache, CheckedQueryMode());
        // Set to the full range once applying returns.
        wait.progress(m_katCache.size() + m_collection.RecordCount() + 1);
    }
    // The wait window has already been closed by the end of the scope above.
    accept();
}

void TDefKat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no new showing.
    if (event->spontaneous())
        return;
    // Each real showing starts with the kind panel hidden.
    m_kindPanel->setVisible(false);
    // Reloads the current row, so the controls show the working copy when the dialog appears.
    LoadCategoryControls(m_liste->currentRow());
    // Marks the first category as new, so that KatNameExit adds its defaults on OK.
    if (!m_hatteKategorien)
        m_neueKategorie = true;
}

void TDefKat::reject()
{
    // Escape and cancel do nothing for a collection that had no categories.
    if (m_hatteKategorien)
        QDialog::reject();
}

void TDefKat::closeEvent(QCloseEvent *event)
{
    // The close button is likewise refused while the collection had no categories.
    if (!m_hatteKategorien) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TDefKat::toggleKindPanel(QKeyEvent *event)
{
    // Only the Control bit is tested, so Ctrl+Shift+D toggles as well. Returns whether the key was
    // used.
    if (event->key() != Qt::Key_D || !(event->modifiers() & Qt::ControlModifier))
        return false;
    m_kindPanel->setVisible(m_kindPanel->isHidden());
    return true;
}

void TDefKat::keyPressEvent(QKeyEvent *event)
{
    if (!toggleKindPanel(event))
        QDialog::keyPressEvent(event);
}

bool TDefKat::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses from every child arrive here first, because the constructor installs this filter
    // on all of them.
    if (event->type() == QEvent::KeyPress && toggleKindPanel(static_cast<QKeyEvent *>(event)))
        return true;
    // A mouse release on the Icon label opens the chooser, just like the "..." button.
    if (watched == m_iconLabel && event->type() == QEvent::MouseButtonRelease) {
        SpeedButton1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
