/*
 * Asks, modally, which import element an unrecognised column header of a file stands for. The list
 * is filled from ImportElementList in that order, so the row Ask returns is a position in that
 * list. showEvent and the list's selection signal keep Ok enabled only while a row is selected,
 * and Ok's own handler checks for a row again before accepting.
 */
#include "TErsatzfenster.h"

#include "TextColumns.h"
#include "WindowPlacer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TErsatzfenster::TErsatzfenster(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TErsatzfenster"));
    setWindowTitle(QStringLiteral("Unbekanntes Element"));
    setModal(true);
    WindowPlacer::keepBetweenOpenings(*this);

    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(
        QStringLiteral("Eine Spaltenüberschrift der Datei wurde nicht erkannt. Bitte wählen Sie das "
                       "Element aus, für das sie steht. Passt keines der angebotenen Elemente, so "
                       "wählen Sie \"Text\"."),
        this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(QStringLiteral("Unbekannter Eintrag:"), this));
    Unbekannt = new QLabel(this);
    Unbekannt->setObjectName(QStringLiteral("Unbekannt"));
    layout->addWidget(Unbekannt);
    layout->addWidget(new QLabel(
        QStringLiteral("Bitte wählen Sie das entsprechende Element aus (Hinweis: Gesamtpreis wird ignoriert)"),
        this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    for (const QString &name : ImportElementList)
        ListBox1->addItem(name);
    layout->addWidget(ListBox1);
    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    layout->addWidget(Ok, 0, Qt::AlignRight);

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TErsatzfenster::ListBox1Click);
    connect(Ok, &QPushButton::clicked, this, [this] {
        if (ListBox1->currentRow() >= 0)
            accept();
    });
}

int TErsatzfenster::Ask(const QString &unknownHeader)
{
    Unbekannt->setText(unknownHeader);
    // exec blocks until Ok accepts. The current row survives the call, so the next question starts
    // with the last answer already selected.
    exec();
    // Only Ok closes the dialog, and only with a selection.
    return ListBox1->currentRow() >= 0 ? ListBox1->currentRow() : TextColumns::Note;
}

void TErsatzfenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TErsatzfenster::FormShow()
{
    // Run at every showing because the dialog is kept between questions, so a selection from the
    // previous one may still stand.
    Ok->setEnabled(ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty());
}

void TErsatzfenster::ListBox1Click()
{
    Ok->setEnabled(!ListBox1->selectedItems().isEmpty());
}
