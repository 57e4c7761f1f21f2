#pragma once

#include <QLabel>

// A one-line label of the record view: a text wider than the label is
// drawn cut at its end with "…", as the grid's cells and the printout cut
// theirs; text() keeps the whole text.
class FittedLabel : public QLabel
{
public:
    explicit FittedLabel(const QString &text, QWidget *parent = nullptr);

    // What the label draws at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
