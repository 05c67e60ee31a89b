// The upload to the online validation service, against small HTTP and HTTPS
// servers this test runs on 127.0.0.1: the exact request the service
// receives, the reply and its address, the progress phases, certificates
// trusted only when given, the transfer timeout, abort, error statuses and
// redirects; and the plain pieces: the multipart body, its boundary and the
// validator's address from the setting. Nothing goes beyond this machine.

#include "validation/onlinecheck.h"

#include "tests/support/eventwait.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/printqstring.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QNetworkProxy>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace velmora;

namespace {

// The HTTPS cases: they need the test certificate.
class OnlineCheckTls : public testing::Test {
protected:
    // testCertificate() yields an empty optional when no certificate could be made. Skipping in
    // SetUp marks each HTTPS case as skipped, not failed, and its body never runs.
    void SetUp() override
    {
        if (!testCertificate())
            GTEST_SKIP() << "the openssl program is missing (or failed): no test certificate for the HTTPS server";
    }
};

// ---- What the check emits ----

struct Event {
    // One record per signal. Fields a kind does not carry keep their defaults: outcomes have phase
    // -1, only Finished fills reply and from, and only Failed fills reason.
    enum Kind { Started, Progress, Ended, Finished, Failed } kind;
    int phase = -1;
    qint64 done = 0;
    qint64 total = 0;
    QByteArray reply;
    QUrl from;
    QString reason;
};

// Appends one Event per signal of the check, in emission order, so phasesInOrder and count can
// judge the whole sequence after the event loop has run.
class Recorder {
public:
    explicit Recorder(OnlineCheck &check)
    {
        // m_context is the receiver, so destroying the recorder disconnects these lambdas before
        // they could touch a dead `this`. Each test declares the recorder after the check, so the
        // recorder goes first.
        QObject::connect(&check, &OnlineCheck::phaseStarted, &m_context, [this](int phase, qint64 total) {
            events += Event{Event::Started, phase, 0, total, {}, {}, {}};
        });
        // A total of zero or less means the size is not known. phasesInOrder bounds done by total
        // only when total is positive.
        QObject::connect(&check, &OnlineCheck::phaseProgress, &m_context, [this](int phase, qint64 done, qint64 total) {
            events += Event{Event::Progress, phase, done, total, {}, {}, {}};
        });
        QObject::connect(&check, &OnlineCheck::phaseEnded, &m_context,
                         [this](int phase) { events += Event{Event::Ended, phase, 0, 0, {}, {}, {}}; });
        QObject::connect(&check, &OnlineCheck::finished, &m_context, [this](const QByteArray &reply, const QUrl &from) {
            events += Event{Event::Finished, -1, 0, 0, reply, from, {}};
        });
        QObject::connect(&check, &OnlineCheck::failed, &m_context,
                         [this](const QString &reason) { events += Event{Event::Failed, -1, 0, 0, {}, {}, reason}; });
    }

    QList<Event> events;

