/*
 * Implements the record view dialog: three tabbed pages of caption/value pairs, each beside a
 * picture panel, with the article's note and the picture, print and step buttons below. ShowRecord
 * builds one article's content through BuildRecordViewContent and rebuilds every page's pairs from
 * it. The same picture is painted into every tab's panel, and clicking a panel cycles between the
 * article's two pictures. Two floating picture windows open and close through toggle buttons,
 * which a one-second timer keeps in step with the windows. Next and Prev only set a flag and
 * accept, leaving the stepping to the caller; the picture, print and timer handlers run through
 * guarded, so their errors become message boxes.
 */
#include "TAnsicht.h"

#include "AuxListErrors.h"
#include "AuxListPrompter.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DialogPlacement.h"
#include "EPictureError.h"
#include "FittedLabel.h"
#include "LoadPicture.h"
#include "MessageBoxes.h"
#include "PicturePlacement.h"
#include "PictureWindows.h"
#include "TAddressLists.h"
#include "TAddressformular.h"
#include "TBildfenster.h"
#include "TOptionen.h"
#include "WindowPlacer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every picture label has this fixed size, and ShowViewPicture paints its surface at it.
constexpr QSize kImageSize(200, 150);
constexpr int kValueMinimumWidth = 60;

// FittedLabel cuts long texts; the object name is what eventFilter tells clickable labels apart
// by.
QLabel *plainLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new FittedLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Bild 1 and Bild 2 are checkable toggles whose state follows their window; Alle and Keines are
// plain buttons.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption, bool toggle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(toggle);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QPushButton *pushButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, a focused push button does not become the dialog's default, so Enter
    // does not press whichever button last had focus.
    button->setAutoDefault(false);
    return button;
}

