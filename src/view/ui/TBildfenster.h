#pragma once

#include "PictureWindowOptions.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// A floating picture window. Two exist program-wide (Bildfenster1 and
// Bildfenster2, see PictureWindows.h); each shows one picture of an article
// beside the window that asks for it, above the window that owns it.
// Closing only hides the window.
class TBildfenster : public QWidget
{
    Q_OBJECT

public:
    using Loader = std::function<QImage(const QString &fileName)>;

    explicit TBildfenster(PictureWindowOptions &options, QWidget *owner = nullptr);
    ~TBildfenster() override;

    // Loads the picture, sizes the window to the picture or to its
    // remembered size, places it beside the calling window (outer bounds
    // top, left, height, width; anchor is window 1 when window 2 is shown,
    // and counts only while window 1 is shown) wholly on the screen and
    // shows it. An empty name hides the window and returns false.
    // A picture that cannot be loaded raises EPictureError before anything
    // of the window changes.
    bool ShowPicture(const QString &fileName, const QString &caption, int top, int left, int height,
                     int width, const TBildfenster *anchor);
    // After every size change: a visible window remembers its outer size
    // and draws its picture again for the new size.
    void FormResize();
    // Draws the picture shrunk to fit and centred on a button-face
    // background; a failure leaves what was drawn so far.
    void DrawFitted(const QImage &picture);

    bool isWindow1() const { return m_window1 != 0; }
    void setWindow1(bool window1) { m_window1 = window1 ? 1 : 0; }

    QLabel *Bild() const { return m_bild; }
    const QImage &ownPicture() const { return m_ownPicture; }
    // Tests read pictures without the open collection.
    void setLoader(Loader loader) { m_loader = std::move(loader); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The outer bounds by the placement chosen in the settings, kept wholly
    // on the screen, and "as last time" before any last time by the caller.
    QRect OnScreenBounds(const PictureWindowSettings &settings, const QRect &caller,
                         const std::optional<QRect> &anchor) const;
    // The picture at its own size when the window takes the picture's size,
    // else, and where the window had to shrink to the screen, fitted.
    void drawPicture();
    QSize frameExtra() const;
    QSize outerSize() const;
    void setOuterSize(const QSize &outer);

    PictureWindowOptions &m_options;
    QLabel *m_bild = nullptr;
    QImage m_ownPicture;
    // The window was made smaller than the picture needs to stay on the
    // screen.
    bool m_shrunkToScreen = false;
    // Where the frame opens: where ShowPicture last put it, or where it
    // was left.
    std::optional<QPoint> m_placedAt;
    quint8 m_window1 = 1;
    Loader m_loader;
};
