#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

// Listens on 127.0.0.1 and answers every complete request with one canned
// reply (none when the reply is empty, so the client waits). Keeps what was
// asked for the test to check.
class CannedHttpServer : public QObject
{
public:
    // keepOpen: the connection stays open after the reply (a proxy that
    // waits for credentials on the same connection).
    explicit CannedHttpServer(QByteArray reply, bool keepOpen = false)
        : m_reply(std::move(reply))
        , m_keepOpen(keepOpen)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray baseUrl() const { return "http://127.0.0.1:" + QByteArray::number(port()); }
    const QList<QByteArray> &requests() const { return m_requests; }

    // An HTTP 200 answer carrying a body.
    static QByteArray ok(const QByteArray &body, const QByteArray &type = "text/xml; charset=utf-8")
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : buffer.left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        m_requests.append(buffer);
        buffer.clear();
        if (!m_reply.isEmpty()) {
            socket->write(m_reply);
            if (!m_keepOpen)
                socket->disconnectFromHost();
        }
    }

    QByteArray m_reply;
    bool m_keepOpen = false;
    QTcpServer m_server;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A SOAP response whose result is the given text.
inline QByteArray soapAnswer(const QString &result)
{
    QString escaped = result.toHtmlEscaped();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body><ns1:getRecentVersionResponse xmlns:ns1=\"urn:RegisterService\">"
                          "<return xsi:type=\"xsd:string\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">%1</return>"
                          "</ns1:getRecentVersionResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(escaped)
        .toUtf8();
}
