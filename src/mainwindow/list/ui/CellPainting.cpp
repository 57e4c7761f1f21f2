/*
 * Places a text in a grid cell the same way for the data cells and the header captions. ShownText
 * keeps the text whole when it fits the cell less four pixels, and otherwise cuts its end with an
 * ellipsis. DrawCellText clips to the cell's inside and picks a text rectangle from the alignment
 * code. It then draws the single line there, saving and restoring the painter so the caller's clip
 * and pen survive.
 */
#include "CellPainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace CellPainting {

QString ShownText(const QFontMetrics &metrics, const QString &text, int cellWidth)
{
    // Two pixels to either side, as the text is placed.
    const int room = std::max(0, cellWidth - 4);
    // Example: a 100-pixel cell leaves room 96, so a text 90 pixels wide comes back unchanged and
    // one 120 wide is elided to fit within 96.
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, room);
}

void DrawCellText(QPainter &painter, const QRect &cell, const QString &text, int alignment)
{
    // Edges as the cell rectangle gives them: right and bottom exclusive.
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    painter.save();
    // Drawing is confined to the cell's inside, so a long text cannot run into the next cell or
    // over the frame lines the header draws.
    painter.setClipRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)));
    const int height = std::max(0, bottom - (top + 3));
    const QString shown = ShownText(painter.fontMetrics(), text, cell.width());
    switch (alignment) {
    case 0:
        painter.drawText(QRect(left + 2, top + 3, std::max(0, right - left - 2), height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        break;
    case 1: {
        // Right-aligned against x = right - 2.
        const int width = std::max(painter.fontMetrics().horizontalAdvance(shown), right - left);
        painter.drawText(QRect(right - 2 - width, top + 3, width, height),
                         Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, shown);
        break;
    }
    case 2: {
        const int centre = (left + right) / 2;
        // Example: a cell from 0 to 100 gives centre 50 and, for a short text, width 102, so the
        // rectangle runs from -1 to 101.
        const int width = std::max(painter.fontMetrics().horizontalAdvance(shown), right - left) + 2;
        painter.drawText(QRect(centre - width / 2, top + 3, width, height),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
        break;
    }
    // An unknown alignment code draws the marker text left-aligned in place of the cell's own
    // text.
    default:
        painter.drawText(QRect(left + 2, top + 3, std::max(0, right - left - 2), height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         ShownText(painter.fontMetrics(), QStringLiteral("FEHLER"), cell.width()));
        break;
    }
    painter.restore();
}

} // namespace CellPainting
