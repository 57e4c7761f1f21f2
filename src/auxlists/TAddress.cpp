/*
 * Holds one maker or dealer address, checks what is typed into its e-mail and web fields, and
 * turns stored addresses into links for the desktop. The setters trim and check. Assign,
 * SetFieldsUnchecked and LoadFromStream store texts as they are, so a stored value may fail those
 * checks. For that reason WebUrl and MailUrl check again before anything reaches the UrlOpener.
 * The stream form is the 19 fields of Fields(), each a plain string, and SetFieldsUnchecked takes
 * them back in the same order.
 */
#include "TAddress.h"

#include "WindowsTrim.h"
#include "AsciiFold.h"
#include "AuxListErrors.h"
#include "Cp1252Codec.h"
#include "ListStreamIO.h"

#include <QUrlQuery>

#include <algorithm>

namespace {

// The marker splits an e-mail text into recipient and subject, both in IsValidEmail and in
// MailUrl.
const QByteArray SubjectMark("?subject=");

QString invalidEmail() { return QStringLiteral("Keine gültige Emailadresse!"); }

// The prefix test goes through AsciiFold, so A-Z case does not matter.
bool startsWithFolded(const QByteArray &text, const char *prefix)
{
    const QByteArray p(prefix);
    return AsciiFold::equal(text.left(p.size()), p);
}

// A text that is empty after trimming passes IsValidEmail, so a field can be cleared. Any other
// failing text raises EAddressException before the assignment in the setter, so the field keeps
// its old value.
QByteArray checkedEmail(const QByteArray &text)
{
    const QByteArray t = WindowsTrimmed(text);
    if (!IsValidEmail(t))
        throw EAddressException(invalidEmail());
    return t;
}

QByteArray prefixedWebseite(const QByteArray &text)
{
    const QByteArray t = WindowsTrimmed(text);
    if (t.isEmpty())
        return t;
    if (startsWithFolded(t, "http://") || startsWithFolded(t, "https://") || startsWithFolded(t, "ftp://"))
        return t;
    return QByteArray("http://") + t;
}

} // namespace

