/*
 * Runs a modal edit of one value-list entry. SetEntry copies the given entry into m_entry and
 * loads its Cp1252 bytes into the two line edits. TestOk keeps OK enabled only while every
 * required field holds text. ButtonOkClick encodes the edits back into m_entry before accepting.
 * The caller reads the result through GetEntry after the dialog closes, so the caller's own entry
 * is never touched by the dialog itself.
 */
#include "THilfsDBformular.h"

#include "AuxListPrompter.h"
#include "Cp1252Codec.h"
#include "Cp1252Validator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Without a prompter the shared standard one is used; only a reference is kept, so a passed
// prompter must outlive the dialog.
THilfsDBformular::THilfsDBformular(QWidget *parent, AuxListPrompter *prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_prompter(prompter ? *prompter : AuxListPrompter::standard())
    , m_name(new QLineEdit(this))
    , m_kuerzel(new QLineEdit(this))
    , m_kuerzelText(new QLabel(QStringLiteral("Kurzbezeichnung"), this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Eintrag Hilfsdatenbank editieren"));
    m_name->setObjectName(QStringLiteral("Name"));
    m_kuerzel->setObjectName(QStringLiteral("Kuerzel"));
    m_kuerzelText->setObjectName(QStringLiteral("KuerzelText"));
    auto *nameText = new QLabel(QStringLiteral("Name / Eintrag"), this);
    nameText->setObjectName(QStringLiteral("NameText"));
    nameText->setBuddy(m_name);
    m_kuerzelText->setBuddy(m_kuerzel);

    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    m_ok->setDefault(true);
    // OK starts disabled; the TestOk call at the end of SetEntry decides its real state once the
    // fields are filled.
    m_ok->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("ButtonAbbrechen"));
    auto *help = new QPushButton(QStringLiteral("Hilfe"), this);
    help->setObjectName(QStringLiteral("ButtonHilfe"));

    auto *fields = new QGridLayout;
    fields->addWidget(nameText, 0, 0);
    fields->addWidget(m_name, 1, 0);
    fields->addWidget(m_kuerzelText, 2, 0);
    fields->addWidget(m_kuerzel, 3, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(m_name, &QLineEdit::textChanged, this, &THilfsDBformular::TestOk);
    connect(m_kuerzel, &QLineEdit::textChanged, this, &THilfsDBformular::TestOk);
    connect(m_ok, &QPushButton::clicked, this, &THilfsDBformular::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &THilfsDBformular::ButtonHilfeClick);
    // The validators are parented to the dialog and are deleted with it.
    for (QLineEdit *edit : {m_name, m_kuerzel})
        edit->setValidator(new Cp1252Validator(this));
}

void THilfsDBformular::SetEntry(const THilfsDB *entry, bool showKuerzel)
{
    // With a null entry, m_entry keeps what it already holds, so a new entry starts from those
    // fields.
    if (entry)
        m_entry.Assign(*entry);
    m_name->setText(Cp1252Codec::toUnicode(m_entry.Text));
    m_kuerzel->setText(Cp1252Codec::toUnicode(m_entry.Kuerzel));
    // Hiding the abbreviation also hides its label; TestOk and ButtonOkClick then ignore that
    // field entirely.
    m_kuerzel->setVisible(showKuerzel);
    m_kuerzelText->setVisible(showKuerzel);
    // Needed because a visibility change alone does not run TestOk, and setText may leave the text
    // unchanged.
    TestOk();
}

void THilfsDBformular::GetEntry(THilfsDB &target) const
{
    target.Assign(m_entry);
}

void THilfsDBformular::TestOk()
{
    // Visibility as set, not as shown: the dialog may not be on screen yet.
    const bool kuerzelAsked = !m_kuerzel->isHidden();
    // Example: name "Wiking" with the abbreviation hidden enables OK; with the abbreviation shown
    // but empty, OK stays disabled.
    m_ok->setEnabled(!m_name->text().isEmpty() && (!kuerzelAsked || !m_kuerzel->text().isEmpty()));
}

void THilfsDBformular::ButtonOkClick()
{
    // Rechecks the enable state so empty required fields are never stored.
    if (!m_ok->isEnabled())
        return;
    m_entry.Text = Cp1252Codec::fromUnicode(m_name->text());
    // A hidden abbreviation keeps the value copied in SetEntry rather than taking the edit's text.
    if (!m_kuerzel->isHidden())
        m_entry.Kuerzel = Cp1252Codec::fromUnicode(m_kuerzel->text());
    accept();
}

void THilfsDBformular::ButtonHilfeClick()
{
    m_prompter.information(this,
        QStringLiteral("Geben Sie hier den Eintrag für die Hilfsdatenbank ein. Je nach Art der "
                       "Hilfsdatenbank gibt es zusätzlich eine Kurzbezeichnung, zum Beispiel den "
                       "Hersteller \"Wiking Modellbau\" mit der Kurzbezeichnung \"wik\"."));
}