// Runs a handler from a signal; nothing may escape into Qt's event loop.
template<typename F>
void guarded(QWidget *parent, F &&handler)
{
    // The two program exception types report through message(), other standard exceptions through
    // what(); the rest of the handler is skipped.
    try {
        handler();
    } catch (const EPictureError &e) {
        MessageBoxes::showError(parent, e.message());
    } catch (const AuxListException &e) {
        MessageBoxes::showError(parent, e.message());
    } catch (const std::exception &e) {
        MessageBoxes::showError(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace

// The three callables load pictures, find a category by number and read the settings; ShowRecord
// and ShowViewPicture reach the collection and the loader only through them.
TAnsicht::TAnsicht(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_loader([](const QString &name) { return LoadPicture(name); })
    , m_categoryOf([](qint32 number) -> const TKategorie * { return collection().Category(number); })
    , m_settings(&CurrentRecordViewSettings)
{
    setObjectName(QStringLiteral("Ansicht"));
    setWindowTitle(QStringLiteral("Übersicht über Artikel"));
    // The controls must exist before setPrintCommand, which enables or disables the print buttons
    // and menu actions.
    buildControls();
    resize(702, 534);
    WindowPlacer::keepInSettings(*this, Optionen().WdLinksAnzeige, Optionen().WdObenAnzeige, {1, 22});

    // Once a second the timer unchecks any picture button whose window has closed; it runs for the
    // dialog's whole life.
    m_bildTimer.setInterval(1000);
    connect(&m_bildTimer, &QTimer::timeout, this, [this] { guarded(this, [this] { BildTimerTimer(); }); });
    m_bildTimer.start();
    // Printing stays disabled until the caller hands in a command.
    setPrintCommand({});
}

TAnsicht::~TAnsicht() = default;

// ---------------------------------------------------------------------------
// Building the controls

void TAnsicht::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    // The vertical box must already be this dialog's layout, because buildMenu puts the menu bar
    // into layout().
    buildMenu();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setDocumentMode(true);
    // Tab index i matches RecordViewPage, and m_pageAreas and m_images use the same index, so
    // fillPage and the picture code find each tab's widgets by page value.
    const std::array<QString, 3> tabNames{u"TabAllgemein"_qs, u"TabFahrzeugdaten"_qs, u"TabAnhaenger"_qs};
    const std::array<QString, 3> tabCaptions{u"Allgemeine Daten"_qs, u"Fahrzeug"_qs, u"Anhänger"_qs};
    const std::array<QString, 3> panelNames{u"Panel3"_qs, u"Panel2"_qs, u"Panel4"_qs};
    for (int i = 0; i < 3; ++i) {
        auto *tab = new QWidget(m_pages);
        tab->setObjectName(tabNames[size_t(i)]);
        auto *row = new QHBoxLayout(tab);
        auto *area = new QScrollArea(tab);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        m_pageAreas[size_t(i)] = area;
        row->addWidget(area, 1);
        // Each tab gets its own picture panel, top-aligned to the right of the scrolling pairs.
        row->addWidget(buildPicturePanel(panelNames[size_t(i)], u"AnsichtBild"_qs + QString::number(i + 1), i),
                       0, Qt::AlignTop);
        m_pages->addTab(tab, tabCaptions[size_t(i)]);
    }
    outer->addWidget(m_pages, 1);

    m_inventarnr = plainLabel(this, u"AInventarnr"_qs, u"Inventarnummer: "_qs);
    outer->addWidget(m_inventarnr);
    // The note is read-only. Tab leaves it in browse mode, and FormShow turns that off otherwise.
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("AnsichtText"));
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The note is capped at 90 pixels high; the tab pages take the stretch.
    m_text->setMaximumHeight(90);
    outer->addWidget(m_text);
    outer->addWidget(buildButtons());
}

QWidget *TAnsicht::buildPicturePanel(const QString &panelName, const QString &imageName, int image)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(panelName);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *label = new QLabel(panel);
    label->setObjectName(imageName);
    label->setFixedSize(kImageSize);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    layout->addWidget(label);
    // Both the panel and the label are filtered, so a left release on either one ends in
    // AnsichtBild3Click.
    panel->installEventFilter(this);
    label->installEventFilter(this);
    // Stored by tab index; ShowViewPicture paints into all three.
    m_images[size_t(image)] = label;
    return panel;
}

QWidget *TAnsicht::buildButtons()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    row->addWidget(plainLabel(bar, u"ZeigeBildText"_qs, u"Bilder anzeigen:"_qs));
    m_zeigeBild1 = speedButton(bar, u"ZeigeBild1"_qs, u"Bild 1"_qs, true);
    m_zeigeBild2 = speedButton(bar, u"ZeigeBild2"_qs, u"Bild 2"_qs, true);
    m_zeigeBildAlle = speedButton(bar, u"ZeigeBildAlle"_qs, u"Alle"_qs, false);
    m_zeigeBildKeins = speedButton(bar, u"ZeigeBildKeins"_qs, u"Keines"_qs, false);
    for (QToolButton *b : {m_zeigeBild1, m_zeigeBild2, m_zeigeBildAlle, m_zeigeBildKeins})
        row->addWidget(b);
    connect(m_zeigeBild1, &QToolButton::clicked, this, [this] { guarded(this, [this] { ZeigeBild1Click(); }); });
    connect(m_zeigeBild2, &QToolButton::clicked, this, [this] { guarded(this, [this] { ZeigeBild2Click(); }); });
    connect(m_zeigeBildAlle, &QToolButton::clicked, this,
            [this] { guarded(this, [this] { ZeigeBildAlleClick(); }); });
    connect(m_zeigeBildKeins, &QToolButton::clicked, this,
            [this] { guarded(this, [this] { ZeigeBildKeinsClick(); }); });
    row->addStretch(1);

    m_buttonDrucken = pushButton(bar, u"ButtonDrucken"_qs, u"ohne Bilder"_qs);
    m_buttonDrucken->setToolTip(u"Drucken (ohne Bilder)"_qs);
    m_buttonDruckenBilder = pushButton(bar, u"ButtonDruckenBilder"_qs, u"mit Bilder"_qs);
    m_buttonDruckenBilder->setToolTip(u"Drucken (mit Bildern der Modelle sofern vorhanden)"_qs);
    m_prev = pushButton(bar, u"Prev"_qs, u"<"_qs);
    m_next = pushButton(bar, u"Next"_qs, u">"_qs);
    m_ok = pushButton(bar, u"Ok"_qs, u"&Ok"_qs);
    m_abbruch = pushButton(bar, u"Abbruch"_qs, u"Abbruch"_qs);
    // Prev and Next stay hidden until RunRecordView shows them for browsing.
    m_prev->hide();
    m_next->hide();
    for (QPushButton *b : {m_buttonDrucken, m_buttonDruckenBilder, m_prev, m_next, m_ok, m_abbruch})
        row->addWidget(b);

    connect(m_buttonDrucken, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { AnsichtmenuDateiDruckenClick(); }); });
    connect(m_buttonDruckenBilder, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { DruckenmitModellbildern1Click(); }); });
    // Stepping only sets a flag and accepts, so it needs no guard.
    connect(m_prev, &QPushButton::clicked, this, &TAnsicht::PrevClick);
    connect(m_next, &QPushButton::clicked, this, &TAnsicht::NextClick);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

