#pragma once
// A small HTTP server on 127.0.0.1 for the tests of what the editor sends
// over the network, with TLS when given a configuration, and a self-signed
// certificate for it made by the openssl program (the client trusts it only
// when it is given as the CA). Nothing goes beyond this machine.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

// One HTTP request as the server read it.
struct ReceivedRequest {
    QByteArray requestLine;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
};

inline QByteArray httpResponse(const QByteArray &statusLine, const QByteArray &body,
                               const QByteArray &extraHeaders = QByteArray())
{
    return "HTTP/1.1 " + statusLine +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
           extraHeaders + "Connection: close\r\n\r\n" + body;
}

// An HTTP server on 127.0.0.1, with TLS when given a configuration. Each
// connection carries one request: once it is whole, `respond` gives the bytes
// to answer and the server closes the connection; an empty answer leaves the
// connection open and silent.
class TestServer : public QTcpServer {
public:
    explicit TestServer(std::optional<QSslConfiguration> tls = std::nullopt)
        : m_tls(std::move(tls))
    {
        listen(QHostAddress::LocalHost);
    }

    std::function<QByteArray(const ReceivedRequest &)> respond = [](const ReceivedRequest &) {
        return httpResponse("200 OK", "<p>valid</p>");
    };
    QList<ReceivedRequest> requests;
    int closedByClient = 0; // connections the client closed before an answer

    QUrl url(const QString &path = QStringLiteral("/css-validator/validator?usermedium=all")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(serverPort()).arg(path));
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = nullptr;
        if (m_tls) {
            auto *tlsSocket = new QSslSocket(this);
            tlsSocket->setSslConfiguration(*m_tls);
            socket = tlsSocket;
        } else {
            socket = new QTcpSocket(this);
        }
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        auto replied = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, answered, replied] {
            *buffer += socket->readAll();
            if (*answered)
                return;
            const std::optional<ReceivedRequest> request = wholeRequest(*buffer);
            if (!request)
                return;
            *answered = true;
            requests += *request;
            const QByteArray answer = respond(*request);
            if (!answer.isEmpty()) {
                *replied = true;
                socket->write(answer);
                socket->disconnectFromHost();
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, replied] {
            if (!*replied)
                ++closedByClient;
            socket->deleteLater();
        });
        if (m_tls)
            static_cast<QSslSocket *>(socket)->startServerEncryption();
    }

private:
    // The request once its headers and its Content-Length of body are in.
    static std::optional<ReceivedRequest> wholeRequest(const QByteArray &data)
    {
        const qsizetype headerEnd = data.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return std::nullopt;
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        ReceivedRequest request;
        request.requestLine = lines.first().trimmed();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (data.size() - (headerEnd + 4) < length)
            return std::nullopt;
        request.body = data.mid(headerEnd + 4, length);
        return request;
    }

    std::optional<QSslConfiguration> m_tls;
};

// A self-signed certificate for 127.0.0.1, made by the openssl program.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

inline const std::optional<TestCertificate> &testCertificate()
{
    static const std::optional<TestCertificate> made = []() -> std::optional<TestCertificate> {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        QTemporaryDir dir;
        if (openssl.isEmpty() || !dir.isValid())
            return std::nullopt;
        QProcess process;
        process.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                "-days", "3650", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return std::nullopt;
        QFile certFile(dir.filePath("cert.pem"));
        QFile keyFile(dir.filePath("key.pem"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return std::nullopt;
        TestCertificate made{QSslCertificate(certFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec)};
        if (made.certificate.isNull() || made.key.isNull())
            return std::nullopt;
        return made;
    }();
    return made;
}

inline QSslConfiguration serverTls(const TestCertificate &made)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(made.certificate);
    tls.setPrivateKey(made.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // the server asks for no client certificate
    return tls;
}

// The client configuration that trusts the test certificate as its only CA.
inline QSslConfiguration trustingTls(const TestCertificate &made)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({made.certificate});
    return tls;
}

} // namespace velmora
