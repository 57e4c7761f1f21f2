#pragma once

#include "PrintCanvas.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// A canvas that remembers what was drawn. Every character is CharWidth
// units wide, so positions can be checked by hand.
class RecordingCanvas : public PrintCanvas
{
public:
    static constexpr int CharWidth = 10;

    struct Text
    {
        int Page;
        int X;
        int Y;
        QString Value;
        PrintFont Font;
        QRect Clip;  // empty for unclipped output
    };
    struct Rule
    {
        int Page, X1, Y1, X2, Y2;
    };
    struct Image
    {
        int Page;
        QRect Target;
    };

    RecordingCanvas(int widthMm = 210, int heightMm = 297) : m_widthMm(widthMm), m_heightMm(heightMm) {}

    int PrintableWidthMm() const override { return m_widthMm; }
    int PrintableHeightMm() const override { return m_heightMm; }
    void SetFont(const PrintFont &font) override { m_font = font; }
    PrintFont Font() const override { return m_font; }
    void SetPenWidth(int width) override { PenWidth = width; }
    int TextWidth(const QString &text) const override
    {
        return Measure ? Measure(text) : CharWidth * int(text.size());
    }
    void TextOut(int x, int y, const QString &text) override { Texts.append({m_page, x, y, text, m_font, {}}); }
    void TextRect(const QRect &clip, int x, int y, const QString &text) override
    {
        Texts.append({m_page, x, y, text, m_font, clip});
    }
    void Line(int x1, int y1, int x2, int y2) override { Lines.append({m_page, x1, y1, x2, y2}); }
    void DrawImage(const QRect &target, const QImage &) override { Images.append({m_page, target}); }
    bool NewPage() override
    {
        ++m_page;
        return true;
    }
    int PageNumber() const override { return m_page; }

    // The texts drawn on a page, in drawing order.
    QStringList TextsOnPage(int page) const
    {
        QStringList out;
        for (const Text &t : Texts)
            if (t.Page == page)
                out << t.Value;
        return out;
    }
    // The first text drawn that equals value; nullptr when none.
    const Text *Find(const QString &value) const
    {
        for (const Text &t : Texts)
            if (t.Value == value)
                return &t;
        return nullptr;
    }

    QList<Text> Texts;
    QList<Rule> Lines;
    QList<Image> Images;
    int PenWidth = 0;
    // Replaces the fixed character width when set.
    std::function<int(const QString &)> Measure;

private:
    int m_widthMm;
    int m_heightMm;
    int m_page = 1;
    PrintFont m_font;
};
