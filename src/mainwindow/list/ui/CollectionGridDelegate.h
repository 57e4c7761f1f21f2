#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the data cells of the collection grid: selection in the highlight
// colours, other rows on the light 3-D colour in the button-text colour,
// texts placed by the column's alignment.
class CollectionGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CollectionGridDelegate(QObject *parent = nullptr);

    // Called when drawing a cell failed; the cell is skipped.
    void SetFailureHandler(std::function<void()> handler) { m_onFailure = std::move(handler); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<void()> m_onFailure;
};
