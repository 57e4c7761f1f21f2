/*
 * Writes the SOAP 1.1 envelope that calls getRecentVersion and pulls the result text out of the
 * answer. A caller posts the envelope to defaultEndpoint with getRecentVersionAction as the
 * SOAPAction header, passes the answer to readGetRecentVersionResult and compares that text with
 * isOtherVersion. Nothing is kept between calls.
 */
#include "ProgrammServices.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Namespace URIs of the SOAP envelope and encoding and of XML Schema; the reader matches the
// envelope one as an exact string.
const QString SoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString SoapEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString SchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString SchemaInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

void writeTextParameter(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeStartElement(name);
    // Each parameter carries its value type, as rpc-encoded calls expect; the "xsd" prefix in it
    // relies on the declaration written on the envelope.
    xml.writeAttribute(SchemaInstanceNs, QStringLiteral("type"), QStringLiteral("xsd:string"));
    xml.writeCharacters(value);
    xml.writeEndElement();
}

} // namespace

namespace ProgrammServices {

QUrl defaultEndpoint()
{
    return QUrl(QStringLiteral("https://www.tarnholm.de/webservices/programmservices"));
}

QByteArray getRecentVersionAction()
{
    // Gives "urn:RegisterService#getRecentVersion".
    return QByteArray(Namespace) + "#getRecentVersion";
}

QByteArray buildGetRecentVersionRequest(const QString &username, const QString &password,
                                        const QString &programm, const QString &version)
{
    QByteArray envelope;
    QXmlStreamWriter xml(&envelope);
    xml.writeStartDocument();
    // Declared before the first element, these prefixes are written on the Envelope and used by
    // every element below it.
    xml.writeNamespace(SoapEnvelopeNs, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(SchemaNs, QStringLiteral("xsd"));
    xml.writeNamespace(SchemaInstanceNs, QStringLiteral("xsi"));
    xml.writeNamespace(QString::fromLatin1(Namespace), QStringLiteral("ns1"));
    xml.writeStartElement(SoapEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeAttribute(SoapEnvelopeNs, QStringLiteral("encodingStyle"), SoapEncodingNs);
    xml.writeStartElement(SoapEnvelopeNs, QStringLiteral("Body"));
    // The method element lies in the service namespace; its parameters carry no namespace.
    xml.writeStartElement(QString::fromLatin1(Namespace), QStringLiteral("getRecentVersion"));
    writeTextParameter(xml, QStringLiteral("username"), username);
    writeTextParameter(xml, QStringLiteral("password"), password);
    writeTextParameter(xml, QStringLiteral("Programm"), programm);
    writeTextParameter(xml, QStringLiteral("version"), version);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return envelope;
}

std::optional<QString> readGetRecentVersionResult(const QByteArray &soapResponse)
{
    QXmlStreamReader xml(soapResponse);
    // Depth below Body: 1 the response element, 2 its result.
    int bodyDepth = -1;
    int depth = 0;
    // Example: Envelope is depth 1 and Body depth 2, so the response element is depth 3 and its
    // result, read at depth 4, is returned.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const bool soapElement = xml.namespaceUri() == SoapEnvelopeNs;
            // A fault element ends the search wherever it occurs.
            if (soapElement && xml.name() == QLatin1String("Fault"))
                return std::nullopt;
            if (soapElement && xml.name() == QLatin1String("Body") && bodyDepth < 0) {
                bodyDepth = depth;
            } else if (bodyDepth >= 0 && depth == bodyDepth + 2) {
                // A result with child elements sets an error and gives nullopt; the document after
                // the result is not checked.
                const QString result = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (xml.hasError())
                    return std::nullopt;
                return result;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Reached when the document ends or breaks before a result is found.
    return std::nullopt;
}

bool isOtherVersion(const QString &version)
{
    // Compared as plain text, so "2.5.01" differs from "2.5.1".
    return version != QLatin1String(ProgramVersion);
}

} // namespace ProgrammServices
