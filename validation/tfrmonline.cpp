/*
 * Runs the online check dialog: validate() checks the service address, shows a waiting page,
 * starts a one-second single-shot timer and then runs the dialog modally. The timer's upload()
 * hands the sheet to the OnlineCheck, whose phase signals drive the progress bar and whose
 * finished or failed signal shows the reply page or the reason. Closing goes through done(), which
 * stops the timer and aborts the upload first. A reply too large for the view's in-memory loading
 * is served through a scheme handler on the view's profile.
 */
#include "validation/tfrmonline.h"

#include "artwork/icons.h"
#include "preview/previewpage.h"
#include "validation/onlinecheck.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace velmora {

namespace {

// How long the waiting page shows before the sheet is sent.
constexpr int kUploadDelayMs = 1000;
// The largest page the browser loads from memory by itself.
constexpr qsizetype kLargestInlinePage = 2 * 1024 * 1024 - 1024;

// Serves the last reply too large to be loaded as a page of its own.
class ReplySchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // Replaces the body served to later requests; a request already answered keeps the buffer it
    // was given.
    void setReply(const QByteArray &reply) { m_reply = reply; }
    // Answers every request under the scheme, whatever its path, with the stored reply as
    // text/html; the buffer is parented to the job, so it goes with the job.
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        auto *buffer = new QBuffer(job);
        buffer->setData(m_reply);
        job->reply(QByteArrayLiteral("text/html"), buffer);
    }

private:
    QByteArray m_reply;
};

} // namespace

void TfrmOnline::registerReplyScheme()
{
    // Must run before the web engine profile exists. Path syntax gives addresses with no host,
    // such as velmora-reply:reply, and SecureScheme lets the page count as a secure origin.
    QWebEngineUrlScheme scheme(kReplyScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

TfrmOnline::TfrmOnline(Questions &questions, MessageLookup lookup, bool browser, QWidget *parent)
    : QDialog(parent)
    , m_questions(questions)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_check(new OnlineCheck(this))
{
    setObjectName(QStringLiteral("frmOnline"));
    setWindowTitle(QStringLiteral("Online Check"));
    resize(760, 560);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a browser the stretch keeps the bottom bar at the foot, and pages are only recorded
    // in the shown* fields.
    if (browser) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("EmbeddedWB1"));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        QWebEngineSettings *settings = m_view->page()->settings();
        // The reply is read, not run: no script, no local files.
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        column->addWidget(m_view, 1);
    } else {
        column->addStretch(1);
    }

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlBottom"));
    auto *row = new QHBoxLayout(bar);
    auto *help = new QPushButton(bar);
    help->setObjectName(QStringLiteral("btnHelp"));
    help->setIcon(actionIcon(ActionIcon::Help));
    help->setToolTip(QStringLiteral("Ayuda"));
    help->setAutoDefault(false);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("Label1"));
    // Plain text, so a failure reason that contains markup is shown as written.
    m_status->setTextFormat(Qt::PlainText);
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->hide();
    auto *close = new QPushButton(QStringLiteral("Cerrar"), bar);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    row->addWidget(help);
    row->addWidget(m_status, 1);
    row->addWidget(m_progress, 1);
    row->addWidget(close);
    column->addWidget(bar);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kUploadDelayMs);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { m_questions.help(QStringLiteral("/w3conline.htm")); });
    connect(m_timer, &QTimer::timeout, this, &TfrmOnline::upload);
    connect(m_check, &OnlineCheck::phaseStarted, this, [this](int, qint64 total) {
        // An unknown total (-1 or 0) gives the range 0..0, the bar's busy display; a known total
        // is capped at INT_MAX, so 5,000,000,000 becomes 2,147,483,647.
        m_progress->setRange(0, total > 0 ? int(std::min<qint64>(total, INT_MAX)) : 0);
        m_progress->setValue(0);
        m_progress->show();
    });
    connect(m_check, &OnlineCheck::phaseProgress, this, [this](int, qint64 doneBytes, qint64 total) {
        // Unknown totals keep the busy range set at phaseStarted; done is clamped to the total
        // before it is shown.
        if (total > 0) {
            m_progress->setRange(0, int(std::min<qint64>(total, INT_MAX)));
            m_progress->setValue(int(std::min<qint64>(doneBytes, total)));
        }
    });
    connect(m_check, &OnlineCheck::phaseEnded, this, [this](int) { m_progress->hide(); });
    connect(m_check, &OnlineCheck::finished, this, &TfrmOnline::showReply);
    connect(m_check, &OnlineCheck::failed, this, &TfrmOnline::fail);
}

