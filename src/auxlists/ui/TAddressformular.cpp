/*
 * Edits one address record in a dialog over a working copy of TAddress. LoadAddress copies the
 * record in and fills the edits, the edits write back into the copy while the dialog is open, and
 * GetAddress copies it out. Plain fields are stored on every user keystroke. The two e-mail fields
 * and the website are stored only when left; e-mail addresses are checked by the TAddress setters,
 * and refusals are reported through the prompter. SetMode switches between editing and a read-only
 * view in which nothing is stored.
 */
#include "TAddressformular.h"

#include "AbbreviationValidator.h"
#include "AuxListErrors.h"
#include "AuxListPrompter.h"
#include "Cp1252Codec.h"
#include "Cp1252Validator.h"
#include "WindowsTrim.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Places two edits in one form row; the first takes a third of the width and the second two
// thirds.
QWidget *pair(QWidget *parent, QLineEdit *a, QLineEdit *b)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a, 1);
    l->addWidget(b, 2);
    return w;
}

QWidget *withButton(QWidget *parent, QLineEdit *edit, QToolButton *button)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit, 1);
    l->addWidget(button);
    return w;
}

// Uses the theme icon when the desktop theme has one and the style's standard pixmap otherwise;
// the object name lets tests find the button.
QToolButton *flatButton(QWidget *parent, const char *name, const QString &hint, const char *themeIcon,
                        QStyle::StandardPixmap fallback)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setIcon(QIcon::fromTheme(QLatin1String(themeIcon), parent->style()->standardIcon(fallback)));
    return b;
}

// The address fields hold CP1252 bytes, so each edit's text is converted before it is stored or
// compared.
QByteArray bytes(const QLineEdit *edit) { return Cp1252Codec::fromUnicode(edit->text()); }

} // namespace

