/*
 * Builds the record form's widget tree: a category box on top, a tab widget with four pages
 * (general data, tractor, trailer, search options), a tiny page-turn button and the button row.
 * Every field gets an object name, and addRow lays it into a three-column grid row: an optional
 * caption label named field+"T" in column 0, the field in column 1 and an optional unit label
 * named field+"C" in column 2. buildControls calls the page builders and wraps three pages in
 * scroll areas. The vehicle page is built twice, once with the prefix "EZ" and once with "EA", so
 * both pages have distinct names. Only after all pages exist does buildControls fix the tab order
 * so the page turner follows the last page field.
 */
#include "TFensterEingabeFenster.h"

#include "ProgramTexts.h"
#include "RecordFormFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lays the widgets side by side in a margin-less horizontal row. Stretch i belongs to widget i,
// and widgets beyond the stretch list get 0. For example, {m_firma, m_firmaLang} with {1, 3} gives
// the long maker name three times the short box's extra width.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets, const QList<int> &stretches = {})
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < widgets.size(); ++i)
        l->addWidget(widgets.at(i), i < stretches.size() ? stretches.at(i) : 0);
    return w;
}

// Puts a page into a frameless scroll area that resizes the page with it. The area has no parent
// until addTab takes it.
QWidget *scrolled(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// Column 1, the field column, takes the spare width inside the grid. Each grid is added with
// stretch 1, so the page's two columns share the width evenly.
QGridLayout *column(QHBoxLayout *into)
{
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    into->addLayout(grid, 1);
    return grid;
}

} // namespace

QLineEdit *TFensterEingabeFenster::newEdit(QWidget *parent, const QString &name)
{
    // The object name set here is the key other code uses to find the control and its record
    // field.
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Builds an editable combo box for fields with suggestion lists.
QComboBox *TFensterEingabeFenster::newListBox(QWidget *parent, const QString &name)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(true);
    // Pressing Enter never adds the typed text to the list, and the list may hold the same text
    // twice.
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setDuplicatesEnabled(true);
    // The box keeps a minimum width of 8 characters; the maker's short box lowers this to 3.
    b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    b->setMinimumContentsLength(8);
    // Suggestions come in a list below the box; what was typed stays until
    // one is picked, so Tab never takes a longer stored value instead. Case
    // counts, for the box otherwise takes on an item's case when it is left.
    b->completer()->setCompletionMode(QCompleter::PopupCompletion);
    b->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return b;
}

QCheckBox *TFensterEingabeFenster::newCheckBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel *TFensterEingabeFenster::newLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Appends one row below the grid's current rows.
void TFensterEingabeFenster::addRow(QGridLayout *grid, const QString &name, const QString &caption, QWidget *field,
                                    const QString &unit)
{
    const int r = grid->rowCount();
    // The caption and unit labels share the field's parent, so a field inside a group box gets its
    // labels inside that box too.
    QWidget *parent = field->parentWidget();
    // An empty caption gives no "T" label, as for the check box rows whose box carries its own
    // text.
    if (!caption.isEmpty()) {
        QLabel *label = newLabel(parent, name + QLatin1Char('T'), caption);
        // The buddy lets the caption's mnemonic move the focus to the field.
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
    }
    grid->addWidget(field, r, 1);
    if (!unit.isEmpty())
        grid->addWidget(newLabel(parent, name + QLatin1Char('C'), unit), r, 2);
}

