/*
 * Paints each data cell of the collection grid. The cell is filled in the highlight colour when
 * selected and in the light colour otherwise, and the text gets the matching colour and a non-bold
 * font. CellPainting then places the model's display text by the model's AlignmentRole value. An
 * exception while painting goes to the handler the grid installs instead of escaping the paint
 * event.
 */
#include "CollectionGridDelegate.h"

#include "CellPainting.h"
#include "CollectionGridModel.h"

#include <QPainter>

CollectionGridDelegate::CollectionGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CollectionGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    try {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &palette = option.palette;
        const QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Light);
        const QColor foreground =
            selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::ButtonText);
        painter->save();
        // One pixel wider than the cell, as the grid always filled it.
        painter->fillRect(option.rect.adjusted(0, 0, 1, 0), background);
        QFont font = option.font;
        // Non-bold keeps the cells apart from the header's bold captions, which share the font.
        font.setBold(false);
        painter->setFont(font);
        painter->setPen(foreground);
        CellPainting::DrawCellText(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                                   index.data(CollectionGridModel::AlignmentRole).toInt());
        painter->restore();
    } catch (...) {
        // With no handler set, a failure is dropped and the cell stays as far as it was drawn.
        if (m_onFailure)
            m_onFailure();
    }
}
