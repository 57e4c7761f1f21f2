/*
 * Shows the articles of the current view in a table whose columns follow the view's column layout,
 * which lives in the host's view state. FillGrid sorts when asked, collects the shown records and
 * hands rows, captions and cell context to the model. It then restores the previous current cell
 * and scroll position. Column drags are undone in the header and applied to the layout entry
 * instead. Width drags are stored in the layout at once and committed after the left button is
 * released over the header. m_settingUp keeps the widths the grid sets itself out of the layout.
 */
#include "CollectionGrid.h"

#include "CollectionGridDelegate.h"
#include "CollectionGridModel.h"
#include "ColumnLayoutRules.h"
#include "GridHeaderView.h"
#include "ListHost.h"
#include "RecordSorting.h"

#include "CollectionState.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>

using namespace ColumnLayoutRules;

CollectionGrid::CollectionGrid(ListHost &host, CollectionState &collection, QWidget *parent)
    : QTableView(parent)
    , m_host(host)
    , m_collection(collection)
    , m_model(new CollectionGridModel(this))
    , m_delegate(new CollectionGridDelegate(this))
{
    setObjectName(QStringLiteral("Datenbereich"));
    setHorizontalHeader(new GridHeaderView(this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    m_delegate->SetFailureHandler([this] { ReportDrawFailure(); });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus six, which leaves room for text placed three pixels
    // below the cell top.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    // The filter sees mouse releases on the header so that a width drag can be committed once it
    // ends (see eventFilter).
    horizontalHeader()->viewport()->installEventFilter(this);

    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &CollectionGrid::OnSectionMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CollectionGrid::OnSectionResized);
    // A double click on the empty row finds no record and emits nothing.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_model->RecordAt(index.row()))
            emit RecordActivated();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit CurrentRecordChanged(); });
}

CollectionGrid::~CollectionGrid() = default;

// Returns a reference into the host's view state, so writes through it change the stored layout
// directly.
ColumnLayout &CollectionGrid::LiveLayout() const
{
    DataFileViewState &state = m_host.ViewState();
    return ViewLayout(state.CurrentCategory, state, m_collection);
}

QStringList CollectionGrid::Captions(const ColumnLayout &layout) const
{
    const TKategorie *category = ViewCategory(m_host.ViewState().CurrentCategory, m_collection);
    QStringList captions;
    for (const TZelle &z : layout)
        captions << HeaderCaption(z.FieldId, category);
    return captions;
}

// Negative widths are shown as zero. The flag stops OnSectionResized from writing these widths
// back as if the user had dragged them.
void CollectionGrid::ApplyWidths(const ColumnLayout &layout)
{
    m_settingUp = true;
    const auto done = qScopeGuard([this] { m_settingUp = false; });
    for (int i = 0; i < layout.size() && i < m_model->columnCount(); ++i)
        setColumnWidth(i, std::max(0, int(layout[i].Width)));
}

void CollectionGrid::SetupGridColumns()
{
    const ColumnLayout &layout = LiveLayout();
    // Fields 79 and 80 are noted here so FillGrid can pass both flags on in the cell context.
    m_herstellerShown = HasColumn(layout, 79);
    m_modellShown = HasColumn(layout, 80);
    m_settingUp = true;
    const auto done = qScopeGuard([this] { m_settingUp = false; });
    m_model->SetColumns(layout, Captions(layout));
    ApplyWidths(layout);
}

GridFillResult CollectionGrid::FillGrid(const GridFillRequest &request)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // Each fill may report one drawing failure again.
    m_drawFailureShown = false;
    GridFillResult result;
    // These are taken before the model reset so the same cell and scroll position can be restored
    // afterwards. With no current cell they are row 0 and column 0.
    const int previousRow = currentIndex().isValid() ? currentIndex().row() : 0;
    const int previousColumn = std::max(0, currentIndex().column());
    const int previousTop = verticalScrollBar()->value();
    const int previousLeft = horizontalScrollBar()->value();
    GridFill::ShownRecords shown;
    // Any exception from sorting, collecting or resetting only sets Failed. The panels and the
    // selection below are still written from whatever the result holds.
    try {
        DataFileViewState &state = m_host.ViewState();
        if (request.Resort)
            RecordSorting::SortRecords(m_collection, state);
        shown = GridFill::CollectShown(m_collection.FirstRecord, state.CurrentCategory, request.Filter);
        result.Shown = int(shown.Rows.size());
        result.Pieces = shown.Pieces;
        result.Total = shown.Total;
        result.OpenEnabled = result.Shown > 0;
        result.RecordCommandsEnabled = result.Shown > 0 && request.DataLoaded;

        const ColumnLayout &layout = LiveLayout();
        CellContext context = request.Cell;
        context.Marks = ViewMarks(state.CurrentCategory, m_host.LayoutMarks(), m_collection);
        context.HerstellerColumnShown = m_herstellerShown;
        context.ModellColumnShown = m_modellShown;
        m_settingUp = true;
        const auto done = qScopeGuard([this] { m_settingUp = false; });
        m_model->Reset(layout, Captions(layout), std::move(shown.Rows), context);
        ApplyWidths(layout);
    } catch (...) {
        result.Failed = true;
    }
    if (result.Failed) {
        // An exception while showing the error is swallowed so the result is still returned.
        try {
            m_host.ShowError(GridFill::FillErrorMessage());
        } catch (...) {
        }
    }
    result.PiecesPanel = GridFill::PiecesPanelText(result.Pieces);
    result.TotalPanel = GridFill::TotalPanelText(result.Total, request.Cell.Currency);
    if (m_model->columnCount() > 0) {
        // The model always has at least one row, so the clamp range is valid. Example: previous
        // row 12 with 5 rows left selects row 4.
        const int row = std::clamp(previousRow, 0, m_model->rowCount() - 1);
        const int column = std::min(previousColumn, m_model->columnCount() - 1);
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // A refill keeps the rows in view where they were.
        verticalScrollBar()->setValue(previousTop);
        horizontalScrollBar()->setValue(previousLeft);
        // Scrolls further only if the restored cell lies outside the restored view.
        scrollTo(m_model->index(row, column));
    }
    return result;
}

