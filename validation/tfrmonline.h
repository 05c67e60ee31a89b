#pragma once
// The online validation dialog `TfrmOnline` ("Online Check"): a waiting page
// while the stylesheet goes to the validation service, then the service's
// reply page as it came. The sheet is sent from memory, one request at a
// time; closing the dialog stops the request, and nothing is reported from
// a closed dialog.

#include "services/questions.h"

#include <QByteArray>
#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSslConfiguration;
class QTimer;
class QWebEngineView;

namespace velmora {

class OnlineCheck;

class TfrmOnline : public QDialog {
    Q_OBJECT

public:
    // The scheme a reply too large for the browser's own page loading is
    // served under (registered before the application starts).
    static constexpr const char *kReplyScheme = "velmora-reply";
    static void registerReplyScheme();

    // `browser`: show the pages in a browser view (else they are only kept,
    // for tests); `lookup` gives the language file's messages.
    TfrmOnline(Questions &questions, MessageLookup lookup, bool browser, QWidget *parent = nullptr);
    ~TfrmOnline() override;

    // Runs the dialog modally; tests drive the shown dialog instead. Empty:
    // exec().
    void setDialogRunner(std::function<int(QDialog &)> run) { m_run = std::move(run); }

    // Shows the waiting page and, a second later, sends `sheet` (the bytes
    // a save would write) to the validator of `service`; then shows the
    // reply. A service address that is refused is reported and nothing is
    // sent.
    int validate(const QByteArray &sheet, const QString &service);

    // The transfer: its timeout and TLS configuration (tests).
    OnlineCheck &check() const { return *m_check; }

    // What the browser shows (or would show): the page and its address.
    QString shownPage() const { return m_shownPage; }
    QUrl shownAddress() const { return m_shownAddress; }
    QByteArray shownReply() const { return m_shownReply; }

    // The waiting page, with the message shown on it.
    static QString waitingPage(const QString &message, const QUrl &service);

    QLabel *statusLabel() const { return m_status; }
    QProgressBar *progressBar() const { return m_progress; }
    QTimer *uploadTimer() const { return m_timer; }
    QWebEngineView *view() const { return m_view; }

    // Sends now (the timer's work).
    void upload();

protected:
    void done(int result) override;

private:
    void showReply(const QByteArray &reply, const QUrl &from);
    void fail(const QString &reason);

    Questions &m_questions;
    MessageLookup m_lookup;
    std::function<int(QDialog &)> m_run;
    OnlineCheck *m_check = nullptr;

    QByteArray m_sheet;
    QUrl m_validator;
    QString m_shownPage;
    QUrl m_shownAddress;
    QByteArray m_shownReply;

    QWebEngineView *m_view = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace velmora
