/*
 * Builds the password dialog and controls how it may end. Each of the four buttons closes it
 * through closeWith, which sets m_closeAllowed only for the call to QDialog::done; the overridden
 * done, reject and closeEvent refuse everything else. PasswortChange enables OK once the needed
 * fields are filled, and OKClick checks the entry before closing. A visible confirmation box marks
 * the new-password command; PrepareAsPrompt hides it for the file prompt.
 */
#include "TPasswort.h"

#include "Cp1252Codec.h"
#include "DataFileHost.h"
#include "MessageBoxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWarning = QStringLiteral(
    "Bitte beachten Sie: Wenn Sie die Datei mit einem Passwort schützen, dürfen Sie dieses nicht ver- "
    "gessen, da Sie die Datei sonst nicht mehr öffnen können!");
const QString kMismatch = QStringLiteral("Die Bestätigung und das Passwort stimmen nicht überein!");
// %1 receives the characters Cp1252Codec::unencodable finds in the password.
const QString kUnencodable = QStringLiteral(
    "Das Passwort enthält Zeichen, die in der Datei nicht gespeichert werden können: %1\n\nBitte verwenden Sie "
    "nur Buchstaben, Ziffern und Zeichen des westeuropäischen Zeichensatzes.");

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    // Without auto-default a focused button does not become the default, so Return goes to OK, the
    // explicit default, and not to whichever button has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TPasswort::TPasswort(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Passwort"));
    setWindowTitle(QStringLiteral("Passwort"));

    Warnung = new QLabel(kWarning, this);
    Warnung->setObjectName(QStringLiteral("Warnung"));
    Warnung->setWordWrap(true);
    Warnung->setAlignment(Qt::AlignCenter);
    Warnung->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    auto *passwortT = new QLabel(QStringLiteral("Bitte geben Sie das &Passwort ein:"), Panel);
    Passwort = new QLineEdit(Panel);
    Passwort->setObjectName(QStringLiteral("Passwort"));
    Passwort->setEchoMode(QLineEdit::Password);
    passwortT->setBuddy(Passwort);
    BestaetigungT = new QLabel(QStringLiteral("Bitte nochmal bestätigen:"), Panel);
    BestaetigungT->setObjectName(QStringLiteral("BestaetigungT"));
    Bestaetigung = new QLineEdit(Panel);
    Bestaetigung->setObjectName(QStringLiteral("Bestaetigung"));
    Bestaetigung->setEchoMode(QLineEdit::Password);
    BestaetigungT->setBuddy(Bestaetigung);
    NurSchreibschutz = new QCheckBox(QStringLiteral("Nur &Schreibschutz"), Panel);
    NurSchreibschutz->setObjectName(QStringLiteral("NurSchreibschutz"));
    NurSchreibschutz->hide();

    OK = button(Panel, "OK", QStringLiteral("OK"));
    // Stays off until PasswortChange finds the needed text.
    OK->setEnabled(false);
    OK->setDefault(true);
    Abbruch = button(Panel, "Abbruch", QStringLiteral("Abbruch"));
    Loeschen = button(Panel, "Loeschen", QStringLiteral("&Löschen"));
    // Löschen appears only when the command shows it; Schreibgeschützt stays visible until the
    // command hides it or PrepareAsPrompt decides.
    Loeschen->hide();
    Schreibschutz = button(Panel, "Schreibschutz", QStringLiteral("Schreib&geschützt"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {OK, Abbruch, Loeschen, Schreibschutz})
        buttons->addWidget(b);

    auto *panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(passwortT);
    panelLayout->addWidget(Passwort);
    panelLayout->addWidget(BestaetigungT);
    panelLayout->addWidget(Bestaetigung);
    panelLayout->addWidget(NurSchreibschutz);
    panelLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Warnung);
    layout->addWidget(Panel);
    // A fixed-size layout makes the dialog follow its size hint, so hiding widgets in
    // PrepareAsPrompt shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Passwort, &QLineEdit::textChanged, this, &TPasswort::PasswortChange);
    connect(Bestaetigung, &QLineEdit::textChanged, this, &TPasswort::PasswortChange);
    connect(OK, &QPushButton::clicked, this, &TPasswort::OKClick);
    // Every button ends the dialog through closeWith, the only path the done override lets
    // through.
    connect(Abbruch, &QPushButton::clicked, this, [this] { closeWith(PasswordResult::Cancel); });
    connect(Loeschen, &QPushButton::clicked, this, [this] { closeWith(PasswordResult::Delete); });
    connect(Schreibschutz, &QPushButton::clicked, this, [this] { closeWith(PasswordResult::WriteProtected); });
}

void TPasswort::PrepareAsPrompt(bool offerWriteProtected)
{
    Warnung->hide();
    BestaetigungT->hide();
    Bestaetigung->hide();
    NurSchreibschutz->hide();
    Schreibschutz->setVisible(offerWriteProtected);
    // Rechecks OK now that the confirmation is hidden: from here on a non-empty password alone
    // enables it.
    PasswortChange();
    adjustSize();
}

QByteArray TPasswort::PasswordBytes() const
{
    return Cp1252Codec::fromUnicode(Passwort->text());
}

void TPasswort::PasswortChange()
{
    // Example, command mode: password "abc" with an empty confirmation keeps OK off; "abc" and
    // "abd" enable it, and OKClick then reports the mismatch.
    OK->setEnabled(!Passwort->text().isEmpty() && (!Bestaetigung->text().isEmpty() || Bestaetigung->isHidden()));
}

void TPasswort::OKClick()
{
    // Only the command shows the confirmation, so the prompt skips this comparison; returning
    // keeps the dialog open with the text as typed.
    if (!Bestaetigung->isHidden() && Bestaetigung->text() != Passwort->text()) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, kMismatch, QMessageBox::Retry);
        return;
    }
    // A new password must keep every character: one the file cannot hold
    // would be stored as "?", and different passwords would open each
    // other's files. The prompt takes what it gets, so that files protected
    // that way still open.
    const QString unencodable = Cp1252Codec::unencodable(Passwort->text());
    if (!Bestaetigung->isHidden() && !unencodable.isEmpty()) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, kUnencodable.arg(unencodable),
                           QMessageBox::Retry);
        return;
    }
    closeWith(PasswordResult::Ok);
}

void TPasswort::closeWith(int result)
{
    // The flag is cleared right after, so later close attempts are refused again; closeEvent also
    // passes while it is set, whatever QDialog::done does on the way.
    m_closeAllowed = true;
    QDialog::done(result);
    m_closeAllowed = false;
}

void TPasswort::done(int result)
{
    // Only the four buttons end the dialog.
    if (m_closeAllowed)
        QDialog::done(result);
}

// Escape in a dialog calls reject, so unless a button is closing the dialog it is ignored.
void TPasswort::reject()
{
    if (m_closeAllowed)
        QDialog::reject();
}

void TPasswort::closeEvent(QCloseEvent *event)
{
    // A close request from the window system, by title bar or keyboard, is ignored and the dialog
    // stays open.
    if (m_closeAllowed)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
