/*
 * Makes a FIFO at a path and unlinks it only if mkfifo succeeded. Guard runs a watcher thread
 * that, after the deadline, opens the write end every 20 ms until the guard is destroyed.
 */
#include "TestPipe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TestPipe::TestPipe(QString path)
    : m_path(std::move(path))
    , m_made(::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0)
{
}

TestPipe::~TestPipe()
{
    if (m_made)
        ::unlink(QFile::encodeName(m_path).constData());
}

TestPipe::Guard::Guard(const TestPipe &pipe, std::chrono::milliseconds deadline)
    : m_path(pipe.path())
    , m_thread([this, deadline] { watch(deadline); })
{
}

TestPipe::Guard::~Guard()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the watcher cannot miss it between checking and waiting.
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
}

void TestPipe::Guard::watch(std::chrono::milliseconds deadline)
{
    const QByteArray native = QFile::encodeName(m_path);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop.wait_for(lock, deadline, [this] { return m_stopping; }))
        return;
    // Opening the write end without waiting succeeds only while a reader
    // holds the pipe open, which is what a blocked open() does.
    do {
        const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_released = true;
            ::close(fd);
        }
    } while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; }));
}
