/*
 * Turns the device's printable millimetres into the usable size in 0.1 mm, minus the margin on
 * both sides.
 */
#include "PageModel.h"

#include "PrintCanvas.h"

namespace PageModel {

PageMetrics MetricsFor(int printableWidthMm, int printableHeightMm)
{
    // Example: 200 mm gives 2000 - 300 = 1700.
    return {printableWidthMm * 10 - 2 * Margin, printableHeightMm * 10 - 2 * Margin};
}

PageMetrics SetupPrintPage(const PrintCanvas &canvas)
{
    return MetricsFor(canvas.PrintableWidthMm(), canvas.PrintableHeightMm());
}

int FontHeight(int printerFontSize)
{
    // Size 9 gives a line height of 36.
    return printerFontSize * 4;
}

} // namespace PageModel
