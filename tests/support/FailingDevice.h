#pragma once

#include <QBuffer>

// A device that accepts writes until a byte limit, then fails, as a full disk
// or a pulled stick would. Reads come from an optional preset content.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 failAfterBytes, QByteArray readContent = {});

    QByteArray written() const { return m_written; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_read.size(); }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    qint64 m_limit;
    QByteArray m_written;
    QByteArray m_read;
};
