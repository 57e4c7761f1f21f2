/*
 * The modal statistics dialog: a grid of per-category figures above a panel with the totals, two
 * summary lines and the Print and Ok buttons. SetInput must run before the window is shown,
 * because Refresh sums from the stored chain head on show and on every activation. Refresh fills
 * grid and labels, MeasureColumns records the width each column's texts need, and
 * ResizeStatisticsColumns spreads the grid width and lines the total labels up under their
 * columns. Only the height is written back to the options, on destruction.
 */
#include "TGesamtfenster.h"

#include "Clock.h"
#include "Cp1252Codec.h"
#include "CollectionState.h"
#include "Formatting.h"
#include "MessageBoxes.h"
#include "PainterCanvas.h"
#include "PrintCommands.h"
#include "PrintTexts.h"
#include "ProgramTexts.h"
#include "StatisticsPrintout.h"
#include "TOptionen.h"
#include "DialogPlacement.h"
#include "WindowPlacer.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Name column plus five figure columns, matching the six captions ComputeStatistics builds.
constexpr int ColumnCount = 6;
// The panel's labels are placed at fixed positions (y 2, 22 and 40) inside this height.
constexpr int PanelHeight = 64;

QLabel *boldLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

TGesamtfenster::TGesamtfenster(const CollectionState &collection, QWidget *parent)
    : QDialog(parent), m_collection(collection)
{
    setObjectName(QStringLiteral("Gesamtfenster"));
    setWindowTitle(PrintTexts::StatisticsCaption);
    setMinimumSize(600, 250);

    // The row count is set later by Refresh.
    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("GesamtGrid"));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An always-present scroll bar keeps the width ResizeStatisticsColumns subtracts for it in use
    // at all times.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns share the width out; only texts wider than the screen scroll.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont gridFont = m_grid->font();
    gridFont.setBold(true);
    gridFont.setPixelSize(12);
    m_grid->horizontalHeader()->setFont(gridFont);
    m_grid->verticalHeader()->setDefaultSectionSize(20);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFixedHeight(PanelHeight);
    m_totalCaption = boldLabel(m_panel, QStringLiteral("Label1"), PrintTexts::CollectionTotal);
    m_totalCaption->move(4, 2);
    // The order follows Totals: pieces, value, purchase price, increase, estimate.
    const char *names[5] = {"LabelStueck", "Labelpreis", "Labelkaufpreis", "LabelWertst", "LabelSchaetzwert"};
    for (int k = 0; k < 5; ++k) {
        m_totals[k] = boldLabel(m_panel, QString::fromLatin1(names[k]));
        m_totals[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_positions = boldLabel(m_panel, QStringLiteral("LabelPositionen"));
    m_positions->move(4, 22);
    m_increaseMoney = boldLabel(m_panel, QStringLiteral("LabelWertstWaehrung"));
    m_increaseMoney->move(4, 40);
    m_print = new QPushButton(QStringLiteral("&Drucken"), m_panel);
    m_print->setObjectName(QStringLiteral("ButtonDrucken"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), m_panel);
    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    // Enter closes the dialog through Ok.
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_panel);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_print, &QPushButton::clicked, this, &TGesamtfenster::ButtonDruckenClick);

    TOptionen &o = Optionen();
    // Width at least 675. The height comes from the saved option but is never below 250.
    resize(std::max(width(), 675), std::max(250, o.WdGesamtHoehe));
    WindowPlacer::keepInSettings(*this, o.WdGesamtLinks, o.WdGesamtOben, {35, 1});
}

TGesamtfenster::~TGesamtfenster()
{
    TOptionen &o = Optionen();
    // Only the height is saved, because the width is derived from the texts on every resize.
    o.WdGesamtHoehe = height();
}

void TGesamtfenster::SetInput(PDaten first, const QString &dataFileName, qint32 recordCount)
{
    // Only stored here; nothing is summed until Refresh runs.
    m_first = first;
    m_dataFileName = dataFileName;
    m_recordCount = recordCount;
}

StatisticsFormat TGesamtfenster::Format() const
{
    StatisticsFormat format;
    format.Currency = Cp1252Codec::toUnicode(m_collection.Currency);
    format.IncreaseFromEstimate = Optionen().WertsteigerungSchaetzwert;
    return format;
}

void TGesamtfenster::Refresh()
{
    // The scope guard restores the cursor even when ComputeStatistics throws.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    m_table = ComputeStatistics(m_first, m_collection.Categories, m_recordCount, Format());
    m_grid->setHorizontalHeaderLabels(m_table.Header);
    m_grid->setRowCount(int(m_table.Rows.size()));
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (int r = 0; r < m_table.Rows.size(); ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            // value(c) gives an empty text for a row with fewer than six entries.
            auto *item = new QTableWidgetItem(m_table.Rows[r].value(c));
            if (c == 0) {
                item->setFont(bold);
                // The name column is styled like a header: bold text on the button background.
                item->setBackground(palette().button());
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_grid->setItem(r, c, item);
        }
    }
    for (int k = 0; k < 5; ++k)
        m_totals[k]->setText(m_table.Totals.value(k));
    m_positions->setText(m_table.Positions);
    m_increaseMoney->setText(m_table.IncreaseMoney);
    // The labels are placed with move rather than a layout, so they must resize to fit their new
    // text.
    m_positions->adjustSize();
    m_increaseMoney->adjustSize();
    // Measuring must come first, because the resize reads m_neededWidths.
    MeasureColumns();
    ResizeStatisticsColumns();
}