void TAnsicht::buildMenu()
{
    auto *menuBar = new QMenuBar(this);
    // Puts the bar above everything the vertical box holds.
    layout()->setMenuBar(menuBar);
    m_menuDatei = menuBar->addMenu(u"Datei"_qs);
    m_menuDatei->setObjectName(QStringLiteral("AnsichtMenuDatei"));
    // The Datei menu starts disabled and RunRecordView enables it; setPrintCommand still governs
    // the two print actions inside it.
    m_menuDatei->setEnabled(false);
    m_menuDatei->menuAction()->setEnabled(false);

    m_menuDrucken = m_menuDatei->addAction(u"Drucken"_qs);
    m_menuDrucken->setObjectName(QStringLiteral("AnsichtmenuDateiDrucken"));
    m_menuDrucken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_menuDruckenBilder = m_menuDatei->addAction(u"Drucken mit Modellbildern"_qs);
    m_menuDruckenBilder->setObjectName(QStringLiteral("DruckenmitModellbildern1"));
    m_menuDruckenBilder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QAction *ende = m_menuDatei->addAction(u"Ende"_qs);
    ende->setObjectName(QStringLiteral("AnsichtMenuDateiEnde"));
    // The print actions are added to the dialog as well, so their shortcuts belong to the dialog
    // window itself.
    addActions({m_menuDrucken, m_menuDruckenBilder});

    connect(m_menuDrucken, &QAction::triggered, this,
            [this] { guarded(this, [this] { AnsichtmenuDateiDruckenClick(); }); });
    connect(m_menuDruckenBilder, &QAction::triggered, this,
            [this] { guarded(this, [this] { DruckenmitModellbildern1Click(); }); });
    connect(ende, &QAction::triggered, this, &TAnsicht::AnsichtMenuDateiEndeClick);
}

void TAnsicht::setPrintCommand(RecordPrintCommand print)
{
    m_print = std::move(print);
    // Without a printout the print commands have nothing to run.
    const bool canPrint = static_cast<bool>(m_print);
    for (QPushButton *b : {m_buttonDrucken, m_buttonDruckenBilder})
        b->setEnabled(canPrint);
    m_menuDrucken->setEnabled(canPrint);
    m_menuDruckenBilder->setEnabled(canPrint);
}

// ---------------------------------------------------------------------------
// Filling

