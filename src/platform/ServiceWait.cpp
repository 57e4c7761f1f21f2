/*
 * run() spins a local event loop until finish() or the timeout, while a shared count lets active()
 * report that a wait is running.
 */
#include "ServiceWait.h"

#include <QTimer>

namespace {
int g_running = 0;
}

bool ServiceWait::active()
{
    return g_running > 0;
}

void ServiceWait::finish()
{
    m_finished = true;
    m_loop.quit();
}

bool ServiceWait::run(int timeoutMs)
{
    // The answer may have come while the work started.
    if (m_finished)
        return true;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    ++g_running;
    m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A counter rather than a flag keeps active() true until the outermost of nested waits
    // returns.
    --g_running;
    return m_finished;
}
