/*
 * Builds the "Preis ändern" dialog in code: three labels that name the article, two edits for the
 * new price and estimate, each with a currency label, and OK, Nächste and Abbruch buttons.
 * ShowArticle fills the dialog for one article and remembers the text shown for each amount
 * together with its stored value. NewPrice and NewEstimate read through that pair. "&Nächste"
 * closes the dialog with its own result code, so the caller can tell it apart from accept and
 * reject.
 */
#include "TPreisfenster.h"

#include "Cp1252Codec.h"
#include "Formatting.h"
#include "PriceStepping.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The members are initialised in the order they are declared, and this list follows that order.
// Every widget gets the dialog as its parent.
TPreisfenster::TPreisfenster(QWidget *parent)
    : QDialog(parent),
      m_automodell(namedLabel(QStringLiteral("Automodell"), {}, this)),
      m_nummer(namedLabel(QStringLiteral("Nummer"), {}, this)),
      m_art(namedLabel(QStringLiteral("Art"), {}, this)),
      m_preis(new QLineEdit(this)),
      m_preisC(namedLabel(QStringLiteral("PreisC"), {}, this)),
      m_schaetzwert(new QLineEdit(this)),
      m_schaetzwertC(namedLabel(QStringLiteral("SchaetzwertC"), {}, this)),
      m_naechste(namedButton(QStringLiteral("Naechste"), QStringLiteral("&Nächste"), this))
{
    setObjectName(QStringLiteral("Preisfenster"));
    setWindowTitle(QStringLiteral("Preis ändern"));
    m_preis->setObjectName(QStringLiteral("Preis"));
    m_schaetzwert->setObjectName(QStringLiteral("Schaetzwert"));

    auto *amounts = new QGridLayout;
    amounts->addWidget(namedLabel(QStringLiteral("PreisT"), QStringLiteral("Neuer Preis:"), this), 0, 0);
    amounts->addWidget(m_preis, 0, 1);
    amounts->addWidget(m_preisC, 0, 2);
    amounts->addWidget(namedLabel(QStringLiteral("Label1"), QStringLiteral("Neuer Schätzwert:"), this), 1, 0);
    amounts->addWidget(m_schaetzwert, 1, 1);
    amounts->addWidget(m_schaetzwertC, 1, 2);

    auto *ok = namedButton(QStringLiteral("OK"), QStringLiteral("&OK"), this);
    auto *abbruch = namedButton(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), this);
    // As the default button, "&Nächste" is what Enter triggers, not OK.
    m_naechste->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // done() with a code of its own makes exec() return NextResult, which accept and reject cannot
    // give.
    connect(m_naechste, &QPushButton::clicked, this, [this] { done(NextResult); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(m_naechste);
    buttons->addWidget(abbruch);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_automodell);
    layout->addWidget(m_nummer);
    layout->addWidget(m_art);
    layout->addLayout(amounts);
    layout->addLayout(buttons);
}

void TPreisfenster::ShowArticle(const TDaten &record, const QString &currency, bool hasNext)
{
    m_automodell->setText(PriceStepping::ModelLine(record));
    m_nummer->setText(PriceStepping::NumberLine(record));
    m_art->setText(Cp1252Codec::toUnicode(record.Art()));
    // Each pair holds the exact text put into the edit next to the stored value. NewPrice and
    // NewEstimate compare the edit's current text against it.
    m_shownPrice = {Formatting::number(record.Preis, 2), record.Preis};
    m_shownEstimate = {Formatting::number(record.Schaetzwert, 2), record.Schaetzwert};
    m_preis->setText(m_shownPrice.text);
    m_schaetzwert->setText(m_shownEstimate.text);
    m_preisC->setText(currency);
    m_schaetzwertC->setText(currency);
    // Without a further article, "&Nächste" is disabled.
    m_naechste->setEnabled(hasNext);
}

double TPreisfenster::NewPrice() const
{
    // If the text is still the one shown, this returns the stored price; otherwise it returns the
    // typed number.
    return m_shownPrice.readBack(m_preis->text());
}

double TPreisfenster::NewEstimate() const
{
    return m_shownEstimate.readBack(m_schaetzwert->text());
}

void TPreisfenster::showEvent(QShowEvent *event)
{
    // The focus is set after the base class has handled the show. Selecting all lets the first
    // keystroke replace the whole price.
    QDialog::showEvent(event);
    m_preis->setFocus();
    m_preis->selectAll();
}
