#pragma once

#include <QIODevice>
#include <QString>

#include <sys/stat.h>

// The hidden file a safe save writes before it replaces its target. Small
// writes are gathered into blocks, large ones go straight to the system;
// the errno of the first failure is kept so the user can be told the
// system's reason, and finish() reports any failure before the file counts
// as written. The file is removed when the object dies unless keep() was
// called.
class SafeTempFile : public QIODevice
{
public:
    SafeTempFile() = default;
    ~SafeTempFile() override;
    SafeTempFile(const SafeTempFile &) = delete;
    SafeTempFile &operator=(const SafeTempFile &) = delete;

    // Creates `prefix` + six random characters in folder, readable and
    // writable by the owner only, and opens it for writing.
    bool create(const QString &folder, const QString &prefix);
    // Instead of a new file, a second name (hard link) for an existing one,
    // made the same way; false where the file system has no hard links.
    bool createLink(const QString &existing, const QString &folder, const QString &prefix);

    // Gives the file what the file at `existing` (whose stat() is `info`)
    // carries besides its content and mode: owner and group as far as the
    // system lets this user give them (root always, another user a group
    // he belongs to), and the extended attributes, access lists among
    // them, except the security labels the system gives each new file
    // itself. False when not all of it could be given; what could, is.
    // Comes before finish(), whose mode then stands, set-id bits included.
    bool takeOver(const QString &existing, const struct stat &info);
    // Gives the file its final permissions (mode bits), then forces the
    // bytes to the disk and closes it. False when any of it failed.
    bool finish(unsigned mode);
    // The size the system reports equals the bytes written.
    bool sizeVerified() const;

    QString fileName() const { return m_path; }
    // errno of the first failure, 0 while none.
    int systemError() const { return m_errno; }
    // Bytes the file holds by what was written: the highest end reached.
    qint64 size() const override { return m_end; }
    void keep() { m_keep = true; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    bool takeOwner(uid_t owner, gid_t group);
    bool copyAttributes(const QString &existing);
    bool fail(int error);
    bool writeThrough(const char *data, qint64 size);
    bool flushBlock();
    template <class MakeName>
    bool makeUnique(const QString &folder, const QString &prefix, MakeName make);

    QString m_path;
    int m_fd = -1;
    int m_errno = 0;
    qint64 m_end = 0;
    bool m_keep = false;
    QByteArray m_block;
};