void TAnsicht::ShowRecord(const TDaten &record, const TAddressLists *addressLists)
{
    // The lists are kept for ShowAddress; null makes address clicks do nothing.
    AddressLists = addressLists;
    // Needed for an article without picture names: ShowViewPicture returns early on an empty name
    // without clearing, so the previous article's picture would otherwise stay.
    clearPictures();

    m_content = BuildRecordViewContent(record, m_categoryOf(record.Kategorie), m_settings());
    // The raw manufacturer and dealer names are kept for the address lookups, which search by
    // display name.
    m_firmaLang = record.FirmaLang().toByteArray();
    m_haendler = record.Haendler().toByteArray();
    m_inventarnr->setText(m_content.Inventarnr);

    m_zeigeBild1->setChecked(false);
    m_zeigeBild2->setChecked(false);
    // A toggle is usable only when its picture name is set; Alle and Keines are usable when either
    // one is.
    m_zeigeBild1->setEnabled(!record.Bild1().isEmpty());
    m_zeigeBild2->setEnabled(!record.Bild2().isEmpty());
    const bool any = m_zeigeBild1->isEnabled() || m_zeigeBild2->isEnabled();
    m_zeigeBildAlle->setEnabled(any);
    m_zeigeBildKeins->setEnabled(any);

    setWindowTitle(m_content.Caption);
    m_text->setPlainText(m_content.Note);

    // Cycle 0 makes the call below try picture 1 first and fall back to picture 2; Picture1Name
    // and Picture2Name must already hold this article's names.
    m_pictureCycle = 0;
    AnsichtBild3Click();

    // Every article opens on the general page.
    m_pages->setCurrentIndex(int(RecordViewPage::TabAllgemein));
    SetupVehicleTabs();
}

// All three pages are rebuilt, hidden ones too, so their labels always belong to the current
// article.
void TAnsicht::SetupVehicleTabs()
{
    m_pages->setTabVisible(int(RecordViewPage::TabFahrzeugdaten), m_content.VehicleTabVisible);
    m_pages->setTabVisible(int(RecordViewPage::TabAnhaenger), m_content.TrailerTabVisible);
    m_pages->setTabText(int(RecordViewPage::TabFahrzeugdaten), m_content.VehicleTabCaption);
    m_pages->setTabText(int(RecordViewPage::TabAnhaenger), m_content.TrailerTabCaption);
    for (RecordViewPage page : {RecordViewPage::TabAllgemein, RecordViewPage::TabFahrzeugdaten,
                                RecordViewPage::TabAnhaenger})
        fillPage(page);
}

void TAnsicht::fillPage(RecordViewPage page)
{
    // Pairs are made anew for each article, so stepping never keeps a
    // label of the previous one.
    auto *area = static_cast<QScrollArea *>(m_pageAreas[size_t(page)]);
    // The new widget has no parent until setWidget takes it.
    auto *pairs = new QWidget;
    auto *grid = new QGridLayout(pairs);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);

    const QList<RecordViewLabel> &labels = m_content.page(page);
    int shownCount = 0;
    for (const RecordViewLabel &l : labels)
        shownCount += l.Shown ? 1 : 0;
    // Shown pairs fill two columns, top to bottom first. With 5 shown, rows is 3: positions 0 to 2
    // take grid columns 0 and 1 in rows 0 to 2, and positions 3 and 4 take columns 2 and 3 in rows
    // 0 and 1.
    const int rows = (shownCount + 1) / 2;

    int position = 0;
    for (const RecordViewLabel &l : labels) {
        QLabel *caption = l.CaptionName.isEmpty() ? nullptr : plainLabel(pairs, l.CaptionName, l.Caption);
        QLabel *value = plainLabel(pairs, l.Name, l.Value);
        value->setMinimumWidth(kValueMinimumWidth);
        // Hidden pairs still get their labels, named and parented to the page widget but left out
        // of the grid.
        if (!l.Shown) {
            if (caption)
                caption->hide();
            value->hide();
            continue;
        }
        // rows is 0 only when no pair is shown, so this guard only keeps the modulo away from a
        // zero divisor.
        const int row = rows ? position % rows : 0;
        const int column = rows ? (position / rows) * 2 : 0;
        ++position;
        if (caption)
            grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
        // The manufacturer and dealer values become clickable; eventFilter sends their left
        // release to the address dialog.
        if (l.Name == u"AFirmaLang" || l.Name == u"AFirmaKurz" || l.Name == u"AHaendler") {
            value->setCursor(Qt::PointingHandCursor);
            value->installEventFilter(this);
        }
    }
    // The stretch row below the last pair keeps the pairs at the top, and the value columns 1 and
    // 3 take the spare width.
    grid->setRowStretch(rows, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    area->setWidget(pairs);  // frees the previous pairs
    m_pairWidgets[size_t(page)] = pairs;
}

// ---------------------------------------------------------------------------
// The picture inside the view

