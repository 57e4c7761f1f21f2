#pragma once

#include "CellText.h"
#include "TKategorie.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

// The shown articles of the grid, one row each, the columns of the view's
// layout. Cell texts are made when a view asks for them, i.e. only for the
// rows being painted. With no article shown there is one empty row.
class CollectionGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The layout entry's alignment (0 left, 1 right, 2 centred, anything
    // else is drawn as "FEHLER").
    static constexpr int AlignmentRole = Qt::UserRole + 1;

    explicit CollectionGridModel(QObject *parent = nullptr);

    // Replaces columns and rows at once.
    void Reset(const ColumnLayout &columns, const QStringList &captions, std::vector<PDaten> rows,
               const CellContext &context);
    // New columns of the same rows (after a column moved).
    void SetColumns(const ColumnLayout &columns, const QStringList &captions);
    void Clear();

    const ColumnLayout &Columns() const { return m_columns; }
    int ShownCount() const { return int(m_rows.size()); }
    // The article of a model row, nullptr for the empty row.
    PDaten RecordAt(int row) const;
    int RowOf(const TDaten *record) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ColumnLayout m_columns;
    QStringList m_captions;
    std::vector<PDaten> m_rows;
    CellContext m_context;
};
