/*
 * A QLabel that keeps its full text apart from the text it shows, and elides again on every new
 * text and every resize. Its size hints ask for the preferred width but let the status line shrink
 * it to zero.
 */
#include "StatusPanel.h"

#include <QFontMetrics>

StatusPanel::StatusPanel(QWidget *parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Plain text, so markup characters in a text are shown as they are.
    setTextFormat(Qt::PlainText);
}

void StatusPanel::setFullText(const QString &text)
{
    m_fullText = text;
    elide();
}

void StatusPanel::setPreferredWidth(int width)
{
    m_preferredWidth = width;
    updateGeometry();
}

QSize StatusPanel::sizeHint() const
{
    // A preferred width of -1 gives a hint of width 0.
    return {qMax(0, m_preferredWidth), QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void StatusPanel::elide()
{
    // QLabel indents a framed text by half an "x" unless told otherwise.
    const int indentation = indent() >= 0 ? indent()
                            : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                               : 0;
    // Example: contents 100 pixels wide, a margin of 2, no indent set, a frame and an "x" 7 pixels
    // wide leave 100 − 4 − 3 = 93 pixels.
    const int room = qMax(0, contentsRect().width() - 2 * margin() - indentation);
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, room);
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
