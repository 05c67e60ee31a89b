// The online validation dialog against a server on 127.0.0.1: the waiting
// page, the upload of the bytes it is given, the reply shown with the
// service's address, failures reported once while the dialog stays, a
// refused service address, and closing the dialog stopping the request.

#include "validation/onlinecheck.h"
#include "validation/tfrmonline.h"

#include "tests/support/eventwait.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scriptedquestions.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <functional>

using namespace velmora;

namespace {

QString words(const QString &name)
{
    // Returns the key itself for every other name, so error texts start with their key, as in
    // "ValidationFailed: ". For the waiting page it gives text with <, > and &, so the test can
    // see they are escaped.
    return name == QLatin1String("CheckingFile") ? QStringLiteral("Checking <the> sheet & waiting") : name;
}

class OnlineDialog : public ::testing::Test {
protected:
    // Opens the dialog on `sheet`; `act` works it while it is open.
    int run(const QByteArray &sheet, const QString &service, const std::function<int(TfrmOnline &)> &act)
    {
        // Replaces the modal loop with `act`, which drives the open dialog. Its return becomes the
        // dialog's result, and validate returns it. `act` is captured by reference and lives for
        // the whole validate call.
        dialog.setDialogRunner([&](QDialog &) { return act(dialog); });
        return dialog.validate(sheet, service);
    }
    QString service(const TestServer &server) const
    {
        // Only scheme, host and port. The validator's path and query are added from the setting,
        // as the request line checks confirm.
        return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }

    // Collects the errors the dialog reports. takeErrors hands them over and empties the list, so
    // each check sees only new ones.
    ScriptedQuestions questions;
    TfrmOnline dialog{questions, words, false};
};

TEST_F(OnlineDialog, WaitingPageThenTheReplyWithTheServiceAsItsOrigin)
{
    TestServer server;
    server.respond = [](const ReceivedRequest &) { return httpResponse("200 OK", "<html><p>No error</p></html>"); };
    const QByteArray sheet = "h1 {\r\n  color: red;\r\n}\r\n";
    run(sheet, service(server), [&](TfrmOnline &d) {
        // The waiting page first; the upload a second later.
        EXPECT_TRUE(d.shownPage().contains("Checking &lt;the&gt; sheet &amp; waiting")) << d.shownPage().toStdString();
        EXPECT_TRUE(d.uploadTimer()->isActive());
        EXPECT_EQ(d.uploadTimer()->interval(), 1000);
        EXPECT_TRUE(server.requests.isEmpty());
        // Called directly instead of waiting the timer's second.
        d.upload();
        EXPECT_TRUE(waitFor([&] { return !d.shownReply().isEmpty(); }));
        return int(QDialog::Rejected);
    });
    ASSERT_EQ(server.requests.size(), 1);
    const ReceivedRequest &request = server.requests.first();
    EXPECT_EQ(request.requestLine, "POST /css-validator/validator?usermedium=all HTTP/1.1");
    const QByteArray contentType = request.headers.value("content-type");
    // Nine is the length of "boundary=", so the boundary is whatever follows it in the header.
    const QByteArray boundary = contentType.mid(contentType.indexOf("boundary=") + 9);
    EXPECT_EQ(request.body, multipartUpload(sheet, boundary).body);
    EXPECT_EQ(dialog.shownReply(), "<html><p>No error</p></html>");
    EXPECT_EQ(dialog.shownAddress(), server.url());
    // The progress bar is hidden once the reply is shown.
    EXPECT_TRUE(dialog.progressBar()->isHidden());
}

TEST_F(OnlineDialog, FailureIsReportedOnceAndTheDialogStays)
{
    TestServer server;
    server.respond = [](const ReceivedRequest &) { return httpResponse("500 Internal Server Error", "oops"); };
    run("a{}", service(server), [&](TfrmOnline &d) {
        d.upload();
        // A status text marks that the failure was handled.
        EXPECT_TRUE(waitFor([&] { return !d.statusLabel()->text().isEmpty(); }));
        EXPECT_TRUE(d.shownReply().isEmpty());
        // On failure the dialog keeps the waiting page and shows no reply.
        EXPECT_FALSE(d.shownPage().isEmpty()); // still the waiting page
        const QStringList errors = questions.takeErrors();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).startsWith("ValidationFailed: ")) << errors.value(0).toStdString();
        EXPECT_TRUE(errors.value(0).contains("500")) << errors.value(0).toStdString();
        // One request at a time, and another try works from the dialog.
        server.respond = [](const ReceivedRequest &) { return httpResponse("200 OK", "fine"); };
        d.upload();
        EXPECT_TRUE(waitFor([&] { return d.shownReply() == "fine"; }));
        return int(QDialog::Rejected);
    });
}

