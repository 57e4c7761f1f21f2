/*
 * Draws the horizontal header of the collection grid itself. Sections can be moved but not clicked
 * or highlighted. Each section is filled with the button colour and framed one pixel wide, light
 * at the top and left and shadowed at the bottom and right. Its bold caption is placed by the same
 * CellPainting routine and alignment code as the cells below it.
 */
#include "GridHeaderView.h"

#include "CellPainting.h"
#include "CollectionGridModel.h"

#include <QPainter>

GridHeaderView::GridHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Moves are allowed so that CollectionGrid can turn them into layout changes.
    setSectionsMovable(true);
    setHighlightSections(false);
    setSectionsClickable(false);
}

void GridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // An empty rectangle or a missing model draws nothing.
    if (!rect.isValid() || !model())
        return;
    try {
        paintCaption(*painter, rect, logicalIndex);
    } catch (...) {
        // A header cell that cannot be drawn stays empty; painting goes on.
    }
}

void GridHeaderView::paintCaption(QPainter &p, const QRect &rect, int logicalIndex) const
{
    QPainter *painter = &p;
    const QPalette &pal = palette();
    painter->save();
    painter->fillRect(rect, pal.color(QPalette::Button));
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    painter->setPen(QPen(pal.color(QPalette::Midlight), 1));
    // Each line ends one pixel short of the exclusive right and bottom edges, so the frame stays
    // inside the section.
    painter->drawLine(right - 1, top, left, top);
    painter->drawLine(left, top, left, bottom - 1);
    painter->setPen(QPen(pal.color(QPalette::Shadow), 1));
    painter->drawLine(left, bottom - 1, right - 1, bottom - 1);
    painter->drawLine(right - 1, bottom - 1, right - 1, top);
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(pal.color(QPalette::ButtonText));
    CellPainting::DrawCellText(*painter, rect,
                               model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                               model()->headerData(logicalIndex, orientation(), CollectionGridModel::AlignmentRole).toInt());
    painter->restore();
}