    // Counts events of one kind. Tests use it to see that an aborted or failed upload added no
    // second outcome.
    int count(Event::Kind kind) const
    {
        return int(std::count_if(events.begin(), events.end(), [kind](const Event &e) { return e.kind == kind; }));
    }
    // True once any outcome, success or failure, has been recorded. waitUntilDone polls exactly
    // this.
    bool done() const { return count(Event::Finished) + count(Event::Failed) > 0; }
    // Needs a non-empty list. Every test calls it after waitUntilDone succeeded, so at least the
    // outcome is there.
    const Event &last() const { return events.last(); }

private:
    // Declared after events, so it is destroyed first and no signal can land in a destroyed list.
    QObject m_context; // ends the connections with the recorder
};

// The events form Sending's start, progress and end, then Receiving's, then
// one outcome; positions stay within known totals.
testing::AssertionResult phasesInOrder(const QList<Event> &events)
{
    // The phase the next Started, Progress or Ended must name. It moves on only when a phase ends.
    int expectedPhase = OnlineCheck::Sending;
    // True between a phase's Started and its Ended. An outcome while it is set fails the check, so
    // a failing upload must end its open phase before reporting.
    bool inPhase = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &e = events[i];
        const auto wrong = [&](const char *what) {
            return testing::AssertionFailure() << "event " << i << ": " << what;
        };
        switch (e.kind) {
        case Event::Started:
            // Catches a second Started before the first phase ended, and Receiving starting while
            // Sending was still expected.
            if (inPhase || e.phase != expectedPhase)
                return wrong("a phase started out of order");
            inPhase = true;
            break;
        case Event::Progress:
            if (!inPhase || e.phase != expectedPhase)
                return wrong("progress outside its phase");
            // Example: done 5 of total 0 passes because the total is unknown. Done 5 of total 3
            // fails.
            if (e.done < 0 || (e.total > 0 && e.done > e.total))
                return wrong("a position beyond its total") << " (" << e.done << " of " << e.total << ")";
            break;
        case Event::Ended:
            if (!inPhase || e.phase != expectedPhase)
                return wrong("a phase ended out of order");
            inPhase = false;
            // After Sending ends, only Receiving may follow. After Receiving ends, the expected
            // phase is past both, which Finished requires.
            ++expectedPhase;
            break;
        case Event::Finished:
        case Event::Failed:
            // Returns at the first outcome, so any event after it, or an outcome in the middle of
            // a phase, is reported as an error.
            if (inPhase || i != events.size() - 1)
                return wrong("an outcome inside a phase, or not last");
            // Failed may come after zero, one or both phases. Finished needs both to have ended.
            if (e.kind == Event::Finished && expectedPhase != OnlineCheck::Receiving + 1)
                return wrong("finished before both phases ran");
            return testing::AssertionSuccess();
        }
    }
    // Reached for an empty list, or one whose events never included an outcome.
    return testing::AssertionFailure() << "no outcome";
}

// Returns waitFor's result. Each test asserts it, so an upload that never ends fails the test
// instead of hanging it.
bool waitUntilDone(const Recorder &recorder)
{
    return waitFor([&] { return recorder.done(); });
}

// Returns the bytes after the exact, case-sensitive prefix, else empty. Example:
// "multipart/form-data; boundary=XYZ" gives "XYZ". The empty result then fails the size assertions
// that follow.
QByteArray boundaryOf(const QByteArray &contentType)
{
    const QByteArray prefix = "multipart/form-data; boundary=";
    return contentType.startsWith(prefix) ? contentType.mid(prefix.size()) : QByteArray();
}

// ---- The multipart body and its boundary ----

TEST(MultipartUpload, BodyIsTheFilePartWithTheSheetUnchanged)
{
    // The sheet's CRLF and UTF-8 bytes must pass through untouched. Every delimiter line, the
    // first included, is preceded by CRLF, and the closing one carries the trailing "--".
    const MultipartUpload upload = multipartUpload("a{b:c}\r\n\xC3\xA9", "BOUND");
    EXPECT_EQ(upload.boundary, "BOUND");
    EXPECT_EQ(upload.contentType, "multipart/form-data; boundary=BOUND");
    EXPECT_EQ(upload.body,
              QByteArray("\r\n--BOUND\r\n"
                         "Content-Disposition: form-data; name=\"file\"; filename=\"c:\\web-check.css\"\r\n"
                         "Content-Type: text/css\r\n\r\n"
                         "a{b:c}\r\n\xC3\xA9"
                         "\r\n--BOUND--\r\n"));
}

// Two draws are compared. With 15 characters from 62 choices, an equal pair would point to a fixed
// seed, not to chance.
TEST(MultipartUpload, RandomBoundaryIsHyphensAndFifteenDrawnCharacters)
{
    const QByteArray first = randomBoundary();
    const QByteArray second = randomBoundary();
    for (const QByteArray &boundary : {first, second}) {
        // ASSERT stops the case on a wrong length, before left(27) and mid(27) would be checked on
        // bytes of the wrong shape.
        ASSERT_EQ(boundary.size(), 42) << boundary.constData();
        EXPECT_EQ(boundary.left(27), QByteArray(27, '-'));
        for (char c : boundary.mid(27))
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                << boundary.constData();
    }
    EXPECT_NE(first, second);
}

