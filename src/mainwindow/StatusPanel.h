#pragma once

#include <QLabel>

// One text of the status line. A text wider than the panel is cut at its
// end with "…" (the whole text becomes the tool tip); the panel asks for
// its given width but can always be narrower, so no text ever widens the
// main window.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);

    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);
    // The width the panel asks for; -1 asks for nothing.
    void setPreferredWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString m_fullText;
    int m_preferredWidth = -1;
};
