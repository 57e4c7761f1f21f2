#include "WindowPlacement.h"

#include "DialogPlacement.h"
#include "RegistryKey.h"
#include "TOptionen.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QVariant>

namespace WindowPlacement {

namespace {

const QString toolbarStateName = QStringLiteral("Toolbars");
const char *const normalPlaceProperty = "normalFramePosition";
const QSize designSize(640, 491);

// Bounds from a damaged or foreign settings file, or from a larger screen
// than today's, must not put the window where nobody can reach it: a size
// of zero or less takes the design size, a size beyond the screen shrinks
// to it, and a window that would stick out is moved onto the screen it is
// mostly on (the main one when it is on none).
QRect fitToScreens(QRect bounds)
{
    if (bounds.width() <= 0)
        bounds.setWidth(designSize.width());
    if (bounds.height() <= 0)
        bounds.setHeight(designSize.height());
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return bounds;
    const QScreen *target = primary;
    qint64 bestOverlap = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry().intersected(bounds);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > bestOverlap) {
            bestOverlap = area;
            target = screen;
        }
    }
    const QRect area = target->availableGeometry();
    bounds.setSize(bounds.size().boundedTo(area.size()));
    bounds.moveTo(qBound(area.left(), bounds.left(), area.right() - bounds.width() + 1),
                  qBound(area.top(), bounds.top(), area.bottom() - bounds.height() + 1));
    return bounds;
}

bool isNormal(Qt::WindowStates state)
{
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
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
            && m_window.isVisible() && isNormal(m_window.windowState()))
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

void ResetWindowPlacement(QMainWindow &window)
{
    window.setWindowState(Qt::WindowNoState);
    window.resize(designSize);
    DialogPlacement::MoveFrame(window, {1, 1});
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
    const QRect bounds = fitToScreens(QRect(*left, *top, *width, *height));
    window.setWindowState(Qt::WindowNoState);
    window.resize(bounds.size());
    DialogPlacement::MoveFrame(window, bounds.topLeft());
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
    if (!isNormal(state) && window.normalGeometry().isValid()) {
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
