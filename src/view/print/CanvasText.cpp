/*
 * Draws text aligned to a point on a PrintCanvas or a QPainter. The right-aligned forms end the
 * text at x, the centred ones centre it on x, and the Rect forms draw only inside rect. FitText
 * shortens a text until it fits a width.
 */
#include "CanvasText.h"

#include "PrintCanvas.h"

#include <QFontMetrics>
#include <QPainter>

void TextOutRight(int x, int y, PrintCanvas &canvas, const QString &text)
{
    canvas.TextOut(x - canvas.TextWidth(text), y, text);
}

void TextOutCentred(int x, int y, PrintCanvas &canvas, const QString &text)
{
    canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

void TextRectRight(const QRect &rect, int x, int y, PrintCanvas &canvas, const QString &text)
{
    canvas.TextRect(rect, x - canvas.TextWidth(text), y, text);
}

void TextRectCentred(const QRect &rect, int x, int y, PrintCanvas &canvas, const QString &text)
{
    canvas.TextRect(rect, x - canvas.TextWidth(text) / 2, y, text);
}

namespace {

void clippedText(const QRect &rect, int x, int y, QPainter &painter, const QString &text)
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // drawText takes a baseline, so y, the text's top, is moved down by the ascent. save and
    // restore keep the clip from reaching later drawing.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    painter.restore();
}

} // namespace

void TextRectRight(const QRect &rect, int x, int y, QPainter &painter, const QString &text)
{
    clippedText(rect, x - painter.fontMetrics().horizontalAdvance(text), y, painter, text);
}

void TextRectCentred(const QRect &rect, int x, int y, QPainter &painter, const QString &text)
{
    clippedText(rect, x - painter.fontMetrics().horizontalAdvance(text) / 2, y, painter, text);
}

QString FitText(const QString &text, const PrintCanvas &canvas, int width)
{
    if (width < 1 || canvas.TextWidth(text) <= width)
        return text;
    // A cut text says so, as the grid's cells do.
    const QString mark = QStringLiteral("\u2026");
    QString s = text;
    // At least one character stays before the ellipsis, so a very small width can still give a
    // text wider than that width.
    while (s.size() >= 2 && canvas.TextWidth(s + mark) > width)
        s.chop(1);
    return s + mark;
}
