#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A picture that could not be loaded; the message is the German text shown
// to the user.
class EPictureError : public std::exception
{
public:
    explicit EPictureError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The messages of the file and bitmap layers that reach the user.
namespace PictureMessages {
// The file-open error, with the reason when there is one.
QString fileOpenError(const QString &fileName, const QString &reason = QString());
QString invalidBitmap();
QString readError();
// The message naming the picture file it is about (unless it does).
QString forFile(const QString &fileName, const QString &message);
} // namespace PictureMessages