// The sheet contains "--XX-1", so that draw collides and a second draw is needed. In the second
// round "--YY-1" does not occur in the sheet and is kept after one draw.
TEST(MultipartUpload, BoundaryFoundInTheSheetIsDrawnAgain)
{
    const QByteArray sheet = "p { content: \"--XX-1\"; }";
    QList<QByteArray> boundaries = {"--XX-1", "--XX-2"};
    int draws = 0;
    const MultipartUpload upload = uploadFor(sheet, [&] { return boundaries.at(draws++); });
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(upload.boundary, "--XX-2");
    // The body must equal the one built directly with the accepted boundary, so the rejected draw
    // leaves no trace in it.
    EXPECT_EQ(upload.body, multipartUpload(sheet, "--XX-2").body);

    draws = 0;
    boundaries = {"--YY-1", "--YY-2"};
    EXPECT_EQ(uploadFor(sheet, [&] { return boundaries.at(draws++); }).boundary, "--YY-1");
    EXPECT_EQ(draws, 1);
}

// ---- The validator's address ----

struct AddressCase {
    // The setting as typed, surrounding spaces included.
    const char *service;
    // When present, the full address in encoded form.
    const char *expected; // nullptr: refused
};

class ValidatorAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(ValidatorAddress, FromTheSetting)
{
    const AddressCase &c = GetParam();
    // Preset so the case can tell whether validatorAddress writes the problem. It must be cleared
    // on success and replaced by a message on refusal.
    QString problem = QStringLiteral("stale");
    const std::optional<QUrl> address = validatorAddress(QString::fromUtf8(c.service), &problem);
    if (c.expected) {
        ASSERT_TRUE(address.has_value()) << problem.toStdString();
        EXPECT_EQ(address->toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected));
        EXPECT_TRUE(problem.isEmpty());
    } else {
        // The message is streamed only when the expectation fails, that is, when an address did
        // come back, so dereferencing it there is valid.
        EXPECT_FALSE(address.has_value()) << address->toString().toStdString();
        EXPECT_FALSE(problem.isEmpty());
        EXPECT_NE(problem, QStringLiteral("stale"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Services, ValidatorAddress,
    testing::Values(
        AddressCase{"https://jigsaw.w3.org", "https://jigsaw.w3.org/css-validator/validator?usermedium=all"},
        AddressCase{" https://jigsaw.w3.org/ ", "https://jigsaw.w3.org/css-validator/validator?usermedium=all"},
        AddressCase{"https://checks.example.org:8443/tools/",
                    "https://checks.example.org:8443/tools/css-validator/validator?usermedium=all"},
        AddressCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080/css-validator/validator?usermedium=all"},
        AddressCase{"http://127.1.2.3", "http://127.1.2.3/css-validator/validator?usermedium=all"},
        AddressCase{"http://localhost", "http://localhost/css-validator/validator?usermedium=all"},
        AddressCase{"HTTP://LocalHost:81", "http://localhost:81/css-validator/validator?usermedium=all"},
        AddressCase{"http://[::1]", "http://[::1]/css-validator/validator?usermedium=all"},
        AddressCase{"http://example.org", nullptr}, AddressCase{"http://jigsaw.w3.org", nullptr},
        AddressCase{"http://localhost.example.org", nullptr}, AddressCase{"http://127.0.0.1.example.org", nullptr},
        AddressCase{"http://128.0.0.1", nullptr}, AddressCase{"ftp://x", nullptr}, AddressCase{"", nullptr},
        AddressCase{"jigsaw.w3.org", nullptr}, AddressCase{"localhost:8080", nullptr}, AddressCase{"https://", nullptr},
        AddressCase{"https://jigsaw.w3.org/?lang=es", nullptr}, AddressCase{"https://jigsaw.w3.org/#top", nullptr}));

// ---- The request ----

// All the bytes of a literal, a NUL among them included.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N - 1 drops only the terminator the literal adds. A QByteArray built from the pointer alone
    // would stop at the first embedded NUL.
    return QByteArray(text, qsizetype(N - 1));
}

struct SheetCase {
    // Becomes the suffix of the instantiated test's name.
    const char *name;
    QByteArray sheet;
};

class RequestBytes : public testing::TestWithParam<SheetCase> {};

TEST_P(RequestBytes, ServerReceivesThePostWithTheSheetAsAFile)
{
    TestServer server;
    ASSERT_TRUE(server.isListening());
    OnlineCheck check;
    Recorder recorder(check);
    // server.url() is the address given to start, and the request line below shows the path and
    // query it leads to.
    ASSERT_TRUE(check.start(server.url(), GetParam().sheet));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Finished) << recorder.last().reason.toStdString();

    ASSERT_EQ(server.requests.size(), 1);
    const ReceivedRequest &request = server.requests.first();
    EXPECT_EQ(request.requestLine, "POST /css-validator/validator?usermedium=all HTTP/1.1");
    const QByteArray contentType = request.headers.value("content-type");
    const QByteArray boundary = boundaryOf(contentType);
    // The boundary is drawn anew for each upload, so it is read back from the received header and
    // only its shape is checked.
    ASSERT_EQ(boundary.size(), 42) << contentType.constData();
    EXPECT_TRUE(boundary.startsWith(QByteArray(27, '-')));
    EXPECT_EQ(request.headers.value("user-agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Win32)");
    EXPECT_EQ(request.headers.value("accept"), "*/*");
    // Rebuilding the body with the received boundary makes the comparison exact for every byte of
    // the sheet.
    EXPECT_EQ(request.body, multipartUpload(GetParam().sheet, boundary).body);
}

// The third sheet holds CRLFs, two- to four-byte UTF-8, a lone "--" line resembling a delimiter
// start, a NUL and 0xFF. Each must arrive unchanged.
INSTANTIATE_TEST_SUITE_P(Sheets, RequestBytes,
                         testing::Values(SheetCase{"Empty", QByteArray()}, SheetCase{"Abc", "abc"},
                                         SheetCase{"LineBreaksAndUtf8",
                                                   bytes("h1 {\r\n  content: \"caf\xC3\xA9 \xE2\x80\x94 "
                                                         "\xF0\x9F\x98\x80\";\r\n}\r\n\r\n--\r\n\x00\xFF")}),
                         [](const testing::TestParamInfo<SheetCase> &info) { return info.param.name; });

TEST(OnlineCheck, ReplyComesWithItsAddressAfterBothPhases)
{
    TestServer server;
    // A 300000-byte page and a 100000-byte sheet, large enough that each phase can report progress
    // more than once.
    const QByteArray page = "<html>" + QByteArray(300000, 'v') + "</html>";
    server.respond = [&](const ReceivedRequest &) { return httpResponse("200 OK", page); };
    OnlineCheck check;
    Recorder recorder(check);
    const QByteArray sheet(100000, 'a');
    ASSERT_TRUE(check.start(server.url(), sheet));
    // start returns before the transfer is done. The work happens while waitUntilDone spins the
    // event loop.
    EXPECT_TRUE(check.running());
    ASSERT_TRUE(waitUntilDone(recorder));

    EXPECT_TRUE(phasesInOrder(recorder.events));
    ASSERT_EQ(recorder.last().kind, Event::Finished) << recorder.last().reason.toStdString();
    EXPECT_EQ(recorder.last().reply, page);
    EXPECT_EQ(recorder.last().from, server.url());
    EXPECT_FALSE(check.running());
    // Sending starts with the body's size; receiving reaches the page's size.
    EXPECT_EQ(recorder.events.first().total, multipartUpload(sheet, randomBoundary()).body.size());
    const bool pageReached = std::any_of(recorder.events.begin(), recorder.events.end(), [&](const Event &e) {
        return e.kind == Event::Progress && e.phase == OnlineCheck::Receiving && e.done == page.size();
    });
    EXPECT_TRUE(pageReached);
}

TEST(OnlineCheck, SecondStartWhileRunningIsRefused)
{
    TestServer server;
    // An empty response leaves the request unanswered, keeping the first upload running for the
    // later refusals.
    server.respond = [](const ReceivedRequest &) { return QByteArray(); };
    OnlineCheck check;
    Recorder recorder(check);
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    // Refused both at once and after the request reached the server.
    EXPECT_FALSE(check.start(server.url(), "b{}"));
    ASSERT_TRUE(waitFor([&] { return server.requests.size() == 1; }));
    EXPECT_FALSE(check.start(server.url(), "b{}"));
    EXPECT_TRUE(check.running());
    // The refused starts began no phase of their own.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](const Event &e) { return e.kind == Event::Started && e.phase == OnlineCheck::Sending; }),
              1);
    // The received body is built from "a{}", so no refused start replaced the sheet in flight.
    EXPECT_EQ(server.requests.first().body,
              multipartUpload("a{}", boundaryOf(server.requests.first().headers.value("content-type"))).body);
}