void TAnsicht::clearPictures()
{
    for (QLabel *image : m_images)
        image->clear();
}

bool TAnsicht::ShowViewPicture(const QString &fileName)
{
    // Surrounding spaces are ignored. An empty name, or one that is just CompaniesFolder with a
    // trailing backslash or slash, counts as no picture and leaves the panels as they are.
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return false;
    if (!CompaniesFolder.isEmpty()
        && (name == CompaniesFolder + QLatin1Char('\\') || name == CompaniesFolder + QLatin1Char('/')))
        return false;

    m_images[0]->clear();
    QImage picture;
    // A loader that throws counts the same as an image that fails to load.
    try {
        picture = m_loader(name);
    } catch (const std::exception &) {
        picture = QImage();
    }
    if (picture.isNull()) {
        // A failed load empties every tab's panel, not only the first.
        clearPictures();
        return false;
    }

    // All the labels share kImageSize, so the first label's size serves for all of them. The
    // picture is drawn into FittedRect of that area over the button colour, and the one pixmap
    // goes to all three tabs.
    const QSize area = m_images[0]->size();
    QPixmap surface(area);
    surface.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FittedRect(picture.size(), area), picture);
    }
    for (QLabel *image : m_images)
        image->setPixmap(surface);
    return true;
}

void TAnsicht::AnsichtBild3Click()
{
    // Steps 0 → picture 1 → picture 2 → 0 until a picture shows or the cycle is back where it
    // started. From 0 with no picture 1: picture 1 fails, picture 2 is tried and the cycle is at 0
    // again, so it stops. From 1 with no picture 2: picture 2 fails, picture 1 shows again and the
    // cycle stops at 1.
    const int start = m_pictureCycle;
    bool shown = false;
    do {
        ++m_pictureCycle;
        if (m_pictureCycle == 1) {
            shown = ShowViewPicture(Picture1Name);
        } else {
            shown = ShowViewPicture(Picture2Name);
            m_pictureCycle = 0;
        }
    } while (!shown && m_pictureCycle != start);
}

// ---------------------------------------------------------------------------
// The floating picture windows

void TAnsicht::showPictureWindow(int window)
{
    // Window number 1 goes with Bild 1 and picture 1; any other number goes with window 2.
    QToolButton *button = window == 1 ? m_zeigeBild1 : m_zeigeBild2;
    TBildfenster *target = window == 1 ? Bildfenster1() : Bildfenster2();
    // Without a picture window there is nothing to show or close, and the button is left as it is.
    if (!target)
        return;
    if (!button->isChecked()) {
        target->close();
        return;
    }
    const QRect bounds = DialogPlacement::FrameGeometry(*this);
    bool shown = false;
    try {
        // The window is placed against the view's frame; window 2 also gets window 1 to stand
        // against.
        shown = target->ShowPicture(window == 1 ? Picture1Name : Picture2Name, windowTitle(), bounds.top(),
                                    bounds.left(), bounds.height(), bounds.width(),
                                    window == 1 ? nullptr : Bildfenster1());
    } catch (const EPictureError &e) {
        MessageBoxes::showError(this, e.message());
    }
    // A picture that cannot be shown also disables its button, so it is not tried again until
    // ShowRecord sets the button for the next article.
    if (!shown) {
        button->setChecked(false);
        target->close();
        button->setEnabled(false);
    }
}

void TAnsicht::placeSecondWindow()
{
    // Window 2 stands against window 1 when window 1 opens or moves; a
    // window 1 that closes leaves window 2 where it is.
    TBildfenster *first = Bildfenster1();
    TBildfenster *second = Bildfenster2();
    if (!first || !first->isVisible() || !second || !second->isVisible())
        return;
    const QRect bounds = DialogPlacement::FrameGeometry(*this);
    try {
        second->ShowPicture(Picture2Name, windowTitle(), bounds.top(), bounds.left(), bounds.height(),
                            bounds.width(), Bildfenster1());
    } catch (const EPictureError &e) {
        MessageBoxes::showError(this, e.message());
    }
}

