#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe where a test expects a file. A reader that waits on it for a
// writer would hang the test for good; the guard below makes it fail.
class TestPipe
{
public:
    explicit TestPipe(QString path);  // made with mode 0600
    ~TestPipe();
    TestPipe(const TestPipe &) = delete;
    TestPipe &operator=(const TestPipe &) = delete;

    const QString &path() const { return m_path; }
    bool made() const { return m_made; }

    // While it lives, anything still blocked opening the pipe after the
    // deadline is set free by opening the pipe's write end (the reader then
    // sees an empty file); released() tells whether that was needed.
    class Guard
    {
    public:
        explicit Guard(const TestPipe &pipe, std::chrono::milliseconds deadline = std::chrono::seconds(5));
        ~Guard();
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

        bool released() const { return m_released; }

    private:
        void watch(std::chrono::milliseconds deadline);

        QString m_path;
        std::mutex m_mutex;
        std::condition_variable m_stop;
        bool m_stopping = false;
        std::atomic<bool> m_released{false};
        std::thread m_thread;
    };

private:
    QString m_path;
    bool m_made = false;
};