TEST(OnlineCheck, AbortEmitsNothingMoreAndClosesTheConnection)
{
    TestServer silent;
    silent.respond = [](const ReceivedRequest &) { return QByteArray(); };
    OnlineCheck check;
    Recorder recorder(check);
    ASSERT_TRUE(check.start(silent.url(), "a{}"));
    ASSERT_TRUE(waitFor([&] { return silent.requests.size() == 1; }));
    // Events before the abort are set aside. Only those from here on are judged against the second
    // upload.
    const qsizetype before = recorder.events.size();
    check.abort();
    EXPECT_FALSE(check.running());
    // abort must also close the socket, as counted by the silent server.
    EXPECT_TRUE(waitFor([&] { return silent.closedByClient == 1; }));

    // A following upload runs to its end; the aborted one says nothing meanwhile.
    TestServer answering;
    ASSERT_TRUE(check.start(answering.url(), "b{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    const QList<Event> after = recorder.events.mid(before);
    // An outcome of the aborted upload would land in this slice ahead of the new phases and break
    // the order check, or add to the Failed count below.
    EXPECT_TRUE(phasesInOrder(after));
    EXPECT_EQ(recorder.count(Event::Finished), 1);
    EXPECT_EQ(recorder.count(Event::Failed), 0);
    EXPECT_EQ(recorder.last().from, answering.url());
}

TEST(OnlineCheck, AbortFromAPhaseSignalStopsTheOutcome)
{
    TestServer server;
    OnlineCheck check;
    Recorder recorder(check);
    bool aborted = false;
    // Connected after the recorder, so Ended is recorded first. The abort then falls between the
    // end of receiving and the outcome, and no Finished may follow for this upload.
    QObject::connect(&check, &OnlineCheck::phaseEnded, [&](int phase) {
        if (phase == OnlineCheck::Receiving && !aborted) {
            check.abort();
            // The flag keeps the second upload's phaseEnded from aborting it too.
            aborted = true;
        }
    });
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    ASSERT_TRUE(waitFor([&] { return aborted; }));
    EXPECT_FALSE(check.running());

    TestServer second;
    ASSERT_TRUE(check.start(second.url(), "b{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    EXPECT_EQ(recorder.count(Event::Finished), 1);
    EXPECT_EQ(recorder.last().from, second.url());
}

TEST(OnlineCheck, TimeoutFailsSayingSo)
{
    TestServer server;
    server.respond = [](const ReceivedRequest &) { return QByteArray(); };
    OnlineCheck check;
    Recorder recorder(check);
    // A short timeout against a server that never answers, so the failure comes from the timer.
    check.setTimeout(300);
    QSignalSpy failed(&check, &OnlineCheck::failed);
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    // QSignalSpy::wait runs the event loop until failed arrives or the bound passes.
    ASSERT_TRUE(failed.wait(kEventWaitBoundMs));
    const QString reason = failed.first().first().toString();
    EXPECT_TRUE(reason.contains(QStringLiteral("timed out"))) << reason.toStdString();
    EXPECT_TRUE(phasesInOrder(recorder.events));
    EXPECT_EQ(recorder.count(Event::Finished), 0);
    EXPECT_FALSE(check.running());
}

TEST(OnlineCheck, ErrorStatusFailsOnceWithTheStatus)
{
    TestServer server;
    // The status code and its text must both appear in the reason.
    server.respond = [](const ReceivedRequest &) { return httpResponse("500 Internal Server Error", "<p>broken</p>"); };
    OnlineCheck check;
    Recorder recorder(check);
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Failed);
    EXPECT_TRUE(recorder.last().reason.contains(QStringLiteral("HTTP 500 Internal Server Error")))
        << recorder.last().reason.toStdString();
    EXPECT_TRUE(phasesInOrder(recorder.events));

    // Nothing more comes for it while another upload runs to its end.
    TestServer answering;
    ASSERT_TRUE(check.start(answering.url(), "b{}"));
    // Waiting for the second Finished gives any late failure of the first upload time to arrive.
    // The Failed count must still be one.
    ASSERT_TRUE(waitFor([&] { return recorder.count(Event::Finished) == 1; }));
    EXPECT_EQ(recorder.count(Event::Failed), 1);
}

TEST(OnlineCheck, RefusedConnectionFails)
{
    quint16 port = 0;
    {
        TestServer closed;
        // The port of a server destroyed at the end of this block, so start targets a port where
        // nothing listens any more.
        port = closed.serverPort();
    }
    OnlineCheck check;
    Recorder recorder(check);
    // The address is built by hand without the query, and start accepts it as given.
    ASSERT_TRUE(check.start(QUrl(QStringLiteral("http://127.0.0.1:%1/css-validator/validator").arg(port)), "a{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Failed);
    EXPECT_FALSE(recorder.last().reason.isEmpty());
    EXPECT_TRUE(phasesInOrder(recorder.events));
}

// ---- Redirects ----

TEST(OnlineCheckRedirect, SameOriginIsFollowed)
{
    TestServer server;
    // A relative Location on the same server is followed. The second request is the GET or POST to
    // /moved/validator, which gets the page.
    server.respond = [&](const ReceivedRequest &request) {
        if (request.requestLine.startsWith("POST /css-validator/"))
            return httpResponse("307 Temporary Redirect", {}, "Location: /moved/validator\r\n");
        return httpResponse("200 OK", "<p>moved</p>");
    };
    OnlineCheck check;
    Recorder recorder(check);
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Finished) << recorder.last().reason.toStdString();
    EXPECT_EQ(recorder.last().reply, "<p>moved</p>");
    // The reported origin is the address after the redirect, not the one start was given.
    EXPECT_EQ(recorder.last().from, server.url(QStringLiteral("/moved/validator")));
    EXPECT_EQ(server.requests.size(), 2);
}

TEST(OnlineCheckRedirect, PlainHttpToAnotherOriginIsNotFollowed)
{
    TestServer elsewhere;
    TestServer server;
    // "localhost" and another port differ from the server's origin even though both are this
    // machine, so the plain-http redirect must be refused.
    const QByteArray target = QStringLiteral("http://localhost:%1/collect").arg(elsewhere.serverPort()).toUtf8();
    server.respond = [&](const ReceivedRequest &) {
        return httpResponse("302 Found", {}, "Location: " + target + "\r\n");
    };
    OnlineCheck check;
    Recorder recorder(check);
    ASSERT_TRUE(check.start(server.url(), "a{}"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Failed);
    EXPECT_TRUE(recorder.last().reason.contains(QStringLiteral("not followed")))
        << recorder.last().reason.toStdString();
    EXPECT_TRUE(phasesInOrder(recorder.events));
    EXPECT_TRUE(elsewhere.requests.isEmpty());
    EXPECT_FALSE(check.running());
}

// ---- HTTPS ----

TEST_F(OnlineCheckTls, TrustedCertificateCarriesTheUpload)
{
    // The server presents the test certificate, and the check trusts exactly that one, so the
    // handshake passes and the server's default reply comes back.
    TestServer server(serverTls(*testCertificate()));
    OnlineCheck check;
    check.setTlsConfiguration(trustingTls(*testCertificate()));
    Recorder recorder(check);
    ASSERT_TRUE(check.start(server.url(), "abc"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Finished) << recorder.last().reason.toStdString();
    EXPECT_EQ(recorder.last().reply, "<p>valid</p>");
    EXPECT_EQ(recorder.last().from, server.url());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().body,
              multipartUpload("abc", boundaryOf(server.requests.first().headers.value("content-type"))).body);
}

TEST_F(OnlineCheckTls, UntrustedCertificateFailsBeforeAnythingIsSent)
{
    TestServer server(serverTls(*testCertificate()));
    // The system's authorities, and one that asks for no verification: the
    // peer is verified all the same.
    QSslConfiguration careless = QSslConfiguration::defaultConfiguration();
    careless.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Each pass uses a fresh check: first with the default settings, then with the careless
    // configuration. Both must fail the handshake before any request reaches the server.
    for (const std::optional<QSslConfiguration> &tls : {std::optional<QSslConfiguration>(), std::optional(careless)}) {
        OnlineCheck check;
        if (tls)
            check.setTlsConfiguration(*tls);
        Recorder recorder(check);
        ASSERT_TRUE(check.start(server.url(), "abc"));
        ASSERT_TRUE(waitUntilDone(recorder));
        ASSERT_EQ(recorder.last().kind, Event::Failed);
        EXPECT_TRUE(recorder.last().reason.contains(QStringLiteral("TLS"))) << recorder.last().reason.toStdString();
        EXPECT_EQ(recorder.count(Event::Finished), 0);
        EXPECT_TRUE(server.requests.isEmpty());
    }
}

TEST_F(OnlineCheckTls, RedirectToHttpsIsFollowed)
{
    // The plain server redirects to the secure one, a move up to https that is followed across
    // origins.
    TestServer secure(serverTls(*testCertificate()));
    secure.respond = [](const ReceivedRequest &) { return httpResponse("200 OK", "<p>secure</p>"); };
    TestServer plain;
    plain.respond = [&](const ReceivedRequest &) {
        return httpResponse("307 Temporary Redirect", {}, "Location: " + secure.url().toEncoded() + "\r\n");
    };
    OnlineCheck check;
    check.setTlsConfiguration(trustingTls(*testCertificate()));
    Recorder recorder(check);
    ASSERT_TRUE(check.start(plain.url(), "abc"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Finished) << recorder.last().reason.toStdString();
    EXPECT_EQ(recorder.last().reply, "<p>secure</p>");
    EXPECT_EQ(recorder.last().from, secure.url());
}

TEST_F(OnlineCheckTls, HttpsDoesNotRedirectToPlainHttp)
{
    TestServer plain;
    TestServer secure(serverTls(*testCertificate()));
    // The secure server redirects to plain http, a step down that must fail without the plain
    // server hearing anything.
    secure.respond = [&](const ReceivedRequest &) {
        return httpResponse("307 Temporary Redirect", {}, "Location: " + plain.url().toEncoded() + "\r\n");
    };
    OnlineCheck check;
    check.setTlsConfiguration(trustingTls(*testCertificate()));
    Recorder recorder(check);
    ASSERT_TRUE(check.start(secure.url(), "abc"));
    ASSERT_TRUE(waitUntilDone(recorder));
    ASSERT_EQ(recorder.last().kind, Event::Failed);
    EXPECT_TRUE(plain.requests.isEmpty());
}

} // namespace

int main(int argc, char **argv)
{
    // Created before any test, since Qt's network classes and event loop need an application
    // object.
    QCoreApplication app(argc, argv);
    // Only this machine's test servers are spoken to, whatever proxy the
    // environment names.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Runs after the application object has seen the arguments. Google Test then takes its own
    // flags out of argv.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
