/*
 * Builds the about box: a logo from the application icon, a bold enlarged title, fixed texts, a
 * link to the WebsiteURL option and a close button. The title text is set by FormActivate, which
 * the constructor calls and changeEvent repeats on each activation. A click on the link opens the
 * address through ShellServices. The window's position is kept through WindowPlacer in two
 * settings.
 */
#include "TDialogUeber.h"

#include "ShellServices.h"
#include "TOptionen.h"
#include "WindowPlacer.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString programCaption = QStringLiteral("Karvelo Version 2.5.1");
}

TDialogUeber::TDialogUeber(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DialogUeber"));
    setWindowTitle(QStringLiteral("Über das Programm"));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo"));
    const QIcon icon = QApplication::windowIcon();
    // Without an application icon, the logo label stays empty.
    if (!icon.isNull())
        logo->setPixmap(icon.pixmap(64, 64));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("UeberText1"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // The title is 1.4 times the normal size, e.g. 10 pt becomes 14 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    auto *maker = new QLabel(QStringLiteral("© Tarnholm. Alle Rechte vorbehalten."), this);
    maker->setObjectName(QStringLiteral("UeberText2"));
    auto *contact = new QLabel(QStringLiteral("Fragen, Anregungen und Neuigkeiten finden Sie auf unserer Internetseite."), this);
    contact->setObjectName(QStringLiteral("UeberText3"));
    contact->setWordWrap(true);

    auto *webCaption = new QLabel(QStringLiteral("Karvelo im Internet:"), this);
    webCaption->setObjectName(QStringLiteral("Internetadresse"));
    const QString url = Optionen().WebsiteURL;
    auto *link = new QLabel(this);
    link->setObjectName(QStringLiteral("Internetadressenanzeige"));
    link->setTextFormat(Qt::RichText);
    // The address is HTML-escaped for both the href and the shown text, so an & or < in the
    // setting cannot break the rich text.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), url.toHtmlEscaped()));
    link->setToolTip(url);
    // The link argument of the signal is ignored; the click reads WebsiteURL again.
    connect(link, &QLabel::linkActivated, this, [this] { InternetadressenanzeigeClick(); });

    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("UeberOk"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(maker);
    texts->addWidget(contact);
    texts->addSpacing(8);
    texts->addWidget(webCaption);
    texts->addWidget(link);
    auto *top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    FormActivate();
    // Placed once per opening; every activation after it only renews the
    // title, so the box stays where the user moves it.
    WindowPlacer::keepInSettings(*this, Optionen().WdLinksUeber, Optionen().WdObenUeber, {200, 70});
}

void TDialogUeber::FormActivate()
{
    m_title->setText(programCaption);
}

void TDialogUeber::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only gaining activation renews the title; losing it does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TDialogUeber::InternetadressenanzeigeClick()
{
    ShellServices::openUrl(QUrl::fromUserInput(Optionen().WebsiteURL));
}

void MenuHilfeUeberClick(QWidget *parent)
{
    // The dialog is modal and lives on the stack, so it is destroyed when exec returns.
    TDialogUeber dialog(parent);
    dialog.exec();
}