// Aborting here keeps any signal of a running upload from reaching a dialog that is being
// destroyed.
TfrmOnline::~TfrmOnline() { m_check->abort(); }

QString TfrmOnline::waitingPage(const QString &message, const QUrl &service)
{
    // The service's own look: its stylesheet and logo, relative to the
    // validator's folder on the service.
    QString page =
        QStringLiteral("<html><head><title>The W3C CSS Validation Service</title>"
                       "<style type=\"text/css\">@import url(\"style/base.css\");</style></head>"
                       "<body style=\"border: 0px; margin: 0px; padding: 0px; \">"
                       "<div id=\"banner\"><h1 id=\"title\"><a href=\"https://www.w3.org/\">"
                       "<img height=\"48\" alt=\"W3C\" src=\"images/w3c.png\"></a> CSS Validation Service</h1></div>"
                       "<table width=\"100%\" height=\"80%\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>"
                       "<div align=\"center\">%CO%</div></td></tr></table></body></html>");
    Q_UNUSED(service);
    // The message is HTML-escaped, so "a<b" becomes "a&lt;b", and it takes the place of the four
    // characters of %CO%.
    return page.replace(page.indexOf(QLatin1String("%CO%")), 4, message.toHtmlEscaped());
}

int TfrmOnline::validate(const QByteArray &sheet, const QString &service)
{
    QString problem;
    const std::optional<QUrl> address = validatorAddress(service, &problem);
    // A refused address is reported and the dialog is never run: Rejected is returned at once.
    if (!address) {
        m_questions.error(QStringLiteral("ValidatorRefused"), problem);
        return QDialog::Rejected;
    }
    m_sheet = sheet;
    m_validator = *address;
    m_status->clear();
    m_progress->hide();
    m_shownReply.clear();
    m_shownPage = waitingPage(m_lookup(QStringLiteral("CheckingFile")), m_validator);
    m_shownAddress = m_validator.resolved(QUrl(QStringLiteral("./")));
    if (m_view)
        m_view->setHtml(m_shownPage, m_shownAddress);
    // Started before the modal loop, so the timer fires inside that loop a second later and calls
    // upload().
    m_timer->start();
    return m_run ? m_run(*this) : exec();
}

void TfrmOnline::upload()
{
    // Stopping the timer keeps a direct call from being followed by a second one from a
    // still-pending timer.
    m_timer->stop();
    m_status->clear();
    if (!m_check->running())
        m_check->start(m_validator, m_sheet);
}

void TfrmOnline::done(int result)
{
    // Nothing is sent, nor reported, once the dialog is closed.
    m_timer->stop();
    // The abort comes before QDialog::done, so neither finished nor failed reaches the closed
    // dialog.
    m_check->abort();
    QDialog::done(result);
}

void TfrmOnline::showReply(const QByteArray &reply, const QUrl &from)
{
    m_shownReply = reply;
    m_shownAddress = from;
    // After a reply, shownPage is empty and shownReply holds the page.
    m_shownPage.clear();
    if (!m_view)
        return;
    // Replies up to 2,096,128 bytes (2 MiB less 1 KiB) load directly, with the reply's address as
    // their base; one byte more goes through the scheme handler.
    if (reply.size() <= kLargestInlinePage) {
        m_view->setContent(reply, QStringLiteral("text/html"), from);
        return;
    }
    // Too large to load from memory: served under the editor's own scheme,
    // its relative addresses still resolving on the service.
    QWebEngineProfile *profile = m_view->page()->profile();
    // A handler installed for an earlier large reply is found and reused, so the profile holds one
    // handler for the scheme.
    auto *handler = const_cast<ReplySchemeHandler *>(
        static_cast<const ReplySchemeHandler *>(profile->urlSchemeHandler(kReplyScheme)));
    if (!handler) {
        handler = new ReplySchemeHandler(this);
        profile->installUrlSchemeHandler(kReplyScheme, handler);
    }
    // The reply is stored before the load starts, since requestStarted serves whatever the handler
    // holds when the view asks.
    handler->setReply(QByteArray::fromStdString(preview::withBaseAddress(
        reply.toStdString(), from.resolved(QUrl(QStringLiteral("./"))).toString().toStdString())));
    // The address is the same each time; loading it again fetches the newly stored reply.
    m_view->setUrl(QUrl(QString::fromLatin1(kReplyScheme) + QStringLiteral(":reply")));
}

void TfrmOnline::fail(const QString &reason)
{
    m_progress->hide();
    m_status->setText(reason);
    m_questions.error(QStringLiteral("ValidationFailed"), reason);
}

} // namespace velmora
