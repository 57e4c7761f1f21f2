/*
 * Builds a status bar whose one stretching child is a stacked widget with two pages: a row of five
 * sunken panels, and a single running-text panel for the simple mode. Panel texts and widths go
 * through index-checked accessors, so an index outside 0 to PanelCount-1 reads as empty or zero,
 * and writes to it are dropped. Each panel's width is kept in a "panelWidth" property beside its
 * size policy. The bar tracks the mouse and turns moves and double clicks into signals.
 */
#include "TStatuszeile.h"

#include "StatusPanel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>

namespace {

// Start widths in pixels for panels 0 to 4. The last value is only stored, because that panel
// stretches over whatever space is left.
constexpr int startWidths[TStatuszeile::PanelCount] = {300, 75, 100, 100, 100};

} // namespace

TStatuszeile::TStatuszeile(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("Statuszeile"));
    setSizeGripEnabled(false);
    setMouseTracking(true);

    m_stack = new QStackedWidget(this);
    m_panelRow = new QWidget(m_stack);
    m_panelRow->setMouseTracking(true);
    auto *row = new QHBoxLayout(m_panelRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new StatusPanel(m_panelRow);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMouseTracking(true);
        // Transparent to the mouse, so moves and double clicks over a panel reach the bar's own
        // handlers and become its signals.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_panels[i] = label;
        // Only the last panel gets stretch factor 1, so it takes the rest of the row.
        row->addWidget(label, i == PanelCount - 1 ? 1 : 0);
        setPanelWidth(i, startWidths[i]);
    }
    m_simple = new StatusPanel(m_stack);
    m_simple->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_simple->setObjectName(QStringLiteral("StatusSimpleText"));
    m_simple->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stack->addWidget(m_panelRow);
    m_stack->addWidget(m_simple);
    m_stack->setMouseTracking(true);
    addWidget(m_stack, 1);
}

QString TStatuszeile::panelText(int panel) const
{
    if (panel < 0 || panel >= PanelCount)
        return {};
    return m_panels[panel]->fullText();
}

void TStatuszeile::setPanelText(int panel, const QString &text)
{
    if (panel >= 0 && panel < PanelCount)
        m_panels[panel]->setFullText(text);
}

int TStatuszeile::panelWidth(int panel) const
{
    if (panel < 0 || panel >= PanelCount)
        return 0;
    // Reads back the value setPanelWidth stored; the panel's width on screen can differ when the
    // window is narrow.
    return m_panels[panel]->property("panelWidth").toInt();
}

void TStatuszeile::setPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    // A negative width is stored as 0; for example, -5 becomes 0.
    width = qMax(0, width);
    m_panels[panel]->setProperty("panelWidth", width);
    // The last panel reaches to the end of the line; the others ask for
    // their width and give way when the window is narrower.
    if (panel == PanelCount - 1)
        m_panels[panel]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    else
        m_panels[panel]->setPreferredWidth(width);
}

int TStatuszeile::textWidth(const QString &text) const
{
    return QFontMetrics(m_panels[0]->font()).horizontalAdvance(text);
}

bool TStatuszeile::simpleMode() const
{
    return m_stack->currentWidget() == m_simple;
}

void TStatuszeile::setSimpleMode(bool on)
{
    m_stack->setCurrentWidget(on ? static_cast<QWidget *>(m_simple) : m_panelRow);
}

QString TStatuszeile::simpleText() const
{
    return m_simple->fullText();
}

void TStatuszeile::setSimpleText(const QString &text, bool repaintNow)
{
    m_simple->setFullText(text);
    if (repaintNow) {
        // Counted only here, so immediateRepaints() reports forced paints and not the event
        // loop's.
        ++m_immediateRepaints;
        m_simple->repaint();
    }
}

void TStatuszeile::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
    QStatusBar::mouseMoveEvent(event);
}

void TStatuszeile::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The position is sent first, so listeners know where the double click happened before
    // doubleClicked arrives.
    emit mouseMoved(at.x(), at.y());
    emit doubleClicked();
    QStatusBar::mouseDoubleClickEvent(event);
}
