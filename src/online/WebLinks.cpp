/*
 * Builds the fixed addresses of the menu links and screens addresses before they reach the
 * browser.
 */
#include "WebLinks.h"

#include <QUrlQuery>

namespace {

// A mailto URL to the contact address; the subject goes in as a query item, so its spaces are
// encoded.
QUrl mailWithSubject(const QString &subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(WebLinks::contactAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    return url;
}

} // namespace

namespace WebLinks {

QString contactAddress()
{
    return QStringLiteral("karvelo@tarnholm.de");
}

QUrl faqPage(const QString &websiteUrl)
{
    // Plain concatenation: a websiteUrl ending in "/" gives a double slash.
    return QUrl(websiteUrl + QStringLiteral("/faq-karvelo.html"));
}

QUrl feedbackMail()
{
    return mailWithSubject(QStringLiteral("Feedback zu Karvelo Version 2.5.1"));
}

QUrl suggestionMail()
{
    return mailWithSubject(QStringLiteral("Verbesserungsvorschlag zu Karvelo Version 2.5.1"));
}

bool isWebAddress(const QUrl &url)
{
    // Lower-cased, so "HTTPS" passes; file: or mailto: addresses, and any without a host, do not.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace WebLinks
