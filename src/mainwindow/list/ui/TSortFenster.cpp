/*
 * Shows the sort dialog: either the standard order or up to three levels, each a combo box entry
 * with an up or down direction. The caller sets SortCode1 to SortCode3, calls Prepare with the
 * mode and then runs exec. On OK, accept turns each level's entry and direction back into a code
 * through SortChoices. Code(level) maps a level index to the matching public field, so loops can
 * read and write all three. RunSortDialog copies the codes in from the view state, and on OK
 * stores them, settles the mode, sorts the collection and redraws.
 */
#include "TSortFenster.h"

#include "ListHost.h"
#include "RecordSorting.h"
#include "SortChoices.h"

#include "CollectionState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSortFenster::TSortFenster(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SortFenster"));
    setWindowTitle(QStringLiteral("Sortierung der Artikel"));
    auto *main = new QVBoxLayout(this);

    m_standard = new QRadioButton(QStringLiteral("Standardsortierung verwenden"));
    m_standard->setObjectName(QStringLiteral("Standardsort"));
    m_free = new QRadioButton(QStringLiteral("Sortierung frei definieren"));
    m_free->setObjectName(QStringLiteral("FreieSort"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_standard);
    modes->addButton(m_free);
    m_standard->setChecked(true);
    main->addWidget(m_standard);
    main->addWidget(m_free);
    connect(m_standard, &QRadioButton::clicked, this, &TSortFenster::StandardsortClick);
    connect(m_free, &QRadioButton::clicked, this, &TSortFenster::FreieSortClick);

    const QStringList entries = SortChoices::entryTexts();
    // The three levels are built alike; only the object names differ by the suffix 1 to 3, e.g.
    // "GroupBox2", "Sortierung2", "Sort2Auf".
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        m_groups[i] = new QGroupBox(i == 0 ? QStringLiteral("Zuerst sortieren nach")
                                           : QString::fromUtf8("Anschließend nach"));
        m_groups[i]->setObjectName(QStringLiteral("GroupBox") + n);
        m_lists[i] = new QComboBox;
        m_lists[i]->setObjectName(QStringLiteral("Sortierung") + n);
        m_lists[i]->addItems(entries);
        m_lists[i]->setMaxVisibleItems(20);
        m_up[i] = new QRadioButton(QStringLiteral("Aufsteigend"));
        m_up[i]->setObjectName(QStringLiteral("Sort%1Auf").arg(n));
        m_down[i] = new QRadioButton(QStringLiteral("Absteigend"));
        m_down[i]->setObjectName(QStringLiteral("Sort%1Ab").arg(n));
        m_up[i]->setChecked(true);
        auto *box = new QHBoxLayout(m_groups[i]);
        box->addWidget(m_lists[i], 1);
        box->addWidget(m_up[i]);
        box->addWidget(m_down[i]);
        main->addWidget(m_groups[i]);
    }
    // The controls start disabled because the standard mode is checked above.
    EnableSortControls(false);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"));
    cancel->setObjectName(QStringLiteral("Abbruch"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
}

// This returns a reference, so callers can both read and assign. Any level other than 0 or 1 gives
// SortCode3.
qint32 &TSortFenster::Code(int level)
{
    return level == 0 ? SortCode1 : (level == 1 ? SortCode2 : SortCode3);
}

// setChecked does not emit clicked, so the matching handler is called by hand to enable the
// controls or reset them. FormShow then loads the codes and may still switch to free mode.
void TSortFenster::Prepare(bool standardSort)
{
    if (standardSort) {
        m_standard->setChecked(true);
        StandardsortClick();
    } else {
        m_free->setChecked(true);
        FreieSortClick();
    }
    FormShow();
}

bool TSortFenster::StandardChosen() const
{
    return m_standard->isChecked();
}

void TSortFenster::StandardsortClick()
{
    // Every list goes back to entry 0, so that accept writes codeForEntry(0, …) for each level in
    // standard mode.
    EnableSortControls(false);
    for (QComboBox *list : m_lists)
        list->setCurrentIndex(0);
}

void TSortFenster::FreieSortClick()
{
    EnableSortControls(true);
}

void TSortFenster::EnableSortControls(bool enabled)
{
    for (int i = 0; i < 3; ++i) {
        m_groups[i]->setEnabled(enabled);
        m_lists[i]->setEnabled(enabled);
        m_up[i]->setEnabled(enabled);
        m_down[i]->setEnabled(enabled);
    }
}

void TSortFenster::FormShow()
{
    // A first code that is neither EmptyLevel nor StandardSortCode forces free mode, even when
    // Prepare asked for the standard one.
    if (SortCode1 != RecordSorting::EmptyLevel && SortCode1 != RecordSorting::StandardSortCode) {
        FreieSortClick();
        m_free->setChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
        const SortChoices::Choice choice = SortChoices::choiceForCode(Code(i));
        m_lists[i]->setCurrentIndex(choice.entry);
        // Entry 0 is always shown as ascending; the direction is honoured only for a real entry.
        if (choice.entry != 0 && choice.descending)
            m_down[i]->setChecked(true);
        else
            m_up[i]->setChecked(true);
    }
}

void TSortFenster::accept()
{
    // Descending means the up button is not checked.
    for (int i = 0; i < 3; ++i)
        Code(i) = SortChoices::codeForEntry(m_lists[i]->currentIndex(), !m_up[i]->isChecked());
    QDialog::accept();
}

bool RunSortDialog(QWidget *parent, ListHost &host, CollectionState &collection)
{
    DataFileViewState &state = host.ViewState();
    TSortFenster dialog(parent);
    dialog.SortCode1 = state.SortCodes[0];
    dialog.SortCode2 = state.SortCodes[1];
    dialog.SortCode3 = state.SortCodes[2];
    dialog.Prepare(state.StandardSort == 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state.SortCodes = {dialog.SortCode1, dialog.SortCode2, dialog.SortCode3};
    // StandardSort becomes 1 when the user picked the standard order, or when all three codes came
    // back as EmptyLevel. So free mode with no level set counts as standard.
    const bool allEmpty = std::all_of(state.SortCodes.begin(), state.SortCodes.end(),
                                      [](qint32 c) { return c == RecordSorting::EmptyLevel; });
    state.StandardSort = (dialog.StandardChosen() || allEmpty) ? 1 : 0;
    // The records are sorted before ShowCategory, so the redraw already shows the new order.
    RecordSorting::SortRecords(collection, state);
    host.ShowCategory(ViewRefresh);
    host.SetModified(true);
    return true;
}
