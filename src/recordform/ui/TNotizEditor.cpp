/*
 * A dialog that shows a heading label above a plain-text editor holding the given note, with OK
 * and Cancel buttons tied to accept and reject. Note returns whatever the editor holds at the
 * moment of the call, whichever button closed the dialog. The label, the editor and both buttons
 * get object names, so other code can look them up by name.
 */
#include "TNotizEditor.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNotizEditor::TNotizEditor(QWidget *parent, const QString &heading, const QString &note)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bemerkungen"));
    // Clears only the context-help flag and keeps the other window flags as they are.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("AnsichtTitel"));
    title->setWordWrap(true);
    layout->addWidget(title);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("AnsichtText"));
    m_text->setPlainText(note);
    // A stretch factor of 1 gives the editor all extra height when the dialog is resized, so the
    // label and buttons keep their size.
    layout->addWidget(m_text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("AnsichtOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Abbruch"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The starting size is 480 by 360.
    resize(480, 360);
}

QString TNotizEditor::Note() const { return m_text->toPlainText(); }
