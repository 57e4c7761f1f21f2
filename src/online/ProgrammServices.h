#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The maker's program-services web service (SOAP 1.1, rpc style) and the
// program's own identity towards it.
namespace ProgrammServices {

inline constexpr char ProgramId[] = "Karvelo";
inline constexpr char ProgramVersion[] = "2.5.1";
inline constexpr char Namespace[] = "urn:RegisterService";

// The service endpoint; its description is this address + "?wsdl".
QUrl defaultEndpoint();
// The SOAPAction header value of getRecentVersion.
QByteArray getRecentVersionAction();

// The SOAP envelope calling getRecentVersion with the four text parameters.
QByteArray buildGetRecentVersionRequest(const QString &username, const QString &password,
                                        const QString &programm, const QString &version);

// The text result of a getRecentVersion response: the first element inside
// the response element. nullopt for a fault, a broken document or a body
// without a response.
std::optional<QString> readGetRecentVersionResult(const QByteArray &soapResponse);

// True when the answer's version is not exactly this program's version: an
// older, newer, differently written or empty version all count.
bool isOtherVersion(const QString &version);

} // namespace ProgrammServices