TEST_F(OnlineDialog, TimeoutIsAFailure)
{
    TestServer server;
    server.respond = [](const ReceivedRequest &) { return QByteArray(); }; // never answers
    // Set on the dialog's check before validate, so the upload below uses 300 ms.
    dialog.check().setTimeout(300);
    run("a{}", service(server), [&](TfrmOnline &d) {
        d.upload();
        EXPECT_TRUE(waitFor([&] { return !d.statusLabel()->text().isEmpty(); }));
        const QStringList errors = questions.takeErrors();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).contains("timed out")) << errors.value(0).toStdString();
        return int(QDialog::Rejected);
    });
}

TEST_F(OnlineDialog, ClosingStopsTheRequestAndReportsNothing)
{
    TestServer server;
    server.respond = [](const ReceivedRequest &) { return QByteArray(); }; // keeps the request waiting
    run("a{}", service(server), [&](TfrmOnline &d) {
        d.upload();
        EXPECT_TRUE(waitFor([&] { return !server.requests.isEmpty(); }));
        // reject during a running request must stop the timer and the check, and close the
        // connection without an error.
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(dialog.uploadTimer()->isActive());
    EXPECT_FALSE(dialog.check().running());
    EXPECT_TRUE(waitFor([&] { return server.closedByClient == 1; }));
    EXPECT_TRUE(questions.takeErrors().isEmpty());
    EXPECT_TRUE(dialog.shownReply().isEmpty());
}

TEST_F(OnlineDialog, ClosingBeforeTheUploadSendsNothing)
{
    TestServer server;
    // Rejected before the timer fires, so the upload must never start.
    run("a{}", service(server), [&](TfrmOnline &d) {
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(dialog.uploadTimer()->isActive());
    // Time enough for the timer, had it still run.
    QTimer wait;
    wait.setSingleShot(true);
    // 1500 ms exceeds the 1000 ms interval. waitFor's own result is not needed, only the time
    // passed.
    wait.start(1500);
    waitFor([&] { return !wait.isActive(); });
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(OnlineDialog, RefusedServiceIsReportedAndNothingOpens)
{
    bool opened = false;
    dialog.setDialogRunner([&](QDialog &) {
        opened = true;
        return int(QDialog::Rejected);
    });
    // Plain http to a non-loopback host is refused before any dialog opens, so the runner is never
    // called.
    dialog.validate("a{}", QStringLiteral("http://example.org"));
    EXPECT_FALSE(opened);
    const QStringList errors = questions.takeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("ValidatorRefused: ")) << errors.first().toStdString();
}

TEST_F(OnlineDialog, SecureServiceTrustedByItsCertificate)
{
    // An empty optional when no certificate could be made.
    const std::optional<TestCertificate> &made = testCertificate();
    if (!made)
        GTEST_SKIP() << "the openssl program is needed to make the test certificate";
    TestServer server(serverTls(*made));
    server.respond = [](const ReceivedRequest &) { return httpResponse("200 OK", "secure reply"); };
    // Trust is set on the dialog's check before validate, so the upload uses it.
    dialog.check().setTlsConfiguration(trustingTls(*made));
    run("a{}", QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()), [&](TfrmOnline &d) {
        d.upload();
        EXPECT_TRUE(waitFor([&] { return !d.shownReply().isEmpty(); }));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(dialog.shownReply(), "secure reply");
    EXPECT_EQ(dialog.shownAddress().scheme(), "https");
}

} // namespace
