#include "WindowPlacement.h"

#include "DialogPlacement.h"
#include "RegistryKey.h"
#include "TOptionen.h"
#include "WindowPlacer.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QVariant>

#include <optional>

namespace WindowPlacement {

namespace {

const QString toolbarStateName = QStringLiteral("Toolbars");
const char *const normalPlaceProperty = "normalFramePosition";
// Where the frame was put for the window's opening.
const char *const openingPlaceProperty = "openingFramePosition";
const QSize designSize(640, 491);

// Bounds from a damaged or foreign settings file, or from a larger screen
// than today's, must not put the window where nobody can reach it: a size
// of zero or less takes the design size, and the frame is fitted into the
// screen it is mostly on (the main one when it is on none) as every window
// is: shrunk where it is larger, pulled on by just what sticks out. The
// bounds are the frame's position and the client area's size; the frame's
// margins are what is known of them before the window is framed, which at
// start-up may be nothing, so the placer checks the frame again once the
// window manager has framed it.
QRect fitToScreens(const QWidget &window, QRect bounds)
{
    if (bounds.width() <= 0)
        bounds.setWidth(designSize.width());
    if (bounds.height() <= 0)
        bounds.setHeight(designSize.height());
    const QMargins margins = DialogPlacement::FrameMargins(window);
    const QRect frame(bounds.topLeft(), bounds.size().grownBy(margins));
    std::optional<QRect> area = DialogPlacement::ScreenAreaOf(frame);
    if (!area) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (!primary)
            return bounds;
        area = primary->availableGeometry();
    }
    const QRect fitted = DialogPlacement::FittedInto(frame, *area);
    return {fitted.topLeft(), fitted.size().shrunkBy(margins)};
}

class NormalPlaceTracker : public QObject
{
public:
    explicit NormalPlaceTracker(QMainWindow &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && m_window.isVisible() && DialogPlacement::HasOwnPlace(m_window.windowState()))
            m_window.setProperty(normalPlaceProperty, m_window.pos());
        return false;
    }

private:
    QMainWindow &m_window;
};

} // namespace

void TrackNormalPlace(QMainWindow &window)
{
    new NormalPlaceTracker(window);
}

void CheckPlaceOnceFramed(QMainWindow &window)
{
    WindowPlacer::checkWherePut(window, [&window]() -> std::optional<QPoint> {
        const QVariant at = window.property(openingPlaceProperty);
        if (!at.isValid())
            return std::nullopt;
        return at.toPoint();
    });
}

void ResetWindowPlacement(QMainWindow &window)
{
    window.setWindowState(Qt::WindowNoState);
    window.resize(designSize);
    DialogPlacement::MoveFrame(window, {1, 1});
    window.setProperty(openingPlaceProperty, QPoint(1, 1));
}

void LoadWindowPlacement(QMainWindow &window)
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
    if (!key)
        return;
    const auto left = key->readInteger(QStringLiteral("WdLinks"));
    const auto top = key->readInteger(QStringLiteral("WdOben"));
    const auto width = key->readInteger(QStringLiteral("WdBreite"));
    const auto height = key->readInteger(QStringLiteral("WdHoehe"));
    if (!left || !top || !width || !height) {
        ResetWindowPlacement(window);
        return;
    }
    // The bounds are those of the normal state; a missing or unknown state
    // code leaves the window in the state it had.
    Qt::WindowStates state = window.windowState();
    const QString code = key->readString(QStringLiteral("WdStatus"));
    if (code == QLatin1String("001"))
        state = Qt::WindowNoState;
    else if (code == QLatin1String("002"))
        state = Qt::WindowMaximized;
    else if (code == QLatin1String("003"))
        state = Qt::WindowMinimized;
    const QRect bounds = fitToScreens(window, QRect(*left, *top, *width, *height));
    window.setWindowState(Qt::WindowNoState);
    window.resize(bounds.size());
    DialogPlacement::MoveFrame(window, bounds.topLeft());
    window.setProperty(openingPlaceProperty, bounds.topLeft());
    // A window that starts maximized has its normal place from here.
    window.setProperty(normalPlaceProperty, bounds.topLeft());
    window.setWindowState(state);
}

void SaveWindowPlacement(QMainWindow &window)
{
    Optionen().SaveWindowPositions();
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
    if (!key)
        return;
    // The bounds of the normal state, whatever state the window is in. The
    // stored position is that of the frame (what move() takes back); Qt
    // keeps the normal bounds of a maximized window as client area, so the
    // frame position comes from the normal state itself when it was seen,
    // else the current frame offset comes off, or the window would sink by
    // the title bar's height at each maximized close.
    const Qt::WindowStates state = window.windowState();
    QRect bounds(window.pos(), window.size());
    if (!DialogPlacement::HasOwnPlace(state) && window.normalGeometry().isValid()) {
        const QVariant normalPlace = window.property(normalPlaceProperty);
        const QPoint frameOffset = window.geometry().topLeft() - window.pos();
        bounds = normalPlace.isValid() ? QRect(normalPlace.toPoint(), window.normalGeometry().size())
                                       : window.normalGeometry().translated(-frameOffset);
    }
    key->writeInteger(QStringLiteral("WdLinks"), bounds.left());
    key->writeInteger(QStringLiteral("WdOben"), bounds.top());
    key->writeInteger(QStringLiteral("WdBreite"), bounds.width());
    key->writeInteger(QStringLiteral("WdHoehe"), bounds.height());
    QString code = QStringLiteral("001");
    if (state & Qt::WindowMinimized)
        code = QStringLiteral("003");
    else if (state & Qt::WindowMaximized)
        code = QStringLiteral("002");
    key->writeString(QStringLiteral("WdStatus"), code);
}

void LoadToolbarPositions(QMainWindow &window)
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::barsKeyPath(), false);
    if (!key)
        return;
    window.restoreState(QByteArray::fromBase64(key->readString(toolbarStateName).toLatin1()));
}

void SaveToolbarPositions(QMainWindow &window)
{
    const std::unique_ptr<RegistryKey> key = RegistryKey::open(RegistryKey::barsKeyPath(), true);
    if (!key)
        return;
    key->writeString(toolbarStateName, QString::fromLatin1(window.saveState().toBase64()));
}

} // namespace WindowPlacement
