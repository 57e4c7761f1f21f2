/*
 * Holds what a fill hands over: the layout entries, captions, shown record pointers and the cell
 * context. The model answers the view's queries from these. Cell texts are built in data() from
 * the column's field id, the record and the context, so nothing is cached between paints. Reset
 * replaces everything at once. SetColumns keeps the rows and resets only when the column count
 * changes.
 */
#include "CollectionGridModel.h"

#include <algorithm>

CollectionGridModel::CollectionGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CollectionGridModel::Reset(const ColumnLayout &columns, const QStringList &captions, std::vector<PDaten> rows,
                                const CellContext &context)
{
    beginResetModel();
    m_columns = columns;
    m_captions = captions;
    m_rows = std::move(rows);
    m_context = context;
    endResetModel();
}

void CollectionGridModel::SetColumns(const ColumnLayout &columns, const QStringList &captions)
{
    // A different column count changes the model's shape, which needs a reset. The same count only
    // needs change signals for headers and cells.
    if (columns.size() != m_columns.size()) {
        beginResetModel();
        m_columns = columns;
        m_captions = captions;
        endResetModel();
        return;
    }
    m_columns = columns;
    m_captions = captions;
    if (m_columns.isEmpty())
        return;
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    // rowCount is never below 1, so this index range is always valid.
    emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

void CollectionGridModel::Clear()
{
    Reset({}, {}, {}, {});
}

PDaten CollectionGridModel::RecordAt(int row) const
{
    return (row >= 0 && size_t(row) < m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

int CollectionGridModel::RowOf(const TDaten *record) const
{
    // A linear search by pointer; -1 when the article is not among the shown rows.
    const auto it = std::find(m_rows.begin(), m_rows.end(), record);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

int CollectionGridModel::rowCount(const QModelIndex &parent) const
{
    // Never fewer than one row, so the grid keeps a row to select even with no article shown; that
    // row has no record and shows empty cells.
    return parent.isValid() ? 0 : std::max(1, int(m_rows.size()));
}

int CollectionGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CollectionGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const TZelle &column = m_columns[index.column()];
    if (role == AlignmentRole)
        return column.Alignment;
    if (role != Qt::DisplayRole)
        return {};
    const PDaten record = RecordAt(index.row());
    if (!record)
        return QString();
    try {
        // A cell text that throws shows as empty instead of breaking the paint.
        return CellText(column.FieldId, *record, m_context);
    } catch (...) {
        return QString();
    }
}

QVariant CollectionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == AlignmentRole)
        return m_columns[section].Alignment;
    if (role == Qt::DisplayRole)
        return section < m_captions.size() ? m_captions[section] : QString();
    return {};
}
