#pragma once

#include <QString>
#include <QUrl>

// The addresses the Online and Help menus lead to.
namespace WebLinks {

// The maker's contact address for mails from the program.
QString contactAddress();

// websiteUrl + "/faq-karvelo.html", nothing trimmed.
QUrl faqPage(const QString &websiteUrl);

// mailto: links to the maker with a prepared subject.
QUrl feedbackMail();
QUrl suggestionMail();

// Whether an address from outside may go to the browser: http and https only.
bool isWebAddress(const QUrl &url);

} // namespace WebLinks
