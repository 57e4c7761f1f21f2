/*
 * Builds the German picture error texts and the exception that carries them; what() returns a
 * UTF-8 copy stored with the message.
 */
#include "EPictureError.h"

#include "SystemErrorText.h"

// m_utf8 is built from m_message, so m_message must stay declared first.
EPictureError::EPictureError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

QString PictureMessages::fileOpenError(const QString &fileName, const QString &reason)
{
    return WithSystemReason(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden.").arg(fileName), reason);
}

QString PictureMessages::invalidBitmap()
{
    return QStringLiteral("Bitmap ist ungültig.");
}

QString PictureMessages::readError()
{
    return QStringLiteral("Stream-Lesefehler");
}

// A message that does not already name the file gets "\nDatei: " and the file name appended.
QString PictureMessages::forFile(const QString &fileName, const QString &message)
{
    if (message.contains(fileName))
        return message;
    return QStringLiteral("%1\nDatei: %2").arg(message, fileName);
}
