#pragma once

#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// The grid's way of placing a text in a cell: clipped one pixel inside the
// cell, three pixels below its top, two pixels from the left or right edge
// or centred. An alignment other than 0, 1, 2 draws "FEHLER".
namespace CellPainting {

// The text as the cell shows it: whole when it fits, else cut at its end
// with "…". A clipped amount would read as another number ("0.000,00 €" for
// 1.000.000.000,00 €); the mark shows that something is missing.
QString ShownText(const QFontMetrics &metrics, const QString &text, int cellWidth);

void DrawCellText(QPainter &painter, const QRect &cell, const QString &text, int alignment);

} // namespace CellPainting
