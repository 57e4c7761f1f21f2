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

// Raised by a value list.
class EHilfsDBListError : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

// Raised by the set of value lists.
class EHilfsDBListsError : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

// Raised by an address.
class EAddressException : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

// Raised by an address list.
class EAddressListError : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

// Raised by the address book.
class EAddressListsError : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

// Raised by the maintenance dialog when an edit yields nothing.
class ENoData : public AuxListException
{
public:
    using AuxListException::AuxListException;
};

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