// Creates every control of the dialog once.
void TFensterEingabeFenster::buildControls()
{
    setWindowTitle(QStringLiteral("Aufnahme eines Modelles"));
    // Removes the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);

    auto *categoryLabel = newLabel(this, QStringLiteral("KategorieWahlText"), QStringLiteral("Kategorie:"));
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("Kategoriewahl"));
    categoryLabel->setBuddy(m_category);
    auto *top = new QHBoxLayout;
    top->addWidget(categoryLabel);
    top->addWidget(m_category, 1);
    layout->addLayout(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    QWidget *general = buildGeneralPage();
    general->setObjectName(QStringLiteral("TabDaten"));
    m_pages->addTab(scrolled(general), QStringLiteral("Allgemeine Daten"));
    QWidget *vehicle = buildVehiclePage(false);
    vehicle->setObjectName(QStringLiteral("TabZugmaschine"));
    m_pages->addTab(scrolled(vehicle), QStringLiteral("Zugmaschine"));
    QWidget *trailer = buildVehiclePage(true);
    trailer->setObjectName(QStringLiteral("TabAnhaenger"));
    m_pages->addTab(scrolled(trailer), QStringLiteral("Anhänger/Auflieger"));
    QWidget *options = buildOptionsPage();
    options->setObjectName(QStringLiteral("TabSuchoptionen"));
    m_pages->addTab(options, QStringLiteral("Suchoptionen"));
    layout->addWidget(m_pages, 1);

    // Tabbing past the last field of a page reaches this and turns the page.
    m_turnPage = new QToolButton(this);
    m_turnPage->setObjectName(QStringLiteral("Umblaettern"));
    // The 5×5 auto-raised tool button barely shows. With TabFocus it takes the focus only by Tab,
    // not by a click.
    m_turnPage->setFixedSize(5, 5);
    m_turnPage->setFocusPolicy(Qt::TabFocus);
    m_turnPage->setAutoRaise(true);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("EingabeOk"));
    // As the default button, OK is triggered by Enter in a field that does not consume the key
    // itself.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("EingabeAbbruch"));
    m_next = new QPushButton(QStringLiteral("&Weiterer Artikel"), this);
    m_next->setObjectName(QStringLiteral("EingabeNaechster"));
    m_next->setToolTip(QStringLiteral("Eingaben übernehmen und ein weiteres Modell eingeben"));
    m_textButton = new QPushButton(QStringLiteral("Te&xt eingeben"), this);
    m_textButton->setObjectName(QStringLiteral("EingabeTextButton"));
    m_textButton->setToolTip(QStringLiteral("Einen begleitenden Text eingeben (Bemerkungen)"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_turnPage);
    buttons->addWidget(m_textButton);
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Tabbing past the last field of the pages reaches the page turner
    // before the buttons.
    QWidget *last = m_pages;
    // Walks the focus chain from the tab widget and stops at the first widget outside it, so last
    // ends as the final page control in tab order. For this, all four pages must already be added.
    // A page added later would come after the turner.
    for (QWidget *w = m_pages->nextInFocusChain(); w != m_pages && m_pages->isAncestorOf(w); w = w->nextInFocusChain())
        last = w;
    // Puts the turner right after that control, ahead of the buttons.
    setTabOrder(last, m_turnPage);
}