int CollectionGrid::CurrentRow() const
{
    // With no current cell the first row is reported, in the 1-based numbering the record commands
    // use.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void CollectionGrid::SetCurrentRow(int row)
{
    if (m_model->columnCount() == 0)
        return;
    // Converts to the 0-based model row and clamps out-of-range values. Example: row 0 becomes
    // model row 0, and row 50 with 10 rows becomes model row 9.
    const int modelRow = std::clamp(row - 1, 0, m_model->rowCount() - 1);
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(modelRow, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(m_model->index(modelRow, column));
}

PDaten CollectionGrid::RecordAtRow(int row) const
{
    // Row 1 is model row 0; rows outside the model give nullptr.
    return m_model->RecordAt(row - 1);
}

PDaten CollectionGrid::SelectedRecord() const
{
    return RecordAtRow(CurrentRow());
}

void CollectionGrid::SelectRecordRow(const TDaten *record)
{
    if (!record)
        return;
    // A record that is not shown gives -1 and leaves the selection alone.
    const int row = m_model->RowOf(record);
    if (row >= 0)
        SetCurrentRow(row + 1);
}

int CollectionGrid::ShownCount() const
{
    return m_model->ShownCount();
}

void CollectionGrid::OnSectionMoved(int, int oldVisualIndex, int newVisualIndex)
{
    {
        // The header shows the columns in layout order again; the move lives
        // on in the layout alone.
        const QSignalBlocker blocker(horizontalHeader());
        horizontalHeader()->moveSection(newVisualIndex, oldVisualIndex);
    }
    ColumnLayout &layout = LiveLayout();
    // When the layout refuses the move nothing else changes, and the header already shows the old
    // order again.
    if (!MoveLayoutEntry(layout, oldVisualIndex, newVisualIndex))
        return;
    // Captions and widths follow the entries to their new places. The flag keeps the width changes
    // away from OnSectionResized.
    m_settingUp = true;
    {
        const auto done = qScopeGuard([this] { m_settingUp = false; });
        m_model->SetColumns(layout, Captions(layout));
    }
    ApplyWidths(layout);
    m_host.SetModified(true);
    emit ColumnMoved(oldVisualIndex, newVisualIndex);
}

void CollectionGrid::OnSectionResized(int logicalIndex, int, int newSize)
{
    // Only user drags reach the layout. The width is stored at once, but the commit waits for the
    // mouse release over the header.
    if (m_settingUp)
        return;
    ColumnLayout &layout = LiveLayout();
    if (logicalIndex >= 0 && logicalIndex < layout.size())
        layout[logicalIndex].Width = newSize;
    m_resizePending = true;
}

bool CollectionGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release while a resize is pending schedules the commit; the event still
    // goes on to the normal handling.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_resizePending) {
        // Let the header finish the drag first.
        QTimer::singleShot(0, this, [this] { CommitColumnWidths(); });
    }
    return QTableView::eventFilter(watched, event);
}

void CollectionGrid::CommitColumnWidths()
{
    if (!m_resizePending)
        return;
    m_resizePending = false;
    try {
        DataFileViewState &state = m_host.ViewState();
        ColumnLayout &layout = LiveLayout();
        // Every column width is read back, not just the dragged one.
        for (int i = 0; i < layout.size() && i < m_model->columnCount(); ++i)
            layout[i].Width = columnWidth(i);
        // The host's settings and the stored answer decide whether to ask or align. Without
        // alignment the stored answer goes back to 0. With alignment the current view's layout is
        // applied to all views and the number-part flags are recomputed from the default layout.
        const bool align = AskAlignLayouts(m_host.AlignSettings(), state.LayoutQuestionAnswered,
                                           [this](const QString &q) { return m_host.AskYesNo(q); });
        if (!align) {
            state.LayoutQuestionAnswered = 0;
        } else {
            ApplyLayoutToAll(state.CurrentCategory, state, m_collection);
            UpdateNumberPartFlags(state.DefaultLayout, m_host.LayoutMarks(), m_collection);
        }
        m_host.SetModified(true);
        emit ColumnWidthsChanged();
    } catch (...) {
        // The pending flag is already cleared, so a failure here does not repeat on the next
        // release.
        m_host.ShowError(GridFill::FillErrorMessage());
    }
}

void CollectionGrid::ReportDrawFailure()
{
    // Only the first draw failure after a fill is reported; the flag stays set until FillGrid
    // clears it.
    if (m_drawFailureShown)
        return;
    m_drawFailureShown = true;
    // Never open a message box from inside a paint event.
    QTimer::singleShot(0, this, [this] { m_host.ShowError(GridFill::DrawErrorMessage()); });
}