void TAnsicht::ZeigeBild1Click()
{
    showPictureWindow(1);
    // Window 2 stands against window 1, which may have moved.
    placeSecondWindow();
}

void TAnsicht::ZeigeBild2Click()
{
    showPictureWindow(2);
}

void TAnsicht::ZeigeBildAlleClick()
{
    // Only buttons that are enabled and still off are pressed, window 1 first, so that window 2
    // can be placed against it.
    if (!m_zeigeBild1->isChecked() && m_zeigeBild1->isEnabled()) {
        m_zeigeBild1->setChecked(true);
        ZeigeBild1Click();
    }
    if (!m_zeigeBild2->isChecked() && m_zeigeBild2->isEnabled()) {
        m_zeigeBild2->setChecked(true);
        ZeigeBild2Click();
    }
    // Pictures already shown come to the front, where the user looks for
    // them after asking for all of them.
    for (TBildfenster *shown : {Bildfenster1(), Bildfenster2()})
        if (shown && shown->isVisible())
            shown->raise();
}

void TAnsicht::ZeigeBildKeinsClick()
{
    // Unchecking first makes each click handler close its window; for window 1, placeSecondWindow
    // then returns at once because window 1 is no longer visible.
    if (m_zeigeBild1->isChecked()) {
        m_zeigeBild1->setChecked(false);
        ZeigeBild1Click();
    }
    if (m_zeigeBild2->isChecked()) {
        m_zeigeBild2->setChecked(false);
        ZeigeBild2Click();
    }
}

void TAnsicht::BildTimerTimer()
{
    // A picture window the user closed releases its button.
    m_zeigeBild1->setChecked(Bildfenster1() && Bildfenster1()->isVisible());
    // setChecked emits no clicked signal, so this syncing never runs the click handlers.
    m_zeigeBild2->setChecked(Bildfenster2() && Bildfenster2()->isVisible());
}

// ---------------------------------------------------------------------------
// Address book, printing, stepping

void TAnsicht::AFirmaLangClick()
{
    ShowAddress(0, m_firmaLang);
}

void TAnsicht::AHaendlerClick()
{
    ShowAddress(1, m_haendler);
}

// AFirmaLangClick asks list 0 and AHaendlerClick list 1; the address is found by the raw display
// name kept in ShowRecord.
void TAnsicht::ShowAddress(int listNumber, const QByteArray &displayName)
{
    if (!AddressLists)
        return;
    // The view's own prompter when one is set, otherwise the standard one.
    AuxListPrompter &prompter = m_prompter ? *m_prompter : AuxListPrompter::standard();
    try {
        const TAddress *address = AddressLists->GetList(listNumber)->FindByAnzeigename(displayName);
        TAddressformular dialog(this, &prompter);
        dialog.SetMode(false, Cp1252Codec::toUnicode(displayName));
        dialog.LoadAddress(*address);
        prompter.exec(dialog);
    } catch (const AuxListException &e) {
        MessageBoxes::showError(this, e.message());
    }
}

void TAnsicht::AnsichtmenuDateiDruckenClick()
{
    // Does nothing while no print command is set.
    if (!m_print)
        return;
    RecordPrintRequest request;
    // The request carries a copy of the built content, so the printout gets the texts exactly as
    // the view shows them.
    request.Content = m_content;
    request.CategoryNumber = CategoryNumber;
    request.Picture1Name = Picture1Name;
    request.Picture2Name = Picture2Name;
    request.PrintWithPictures = PrintWithPictures;
    m_print(this, request);
}

void TAnsicht::DruckenmitModellbildern1Click()
{
    PrintWithPictures = true;
    // The guard's destructor clears the flag when the print returns or throws, so a later plain
    // print is again without pictures.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{PrintWithPictures};
    AnsichtmenuDateiDruckenClick();
}

void TAnsicht::AnsichtMenuDateiEndeClick()
{
    // close() on a dialog rejects it, which runs done and so FormClose.
    close();
}

void TAnsicht::NextClick()
{
    // RunRecordView reads the flag after exec returns.
    NextPressed = true;
    accept();
}

void TAnsicht::PrevClick()
{
    PrevPressed = true;
    accept();
}

