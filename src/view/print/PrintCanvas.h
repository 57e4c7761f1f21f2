#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// The font of a printout: always "Arial" in black; only height and style vary.
struct PrintFont
{
    int Height = 36;  // cell height in 0.1 mm
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

// What every printout draws on: a page in 0.1 mm units with y growing down
// and (0, 0) 15 mm inside the printable area. Texts are placed by the top
// of their cell, as the printouts measure lines from the top.
class PrintCanvas
{
public:
    virtual ~PrintCanvas() = default;

    // Printable size of the current page in whole millimetres.
    virtual int PrintableWidthMm() const = 0;
    virtual int PrintableHeightMm() const = 0;

    virtual void SetFont(const PrintFont &font) = 0;
    virtual PrintFont Font() const = 0;
    virtual void SetPenWidth(int width) = 0;

    // Width of the text in the current font; never negative.
    virtual int TextWidth(const QString &text) const = 0;
    virtual void TextOut(int x, int y, const QString &text) = 0;
    // The text starting at (x, y), cut off outside clip.
    virtual void TextRect(const QRect &clip, int x, int y, const QString &text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // The image stretched into target.
    virtual void DrawImage(const QRect &target, const QImage &image) = 0;

    // Ends the current page and starts the next; false when the device
    // refused. The page number then counts one up.
    virtual bool NewPage() = 0;
    virtual int PageNumber() const = 0;
    // The user stopped the job; printouts end at the next convenient point.
    virtual bool Aborted() const { return false; }
};
