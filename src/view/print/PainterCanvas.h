#pragma once

#include "PrintCanvas.h"

#include <QFont>
#include <QPainter>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;

// A print canvas on a real paint device: a printer, a PDF writer or an
// image. Device pixels are scaled so that one unit is 0.1 mm and the origin
// lies 15 mm inside the printable area.
class PainterCanvas : public PrintCanvas
{
public:
    // Paged devices get new pages; an image stays one page.
    explicit PainterCanvas(QPagedPaintDevice &device);
    explicit PainterCanvas(QPaintDevice &device);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas &) = delete;
    PainterCanvas &operator=(const PainterCanvas &) = delete;

    // Whether the device could be opened for painting.
    bool IsActive() const { return m_painter.isActive(); }
    // Finishes the job; false when the device reported a failure.
    bool End();
    void SetAbortCheck(std::function<bool()> check) { m_abortCheck = std::move(check); }

    int PrintableWidthMm() const override;
    int PrintableHeightMm() const override;
    void SetFont(const PrintFont &font) override;
    PrintFont Font() const override { return m_font; }
    void SetPenWidth(int width) override;
    int TextWidth(const QString &text) const override;
    void TextOut(int x, int y, const QString &text) override;
    void TextRect(const QRect &clip, int x, int y, const QString &text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void DrawImage(const QRect &target, const QImage &image) override;
    bool NewPage() override;
    int PageNumber() const override { return m_page; }
    bool Aborted() const override { return m_abortCheck && m_abortCheck(); }

private:
    void Begin();
    void SetupPage();

    QPaintDevice &m_device;
    QPagedPaintDevice *m_paged = nullptr;
    QPainter m_painter;
    PrintFont m_font;
    QFont m_qfont;
    int m_penWidth = 1;
    int m_page = 1;
    std::function<bool()> m_abortCheck;
};
