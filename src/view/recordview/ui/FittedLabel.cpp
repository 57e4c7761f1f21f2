/*
 * Draws the label's text on one line, cut to the contents width with an ellipsis at the right end,
 * in the label's alignment and foreground role. shownText gives back that same cut text.
 */
#include "FittedLabel.h"

#include <QPainter>
#include <QStyle>

FittedLabel::FittedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Record texts are shown as typed, never as markup.
    setTextFormat(Qt::PlainText);
}

QString FittedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}
