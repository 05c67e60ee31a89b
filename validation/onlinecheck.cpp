// The upload of a stylesheet to the online validation service: the multipart
// body, its boundary, the validator's address from the setting, and the
// request with its progress, redirects and failures.

#include "validation/onlinecheck.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>

#include <utility>

namespace velmora {

namespace {

// The boundary is 27 dashes followed by 15 characters drawn from the alphabet below, so 42
// characters in all.
constexpr int kBoundaryDashes = 27;
constexpr int kBoundaryRandomChars = 15;
// sizeof also counts the terminating null, so randomBoundary subtracts one: bounded(62) then picks
// only among the 62 letters and digits.
constexpr char kBoundaryAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

const QByteArray kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Win32)";

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

int defaultPort(const QUrl &url) { return url.scheme() == QLatin1String("https") ? 443 : 80; }

// The scheme must match exactly, the host ignoring case, and ports with the default filled in.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// A known total stays as it is; done past it means the total was wrong, so
// it is reported as unknown rather than letting the bar overflow.
qint64 trustedTotal(qint64 done, qint64 total) { return total > 0 && done > total ? -1 : total; }

} // namespace

// ---- The request's pieces ----

MultipartUpload multipartUpload(const QByteArray &sheet, const QByteArray &boundary)
{
    // Builds a single form part named "file" under a fixed file name; the body opens with a CRLF
    // before the first delimiter and ends with the closing "--boundary--", and the sheet bytes go
    // in unchanged.
    MultipartUpload upload;
    upload.boundary = boundary;
    upload.contentType = "multipart/form-data; boundary=" + boundary;
    upload.body = "\r\n--" + boundary + "\r\n" +
                  "Content-Disposition: form-data; name=\"file\"; filename=\"c:\\web-check.css\"\r\n" +
                  "Content-Type: text/css\r\n\r\n" + sheet + "\r\n--" + boundary + "--\r\n";
    return upload;
}

// Each character after the dashes comes from the system generator.
QByteArray randomBoundary()
{
    QByteArray boundary(kBoundaryDashes, '-');
    const int alphabetSize = int(sizeof kBoundaryAlphabet) - 1;
    for (int i = 0; i < kBoundaryRandomChars; ++i)
        boundary += kBoundaryAlphabet[QRandomGenerator::system()->bounded(alphabetSize)];
    return boundary;
}

// Redraws while the sheet contains the boundary, since a boundary inside the content would end the
// part early; the loop ends only once draw returns a string absent from the sheet.
MultipartUpload uploadFor(const QByteArray &sheet, const std::function<QByteArray()> &draw)
{
    QByteArray boundary = draw();
    while (sheet.contains(boundary))
        boundary = draw();
    return multipartUpload(sheet, boundary);
}

// problem may be null; it receives the reason on refusal and is cleared on success.
std::optional<QUrl> validatorAddress(const QString &service, QString *problem)
{
    const auto refuse = [&](const QString &reason) -> std::optional<QUrl> {
        if (problem)
            *problem = reason;
        return std::nullopt;
    };
    const QString text = service.trimmed();
    // StrictMode gives an invalid URL for malformed text instead of repairing it.
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (text.isEmpty() || !url.isValid() || url.isRelative() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return refuse(QStringLiteral("The validation service \"%1\" is no http:// or https:// address.").arg(text));
    if (url.hasQuery() || url.hasFragment())
        return refuse(
            QStringLiteral("The validation service \"%1\" must be given without a query or fragment.").arg(text));
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return refuse(QStringLiteral("The validation service \"%1\" must use https://; plain http:// is only "
                                     "for a validator on this computer.")
                          .arg(text));

    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/css-validator/validator"));
    url.setQuery(QStringLiteral("usermedium=all"));
    if (problem)
        problem->clear();
    return url;
}

// ---- OnlineCheck ----

OnlineCheck::OnlineCheck(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_tls(QSslConfiguration::defaultConfiguration())
{
    // The service may keep a session in cookies; the manager owns the jar.
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
    // setTlsConfiguration forces the same mode, so no configuration can switch peer verification
    // off.
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

OnlineCheck::~OnlineCheck() { abort(); }

void OnlineCheck::setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

void OnlineCheck::setTlsConfiguration(const QSslConfiguration &tls)
{
    m_tls = tls;
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

bool OnlineCheck::start(const QUrl &validator, const QByteArray &sheet)
{
    // Only one upload runs at a time; a second start returns false and leaves the running one
    // alone.
    if (running())
        return false;
    const MultipartUpload upload = uploadFor(sheet);

    QNetworkRequest request(validator);
    request.setHeader(QNetworkRequest::ContentTypeHeader, upload.contentType);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setRawHeader("Accept", "*/*");
    // With this policy each redirect waits until onRedirected emits redirectAllowed; otherwise it
    // is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    request.setSslConfiguration(m_tls);

    // m_run changes on every start and abort; handlers copy it before emitting and compare
    // afterwards, so when a slot aborted or restarted they stop touching the newer run's state.
    ++m_run;
    m_active = true;
    m_tlsProblems.clear();
    // Tracks the address of the latest request; onRedirected advances it on each followed
    // redirect.
    m_requested = validator;
    m_reply = m_manager->post(request, upload.body);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &OnlineCheck::onUploadProgress);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &OnlineCheck::onDownloadProgress);
    connect(m_reply, &QNetworkReply::redirected, this, &OnlineCheck::onRedirected);
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: kept only to say why the connection failed.
        QStringList texts;
        for (const QSslError &error : errors)
            texts += error.errorString();
        m_tlsProblems = texts.join(QStringLiteral("; "));
    });
    connect(m_reply, &QNetworkReply::finished, this, &OnlineCheck::onReplyFinished);

    // The phase is set before the emit, so a slot already sees Sending; the size given is the
    // body's byte count.
    m_phase = Sending;
    emit phaseStarted(Sending, upload.body.size());
    return true;
}