// Builds the general page with two grid columns: identity and description fields on the left, and
// prices, delivery, storage, condition and pictures on the right.
QWidget *TFensterEingabeFenster::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    QGridLayout *left = column(columns);
    QGridLayout *right = column(columns);

    addRow(left, QStringLiteral("EInventarnr"), QStringLiteral("Inventarnummer:"), newEdit(page, QStringLiteral("EInventarnr")));
    m_firma = newListBox(page, QStringLiteral("EFirma"));
    // The maker's short box is narrowed to 3 characters. With stretches 1 and 3, the long name
    // next to it gets most of the row.
    m_firma->setMinimumContentsLength(3);
    m_firmaLang = newListBox(page, QStringLiteral("EFirmaLang"));
    addRow(left, QStringLiteral("EFirma"), QStringLiteral("Hersteller:"), row(page, {m_firma, m_firmaLang}, {1, 3}));

    // Catalogue and collector numbers are four edits each: a prefix, the number and two suffixes,
    // with the number given twice the stretch of the others.
    QList<QWidget *> number;
    for (const char *n : {"ENummerPrae", "ENummer", "ENummerSuff1", "ENummerSuff2"})
        number << newEdit(page, QLatin1String(n));
    addRow(left, QStringLiteral("ENummer"), QStringLiteral("Katalognummer:"), row(page, number, {1, 2, 1, 1}));
    QList<QWidget *> collector;
    for (const char *n : {"ESammlerPrae", "ESammler", "ESammlerSuff1", "ESammlerSuff2"})
        collector << newEdit(page, QLatin1String(n));
    addRow(left, QStringLiteral("ESammler"), QStringLiteral("Sammlernummer:"), row(page, collector, {1, 2, 1, 1}));

    m_stueck = newEdit(page, QStringLiteral("EStueck"));
    // A pair of small arrow buttons beside the count edit, each 11 pixels high.
    m_upDown = new QWidget(page);
    m_upDown->setObjectName(QStringLiteral("EingabeStueckUpDown"));
    auto *upDownLayout = new QVBoxLayout(m_upDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    auto *up = new QToolButton(m_upDown);
    up->setObjectName(QStringLiteral("EingabeStueckAuf"));
    up->setArrowType(Qt::UpArrow);
    up->setFixedHeight(11);
    // NoFocus keeps the focus in EStueck while the arrows are clicked.
    up->setFocusPolicy(Qt::NoFocus);
    auto *down = new QToolButton(m_upDown);
    down->setObjectName(QStringLiteral("EingabeStueckAb"));
    down->setArrowType(Qt::DownArrow);
    down->setFixedHeight(11);
    down->setFocusPolicy(Qt::NoFocus);
    upDownLayout->addWidget(up);
    upDownLayout->addWidget(down);
    // The arrows step the count by +1 and −1 through UpDownStep.
    connect(up, &QToolButton::clicked, this, [this] { UpDownStep(1); });
    connect(down, &QToolButton::clicked, this, [this] { UpDownStep(-1); });
    addRow(left, QStringLiteral("EStueck"), QStringLiteral("Anzahl:"), row(page, {m_stueck, m_upDown}, {1, 0}));

    addRow(left, QStringLiteral("EMassstab"), QStringLiteral("Maßstab:"), newListBox(page, QStringLiteral("EMassstab")));
    m_haendler = newListBox(page, QStringLiteral("EHaendler"));
    addRow(left, QStringLiteral("EHaendler"), QStringLiteral("Händler:"), m_haendler);
    addRow(left, QStringLiteral("EBeschreibung"), QStringLiteral("Kurzbeschreibung:"), newEdit(page, QStringLiteral("EBeschreibung")));
    addRow(left, QStringLiteral("EHersteller"), QStringLiteral("Automarke:"), newListBox(page, QStringLiteral("EHersteller")));
    addRow(left, QStringLiteral("EModell"), QStringLiteral("Modell:"), newListBox(page, QStringLiteral("EModell")));
    addRow(left, QStringLiteral("EArt"), QStringLiteral("Art:"), newListBox(page, QStringLiteral("EArt")));
    // The model scope is a plain, non-editable combo box. Its items come in the order of
    // ProgramTexts::ModelScopeNames.
    m_scope = new QComboBox(page);
    m_scope->setObjectName(QStringLiteral("EModellumfang"));
    for (const QString &name : ProgramTexts::ModelScopeNames)
        m_scope->addItem(name);
    addRow(left, QStringLiteral("EModellumfang"), QStringLiteral("Modellumfang:"), m_scope);
    addRow(left, QStringLiteral("EAusfuehrung"), QStringLiteral("Ausführung:"), newListBox(page, QStringLiteral("EAusfuehrung")));
    addRow(left, QStringLiteral("ESeriennummer"), QStringLiteral("Seriennummer:"), newEdit(page, QStringLiteral("ESeriennummer")));
    addRow(left, QStringLiteral("EStichwoerter"), QStringLiteral("Stichwörter:"), newEdit(page, QStringLiteral("EStichwoerter")));

    addRow(right, QStringLiteral("EPreis"), QStringLiteral("Preis:"), newEdit(page, QStringLiteral("EPreis")), QStringLiteral("EUR"));
    addRow(right, QStringLiteral("EKaufpreis"), QStringLiteral("Kaufpreis:"), newEdit(page, QStringLiteral("EKaufpreis")), QStringLiteral("EUR"));
    addRow(right, QStringLiteral("EKaufdatum"), QStringLiteral("Kaufdatum:"), newEdit(page, QStringLiteral("EKaufdatum")));
    addRow(right, QStringLiteral("ELieferbar"), QString(), newCheckBox(page, QStringLiteral("ELieferbar"), QStringLiteral("Lieferbar")));
    addRow(right, QStringLiteral("ELieferbarSeit"), QStringLiteral("Lieferbar seit:"), newEdit(page, QStringLiteral("ELieferbarSeit")));
    addRow(right, QStringLiteral("ELieferbarBis"), QStringLiteral("Lieferbar bis:"), newEdit(page, QStringLiteral("ELieferbarBis")));
    addRow(right, QStringLiteral("EAufbewahrungsort"), QStringLiteral("Aufbewahrungsort:"), newListBox(page, QStringLiteral("EAufbewahrungsort")));
    addRow(right, QStringLiteral("EVerpackung"), QStringLiteral("Verpackung:"), newListBox(page, QStringLiteral("EVerpackung")));
    addRow(right, QStringLiteral("EOVP"), QString(),
           row(page, {newCheckBox(page, QStringLiteral("EOVP"), QStringLiteral("Originalverpackung")),
                      newCheckBox(page, QStringLiteral("EGealtert"), QStringLiteral("Gealtert")),
                      newCheckBox(page, QStringLiteral("EBausatz"), QStringLiteral("Bausatz"))}));

    auto *condition = new QGroupBox(QStringLiteral("Zustand"), page);
    condition->setObjectName(QStringLiteral("EingabeZustandbox"));
    auto *conditionGrid = new QGridLayout(condition);
    // Eight condition grades as object name and caption pairs, one radio button each.
    const QList<QPair<const char *, const char *>> grades{
        {"Zust_KeineBewertung", "Keine Bewertung"}, {"Zust_Neuwertig", "Neuwertig"}, {"Zust_Gut", "Gut"},
        {"Zust_Durchschnitt", "Durchschnitt"},       {"Zust_Ausreichend", "Ausreichend"}, {"Zust_Naja", "Naja"},
        {"Zust_Schrott", "Schrott"},                 {"Zust_Ignorieren", "Ignorieren"},
    };
    for (int i = 0; i < grades.size(); ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(grades.at(i).second), condition);
        radio->setObjectName(QLatin1String(grades.at(i).first));
        // The buttons fill two columns row by row. Index i goes to row i/2 and column i%2, so
        // "Naja" at index 5 lands in row 2, column 1.
        conditionGrid->addWidget(radio, i / 2, i % 2);
    }
    // A new form starts on "Keine Bewertung". "Ignorieren" is built but hidden here.
    condition->findChild<QRadioButton *>(QStringLiteral("Zust_KeineBewertung"))->setChecked(true);
    condition->findChild<QRadioButton *>(QStringLiteral("Zust_Ignorieren"))->hide();
    auto *estimate = newEdit(condition, QStringLiteral("ESchaetzwert"));
    // The estimate row goes below the radio rows. Eight buttons fill rows 0 to 3, so it lands in
    // row 4.
    const int r = conditionGrid->rowCount();
    conditionGrid->addWidget(newLabel(condition, QStringLiteral("ESchaetzwertT"), QStringLiteral("Schätzwert:")), r, 0);
    conditionGrid->addWidget(row(condition, {estimate, newLabel(condition, QStringLiteral("ESchaetzwertC"), QStringLiteral("EUR"))}, {1, 0}), r, 1);
    // The condition box spans all three columns of the right grid.
    right->addWidget(condition, right->rowCount(), 0, 1, 3);

    // Two picture rows, EBild1 and EBild2, each with a "..." button named BildOeffnen1 or
    // BildOeffnen2.
    for (int n = 1; n <= 2; ++n) {
        const QString edit = QStringLiteral("EBild%1").arg(n);
        QLineEdit *name = newEdit(page, edit);
        auto *open = new QToolButton(page);
        open->setObjectName(QStringLiteral("BildOeffnen%1").arg(n));
        open->setText(QStringLiteral("..."));
        open->setToolTip(QStringLiteral("Bild auswählen"));
        addRow(right, edit, QStringLiteral("Bild %1:").arg(n), row(page, {name, open}, {1, 0}));
        // The edit name is captured by value, so each button opens the picture chooser for its own
        // edit. The call runs inside guarded.
        connect(open, &QToolButton::clicked, this, [this, edit] { guarded([this, edit] { ChoosePicture(edit); }); });
    }
    // An empty stretching row after the last row keeps the rows packed at the top of each column.
    left->setRowStretch(left->rowCount(), 1);
    right->setRowStretch(right->rowCount(), 1);
    return page;
}

