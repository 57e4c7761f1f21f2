#pragma once

#include <QStatusBar>
#include <QString>

#include <array>

class QStackedWidget;
class StatusPanel;

// The main window's status line: five panels, or one running text while a
// long operation reports its progress (the simple mode). Texts too long for
// their place are cut with "…"; they never widen the window.
//   0 hints and update-check messages   1 pieces   2 total value
//   3 "Passwortgeschützt"               4 "Geändert"
class TStatuszeile : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int PanelCount = 5;

    explicit TStatuszeile(QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    int panelWidth(int panel) const;
    // The last panel reaches to the end of the line whatever its width.
    void setPanelWidth(int panel, int width);
    // Pixel width of a text in the line's font.
    int textWidth(const QString &text) const;

    bool simpleMode() const;
    void setSimpleMode(bool on);
    QString simpleText() const;
    // Sets the running text; with repaintNow it is painted before returning,
    // without waiting for the event loop.
    void setSimpleText(const QString &text, bool repaintNow = false);
    // How often the running text was painted at once (see setSimpleText).
    int immediateRepaints() const { return m_immediateRepaints; }

signals:
    // Mouse position over the line, in the line's own coordinates.
    void mouseMoved(int x, int y);
    void doubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QStackedWidget *m_stack = nullptr;
    QWidget *m_panelRow = nullptr;
    StatusPanel *m_simple = nullptr;
    std::array<StatusPanel *, PanelCount> m_panels{};
    int m_immediateRepaints = 0;
};
