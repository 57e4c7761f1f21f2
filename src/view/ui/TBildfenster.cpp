#include "TBildfenster.h"

#include "DialogPlacement.h"
#include "LoadPicture.h"
#include "OwnedWindowStacking.h"
#include "PicturePlacement.h"
#include "WindowPlacer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>

#include <optional>

TBildfenster::TBildfenster(PictureWindowOptions &options, QWidget *owner)
    // A tool window of its owner: the window manager keeps it above the
    // owner and minimises and restores it along with the owner.
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_options(options)
    , m_loader([](const QString &name) { return LoadPicture(name); })
{
    setObjectName(QStringLiteral("Bildfenster"));
    setWindowTitle(QStringLiteral("Bildfenster"));
    // Showing a picture leaves the keyboard where the user is working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    m_bild = new QLabel(this);
    m_bild->setObjectName(QStringLiteral("Bild"));
    m_bild->setAlignment(Qt::AlignCenter);
    m_bild->setGeometry(rect());

    // Some window managers put a modal owner above the windows it owns
    // whenever they raise it.
    OwnedWindowStacking::keepAboveOwner(*this);
    // Placed by ShowPicture; the placer keeps that place through the
    // window manager's framing of the window as it opens, and a window
    // shown again without a new picture opens where it was left.
    new WindowPlacer(*this, [this] { return m_placedAt; }, [this](const QPoint &at) { m_placedAt = at; });
}

TBildfenster::~TBildfenster() = default;

bool TBildfenster::ShowPicture(const QString &fileName, const QString &caption, int top, int left, int height,
                               int width, const TBildfenster *anchor)
{
    if (fileName.isEmpty()) {
        close();
        return false;
    }
    const QImage picture = m_loader(fileName);

    const PictureWindowSettings settings = m_options.current();
    // Some window systems tell the frame's size to the native window before
    // the first showing.
    winId();
    setWindowTitle(caption);
    m_bild->setGeometry(rect());
    m_ownPicture = picture;

    if (settings.GraphikAnzAutoGroesse) {
        resize(picture.size());
        setOuterSize(AtLeastMinimumSize(outerSize()));
    } else {
        const QSize remembered = isWindow1() ? QSize(settings.Graphik_Breite, settings.Graphik_Hoehe)
                                             : QSize(settings.Graphik2_Breite, settings.Graphik2_Hoehe);
        setOuterSize(AtLeastMinimumSize(remembered));
    }

    // Window 2 stands against window 1 only while window 1 is shown; alone
    // it takes window 1's place beside the caller, not one against where a
    // closed window 1 stood, or a window never shown at all.
    std::optional<QRect> anchorBounds;
    if (anchor && anchor->isVisible())
        anchorBounds = DialogPlacement::FrameGeometry(*anchor);
    const QRect bounds = OnScreenBounds(settings, QRect(left, top, width, height), anchorBounds);
    m_shrunkToScreen = bounds.size() != outerSize();
    if (m_shrunkToScreen)
        setOuterSize(bounds.size());
    drawPicture();
    m_placedAt = bounds.topLeft();
    DialogPlacement::MoveFrame(*this, *m_placedAt);
    // A window already shown may stand behind another one; a window that
    // opens comes up in front of its owner.
    if (isVisible())
        raise();
    show();
    return true;
}

QRect TBildfenster::OnScreenBounds(const PictureWindowSettings &settings, const QRect &caller,
                                   const std::optional<QRect> &anchor) const
{
    const QSize own = outerSize();
    const QScreen *callerScreen = QGuiApplication::screenAt(caller.center());
    if (!callerScreen)
        callerScreen = QGuiApplication::primaryScreen();
    const QRect area = callerScreen ? callerScreen->availableGeometry() : QRect();
    QPoint at = PicturePlacementPosition(settings, isWindow1(), caller, anchor, own);
    // The corner is that of the caller's screen, inside what panels leave.
    if (settings.GraphikPos == PicturePlacement::GraphikObenLinks)
        at += area.topLeft();
    // "As last time" before any last time: window 1 centred on the caller,
    // window 2 beside it.
    const PictureWindowSettings design;
    const bool neverPlaced = settings.GraphikPos == PicturePlacement::GraphikAnzFrei
                             && (isWindow1() ? at == QPoint(design.Graphik_Links, design.Graphik_Oben)
                                             : at == QPoint(design.Graphik2_Links, design.Graphik2_Oben));
    if (neverPlaced)
        at = !isWindow1() && anchor ? QPoint(anchor->right() + 1, anchor->top())
                                    : DialogPlacement::CentredOn(caller, own, area);
    // Wholly on the screen it is mostly on (the caller's when it is on
    // none), as every window: beside a caller at the screen's edge, or
    // where a screen since removed held it, the window is pulled on by what
    // sticks out. A window larger than the screen shrinks to it, so that
    // its title bar and its buttons stay within reach; the picture is then
    // drawn fitted.
    const QRect frame(at, own);
    const std::optional<QRect> screen = DialogPlacement::ScreenAreaOf(frame);
    if (!screen && !area.isValid())
        return frame;
    return DialogPlacement::FittedInto(frame, screen.value_or(area));
}

void TBildfenster::FormResize()
{
    if (!isVisible())
        return;
    m_options.storeSize(isWindow1(), outerSize());
    drawPicture();
}

void TBildfenster::drawPicture()
{
    // A resize by the user leaves a picture shown at its own size as it is,
    // centred or cut; one shrunk to the screen is seen whole.
    if (m_options.current().GraphikAnzAutoGroesse && !m_shrunkToScreen)
        m_bild->setPixmap(QPixmap::fromImage(m_ownPicture));
    else
        DrawFitted(m_ownPicture);
}

void TBildfenster::DrawFitted(const QImage &picture)
{
    if (picture.isNull())
        return;
    const QSize area = m_bild->size();
    if (area.isEmpty())
        return;
    QPixmap surface(area);
    surface.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FittedRect(picture.size(), area), picture);
    }
    m_bild->setPixmap(surface);
}

void TBildfenster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bild->setGeometry(rect());
    FormResize();
}

QSize TBildfenster::frameExtra() const
{
    const QMargins m = DialogPlacement::FrameMargins(*this);
    return {m.left() + m.right(), m.top() + m.bottom()};
}

QSize TBildfenster::outerSize() const
{
    return size() + frameExtra();
}

void TBildfenster::setOuterSize(const QSize &outer)
{
    resize(outer - frameExtra());
    m_bild->setGeometry(rect());
}
