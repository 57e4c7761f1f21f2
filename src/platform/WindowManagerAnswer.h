#pragma once

#include <QPoint>

#include <functional>
#include <optional>

class QObject;
class QWindow;

// Where the window manager has a window it has framed, in its own word: a
// configure request that changes nothing is answered (ICCCM 4.1.5) with the
// window's place once the window manager has handled every request made
// before it, so the answer tells what came of them however busy the machine
// is. Under X11 only; elsewhere nothing is asked.
namespace WindowManagerAnswer {

// Where the client area stands on the screen; none when no answer came.
using Answered = std::function<void(const std::optional<QPoint> &)>;

// Asks about `window`; `answered` is called once, on `receiver`'s thread
// and only while `receiver` lives. False when nothing could be asked.
bool ask(const QWindow &window, QObject &receiver, Answered answered);

} // namespace WindowManagerAnswer
