#pragma once
// Sending the current stylesheet to the online CSS validation service and
// receiving its reply page: the stylesheet goes as one multipart file upload
// (from memory; no file is written), the reply comes back whole, with the
// address it came from, for the editor's dialog to show. The pieces of the
// request are plain functions; OnlineCheck runs one upload at a time on the
// event loop and reports its progress.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QNetworkAccessManager;
class QNetworkReply;
QT_END_NAMESPACE

namespace velmora {

// The multipart body of the upload and the request's content type.
//   body: "\r\n--" boundary "\r\n"
//         "Content-Disposition: form-data; name=\"file\"; filename=\"c:\\web-check.css\"\r\n"
//         "Content-Type: text/css\r\n\r\n" <the sheet's bytes, unchanged> "\r\n--" boundary "--\r\n"
//   contentType: "multipart/form-data; boundary=" boundary
// The file name the service sees is always the literal c:\web-check.css.
struct MultipartUpload {
    QByteArray boundary;
    QByteArray contentType;
    QByteArray body;
};

MultipartUpload multipartUpload(const QByteArray &sheet, const QByteArray &boundary);

// A fresh boundary: 27 hyphens and 15 characters of [0-9A-Za-z] drawn from
// the system's random generator (42 characters in all).
QByteArray randomBoundary();

// The upload of a sheet, under a boundary from `draw` that does not occur in
// the sheet's bytes: one that does is drawn again.
MultipartUpload uploadFor(const QByteArray &sheet, const std::function<QByteArray()> &draw = randomBoundary);

// The validator's address for the service setting (scheme, host, port, and
// optionally a folder the validator is installed under): its path plus
// "/css-validator/validator", query "usermedium=all". nullopt, with the
// reason in `problem` (when given), for text that is no absolute http or
// https address, one with a query or fragment, or a plain "http:" address of
// a host that is not this machine (127.0.0.0/8, ::1, "localhost").
std::optional<QUrl> validatorAddress(const QString &service, QString *problem = nullptr);

// One upload to the validator at a time. The request is a POST with the
// multipart body, User-Agent "Mozilla/4.0 (compatible; MSIE 6.0; Win32)" and
// Accept "*/*"; cookies the service sets are kept for the following
// requests; certificates are always verified; a redirect is followed only to
// the same origin or to an https address.
//
// Each phase (Sending, then Receiving) is reported by phaseStarted, any number
// of phaseProgress and phaseEnded; then exactly one of finished or failed.
// A failure ends the running phase first, so every started phase ends.
// After abort() nothing more is emitted for that upload.
class OnlineCheck : public QObject {
    Q_OBJECT
public:
    enum Phase { Sending = 0, Receiving = 1 };
    Q_ENUM(Phase)

    static constexpr int kDefaultTimeoutMs = 60000;

    explicit OnlineCheck(QObject *parent = nullptr);
    ~OnlineCheck() override; // aborts a running upload

    // The longest time without any data moving, in milliseconds (the
    // transfer timeout); applies to uploads started afterwards.
    void setTimeout(int milliseconds);
    int timeout() const { return m_timeoutMs; }

    // The TLS settings of https requests (trusted certificates, protocols).
    // The peer is verified whatever the configuration says.
    void setTlsConfiguration(const QSslConfiguration &tls);

    // Starts uploading `sheet` to `validator` (see validatorAddress()); false,
    // with nothing started, while an upload is running.
    bool start(const QUrl &validator, const QByteArray &sheet);
    bool running() const { return m_active; }

    // Stops the running upload and closes its connection; nothing is emitted
    // for it afterwards.
    void abort();

signals:
    // For a progress bar; a total is -1 (or 0) while it is unknown, and done
    // never exceeds a known total.
    void phaseStarted(int phase, qint64 total);
    void phaseProgress(int phase, qint64 done, qint64 total);
    void phaseEnded(int phase);
    // The whole reply body and the address it came from, after redirects.
    void finished(const QByteArray &reply, const QUrl &from);
    // No network, DNS, TLS, timeout, an HTTP error status (>= 400), a refused
    // redirect...: the reason as text, once.
    void failed(const QString &reason);

private:
    enum class Outcome { Finished, Failed };

    void onUploadProgress(qint64 sent, qint64 total);
    void onDownloadProgress(qint64 received, qint64 total);
    void onRedirected(const QUrl &target);
    void onReplyFinished();
    // Ends the sending phase and starts receiving; false when a slot aborted.
    bool startReceiving();
    // Ends the running phase, then reports the outcome (unless aborted).
    void finish(Outcome outcome, const QString &reason);
    QString failureReason() const;
    void dropReply();

    QNetworkAccessManager *m_manager = nullptr;
    QSslConfiguration m_tls;
    int m_timeoutMs = kDefaultTimeoutMs;
    QPointer<QNetworkReply> m_reply;
    bool m_active = false; // from start() until the outcome is out or abort()
    quint64 m_run = 0;     // counts starts and aborts: a slot's abort() stops what follows
    int m_phase = -1;      // the running phase, -1 for none
    QUrl m_requested;      // the address asked for last: the validator's, or an accepted redirect's
    QString m_tlsProblems;
    QByteArray m_body; // the reply, kept while its last phase ends
    QUrl m_from;
};

} // namespace velmora