void TGesamtfenster::MeasureColumns()
{
    // Cells keep 4 pixels on either side; the totals are bold.
    constexpr int Padding = 12;
    const QFontMetrics cell(m_grid->font());
    QFont boldFont = m_grid->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const QFontMetrics header(m_grid->horizontalHeader()->font());
    const QFontMetrics totals(m_totals[0]->font());
    for (int c = 0; c < ColumnCount; ++c) {
        // The header text gets Padding on both sides, and cell texts get it once.
        int needed = header.horizontalAdvance(m_table.Header.value(c)) + 2 * Padding;
        for (const QStringList &row : std::as_const(m_table.Rows))
            needed = std::max(needed, (c == 0 ? bold : cell).horizontalAdvance(row.value(c)) + Padding);
        if (c == 0)
            needed = std::max(needed, QFontMetrics(m_totalCaption->font()).horizontalAdvance(m_totalCaption->text()) + Padding);
        else
            needed = std::max(needed, totals.horizontalAdvance(m_table.Totals.value(c - 1)) + Padding);
        m_neededWidths[c] = needed;
    }
}

bool TGesamtfenster::event(QEvent *event)
{
    // Every activation sums again. An exception is swallowed rather than allowed to escape the
    // event handler.
    if (event->type() == QEvent::WindowActivate) {
        try {
            Refresh();
        } catch (...) {
            // The table keeps its last figures.
        }
    }
    return QDialog::event(event);
}

void TGesamtfenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show refreshes as well, so the first display already has figures.
    Refresh();
}

void TGesamtfenster::resizeEvent(QResizeEvent *event)
{

    QDialog::resizeEvent(event);
    ResizeStatisticsColumns();
}

void TGesamtfenster::ResizeStatisticsColumns()
{
    const int scrollBar = m_grid->verticalScrollBar()->sizeHint().width();
    // Example: a grid 702 wide with a 16-pixel scroll bar gives 686 / 7 = 98, minus 2 = 96 per
    // share. Column 0 then gets 192.
    const int w = int(std::lround(double(m_grid->width() - scrollBar) / (ColumnCount + 1))) - 2;
    if (w <= 0)
        return;
    // The design shares the width out evenly; a text wider than its share
    // widens its column, and the window, rather than being cut off.
    int total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        // A column's needed width overrides its share, so a text is never cut.
        const int width = std::max(c == 0 ? 2 * w : w, m_neededWidths[c]);
        m_grid->setColumnWidth(c, width);
        total += width;
    }
    // The frame is counted on both sides. A negative spare means the columns overflow the grid.
    const int spare = m_grid->width() - 2 * m_grid->frameWidth() - scrollBar - total;
    if (spare < 0) {
        // Wide enough at once for every column's share to hold its text
        // (column 0 has two shares), a width that depends on the texts
        // alone. Widening by what is missing widens every share too, and
        // the window crept wider with every resize while it was shown, by
        // as many resizes as the machine got through. Never wider than the
        // screen: beyond it the table scrolls.
        int share = 0;
        for (int c = 0; c < ColumnCount; ++c)
            share = std::max(share, c == 0 ? (m_neededWidths[c] + 1) / 2 : m_neededWidths[c]);
        const QMargins margins = layout()->contentsMargins();
        // This inverts the share formula: share + 2 per share. Example: share 120, scroll bar 16,
        // frame 1 give 7 * 122 + 16 + 2 = 872.
        const int grid = (ColumnCount + 1) * (share + 2) + scrollBar + 2 * m_grid->frameWidth();
        int wanted = grid + margins.left() + margins.right();
        if (const QScreen *s = screen()) {
            const QMargins frame = DialogPlacement::FrameMargins(*this);
            wanted = std::min(wanted, s->availableGeometry().width() - frame.left() - frame.right());
        }
        // The minimum only ever grows, so shrinking the texts later does not narrow the window.
        if (wanted > minimumWidth())
            setMinimumWidth(wanted);
        if (width() < minimumWidth())
            resize(minimumWidth(), height());
    }
    for (int k = 0; k < 5; ++k) {
        // The column's viewport position is converted into panel coordinates, so each total label
        // sits under its column even when scrolled.
        const int left = m_grid->x() + m_grid->frameWidth() + m_grid->columnViewportPosition(k + 1) - m_panel->x();
        // The label is 4 pixels narrower than the column, matching the cell padding.
        m_totals[k]->setGeometry(left, 2, m_grid->columnWidth(k + 1) - 4, 18);
    }
    // Ok sits 15 pixels from the panel's right edge, and Print 10 pixels to its left, both on the
    // same line.
    m_ok->move(m_panel->width() - 15 - m_ok->width(), m_panel->height() - m_ok->height() - 4);
    m_print->move(m_ok->x() - 10 - m_print->width(), m_ok->y());
}

void TGesamtfenster::ButtonDruckenClick()
{
    QPrinter &printer = SharedPrinter();
    // The printout always starts in portrait. It prints m_table as last refreshed, without summing
    // again.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!ChoosePrinter(printer, this))
        return;
    printer.setDocName(ProgramTexts::TitlePrefix + ProgramTexts::StatisticsTitle);
    PainterCanvas canvas(printer);
    if (!canvas.IsActive()) {
        MessageBoxes::show(this, BeepKind::Stop, MessageBoxes::Kind::Error, PrintJobFailedMessage(),
                           QMessageBox::Ok);
        return;
    }
    StatisticsPrintJob job;
    job.DataFileName = m_dataFileName;
    job.AsOfText = Formatting::dateTime(QStringLiteral("c"), Clock::now());
    job.PrinterFontSize = Optionen().PrinterFontSize;
    PrintStatistics(canvas, m_table, job);
    canvas.End();
}
