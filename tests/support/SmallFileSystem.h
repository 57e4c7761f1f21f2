#pragma once

#include <QString>
#include <QTemporaryDir>

// A file system of a few kilobytes (tmpfs) mounted on a fresh folder while
// the object lives, so that a test can fill a real disk to the last byte.
// Mounting needs root; where it is refused, mounted() is false and reason()
// tells why, for the test to skip with.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(qint64 bytes = 256 * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    // The mounted folder, ending in "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    // Takes all space that is left with a hidden filler file; true when the
    // file system is full afterwards.
    bool fill();
    // Takes all space but `bytes` (rounded up to whole pages, as the file
    // system counts them); true when exactly that much is left.
    bool fillLeaving(qint64 bytes);
    // The bytes still free.
    qint64 freeBytes() const;
    // Gives the filler's space back.
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
