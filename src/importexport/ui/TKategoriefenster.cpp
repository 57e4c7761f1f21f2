/*
 * Asks, modally, for the category of an imported article whose category was missing or not
 * recognised, or for all categories to be ignored. For each question, Ask refills the list from
 * the caller's entries and keeps the previous row where it still exists. showEvent, the list's
 * selection signal and the check box each set Ok's enabled state, and OkClick tests both
 * conditions again before accepting.
 */
#include "TKategoriefenster.h"

#include "WindowPlacer.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the label an object name so that it can be found by name.
QLabel *namedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TKategoriefenster::TKategoriefenster(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TKategoriefenster"));
    setWindowTitle(QStringLiteral("Unbekannte Kategorie"));
    setModal(true);
    WindowPlacer::keepBetweenOpenings(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Zu folgendem Artikel ist die Kategorie nicht angegeben oder unbekannt:"), this));
    Kat = namedLabel(this, "Kat");
    Kurzbeschreibung = namedLabel(this, "Kurzbeschreibung");
    Art = namedLabel(this, "Art");
    layout->addWidget(Kat);
    layout->addWidget(Kurzbeschreibung);
    layout->addWidget(Art);
    layout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie aus der Liste die Kategorie aus:"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(ListBox1);
    Ignoriere_Kategorien = new QCheckBox(QStringLiteral("Kategorien ignorieren (alles in eine Kategorie)"), this);
    Ignoriere_Kategorien->setObjectName(QStringLiteral("Ignoriere_Kategorien"));
    layout->addWidget(Ignoriere_Kategorien);
    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    layout->addWidget(Ok, 0, Qt::AlignRight);

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TKategoriefenster::ListBox1Click);
    connect(Ignoriere_Kategorien, &QCheckBox::clicked, this, &TKategoriefenster::Ignoriere_KategorienClick);
    connect(Ok, &QPushButton::clicked, this, &TKategoriefenster::OkClick);
}

CategoryAnswer TKategoriefenster::Ask(const QStringList &entries, const CategoryQuestion &article)
{
    Kat->setText(article.Kat);
    Kurzbeschreibung->setText(article.Kurzbeschreibung);
    Art->setText(article.Art);
    // The row is read before the list is cleared, which would lose it.
    const int row = ListBox1->currentRow();
    {
        // With the selection signal blocked, clearing and refilling the list do not run
        // ListBox1Click; showEvent sets Ok's state once the dialog appears.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(entries);
        // Example: row 3 is selected again when there are five entries; with three entries no row
        // is selected.
        if (row >= 0 && row < ListBox1->count())
            ListBox1->setCurrentRow(row);
    }
    exec();
    CategoryAnswer answer;
    answer.IgnoreCategories = Ignoriere_Kategorien->isChecked();
    // -1 when no row is selected, for example when Ok was taken with only the check box ticked.
    answer.Selected = ListBox1->selectedItems().isEmpty() ? -1 : ListBox1->currentRow();
    return answer;
}

void TKategoriefenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TKategoriefenster::FormActivate()
{
    // Computed from both conditions at each showing, because the dialog is reused and both the
    // check box and the selection carry over.
    Ok->setEnabled(!ListBox1->selectedItems().isEmpty() || Ignoriere_Kategorien->isChecked());
}

void TKategoriefenster::ListBox1Click()
{
    Ok->setEnabled(!ListBox1->selectedItems().isEmpty());
}

void TKategoriefenster::Ignoriere_KategorienClick()
{
    Ok->setEnabled(Ignoriere_Kategorien->isChecked());
}

void TKategoriefenster::OkClick()
{
    // Both conditions are tested again, so accepting never rests on Ok's enabled state alone; each
    // of the two click handlers sets that state from only one condition.
    if (Ignoriere_Kategorien->isChecked() || !ListBox1->selectedItems().isEmpty())
        accept();
}
