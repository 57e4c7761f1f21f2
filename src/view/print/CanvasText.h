#pragma once

#include <QRect>
#include <QString>

class PrintCanvas;
class QPainter;

// Text placement shared by the printouts and the collection grid. Halving
// rounds toward zero; widths are measured in the canvas's current font.

// The text ends at x.
void TextOutRight(int x, int y, PrintCanvas &canvas, const QString &text);
// The text is centred on x.
void TextOutCentred(int x, int y, PrintCanvas &canvas, const QString &text);
// As above, cut off outside rect.
void TextRectRight(const QRect &rect, int x, int y, PrintCanvas &canvas, const QString &text);
void TextRectCentred(const QRect &rect, int x, int y, PrintCanvas &canvas, const QString &text);

// The same clipped forms on a painter; y is the top of the text cell.
void TextRectRight(const QRect &rect, int x, int y, QPainter &painter, const QString &text);
void TextRectCentred(const QRect &rect, int x, int y, QPainter &painter, const QString &text);

// A text wider than width, cut at its end until it fits with "…" after
// it. At least one character stays before the "…"; a text that fits, or a
// width below 1, leaves the text as it is.
QString FitText(const QString &text, const PrintCanvas &canvas, int width);
