#include "CellPainting.h"

#include <QPainter>

namespace CellPainting {

void DrawCellText(QPainter &painter, const QRect &cell, const QString &text, int alignment)
{
    // Edges as the cell rectangle gives them: right and bottom exclusive.
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    painter.save();
    painter.setClipRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)));
    const int height = std::max(0, bottom - (top + 3));
    switch (alignment) {
    case 0:
        painter.drawText(QRect(left + 2, top + 3, std::max(0, right - left - 2), height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        break;
    case 1: {
        // Right-aligned against x = right - 2, running out to the left.
        const int width = std::max(painter.fontMetrics().horizontalAdvance(text), right - left);
        painter.drawText(QRect(right - 2 - width, top + 3, width, height),
                         Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, text);
        break;
    }
    case 2: {
        const int centre = (left + right) / 2;
        const int width = std::max(painter.fontMetrics().horizontalAdvance(text), right - left) + 2;
        painter.drawText(QRect(centre - width / 2, top + 3, width, height),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        break;
    }
    default:
        painter.drawText(QRect(left + 2, top + 3, std::max(0, right - left - 2), height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("FEHLER"));
        break;
    }
    painter.restore();
}

} // namespace CellPainting