void OnlineCheck::abort()
{
    if (!running())
        return;
    // Disconnecting the reply here means abort emits no phaseEnded, finished or failed.
    dropReply();
    m_active = false;
    m_phase = -1;
    m_body.clear();
    m_from.clear();
    ++m_run;
}

void OnlineCheck::onUploadProgress(qint64 sent, qint64 total)
{
    // Upload reports arriving after the switch to Receiving are ignored; a report with sent ==
    // total moves on to Receiving unless a slot of phaseProgress aborted.
    if (m_phase != Sending)
        return;
    const quint64 run = m_run;
    emit phaseProgress(Sending, sent, trustedTotal(sent, total));
    // Once the whole body is out the service works on it: that wait is
    // already part of receiving its answer.
    if (m_run == run && total > 0 && sent == total)
        startReceiving();
}

void OnlineCheck::onDownloadProgress(qint64 received, qint64 total)
{
    const quint64 run = m_run;
    // A download report may arrive before the upload report with sent == total; it then switches
    // phases itself and stops if a slot aborted meanwhile.
    if (m_phase == Sending && !startReceiving())
        return;
    if (m_run == run && m_phase == Receiving)
        emit phaseProgress(Receiving, received, trustedTotal(received, total));
}

void OnlineCheck::onRedirected(const QUrl &target)
{
    // The reply already carries the target as its address: the origin is the
    // address of the request that was answered by the redirect.
    const QUrl to = m_requested.resolved(target);
    if (to.scheme() == QLatin1String("https") || sameOrigin(m_requested, to)) {
        m_requested = to;
        emit m_reply->redirectAllowed();
        return;
    }
    // finish drops the reply, so the redirect is never allowed.
    finish(Outcome::Failed,
           QStringLiteral("The validation service sent the upload on to %1, which is neither the same site nor a "
                          "secure (https) address; it was not followed.")
               .arg(to.toDisplayString()));
}

void OnlineCheck::onReplyFinished()
{
    // Without an HTTP status toInt gives 0; any status of 400 or more fails the run even if
    // error() is NoError.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() != QNetworkReply::NoError || status >= 400) {
        finish(Outcome::Failed, failureReason());
        return;
    }
    m_body = m_reply->readAll();
    // After followed redirects this is the address that finally answered.
    m_from = m_reply->url();
    // A reply that came without any progress report still shows both phases.
    if (m_phase == Sending && !startReceiving())
        return;
    finish(Outcome::Finished, {});
}

// Returns false when a slot of phaseEnded or phaseStarted aborted or restarted the upload.
bool OnlineCheck::startReceiving()
{
    const quint64 run = m_run;
    // Between the two phases m_phase is -1, so progress reports reentering from a slot are
    // ignored.
    m_phase = -1;
    emit phaseEnded(Sending);
    if (m_run != run)
        return false;
    m_phase = Receiving;
    // A missing Content-Length is reported as -1, the same unknown total trustedTotal uses.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit phaseStarted(Receiving, length.isValid() ? length.toLongLong() : -1);
    return m_run == run;
}

void OnlineCheck::finish(Outcome outcome, const QString &reason)
{
    // The reply says nothing more; until the outcome is out the upload still
    // runs, so that a slot of phaseEnded may abort it.
    dropReply();
    // The run is read after dropReply, so only a slot's abort or restart can change it.
    const quint64 run = m_run;
    const int phase = m_phase;
    m_phase = -1;
    if (phase != -1)
        emit phaseEnded(phase);
    if (m_run != run)
        return;
    m_active = false;
    // The members are emptied before the emit, so a slot that starts a new upload finds them
    // clear.
    const QByteArray body = std::exchange(m_body, {});
    const QUrl from = std::exchange(m_from, {});
    if (outcome == Outcome::Finished)
        emit finished(body, from);
    else
        emit failed(reason);
}

// Reads m_reply, so it must run before finish drops the reply.
QString OnlineCheck::failureReason() const
{
    const QString where = m_reply->url().toDisplayString();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400) {
        QString answer = QStringLiteral("HTTP ") + QString::number(status.toInt());
        const QString phrase = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (!phrase.isEmpty())
            answer += u' ' + phrase;
        return QStringLiteral("The validation service at %1 answered %2.").arg(where, answer);
    }
    switch (m_reply->error()) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout (abort() disconnects first)
        // A timeout of 30000 ms reads "30 seconds", 1500 ms reads "1.5 seconds".
        return QStringLiteral("The connection to %1 timed out: no data moved for %2 seconds.")
            .arg(where, QString::number(m_timeoutMs / 1000.0));
    case QNetworkReply::SslHandshakeFailedError:
        // Prefers the errors collected from sslErrors over the reply's generic text.
        return QStringLiteral("The secure (TLS) connection to %1 failed: %2")
            .arg(where, m_tlsProblems.isEmpty() ? m_reply->errorString() : m_tlsProblems);
    default:
        return QStringLiteral("The upload to %1 failed: %2").arg(where, m_reply->errorString());
    }
}

void OnlineCheck::dropReply()
{
    QNetworkReply *reply = m_reply;
    // m_reply is cleared before anything else, so reentrant calls find no reply; the disconnect
    // keeps abort's own signals from reaching this object, and deleteLater allows being called
    // from inside one of the reply's signals.
    m_reply = nullptr;
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

} // namespace velmora