TAddressformular::TAddressformular(QWidget *parent, AuxListPrompter *prompter)
    : QDialog(parent)
    , m_prompter(prompter ? *prompter : AuxListPrompter::standard())
    , m_open([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setWindowTitle(QStringLiteral("Adressen pflegen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Each edit's object name is its field name, and fillEdits and storeAll find the edits by that
    // name, so renaming one breaks the mapping.
    QLineEdit *name = addEdit("Name");
    m_kuerzel = addEdit("Kuerzel");
    QLineEdit *postfach = addEdit("Postfach");
    QLineEdit *plzPostfach = addEdit("PLZ_Postfach");
    QLineEdit *strasse = addEdit("Strasse");
    QLineEdit *hausnummer = addEdit("Hausnummer");
    QLineEdit *plz = addEdit("PLZ");
    QLineEdit *ort = addEdit("Ort");
    QLineEdit *land = addEdit("Land");
    QLineEdit *ansprechpartner = addEdit("Ansprechpartner");
    QLineEdit *anzeigename = addEdit("Anzeigename");
    QLineEdit *telefon = addEdit("Telefon");
    QLineEdit *telefon2 = addEdit("Telefon_2");
    QLineEdit *fax = addEdit("Fax");
    QLineEdit *mobilfunk = addEdit("Mobilfunk");
    m_email = addEdit("Email");
    m_email2 = addEdit("Email_2");
    m_webseite = addEdit("Webseite");

    auto *post = new QGroupBox(QStringLiteral("Postanschrift"), this);
    auto *postForm = new QFormLayout(post);
    postForm->addRow(QStringLiteral("Name / Firma"), name);
    postForm->addRow(QStringLiteral("Kürzel (maximal 3 Stellen)"), m_kuerzel);
    postForm->addRow(QStringLiteral("Postfach/Postleitzahl des Postfachs"), pair(post, postfach, plzPostfach));
    postForm->addRow(QStringLiteral("Straße/Hausnummer"), pair(post, strasse, hausnummer));
    postForm->addRow(QStringLiteral("Postleitzahl Hausadresse/Ort"), pair(post, plz, ort));
    postForm->addRow(QStringLiteral("Land"), land);
    postForm->addRow(QStringLiteral("Ansprechpartner"), ansprechpartner);
    postForm->addRow(QStringLiteral("Anzeigename"), anzeigename);

    auto *tele = new QGroupBox(QStringLiteral("Telekommunikation"), this);
    auto *teleForm = new QFormLayout(tele);
    teleForm->addRow(QStringLiteral("Telefon"), telefon);
    teleForm->addRow(QStringLiteral("Telefon Kundendienst"), telefon2);
    teleForm->addRow(QStringLiteral("Fax"), fax);
    teleForm->addRow(QStringLiteral("Mobiltelefon"), mobilfunk);

    auto *online = new QGroupBox(QStringLiteral("Online"), this);
    auto *onlineForm = new QFormLayout(online);
    auto *openEmail1 = flatButton(online, "OpenEmail1", QStringLiteral("Email schreiben"), "mail-message-new", QStyle::SP_DialogYesButton);
    auto *openEmail2 = flatButton(online, "OpenEmail2", QStringLiteral("Email schreiben"), "mail-message-new", QStyle::SP_DialogYesButton);
    auto *openWebsite = flatButton(online, "OpenWebsite", QStringLiteral("Webseite aufrufen"), "internet-web-browser", QStyle::SP_DriveNetIcon);
    onlineForm->addRow(QStringLiteral("Email"), withButton(online, m_email, openEmail1));
    onlineForm->addRow(QStringLiteral("Email Kundendienst"), withButton(online, m_email2, openEmail2));
    onlineForm->addRow(QStringLiteral("Webseite"), withButton(online, m_webseite, openWebsite));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonAbbrechen"));
    m_help = new QPushButton(QStringLiteral("Hilfe"), this);
    m_help->setObjectName(QStringLiteral("ButtonHilfe"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(post);
    layout->addWidget(tele);
    layout->addWidget(online);
    layout->addLayout(buttons);

    // Plain fields follow the typing; the checked ones are stored when left.
    for (QLineEdit *edit : std::as_const(m_edits)) {
        if (edit == m_email || edit == m_email2 || edit == m_webseite)
            continue;
        // textEdited fires only for user typing, not for setText, so the text set by fillEdits is
        // not written back into the address.
        connect(edit, &QLineEdit::textEdited, this, [this] { storeAll(); });
    }
    connect(m_kuerzel, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString lower = text.toLower();
        if (lower != text) {
            // setText moves the cursor to the end; restoring it keeps typing in the middle of the
            // abbreviation in place. setText does not emit textEdited, so this handler does not
            // run again.
            const int cursor = m_kuerzel->cursorPosition();
            m_kuerzel->setText(lower);
            m_kuerzel->setCursorPosition(cursor);
        }
    });
    // textChanged also fires for setText, so the OK button follows a loaded address as well as
    // typing.
    connect(m_kuerzel, &QLineEdit::textChanged, this, &TAddressformular::KuerzelChange);
    for (QLineEdit *email : {m_email, m_email2})
        connect(email, &QLineEdit::textChanged, this, [this, email] { markEmail(email); });
    // editingFinished fires on Return or when the edit loses focus.
    connect(m_email, &QLineEdit::editingFinished, this, [this] { storeEmail(m_email, &TAddress::SetEmail); });
    connect(m_email2, &QLineEdit::editingFinished, this, [this] { storeEmail(m_email2, &TAddress::SetEmail_2); });
    connect(m_webseite, &QLineEdit::editingFinished, this, &TAddressformular::storeWebseite);
    connect(openEmail1, &QToolButton::clicked, this, [this] {
        // The typed address is stored first so the opener sees it; a refused address opens
        // nothing.
        if (storeEmail(m_email, &TAddress::SetEmail))
            openAddress(&TAddress::OpenEmail);
    });
    connect(openEmail2, &QToolButton::clicked, this, [this] {
        if (storeEmail(m_email2, &TAddress::SetEmail_2))
            openAddress(&TAddress::OpenEmail_2);
    });
    connect(openWebsite, &QToolButton::clicked, this, [this] {
        // The website is stored and opened with no check here; an error from opening is shown by
        // openAddress.
        storeWebseite();
        openAddress(&TAddress::OpenWebseite);
    });
    connect(m_ok, &QPushButton::clicked, this, &TAddressformular::ButtonOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &TAddressformular::ButtonHilfeClick);
    for (QLineEdit *edit : std::as_const(m_edits)) {
        if (edit != m_kuerzel)
            edit->setValidator(new Cp1252Validator(this));
    }
    // Only the abbreviation edit gets an AbbreviationValidator, with length 3, in place of the
    // CP1252 validator.
    new AbbreviationValidator(m_kuerzel, 3);
    // Sets the first enabled state of OK; while the minimum length is still 0, OK is enabled.
    KuerzelChange();
}

QLineEdit *TAddressformular::addEdit(const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    m_edits.append(edit);
    return edit;
}

void TAddressformular::LoadAddress(const TAddress &address)
{
    // A plain copy: the record view must show whatever the file holds.
    m_address = address;
    fillEdits();
}

void TAddressformular::fillEdits()
{
    // Fields() must hold at least 18 entries, and positions 0 to 17 must match the names below in
    // order.
    const QList<QByteArray> fields = m_address.Fields();
    // The edits come in the order of the address's first 18 fields.
    static const char *const order[] = {"Name", "Anzeigename", "Kuerzel", "Ansprechpartner", "Postfach",
                                        "Strasse", "Hausnummer", "Land", "PLZ_Postfach", "PLZ", "Ort",
                                        "Telefon", "Telefon_2", "Mobilfunk", "Fax", "Email", "Email_2",
                                        "Webseite"};
    for (int i = 0; i < 18; ++i) {
        // Edits are matched by object name, so the layout order and this field order do not depend
        // on each other; a name with no edit is skipped.
        if (auto *edit = findChild<QLineEdit *>(QLatin1String(order[i])))
            edit->setText(Cp1252Codec::toUnicode(fields[i]));
    }
}

void TAddressformular::GetAddress(TAddress &target) const
{
    target = m_address;
}

bool TAddressformular::storeAll()
{
    // In the read-only view nothing reaches the working copy, and the call still counts as
    // success.
    if (!m_editable)
        return true;
    QList<QByteArray> fields = m_address.Fields();
    static const char *const plain[] = {"Name", "Anzeigename", "Kuerzel", "Ansprechpartner", "Postfach",
                                        "Strasse", "Hausnummer", "Land", "PLZ_Postfach", "PLZ", "Ort",
                                        "Telefon", "Telefon_2", "Mobilfunk", "Fax"};
    // Only the first 15 fields come from the edits; e-mail and website keep the values stored by
    // their own leaving rules.
    for (int i = 0; i < 15; ++i)
        fields[i] = bytes(findChild<QLineEdit *>(QLatin1String(plain[i])));
    // The plain fields are written as typed, with no check that could refuse them.
    m_address.SetFieldsUnchecked(fields);
    return true;
}

const QByteArray &TAddressformular::storedEmail(const QLineEdit *edit) const
{
    // Any edit other than the first e-mail edit is treated as the second.
    return edit == m_email ? m_address.Email() : m_address.Email_2();
}

void TAddressformular::markEmail(QLineEdit *edit)
{
    const bool valid = IsValidEmail(WindowsTrimmed(bytes(edit)));
    // The dynamic property lets style sheets or tests see the mark, in addition to the red text
    // and tooltip.
    edit->setProperty("invalidEmail", !valid);
    edit->setToolTip(valid ? QString() : QStringLiteral("Keine gültige Emailadresse!"));
    QPalette palette = edit->palette();
    // A valid address gets the dialog's own text colour back, which undoes an earlier red.
    palette.setColor(QPalette::Text, valid ? this->palette().color(QPalette::Text) : QColor(Qt::red));
    edit->setPalette(palette);
}

bool TAddressformular::storeEmail(QLineEdit *edit, void (TAddress::*setter)(const QByteArray &))
{
    if (!m_editable)
        return true;
    // What the book already holds is shown marked, never refused: only a
    // newly typed address has to pass the check.
    if (WindowsTrimmed(bytes(edit)) == WindowsTrimmed(storedEmail(edit)))
        return true;
    // The message box takes the focus, which must not report the same
    // address a second time.
    if (m_reporting)
        return false;
    try {
        (m_address.*setter)(bytes(edit));
        return true;
    } catch (const AuxListException &e) {
        // The flag is set only while the message box is open, so the focus change it causes
        // returns early above instead of reporting again.
        m_reporting = true;
        m_prompter.error(this, e.message());
        m_reporting = false;
        // The focus goes back to the refused address so it can be corrected.
        edit->setFocus();
        return false;
    }
}

void TAddressformular::storeWebseite()
{
    // Like the e-mail addresses, what the book holds is kept as it is: only
    // a changed address gets the "http://" in front.
    if (m_editable && bytes(m_webseite) != m_address.Webseite())
        m_address.SetWebseite(bytes(m_webseite));
}

void TAddressformular::openAddress(void (TAddress::*opener)(const UrlOpener &) const)
{
    try {
        (m_address.*opener)(m_open);
    } catch (const AuxListException &e) {
        m_prompter.error(this, e.message());
    }
}

void TAddressformular::SetMode(bool editable, const QString &caption)
{
    m_editable = editable;
    for (QLineEdit *edit : std::as_const(m_edits))
        edit->setReadOnly(!editable);
    // Cancel and Help are hidden in the read-only view, which leaves only OK to close it.
    m_cancel->setVisible(editable);
    m_help->setVisible(editable);
    if (!editable) {
        // The caption replaces the title only in the read-only view; OK stays enabled there
        // because KuerzelChange then does nothing.
        setWindowTitle(caption);
        m_ok->setEnabled(true);
    } else {
        KuerzelChange();
    }
}

void TAddressformular::SetMinKuerzelLength(int length)
{
    // Values above 3 become 3, so 5 gives 3 and 2 stays 2; 0 asks for no abbreviation.
    m_minKuerzelLength = length < 4 ? length : 3;
    KuerzelChange();
}

void TAddressformular::KuerzelChange()
{
    if (!m_editable)
        return;
    // The length is counted in characters of the edit; with a minimum of 3, "ab" disables OK and
    // "abc" enables it.
    m_ok->setEnabled(m_minKuerzelLength == 0 || m_kuerzel->text().size() >= m_minKuerzelLength);
}

void TAddressformular::ButtonOKClick()
{
    if (m_editable) {
        // The e-mail and website edits are stored here as well, so OK takes their current text
        // whether or not they were left; if the first address is refused, the second is not
        // checked.
        storeAll();
        // A refused e-mail address keeps the dialog open with the focus on it,
        // rather than dropping what was typed.
        if (!storeEmail(m_email, &TAddress::SetEmail) || !storeEmail(m_email2, &TAddress::SetEmail_2))
            return;
        storeWebseite();
    }
    accept();
}

void TAddressformular::ButtonHilfeClick()
{
    // Only informs the user; nothing in the address changes.
    m_prompter.information(this,
        QStringLiteral("Hier finden Sie die Kontaktinformationen zu einem Hersteller oder Händler. Durch Klick "
                       "auf die Briefumschläge bei den Emailadressen bzw. die Weltkugel bei der Internetadresse "
                       "wird automatisch eine Email an die angegebene Adresse aufgesetzt bzw. die "
                       "Internetadresse aufgerufen."));
}