// The same layout serves the tractor and the trailer. Every name gets the prefix "EZ" or "EA", so
// "Chassis" becomes "EZChassis" or "EAChassis", with caption label "EZChassisT".
QWidget *TFensterEingabeFenster::buildVehiclePage(bool trailer)
{
    const QString p = trailer ? QStringLiteral("EA") : QStringLiteral("EZ");
    // The lambda captures p by reference, which is safe here because p lives until the function
    // returns.
    auto name = [&p](const char *rest) { return p + QLatin1String(rest); };
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    QGridLayout *left = column(columns);
    QGridLayout *right = column(columns);

    addRow(left, name("Achsart"), QStringLiteral("Achsart:"), newListBox(page, name("Achsart")));
    addRow(left, name("Raddurchmesser"), QStringLiteral("Raddurchmesser:"), newEdit(page, name("Raddurchmesser")));
    addRow(left, name("Bemalung"), QStringLiteral("Bemalung:"), newListBox(page, name("Bemalung")));

    auto *colours = new QGroupBox(QStringLiteral("Farben"), page);
    // The group boxes are named with an underscore after the prefix, for example "EA_Farben".
    colours->setObjectName(name("_Farben"));
    auto *colourGrid = new QGridLayout(colours);
    colourGrid->setColumnStretch(1, 1);
    addRow(colourGrid, name("Chassis"), QStringLiteral("Chassis:"), newListBox(colours, name("Chassis")));
    addRow(colourGrid, name("Karosserie"), QStringLiteral("Karosserie:"), newListBox(colours, name("Karosserie")));
    addRow(colourGrid, name("DachKarosserie"), QString(),
           newCheckBox(colours, name("DachKarosserie"), QStringLiteral("Dach in Karosseriefarbe")));
    addRow(colourGrid, name("Dach"), QStringLiteral("Dach:"), newListBox(colours, name("Dach")));
    addRow(colourGrid, name("Felgen"), QStringLiteral("Felgen:"), newListBox(colours, name("Felgen")));
    addRow(colourGrid, name("Einrichtung"), QStringLiteral("Einrichtung:"), newListBox(colours, name("Einrichtung")));
    left->addWidget(colours, left->rowCount(), 0, 1, 3);

    addRow(left, name("Laenge"), QStringLiteral("Länge:"), newEdit(page, name("Laenge")), ProgramTexts::LengthUnit);
    // Steering wheel, mirror, fifth wheel and tow hook rows exist only on the tractor page; the
    // trailer page has a kingpin row instead.
    if (!trailer) {
        addRow(left, name("Lenkrad"), QStringLiteral("Lenkrad:"), newListBox(page, name("Lenkrad")));
        addRow(left, name("Spiegel"), QStringLiteral("Spiegel:"), newListBox(page, name("Spiegel")));
        addRow(left, name("Sattelpfanne"), QStringLiteral("Sattelpfanne:"), newListBox(page, name("Sattelpfanne")));
        addRow(left, name("Zughaken"), QStringLiteral("Zughaken:"), newListBox(page, name("Zughaken")));
    } else {
        addRow(left, name("Koenigsbolzen"), QStringLiteral("Königsbolzen:"), newListBox(page, name("Koenigsbolzen")));
    }
    addRow(left, name("Praegeart"), QStringLiteral("Prägeart:"), newListBox(page, name("Praegeart")));
    addRow(left, name("Praegung"), QStringLiteral("Prägung:"), newEdit(page, name("Praegung")));

    QList<QWidget *> boxes{newCheckBox(page, name("Toenungen"), QStringLiteral("Tönungen")),
                           newCheckBox(page, name("Farbumkehrungen"), QStringLiteral("Farbumkehrungen"))};
    // The tow-eye and motorised boxes are built only for the tractor.
    if (!trailer)
        boxes << newCheckBox(page, name("Schlepploch"), QStringLiteral("Schleppöse"));
    boxes << newCheckBox(page, name("UnterfahrHeck"), QStringLiteral("Unterfahrschutz hinten"))
          << newCheckBox(page, trailer ? name("UnterfahrSeite") : name("Unterfahrseite"), QStringLiteral("Unterfahrschutz seitlich"));
    if (!trailer)
        boxes << newCheckBox(page, name("Motorisiert"), QStringLiteral("Motorisiert"));
    // Each check box takes a full-width row of the right grid.
    for (QWidget *box : boxes)
        right->addWidget(box, right->rowCount(), 0, 1, 3);

    auto *extras = new QGroupBox(QStringLiteral("Zusatzfelder"), page);
    extras->setObjectName(name("_Zusatz"));
    auto *extraGrid = new QGridLayout(extras);
    extraGrid->setColumnStretch(1, 1);
    // Eleven extra edits named prefix plus number. For example, the trailer's seventh is "EA7"
    // with the caption "Zusatz 7:".
    for (int i = 1; i <= 11; ++i)
        addRow(extraGrid, p + QString::number(i), QStringLiteral("Zusatz %1:").arg(i), newEdit(extras, p + QString::number(i)));
    right->addWidget(extras, right->rowCount(), 0, 1, 3);

    // Only the trailer page gets the button for copying the tractor's data, and m_copyToTrailer
    // keeps it.
    if (trailer) {
        m_copyToTrailer = new QPushButton(QStringLiteral("Daten von Zugmaschine übernehmen"), page);
        m_copyToTrailer->setObjectName(QStringLiteral("EAUebernahmeEZ"));
        left->addWidget(m_copyToTrailer, left->rowCount(), 0, 1, 3);
    }
    left->setRowStretch(left->rowCount(), 1);
    right->setRowStretch(right->rowCount(), 1);
    return page;
}

