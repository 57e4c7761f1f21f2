#pragma once

class PrintCanvas;

// The page model every printout shares: 0.1 mm units, the origin 15 mm
// inside the printable area and 15 mm kept free on the far sides too.
namespace PageModel {

// The origin shift of every page, in 0.1 mm.
constexpr int Margin = 150;

// What a printout needs of the current page.
struct PageMetrics
{
    int UsableWidth = 0;   // 0.1 mm
    int UsableHeight = 0;  // 0.1 mm
};

// Usable size of a page whose printable area has this size in millimetres.
PageMetrics MetricsFor(int printableWidthMm, int printableHeightMm);
// Read again after each new page: the device may change it.
PageMetrics SetupPrintPage(const PrintCanvas &canvas);

// Cell height of the print font, which is also the line advance.
int FontHeight(int printerFontSize);

} // namespace PageModel
