#pragma once

#include "CellText.h"
#include "GridFill.h"

#include <QTableView>

class CollectionGridDelegate;
class CollectionGridModel;
class CollectionState;
class ListHost;

// What a grid fill needs besides the collection and the view state.
struct GridFillRequest
{
    // Sort the collection first (the main window's ResortPending).
    bool Resort = false;
    GridFill::FilterFunction Filter;  // empty: no filter
    bool DataLoaded = true;
    // Query mode and currency; the marks and the Hersteller/Modell column
    // flags are the grid's own.
    CellContext Cell;
};

// The outcome of a fill for the status line and the command states.
struct GridFillResult
{
    int Shown = 0;
    qint64 Pieces = 0;
    double Total = 0;
    QString PiecesPanel;  // status panel 1
    QString TotalPanel;   // status panel 2
    // Löschen, Ändern, Kopieren, Ausschneiden and their buttons and popup
    // items: an article is shown and the collection is open for editing.
    bool RecordCommandsEnabled = false;
    // Viewing an article (popup "Öffnen"): an article is shown.
    bool OpenEnabled = false;
    bool Failed = false;
};

// The main window's grid of the articles of the current view. Column k of
// the grid is entry k of the view's layout at all times: a column dragged
// to another place moves the layout entry, and the columns are shown in
// layout order again.
class CollectionGrid : public QTableView
{
    Q_OBJECT

public:
    CollectionGrid(ListHost &host, CollectionState &collection, QWidget *parent = nullptr);
    ~CollectionGrid() override;

    // Columns from the current view's layout: count, widths, captions.
    void SetupGridColumns();
    bool HerstellerColumnShown() const { return m_herstellerShown; }
    bool ModellColumnShown() const { return m_modellShown; }

    // Refills the rows for the current view. Failures are reported to the
    // host once; the panels are written in any case.
    GridFillResult FillGrid(const GridFillRequest &request);

    // Rows as the record commands count them: 1 is the first article.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    PDaten RecordAtRow(int row) const;
    PDaten SelectedRecord() const;
    // Makes the article's row current; nullptr or an article not shown
    // changes nothing.
    void SelectRecordRow(const TDaten *record);
    int ShownCount() const;

    // Ends a column-width drag as a mouse release over the header does.
    void CommitColumnWidths();

    CollectionGridModel *GridModel() const { return m_model; }

signals:
    // The layout has been changed and the collection marked modified.
    void ColumnMoved(int from, int to);
    void ColumnWidthsChanged();
    // Double click on an article (opens it in the record view).
    void RecordActivated();
    void CurrentRecordChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ColumnLayout &LiveLayout() const;
    QStringList Captions(const ColumnLayout &layout) const;
    void ApplyWidths(const ColumnLayout &layout);
    void OnSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void OnSectionResized(int logicalIndex, int oldSize, int newSize);
    void ReportDrawFailure();

    ListHost &m_host;
    CollectionState &m_collection;
    CollectionGridModel *m_model;
    CollectionGridDelegate *m_delegate;
    bool m_herstellerShown = false;
    bool m_modellShown = false;
    bool m_resizePending = false;
    bool m_settingUp = false;
    bool m_drawFailureShown = false;
};
