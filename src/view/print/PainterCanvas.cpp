/*
 * Implements PrintCanvas on a QPainter. Begin opens the painter, sets a transform that makes one
 * unit 0.1 mm and shifts the origin by the page margin, then reapplies the stored font and pen.
 * Font and pen width are kept in members so that NewPage can restore them after the device resets
 * its state. Drawing calls do nothing while the painter is inactive, so a failed begin gives an
 * empty printout without an error.
 */
#include "PainterCanvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

#include <cmath>

namespace {

// One inch is 25.4 mm, which is 254 units of 0.1 mm.
constexpr double UnitsPerInch = 254.0;

// Windows fonts are sized by their cell height (ascent plus descent); Qt's
// pixel size is the em height, a little smaller for most faces.
int pixelSizeForCellHeight(const QFont &face, int cellHeight)
{
    // Measures the cell at pixel size 100 and scales from it: a cell of 115 there turns a cell
    // height of 36 into round(3600/115) = 31.
    QFont probe = face;
    probe.setPixelSize(100);
    const double cell100 = QFontMetricsF(probe).height();
    // A face without usable metrics takes the cell height directly as its pixel size.
    if (cell100 <= 0)
        return std::max(1, cellHeight);
    return std::max(1, int(std::lround(cellHeight * 100.0 / cell100)));
}

} // namespace

PainterCanvas::PainterCanvas(QPagedPaintDevice &device) : m_device(device), m_paged(&device)
{
    // Nothing else is needed on failure: IsActive reports it, and every drawing call then returns
    // at once.
    Begin();
}

PainterCanvas::PainterCanvas(QPaintDevice &device) : m_device(device)
{
    Begin();
}

PainterCanvas::~PainterCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterCanvas::Begin()
{
    if (!m_painter.begin(&m_device))
        return;
    SetupPage();
    SetFont(m_font);
    SetPenWidth(m_penWidth);
}

void PainterCanvas::SetupPage()
{
    QTransform t;
    // Gives logicalDpi / 254 device pixels per unit, about 2.36 at 600 dpi. The translation equals
    // PageModel::Margin.
    t.scale(m_device.logicalDpiX() / UnitsPerInch, m_device.logicalDpiY() / UnitsPerInch);
    t.translate(150, 150);
    m_painter.setTransform(t);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

bool PainterCanvas::End()
{
    if (!m_painter.isActive())
        return false;
    return m_painter.end();
}

int PainterCanvas::PrintableWidthMm() const
{
    return m_device.widthMM();
}

int PainterCanvas::PrintableHeightMm() const
{
    return m_device.heightMM();
}

void PainterCanvas::SetFont(const PrintFont &font)
{
    // Stored even while the painter is inactive, so that Begin and NewPage can apply it.
    m_font = font;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setPixelSize(pixelSizeForCellHeight(f, font.Height));
    m_qfont = f;
    if (m_painter.isActive()) {
        m_painter.setFont(m_qfont);
        m_painter.setPen(QPen(Qt::black, std::max(1, m_penWidth)));
    }
}

void PainterCanvas::SetPenWidth(int width)
{
    m_penWidth = width;
    if (m_painter.isActive())
        m_painter.setPen(QPen(Qt::black, std::max(1, width), Qt::SolidLine, Qt::FlatCap));
}

int PainterCanvas::TextWidth(const QString &text) const
{
    // Rounded up to whole units.
    return int(std::ceil(QFontMetricsF(m_qfont).horizontalAdvance(text)));
}

void PainterCanvas::TextOut(int x, int y, const QString &text)
{
    if (!m_painter.isActive() || text.isEmpty())
        return;
    // drawText takes the baseline, so adding the ascent puts the cell's top at y.
    m_painter.drawText(QPointF(x, y + QFontMetricsF(m_qfont).ascent()), text);
}

void PainterCanvas::TextRect(const QRect &clip, int x, int y, const QString &text)
{
    if (!m_painter.isActive() || text.isEmpty())
        return;
    // save and restore keep this clip from affecting later drawing.
    m_painter.save();
    m_painter.setClipRect(clip, Qt::IntersectClip);
    m_painter.drawText(QPointF(x, y + QFontMetricsF(m_qfont).ascent()), text);
    m_painter.restore();
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    if (m_painter.isActive())
        m_painter.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::DrawImage(const QRect &target, const QImage &image)
{
    if (m_painter.isActive() && !image.isNull() && target.isValid())
        m_painter.drawImage(target, image);
}

bool PainterCanvas::NewPage()
{
    // Only paged devices turn pages, and the page number counts up only when the device accepted
    // the new page.
    if (!m_paged || !m_painter.isActive() || !m_paged->newPage())
        return false;
    ++m_page;
    // The device starts each page with its own state.
    SetupPage();
    SetFont(m_font);
    SetPenWidth(m_penWidth);
    return true;
}
