#pragma once

#include <QEventLoop>
#include <QObject>

#include <functional>

// Waits for an outside service that answers through the event loop (the
// desktop keyring). The loop keeps running meanwhile, without user input,
// so that the answer can arrive and the windows repaint; handlers that would
// change the program's state behind the waiting code's back (the automatic
// save) ask active() and leave their work for later.
class ServiceWait
{
public:
    // Connects to `finished`, calls start() and waits until the signal
    // comes or timeoutMs pass. False on timeout.
    template <typename Sender, typename Signal>
    static bool waitFor(Sender *sender, Signal finished, const std::function<void()> &start, int timeoutMs)
    {
        ServiceWait wait;
        QObject::connect(sender, finished, &wait.m_loop, [&wait] { wait.finish(); });
        start();
        return wait.run(timeoutMs);
    }

    // True while any wait runs.
    static bool active();

private:
    ServiceWait() = default;
    void finish();
    bool run(int timeoutMs);

    QEventLoop m_loop;
    bool m_finished = false;
};
