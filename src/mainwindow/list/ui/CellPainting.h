#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The grid's way of placing a text in a cell: clipped one pixel inside the
// cell, three pixels below its top, two pixels from the left or right edge
// or centred. An alignment other than 0, 1, 2 draws "FEHLER".
namespace CellPainting {

void DrawCellText(QPainter &painter, const QRect &cell, const QString &text, int alignment);

} // namespace CellPainting