namespace {

// Endings are names of letters, in any case, of any length from two on
// (".de", ".COM", ".shop", ".köln"), or the ASCII form of such a name
// ("xn--" and letters, digits, hyphens).
bool isTopLevelName(const QByteArray &ending)
{
    if (ending.size() < 2)
        return false;
    // The size test stops a bare "xn--" from counting as a name.
    if (AsciiFold::equal(ending.left(4), QByteArrayLiteral("xn--")) && ending.size() > 4) {
        const QByteArray rest = ending.mid(4);
        return std::all_of(rest.cbegin(), rest.cend(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        });
    }
    // Decoding first lets letters beyond ASCII, such as the "ö" in ".köln", count as letters.
    const QString text = Cp1252Codec::toUnicode(ending);
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

} // namespace

bool IsValidEmail(const QByteArray &text)
{
    // Without an "@" only the empty text passes, which is what lets an e-mail field stay blank.
    const qsizetype at = text.indexOf('@');
    if (at < 0)
        return text.isEmpty();
    // Everything after the first "@" is the domain; a second "@" in it fails below.
    QByteArray domain = text.mid(at + 1);
    const qsizetype subject = domain.indexOf(SubjectMark);
    if (subject >= 0)
        domain = domain.left(subject);
    if (!domain.contains('.') || domain.contains('@'))
        return false;
    // Cut after each dot; two dots in a row spoil the address.
    QByteArray ending = domain;
    for (qsizetype dot = ending.indexOf('.'); dot >= 0; dot = ending.indexOf('.')) {
        ending = ending.mid(dot + 1);
        if (ending.startsWith('.'))
            return false;
    }
    // Any two characters pass as an ending without the letter test.
    return ending.size() == 2 || isTopLevelName(ending);
}

std::unique_ptr<TAddress> TAddress::CreateFromStream(StreamReader &reader)
{
    auto address = std::make_unique<TAddress>();
    address->LoadFromStream(reader);
    return address;
}

void TAddress::Assign(const TAddress &source)
{
    // A plain copy: what the file holds is never judged again on the way,
    // or one address the check now dislikes would cost the whole book.
    *this = source;
}

// OwnedItems::Sort uses this to keep lists in display-name order, with A-Z case folded.
bool TAddress::Greater(const TAddress &other) const
{
    return AsciiFold::compare(Anzeigename, other.Anzeigename) > 0;
}

void TAddress::SetEmail(const QByteArray &text) { m_email = checkedEmail(text); }
void TAddress::SetEmail_2(const QByteArray &text) { m_email2 = checkedEmail(text); }
void TAddress::SetWebseite(const QByteArray &text) { m_webseite = prefixedWebseite(text); }

QUrl TAddress::WebUrl(const QByteArray &address)
{
    // TolerantMode accepts loosely written stored text. A missing host, or any scheme other than
    // http, https or ftp, gives an empty QUrl, which the callers test for.
    const QUrl url(Cp1252Codec::toUnicode(WindowsTrimmed(address)), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    const bool webScheme = scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ftp");
    if (!url.isValid() || !webScheme || url.host().isEmpty())
        return {};
    return url;
}

QUrl TAddress::MailUrl(const QByteArray &address)
{
    const QByteArray t = WindowsTrimmed(address);
    const qsizetype subjectAt = t.indexOf(SubjectMark);
    // The subject part is split off first so that only the recipient is checked.
    const QByteArray recipient = subjectAt < 0 ? t : t.left(subjectAt);
    if (recipient.isEmpty() || !IsValidEmail(recipient))
        return {};
    // Only the recipient and a subject reach the mail program, never further
    // parameters (such as attachments) that a stored text might carry.
    const QString to = Cp1252Codec::toUnicode(recipient);
    // These characters would open a query or fragment inside the mailto link and so let the stored
    // text add parameters.
    if (to.contains(QLatin1Char('?')) || to.contains(QLatin1Char('&')) || to.contains(QLatin1Char('#')))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to);
    if (subjectAt >= 0) {
        QUrlQuery query;
        // The subject is decoded once from its stored percent form. Any "&" in it is then written
        // as "%26" so it stays inside the single subject item instead of starting another.
        const QByteArray subject = QByteArray::fromPercentEncoding(t.mid(subjectAt + SubjectMark.size()));
        query.addQueryItem(QStringLiteral("subject"),
                           QString(Cp1252Codec::toUnicode(subject)).replace(QLatin1Char('&'), QStringLiteral("%26")));
        url.setQuery(query);
    }
    return url.isValid() ? url : QUrl();
}

void TAddress::OpenWebseite(const UrlOpener &open) const
{
    if (m_webseite.isEmpty())
        throw EAddressException(QStringLiteral("Keine Webseite vorhanden!"));
    const QUrl url = WebUrl(m_webseite);
    if (url.isEmpty())
        throw EAddressException(QStringLiteral("Die Webseite kann nicht aufgerufen werden: Nur http-, https- und ftp-Adressen sind erlaubt."));
    // An empty opener counts as a failed launch, the same as an opener that returns false.
    if (!open || !open(url))
        throw EAddressException(QStringLiteral("Die Webseite kann nicht aufgerufen werden."));
}

void TAddress::OpenEmail(const UrlOpener &open) const { openMail(m_email, open); }
void TAddress::OpenEmail_2(const UrlOpener &open) const { openMail(m_email2, open); }

// Shared by both e-mail fields. An empty address, an address that cannot become a link and a
// failed launch each raise their own message.
void TAddress::openMail(const QByteArray &address, const UrlOpener &open) const
{
    if (address.isEmpty())
        throw EAddressException(QStringLiteral("Keine Emailadresse vorhanden!"));
    const QUrl url = MailUrl(address);
    if (url.isEmpty())
        throw EAddressException(invalidEmail());
    if (!open || !open(url))
        throw EAddressException(QStringLiteral("Das Emailprogramm kann nicht gestartet werden."));
}

QList<QByteArray> TAddress::Fields() const
{
    return {Name, Anzeigename, Kuerzel, Ansprechpartner, Postfach, Strasse, Hausnummer,
            Land, PLZ_Postfach, PLZ, Ort, Telefon, Telefon_2, Mobilfunk, Fax,
            m_email, m_email2, m_webseite, Reserve};
}

void TAddress::SetFieldsUnchecked(const QList<QByteArray> &f)
{
    // A list of any other length is ignored as a whole, and every field keeps its value.
    if (f.size() != FieldCount)
        return;
    // These indices must match the order in Fields(), which is also the stream order.
    Name = f[0];
    Anzeigename = f[1];
    Kuerzel = f[2];
    Ansprechpartner = f[3];
    Postfach = f[4];
    Strasse = f[5];
    Hausnummer = f[6];
    Land = f[7];
    PLZ_Postfach = f[8];
    PLZ = f[9];
    Ort = f[10];
    Telefon = f[11];
    Telefon_2 = f[12];
    Mobilfunk = f[13];
    Fax = f[14];
    m_email = f[15];
    m_email2 = f[16];
    m_webseite = f[17];
    Reserve = f[18];
}

void TAddress::SaveToStream(StreamWriter &writer) const
{
    for (const QByteArray &field : Fields())
        writer.writePlainString(field);
}

void TAddress::LoadFromStream(StreamReader &reader)
{
    // All 19 texts are read before any is stored. A stream that ends early makes readText raise,
    // and the address stays untouched.
    QList<QByteArray> fields;
    fields.reserve(FieldCount);
    for (int i = 0; i < FieldCount; ++i)
        fields.append(ListStreamIO::readText<EAddressException>(reader));
    SetFieldsUnchecked(fields);
}
