/*
 * Shows the given Windows-1252 names as a check list in a modal dialog with one OK button, every
 * row unchecked at first. Rows are added in the order of names, so the indices CheckedLines
 * returns are positions in that list.
 */
#include "TKatZuf.h"

#include "Cp1252Codec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TKatZuf::TKatZuf(const QList<QByteArray> &names, QWidget *parent)
    : QDialog(parent)
    , m_liste(new QListWidget(this))
{
    setObjectName(QStringLiteral("KatZuf"));
    setWindowTitle(QStringLiteral("Kategorien zufügen"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die hinzuzufügenden Kategorien aus:"), this));
    m_liste->setObjectName(QStringLiteral("Liste"));
    for (const QByteArray &name : names) {
        auto *item = new QListWidgetItem(Cp1252Codec::toUnicode(name), m_liste);
        // The rows can be checked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(m_liste);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    // Only OK accepts; Escape or the window's close still go through QDialog's reject.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

QList<int> TKatZuf::CheckedLines() const
{
    QList<int> lines;
    for (int i = 0; i < m_liste->count(); ++i) {
        if (m_liste->item(i)->checkState() == Qt::Checked)
            lines.append(i);
    }
    return lines;
}
