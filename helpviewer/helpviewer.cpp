#include "helpviewer/helpviewer.h"

#include "helpviewer/helpscheme.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace velmora {

namespace {

// A contents item's target ("editores.htm#color"), as it was in the .hhc.
constexpr int kLocalRole = Qt::UserRole;

// Answers the help scheme's addresses from the opened help files.
class HelpSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    HelpSchemeHandler(const HelpLibrary &library, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_library(library)
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const HelpReply reply = m_library.reply(job->requestUrl());
        switch (reply.kind) {
        case HelpReply::Content: {
            auto *buffer = new QBuffer(job);
            buffer->setData(reply.body);
            job->reply(reply.mimeType, buffer);
            break;
        }
        case HelpReply::Redirect:
            job->redirect(reply.redirect);
            break;
        case HelpReply::NotFound:
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            break;
        }
    }

private:
    const HelpLibrary &m_library;
};

// Nothing but the help scheme is fetched: no network, no local file, for
// pictures and stylesheets as for pages.
class HelpOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().scheme() != QLatin1String(kHelpScheme))
            info.block(true);
    }
};

// Navigation as helpNavigation says: the help scheme shows, a clicked web
// link goes to the desktop's browser, the rest is refused.
class HelpPage : public QWebEnginePage {
public:
    HelpPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> openOutside, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_openOutside(std::move(openOutside))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        switch (helpNavigation(url, type == NavigationTypeLinkClicked)) {
        case HelpNavigation::Show:
            return true;
        case HelpNavigation::OpenOutside:
            if (isMainFrame)
                m_openOutside(url);
            return false;
        case HelpNavigation::Refuse:
            break;
        }
        return false;
    }

private:
    std::function<void(const QUrl &)> m_openOutside;
};

void addEntries(QTreeWidgetItem *parent, QTreeWidget *tree, const std::vector<ContentsEntry> &entries)
{
    for (const ContentsEntry &entry : entries) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, entry.name.isEmpty() ? entry.local : entry.name);
        item->setData(0, kLocalRole, entry.local);
        addEntries(item, tree, entry.children);
    }
}

// The topic of an address or a contents target, as one comparable text:
// path and fragment ("/editores.htm#color").
QString topicKey(const QString &path, const QString &fragment)
{
    return fragment.isEmpty() ? path : path + u'#' + fragment;
}

} // namespace

void HelpViewer::registerHelpScheme() { velmora::registerHelpScheme(); }

HelpViewer::HelpViewer(HelpLibrary::Locator locate, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_library(std::move(locate))
    , m_openOutside([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Ayuda"));
    resize(820, 600);

    // A profile of its own, kept in memory: nothing of the help pages is
    // stored, and only this profile knows the help scheme.
    m_profile = new QWebEngineProfile(this);
    // Handler and interceptor live as long as the profile, which goes in the
    // destructor while the library they answer from is still there.
    m_profile->installUrlSchemeHandler(kHelpScheme, new HelpSchemeHandler(m_library, m_profile));
    m_profile->setUrlRequestInterceptor(new HelpOnlyInterceptor(m_profile));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    row->addWidget(splitter);

    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("tvContents"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);

    m_view = new QWebEngineView(splitter);
    m_view->setObjectName(QStringLiteral("wbHelp"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *page = new HelpPage(
        m_profile, [this](const QUrl &url) { openOutside(url); }, m_view);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setPage(page);

    splitter->addWidget(m_tree);
    splitter->addWidget(m_view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 600});

    const auto openItem = [this](QTreeWidgetItem *item) {
        if (item && !item->data(0, kLocalRole).toString().isEmpty())
            m_view->setUrl(m_library.topicUrl(m_file, item->data(0, kLocalRole).toString()));
    };
    connect(m_tree, &QTreeWidget::itemClicked, this, openItem);
    connect(m_tree, &QTreeWidget::itemActivated, this, openItem);
    connect(m_view, &QWebEngineView::urlChanged, this, &HelpViewer::markShownTopic);
    connect(m_view, &QWebEngineView::titleChanged, this, [this](const QString &title) {
        // The address stands as the title of a page that has none.
        if (!title.isEmpty() && !title.startsWith(QLatin1String(kHelpScheme)))
            setWindowTitle(title);
    });
}

HelpViewer::~HelpViewer()
{
    // The page goes before its profile, and the profile (with the scheme's
    // handler) before the help files it reads: a request still on its way
    // must never reach a closed file.
    delete m_view;
    delete m_profile;
}

void HelpViewer::showTopic(const QString &fileName, const QString &topic)
{
    const QString named = splitTopic(topic).file;
    const QString file = named.isEmpty() ? fileName : named;
    const QUrl url = m_library.topicUrl(fileName, topic);
    fillContents(file);
    m_view->setUrl(url);
}

void HelpViewer::showContents(const QString &fileName) { showTopic(fileName, QString()); }

void HelpViewer::fillContents(const QString &fileName)
{
    const ChmFile *file = m_library.open(fileName);
    if (fileName == m_file && m_tree->topLevelItemCount() > 0 && file)
        return;
    m_file = fileName;
    m_tree->clear();
    if (file)
        addEntries(nullptr, m_tree, file->contents());
    m_tree->expandAll();
}

void HelpViewer::markShownTopic(const QUrl &url)
{
    // The first item that leads to the page and its anchor, else to the page.
    if (url.host() != helpHost(m_file))
        return;
    const QString path = normalizeHelpPath(url.path(QUrl::FullyDecoded));
    const QString shown = topicKey(path, url.fragment(QUrl::FullyDecoded));
    QTreeWidgetItem *pageItem = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const HelpTopic topic = splitTopic((*it)->data(0, kLocalRole).toString());
        if (topicKey(topic.path, topic.fragment) == shown) {
            m_tree->setCurrentItem(*it);
            return;
        }
        if (!pageItem && topic.path == path)
            pageItem = *it;
    }
    if (pageItem)
        m_tree->setCurrentItem(pageItem);
}

void HelpViewer::openOutside(const QUrl &url)
{
    if (m_openOutside)
        m_openOutside(url);
}

} // namespace velmora
