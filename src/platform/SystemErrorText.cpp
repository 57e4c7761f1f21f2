/*
 * Maps errno values onto fixed German texts, with several codes sharing one text and any other
 * code shown by its number and strerror text; WithSystemReason appends such a reason to a message.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int error)
{
    switch (error) {
    // Zero means no error: the empty text makes WithSystemReason return the message unchanged.
    case 0:
        return {};
    case ENOSPC:
        return QStringLiteral("Kein Speicherplatz auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent ist erschöpft");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß für den Datenträger");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Der Name bezeichnet einen Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EIO:
        return QStringLiteral("Ein- oder Ausgabefehler des Datenträgers");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade verwendet");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele geöffnete Dateien");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case EAGAIN:
        return QStringLiteral("Die Ressource ist zur Zeit nicht verfügbar");
    case ELOOP:
        return QStringLiteral("Zu viele Ebenen aus symbolischen Links");
    case EXDEV:
        return QStringLiteral("Die Datei kann nicht auf einen anderen Datenträger verschoben werden");
    // All three codes give the same text about the medium no longer being available.
    case ENXIO:
    case ENODEV:
    case ESTALE:
        return QStringLiteral("Der Datenträger ist nicht mehr verfügbar");
    // For 9999 the text is "Systemfehler 9999" followed by strerror's text in parentheses.
    default:
        // Rare causes: the system's own words, with the number for support.
        return QStringLiteral("Systemfehler %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString WithSystemReason(const QString &message, const QString &reason)
{
    if (reason.isEmpty())
        return message;
    // The reason gets its own paragraph and a final period: message M and reason "Keine
    // Berechtigung" give M, a blank line, then "Grund: Keine Berechtigung."; a reason that already
    // ends in a period gets a second one.
    return message + QStringLiteral("\n\nGrund: ") + reason + QLatin1Char('.');
}
