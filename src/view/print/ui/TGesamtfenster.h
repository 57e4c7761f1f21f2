#pragma once

#include "Statistics.h"

#include <QDialog>

class CollectionState;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// "Karvelo - Statistik": pieces, value, purchase price, value increase and
// estimate per category and for the whole collection, rebuilt every time
// the window becomes active, with a one-page printout.
class TGesamtfenster : public QDialog
{
    Q_OBJECT

public:
    explicit TGesamtfenster(const CollectionState &collection, QWidget *parent = nullptr);
    ~TGesamtfenster() override;

    // The first article of the file order, the data file's name without
    // folder and extension, and the article count.
    void SetInput(PDaten first, const QString &dataFileName, qint32 recordCount);

    const StatisticsTable &Table() const { return m_table; }

    // Sums the collection again and fills grid and labels.
    void Refresh();

public slots:
    void ButtonDruckenClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ResizeStatisticsColumns();
    // The width each column's texts need, grid and totals alike.
    void MeasureColumns();
    StatisticsFormat Format() const;

    const CollectionState &m_collection;
    PDaten m_first = nullptr;
    QString m_dataFileName;
    qint32 m_recordCount = 0;
    StatisticsTable m_table;
    int m_neededWidths[6] = {};

    QTableWidget *m_grid;
    QWidget *m_panel;
    QLabel *m_totalCaption;
    QLabel *m_totals[5];
    QLabel *m_positions;
    QLabel *m_increaseMoney;
    QPushButton *m_print;
    QPushButton *m_ok;
};