// Builds the search options page. Unlike the other pages, it is added without a scroll area.
QWidget *TFensterEingabeFenster::buildOptionsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *limits = new QGroupBox(QStringLiteral("Einschränkungen"), page);
    auto *limitsLayout = new QVBoxLayout(limits);
    auto *allCategories = newCheckBox(limits, QStringLiteral("Kategoriefrei"), QStringLiteral("In allen &Kategorien suchen"));
    // Searching across all categories is checked from the start.
    allCategories->setChecked(true);
    limitsLayout->addWidget(allCategories);
    limitsLayout->addWidget(newCheckBox(limits, QStringLiteral("IstGleich"), QStringLiteral("Nur exakte Übereinstimmungen")));
    limitsLayout->addWidget(newCheckBox(limits, QStringLiteral("IstGross"), QStringLiteral("Groß- und Kleinschreibung beachten")));
    layout->addWidget(limits);

    auto *matches = new QGroupBox(QStringLiteral("Übereinstimmungen"), page);
    auto *matchesLayout = new QVBoxLayout(matches);
    // Both match radio buttons share one group box, so exactly one can be checked. "UND" is the
    // starting choice.
    auto *any = new QRadioButton(QStringLiteral("ODER: Eine Eigenschaft muß übereinstimmen"), matches);
    any->setObjectName(QStringLiteral("IstODER"));
    auto *all = new QRadioButton(QStringLiteral("UND: Alle Eigenschaften müssen übereinstimmen"), matches);
    all->setObjectName(QStringLiteral("IstUND"));
    all->setChecked(true);
    matchesLayout->addWidget(any);
    matchesLayout->addWidget(all);
    layout->addWidget(matches);

    auto *note = new QGroupBox(QStringLiteral("In Text suchen"), page);
    auto *noteLayout = new QVBoxLayout(note);
    // This label gets no object name, so it is not reachable by name like the fields.
    noteLayout->addWidget(new QLabel(QStringLiteral("Folgenden Ausdruck in den Begleittexten suchen:"), note));
    noteLayout->addWidget(newEdit(note, QStringLiteral("ESuchtext")));
    layout->addWidget(note);
    layout->addStretch();
    return page;
}