// ---------------------------------------------------------------------------
// Showing and closing

void TAnsicht::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no new showing.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TAnsicht::FormShow()
{
    // Cleared at each showing, so a flag left from the previous article in the same dialog cannot
    // step again.
    NextPressed = false;
    PrevPressed = false;
    // The view already stands where the settings say (WindowPlacer).
    TOptionen &options = Optionen();
    // Noted here and acted on in setVisible, which is still running when this show event arrives.
    m_picturesOnShowing = options.GraphikZeige == TOptionen::PictureShow::WithRecordView
                          || options.GraphikZeige == TOptionen::PictureShow::Always;

    // Browsing puts the focus on Ok; otherwise Tab stays inside the note.
    if (BrowseMode)
        m_ok->setFocus();
    else
        m_text->setTabChangesFocus(false);

    // A screen smaller than the view gets the view at its full size; the
    // pages scroll.
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        const QSize outer = DialogPlacement::FrameGeometry(*this).size();
        // The fit is done once per dialog. Example: with 800 × 560 available and a 710 × 560
        // frame, 775 > 710 but 530 ≤ 560. The frame then takes the available area less 1 pixel at
        // the top and left and 30 at the bottom.
        if ((available.width() - 25 <= outer.width() || available.height() - 30 <= outer.height())
            && !FittedToScreen) {
            FittedToScreen = true;
            const QRect bounds = available.adjusted(1, 1, 0, -30);
            resize(bounds.marginsRemoved(DialogPlacement::FrameMargins(*this)).size());
            DialogPlacement::MoveFrame(*this, bounds.topLeft());
        }
    }
}

void TAnsicht::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // QDialog::setVisible(true) delivers the show event, so FormShow has already set
    // m_picturesOnShowing by the time it is read here; clearing it opens the windows only once per
    // showing.
    if (!visible || !m_picturesOnShowing)
        return;
    m_picturesOnShowing = false;
    // The picture windows open once the view has asked to be mapped: a
    // window manager keeps a window above its owner only when the owner is
    // on the screen as it takes the window in.
    guarded(this, [this] {
        // Both windows are hidden before Alle is pressed, so they come up again after the view
        // instead of staying up from before.
        if (Bildfenster1())
            Bildfenster1()->hide();
        if (Bildfenster2())
            Bildfenster2()->hide();
        ZeigeBildAlleClick();
    });
}

void TAnsicht::done(int result)
{
    // Every way of closing (Ok, Abbruch, Ende, Next, Prev, Escape or the close box) ends in done,
    // so the picture places are stored once per closing.
    FormClose();
    QDialog::done(result);
}

void TAnsicht::FormClose()
{
    TOptionen &options = Optionen();
    // A picture window the view never placed has no place worth keeping;
    // storing it would lose the one remembered from last time. The frame's
    // place comes from the margins the window had while framed: pos() goes
    // by a frame the widget took note of at its last move, which may be one
    // the window system made up before the window was framed.
    const auto keepPlace = [](const TBildfenster *window, int &left, int &top) {
        if (!window || !window->testAttribute(Qt::WA_Moved))
            return;
        const QPoint at = DialogPlacement::FrameGeometry(*window).topLeft();
        left = at.x();
        top = at.y();
    };
    keepPlace(Bildfenster1(), options.Graphik_Links, options.Graphik_Oben);
    keepPlace(Bildfenster2(), options.Graphik2_Links, options.Graphik2_Oben);
    // The view's own place is noted by WindowPlacer as it closes.
}

bool TAnsicht::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left button release is handled; every other event goes on to QDialog.
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    const QString name = watched->objectName();
    guarded(this, [this, &name] {
        // AFirmaKurz opens the same address as AFirmaLang; any other watched object is a picture
        // panel or label and cycles the picture.
        if (name == u"AFirmaLang" || name == u"AFirmaKurz")
            AFirmaLangClick();
        else if (name == u"AHaendler")
            AHaendlerClick();
        else
            AnsichtBild3Click();
    });
    // The release is consumed whether or not the handler succeeded.
    return true;
}
