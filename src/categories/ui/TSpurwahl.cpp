/*
 * Asks, in a modal dialog, for a new file's query mode and currency. The three mode radios sit in
 * an exclusive button group keyed by their QueryModeTexts values, and each is followed by a
 * clickable explanation label. Checking a radio by any means, or clicking its label, runs
 * chooseMode, which enables OK. Until then reject and closeEvent keep the dialog open; afterwards
 * both lead to accept. Once exec returns, the caller reads the result with choice(), or with
 * modeChosen and queryMode.
 */
#include "TSpurwahl.h"

#include "Cp1252Codec.h"
#include "DialogPlacement.h"
#include "LiteralCaption.h"
#include "QueryModeTexts.h"
#include "WindowPlacer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TSpurwahl::TSpurwahl(const QByteArray &currentCurrency, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_modes(new QButtonGroup(this))
    , m_ok(new QPushButton(QStringLiteral("&Ok"), this))
{
    setObjectName(QStringLiteral("Spurwahl"));
    setWindowTitle(QStringLiteral("Bitte wählen Sie den Abfragemodus für die neue Datei"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Bitte wählen Sie aus, mit welchem Abfragemodus diese Datei angelegt werden soll. "
                                            "Diese Einstellung können Sie jederzeit im Menü Extras/Kategorien definieren... "
                                            "wieder ändern."), this);
    intro->setObjectName(QStringLiteral("BitteWaehlen"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_modeLayout = new QVBoxLayout;
    layout->addLayout(m_modeLayout);
    // No mode radio is checked at start, so OK stays disabled until the user picks one.
    m_modes->setExclusive(true);
    m_standard = addMode(QStringLiteral("Mod_Standard"), QStringLiteral("&Standardmodus"), QStringLiteral("Label2"),
                         QueryModeTexts::Standard);
    m_erweitert = addMode(QStringLiteral("Mod_Erweitert"), QStringLiteral("&Erweiterter Modus"), QStringLiteral("Label10"),
                          QueryModeTexts::Erweitert);
    m_voll = addMode(QStringLiteral("Mod_Voll"), QStringLiteral("&Vollständiger Modus"), QStringLiteral("Label11"),
                     QueryModeTexts::Voll);

    auto *currencyBox = new QGroupBox(QStringLiteral("Währung der neuen Datei"), this);
    currencyBox->setObjectName(QStringLiteral("Waehrung"));
    auto *currencyLayout = new QVBoxLayout(currencyBox);
    auto *note = new QLabel(QStringLiteral("Die Währung kann später unter Extras/Einstellungen geändert werden"), currencyBox);
    note->setWordWrap(true);
    currencyLayout->addWidget(note);
    m_currencyCurrent = new QRadioButton(LiteralCaption(Cp1252Codec::toUnicode(currentCurrency)), currencyBox);
    m_currencyCurrent->setObjectName(QStringLiteral("Wae_Current"));
    m_euroSymbol = new QRadioButton(Cp1252Codec::toUnicode('\x80'), currencyBox);
    m_euroSymbol->setObjectName(QStringLiteral("Wae_Euro_Symbol"));
    // This radio is the default, so choice() yields EuroSymbol unless the user picks another
    // currency.
    m_euroSymbol->setChecked(true);
    m_euroIso = new QRadioButton(QStringLiteral("EUR"), currencyBox);
    m_euroIso->setObjectName(QStringLiteral("Wae_Euro_ISO"));
    currencyLayout->addWidget(m_currencyCurrent);
    currencyLayout->addWidget(m_euroSymbol);
    currencyLayout->addWidget(m_euroIso);
    layout->addWidget(currencyBox);

    m_ok->setObjectName(QStringLiteral("Ok"));
    // Besides guarding OK, this enabled state is what reject and closeEvent test to decide whether
    // the dialog may close.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The long caption is the question itself; it must not be cut.
    setMinimumWidth(DialogPlacement::WidthForCaption(*this));
    // The size is settled before centring, so the placement uses the final width.
    adjustSize();
    WindowPlacer::centreOnOwner(*this);
}

QRadioButton *TSpurwahl::addMode(const QString &objectName, const QString &caption, const QString &labelName, int mode)
{
    auto *radio = new QRadioButton(caption, this);
    radio->setObjectName(objectName);
    // The mode value doubles as the button's id in the group.
    m_modes->addButton(radio, mode);
    // Checked by mouse, keyboard or program alike.
    connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
        // Unchecking the previous radio also emits toggled, with false, and is ignored here;
        // chooseMode's setChecked on a radio that is already checked emits nothing more, so there
        // is no loop.
        if (checked)
            chooseMode(radio);
    });

    auto *label = new QLabel(QueryModeTexts::explanation(mode), this);
    label->setObjectName(labelName);
    label->setWordWrap(true);
    label->setIndent(20);
    label->setCursor(Qt::PointingHandCursor);
    // The label carries its radio, so eventFilter can find the radio from the label alone.
    label->setProperty("modeRadio", QVariant::fromValue<QObject *>(radio));
    label->installEventFilter(this);

    m_modeLayout->addWidget(radio);
    m_modeLayout->addWidget(label);
    return radio;
}

void TSpurwahl::chooseMode(QRadioButton *radio)
{
    radio->setChecked(true);
    m_ok->setEnabled(true);
}

bool TSpurwahl::modeChosen() const
{
    return m_modes->checkedButton() != nullptr;
}

int TSpurwahl::queryMode() const
{
    // With no radio checked every test fails and Voll comes back, so only modeChosen tells whether
    // a mode was picked.
    if (m_standard->isChecked())
        return QueryModeTexts::Standard;
    if (m_erweitert->isChecked())
        return QueryModeTexts::Erweitert;
    return QueryModeTexts::Voll;
}

NewCollectionChoice TSpurwahl::choice() const
{
    NewCollectionChoice c;
    c.queryMode = queryMode();
    // Current is the fallback, reached when the first currency radio is the checked one.
    if (m_euroSymbol->isChecked())
        c.currency = CurrencyChoice::EuroSymbol;
    else if (m_euroIso->isChecked())
        c.currency = CurrencyChoice::EuroIso;
    else
        c.currency = CurrencyChoice::Current;
    return c;
}

void TSpurwahl::reject()
{
    // Escape and the window system's close both land here: once a mode is
    // chosen they confirm it, before that they are refused.
    if (m_ok->isEnabled())
        accept();
}

void TSpurwahl::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while no mode has been chosen.
    if (!m_ok->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TSpurwahl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only labels set up by addMode carry the property; a release on one checks its radio and
        // is consumed.
        if (auto *radio = qobject_cast<QRadioButton *>(watched->property("modeRadio").value<QObject *>())) {
            chooseMode(radio);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
