/*
 * Shows the tip-of-the-day window. The constructor loads the tips file and at once steps to the
 * next tip. Each step through NaechsterClick writes the shown index to LastTipIndex in the
 * settings. MenuExtrasTippClick links the check box to the TippdesTages setting, inverted, before
 * and after exec.
 */
#include "TTippform.h"

#include "TOptionen.h"
#include "WindowPlacer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTippform::TTippform(QWidget *parent, const QString &tipsPath)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Tippform"));
    setWindowTitle(QStringLiteral("Tipp des Tages"));

    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("Tippnummer"));
    QFont numberFont = m_number->font();
    numberFont.setBold(true);
    numberFont.setItalic(true);
    m_number->setFont(numberFont);
    m_number->setStyleSheet(QStringLiteral("color: #800000;"));

    m_tip = new QPlainTextEdit(this);
    m_tip->setObjectName(QStringLiteral("Tipp"));
    m_tip->setReadOnly(true);
    m_tip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_noMoreTipps = new QCheckBox(QStringLiteral("&Keine weiteren Tipps anzeigen"), this);
    m_noMoreTipps->setObjectName(QStringLiteral("NoMoreTipps"));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    auto *next = new QPushButton(QStringLiteral("&Nächster Tipp"), this);
    next->setObjectName(QStringLiteral("Naechster"));
    // Next never becomes the default button, so Enter still means OK while Next has the focus.
    next->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(next, &QPushButton::clicked, this, &TTippform::NaechsterClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addStretch();
    buttons->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_number);
    layout->addWidget(m_tip, 1);
    layout->addWidget(m_noMoreTipps);
    layout->addLayout(buttons);
    resize(285, 229);
    WindowPlacer::centreOnOwner(*this);

    // The load result is ignored. A failed load leaves zero tips, and then NoTipsText is shown.
    m_tips.load(tipsPath);
    // Each opening moves the stored index on by one before anything is shown.
    NaechsterClick();
}

void TTippform::NaechsterClick()
{
    TOptionen &options = Optionen();
    // For example, LastTipIndex 4 with 5 tips gives 0, and the counter shows "Tipp Nr. 1 (von 5)".
    options.LastTipIndex = NextTipIndex(options.LastTipIndex, m_tips.count());
    m_number->setText(TipCounterText(options.LastTipIndex, m_tips.count()));
    // The text box breaks lines at "\n" only.
    m_tip->setPlainText(m_tips.tipText(options.LastTipIndex).value_or(NoTipsText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TTippform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus goes to OK on every show, so Enter closes the window.
    m_ok->setFocus();
}

void MenuExtrasTippClick(QWidget *window, const QString &tipsPath)
{
    TTippform form(window, tipsPath);
    TOptionen &options = Optionen();
    form.noMoreTipps()->setChecked(!options.TippdesTages);
    form.exec();
    // The setting is written back whatever way the window was closed; the exec result is not
    // checked.
    options.TippdesTages = !form.noMoreTipps()->isChecked();
}
