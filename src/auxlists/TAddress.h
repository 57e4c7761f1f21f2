#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class StreamReader;
class StreamWriter;

// Hands an address to the desktop (browser, mail program). Injected so that
// the window layer decides how, and tests launch nothing.
using UrlOpener = std::function<bool(const QUrl &)>;

// The check behind the e-mail setters, for what is typed: empty, or "@"
// followed by a domain whose ending has two characters or is a name of
// letters in any case; a "?subject=" part is ignored.
bool IsValidEmail(const QByteArray &text);

// One address of a maker or dealer: 19 Windows-1252 texts in stream order.
// `Email`, `Email_2` and `Webseite` change only through their setters.
class TAddress
{
public:
    static constexpr int FieldCount = 19;
    static constexpr qint64 MinStreamBytes = 4 * FieldCount;

    static std::unique_ptr<TAddress> CreateFromStream(StreamReader &reader);

    // Copies every field as it is, without the setters' checks.
    void Assign(const TAddress &source);
    bool Greater(const TAddress &other) const;

    const QByteArray &Email() const { return m_email; }
    const QByteArray &Email_2() const { return m_email2; }
    const QByteArray &Webseite() const { return m_webseite; }
    // Trim, check, store; EAddressException "Keine gültige Emailadresse!".
    void SetEmail(const QByteArray &text);
    void SetEmail_2(const QByteArray &text);
    // Trim; puts "http://" in front unless the address names a scheme of
    // the web (http, https, ftp).
    void SetWebseite(const QByteArray &text);

    // The desktop gets only http, https and ftp addresses and mailto links
    // with at most a subject. EAddressException when there is nothing to open
    // or the address cannot be handed on.
    void OpenWebseite(const UrlOpener &open) const;
    void OpenEmail(const UrlOpener &open) const;
    void OpenEmail_2(const UrlOpener &open) const;

    static QUrl WebUrl(const QByteArray &address);
    static QUrl MailUrl(const QByteArray &address);

    void SaveToStream(StreamWriter &writer) const;
    // Stores the texts as read, without the setters' checks. Raises
    // EAddressException when the stream ends early.
    void LoadFromStream(StreamReader &reader);

    // The fields in stream order.
    QList<QByteArray> Fields() const;
    void SetFieldsUnchecked(const QList<QByteArray> &fields);

    QByteArray Name;
    QByteArray Anzeigename;
    QByteArray Kuerzel;
    QByteArray Ansprechpartner;
    QByteArray Postfach;
    QByteArray Strasse;
    QByteArray Hausnummer;
    QByteArray Land;
    QByteArray PLZ_Postfach;
    QByteArray PLZ;
    QByteArray Ort;
    QByteArray Telefon;
    QByteArray Telefon_2;
    QByteArray Mobilfunk;
    QByteArray Fax;
    QByteArray Reserve;

private:
    void openMail(const QByteArray &address, const UrlOpener &open) const;

    QByteArray m_email;
    QByteArray m_email2;
    QByteArray m_webseite;
};
