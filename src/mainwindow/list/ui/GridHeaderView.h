#pragma once

#include <QHeaderView>

// The header row of the collection grid: bold captions in the button-text
// colour on the button face, framed light at the top and left and in the
// dark shadow colour at the bottom and right, placed like the column's cells.
class GridHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeaderView(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void paintCaption(QPainter &painter, const QRect &rect, int logicalIndex) const;
};
