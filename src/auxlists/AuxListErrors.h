#pragma once

#include <QString>

#include <exception>

// The list and address classes report failures as exceptions carrying a
// German message that the dialogs show as it is.
class AuxListException : public std::exception
{
public:
    explicit AuxListException(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define KARVELO_AUX_EXCEPTION(Name) \
    class Name : public AuxListException \
    { \
    public: \
        using AuxListException::AuxListException; \
    };

KARVELO_AUX_EXCEPTION(EHilfsDBListError)
KARVELO_AUX_EXCEPTION(EHilfsDBListsError)
KARVELO_AUX_EXCEPTION(EAddressException)
KARVELO_AUX_EXCEPTION(EAddressListError)
KARVELO_AUX_EXCEPTION(EAddressListsError)
KARVELO_AUX_EXCEPTION(ENoData)

#undef KARVELO_AUX_EXCEPTION

namespace AuxListMessages {

inline QString indexTooLarge(int index)
{
    return QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index);
}
inline QString notFound() { return QStringLiteral("Datensatz nicht gefunden"); }
inline QString noListFile() { return QStringLiteral("Fehler beim Lesen: Keine Hilfsdatenbankendatei"); }
inline QString damagedListFile()
{
    return QStringLiteral("Fehler beim Lesen: Die Hilfsdatenbankendatei ist unvollständig oder beschädigt");
}

} // namespace AuxListMessages
