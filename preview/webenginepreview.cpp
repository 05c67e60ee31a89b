#include "preview/webenginepreview.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMutex>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPalette>
#include <QPixmap>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora {

namespace {

// The largest view the page is drawn into for a snapshot. A larger page is
// zoomed out to fit, down to Chromium's smallest zoom; what still does not fit
// is cut off at the bottom and right.
constexpr int kMaxCaptureSide = 8192;
constexpr qint64 kMaxCaptureArea = qint64(4096) * 4096;
constexpr qreal kMinZoom = 0.25;

// The page's answers arrive asynchronously; each wait asks again after this
// pause, and gives up (drawing what there is) after this many questions.
constexpr int kPollMs = 10;
constexpr int kMaxPolls = 500;

// Frames Chromium has to draw after the view took its new size before the
// picture is taken: the first one lays the page out at that size, the
// following ones make sure it reached the view.
constexpr int kFramesBeforePicture = 3;
// Frames the view draws after that before the picture is taken.
constexpr int kShownFramesBeforePicture = 2;

// A page that has not finished loading, or not answered a question of the
// preview, after this long is taken as hung (an endless script): its
// renderer goes, and the preview says so. Shown pages are asked this often.
constexpr int kStallMs = 8000;
constexpr int kPingMs = 1000;

// Cancelled navigations whose load reports are still expected.
constexpr qsizetype kMaxRefusedRemembered = 16;

// Our scripts run in their own JavaScript world, so that nothing the page
// defines (or redefines) gets in their way.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

const QString kMeasureScript = QStringLiteral("(function () {"
                                              "  var d = document.documentElement, b = document.body;"
                                              "  return [Math.max(d ? d.scrollWidth : 0, b ? b.scrollWidth : 0),"
                                              "          Math.max(d ? d.scrollHeight : 0, b ? b.scrollHeight : 0),"
                                              "          window.scrollX, window.scrollY];"
                                              "})()");

const QString kViewportScript = QStringLiteral("[window.innerWidth, window.innerHeight]");

const QString kCountFramesScript =
    QStringLiteral("(function () {"
                   "  var state = { frames: 0 };"
                   "  window.velmoraFrames = state;"
                   "  function tick() { if (++state.frames < %1) requestAnimationFrame(tick); }"
                   "  requestAnimationFrame(tick);"
                   "})()");

const QString kFramesDrawnScript = QStringLiteral("window.velmoraFrames ? window.velmoraFrames.frames : 0");

// Whether OpenGL is drawn by the processor (Mesa's llvmpipe on a virtual
// display or a machine without a graphics driver), or missing.
bool openGlIsSoftware()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return true;
    const auto *renderer = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray name = QByteArray(renderer ? renderer : "").toLower();
    context.doneCurrent();
    for (const char *software : {"llvmpipe", "softpipe", "software", "swrast"}) {
        if (name.contains(software))
            return true;
    }
    return false;
}

// The view draws the page through Qt Quick. With OpenGL drawn by the
// processor, Quick's own software renderer is several times cheaper: every
// repaint of the window is a full composite of the view otherwise. Decided
// once, before the first view exists; QT_QUICK_BACKEND set by the user wins.
void chooseSceneGraph()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        return;
    if (openGlIsSoftware())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The canonical form of a local path, for comparing where files are: links
// followed, so that a link in the page's folder leads nowhere else.
QString canonicalPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool isBlank(const QUrl &address) { return address.isEmpty() || address.toString() == QLatin1String("about:blank"); }

bool isHelpKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Keeps a page's requests for local files inside the folders the preview
// shows pages from (the page's own, the stylesheet's): a page's script reads
// no other file of the user, while its stylesheets, pictures and scripts
// load as in a browser.
class LocalFileGuard final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void allow(const QStringList &folders)
    {
        QStringList canonical;
        for (const QString &folder : folders) {
            if (!folder.isEmpty())
                canonical.append(canonicalPath(folder) + QLatin1Char('/'));
        }
        const QMutexLocker locker(&m_lock);
        m_folders = canonical;
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl address = info.requestUrl();
        if (!address.isLocalFile())
            return;
        const QString path = canonicalPath(address.toLocalFile());
        const QMutexLocker locker(&m_lock);
        for (const QString &folder : std::as_const(m_folders)) {
            if (path.startsWith(folder))
                return;
        }
        info.block(true);
    }

private:
    QMutex m_lock;
    QStringList m_folders;
};

// The page behind the view: every navigation goes to the engine's filter, and
// nothing the page's scripts do can show a window or write to the console.
class WebEnginePreviewPage final : public QWebEnginePage {
public:
    WebEnginePreviewPage(WebEnginePreview *engine, QObject *parent)
        : QWebEnginePage(parent)
        , m_engine(engine)
    {
    }

    // QWebEnginePage's destructor answers the scripts still running with an
    // empty result, when this object is no longer a WebEnginePreviewPage: the
    // capture waiting for those answers ends here, before they come.
    ~WebEnginePreviewPage() override
    {
        if (m_engine)
            ++m_engine->m_captureId;
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return !m_engine || m_engine->offerNavigation(url, isMainFrame);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
    void javaScriptAlert(const QUrl &, const QString &) override {}
    // Chromium also asks here whether a page that handles "beforeunload" may
    // be left; the editor must always be able to replace the page, so the
    // answer is yes (a page's own confirm() gets the same answer).
    bool javaScriptConfirm(const QUrl &, const QString &) override { return true; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }

private:
    QPointer<WebEnginePreview> m_engine;
};

WebEnginePreview::WebEnginePreview(QObject *parent)
    : PreviewEngine(parent)
{
    chooseSceneGraph();
    // No parent: this engine owns the view until it is put into a layout.
    m_view = new QWebEngineView;
    m_view->setObjectName(QStringLiteral("EmbeddedWB1"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_view->setPalette(palette);
    m_view->setAutoFillBackground(true);
    // The view's children (the widget that draws the page and takes its keys
    // comes and goes with the renderer) are watched as they are added.
    m_view->installEventFilter(this);
    for (QObject *child : m_view->children())
        watchWidget(child);

    createPage();

    // The watch over hung pages.
    m_stallTimer = new QTimer(this);
    m_stallTimer->setSingleShot(true);
    m_stallTimer->setInterval(kStallMs);
    connect(m_stallTimer, &QTimer::timeout, this, &WebEnginePreview::pageHung);
    m_pingTimer = new QTimer(this);
    m_pingTimer->setInterval(kPingMs);
    connect(m_pingTimer, &QTimer::timeout, this, &WebEnginePreview::askPage);
}

void WebEnginePreview::createPage()
{
    WebEnginePreviewPage *old = m_page;
    m_page = new WebEnginePreviewPage(this, m_view);
    m_page->setBackgroundColor(Qt::white);
    QWebEngineSettings *settings = m_page->settings();
    // The preview reloads on every edit: it must never take the keyboard
    // away from the editor.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, m_scriptsEnabled);
    // The author's page runs its scripts (the scroll keeping needs them), but
    // no address of a scheme the engine does not know goes to another
    // program, clicked or not.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setPage(m_page);
    m_fileGuard = new LocalFileGuard(m_page);
    m_page->setUrlRequestInterceptor(m_fileGuard);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEnginePreview::onLoadingChanged);
    if (old) {
        // Its renderer goes with it, hung or not.
        old->disconnect(this);
        delete old;
    }
}

void WebEnginePreview::setScriptsEnabled(bool enabled)
{
    m_scriptsEnabled = enabled;
    if (m_page)
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void WebEnginePreview::askPage()
{
    if (m_stallTimer->isActive() || !m_view)
        return; // a load or an earlier question is being waited for
    const int watch = m_watchId;
    m_stallTimer->start();
    const QPointer<WebEnginePreview> self(this);
    m_page->runJavaScript(QStringLiteral("0"), kWorld, [self, watch](const QVariant &) {
        if (self && self->m_watchId == watch)
            self->m_stallTimer->stop();
    });
}

void WebEnginePreview::pageHung()
{
    if (!m_view)
        return;
    ++m_watchId;
    m_pingTimer->stop();
    abortCapture();
    m_loading = false;
    m_pageShown = false;
    // A renderer busy with an endless script answers nothing, not even a
    // stop: the page goes, and a new one takes its place.
    createPage();
    m_page->load(QUrl(QStringLiteral("about:blank")));
    emit pageStalled();
}

WebEnginePreview::~WebEnginePreview()
{
    abortCapture();
    if (m_view)
        m_page->disconnect(this);
    if (m_view && !m_view->parentWidget())
        delete m_view.data();
}

QWidget *WebEnginePreview::widget() { return m_view; }

QWebEngineView *WebEnginePreview::view() const { return m_view; }

void WebEnginePreview::navigate(const QUrl &address)
{
    if (!m_view)
        return;
    // The page's own folder, and those the preview named, may be read.
    QStringList folders = m_localFolders;
    if (address.isLocalFile())
        folders.append(QFileInfo(address.toLocalFile()).absolutePath());
    m_fileGuard->allow(folders);
    // The page must finish loading in time.
    ++m_watchId;
    m_pingTimer->stop();
    if (!isBlank(address))
        m_stallTimer->start();
    m_page->load(address);
}

void WebEnginePreview::setLocalFolders(const QStringList &folders) { m_localFolders = folders; }

void WebEnginePreview::requestSnapshot(const QSize &size)
{
    // 0 x 0 asks for the page at its own size.
    m_wanted = size.isValid() ? size : QSize();
    if (m_wanted.isValid())
        beginCapture();
}

bool WebEnginePreview::offerNavigation(const QUrl &address, bool mainFrame)
{
    if (allows(address))
        return true;
    // Chromium still reports a cancelled navigation as a load that started
    // and stopped; those reports are recognised by their address and left
    // out, so that the page on show stays the loaded one.
    if (mainFrame) {
        m_refused.append(address);
        if (m_refused.size() > kMaxRefusedRemembered)
            m_refused.removeFirst();
    }
    return false;
}

void WebEnginePreview::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    const QUrl address = info.url();
    if (m_refused.contains(address)) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            m_refused.removeOne(address);
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        abortCapture();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        m_pageShown = !isBlank(address);
        // Loaded: from now on the page is asked whether it still answers.
        ++m_watchId;
        m_stallTimer->stop();
        if (m_pageShown && m_scriptsEnabled)
            m_pingTimer->start();
        emit loadCompleted(address);
        beginCapture();
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // The page that was on show before the load started still is.
        m_loading = false;
        beginCapture();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        m_pageShown = false; // an error page
        ++m_watchId;
        m_stallTimer->stop();
        break;
    }
}

void WebEnginePreview::watchWidget(QObject *object)
{
    if (object->isWidgetType())
        object->installEventFilter(this);
}

bool WebEnginePreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_view)
            watchWidget(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::Show:
        // A capture waits while the view is hidden: Chromium draws nothing
        // for a page nobody sees.
        if (watched == m_view)
            beginCapture();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isHelpKey(key))
            break;
        // Claiming the shortcut keeps a window-wide F1 from answering as
        // well; the key press that follows is the help request.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            emit helpRequested();
        return true;
    }
    default:
        break;
    }
    return PreviewEngine::eventFilter(watched, event);
}

void WebEnginePreview::beginCapture()
{
    if (m_stage != Stage::Idle || !m_wanted.isValid() || !m_pageShown || m_loading || !m_view || !m_view->isVisible())
        return;
    m_stage = Stage::Measuring;
    const int id = ++m_captureId;
    const QPointer<WebEnginePreview> self(this);
    m_page->runJavaScript(kMeasureScript, kWorld, [self, id](const QVariant &result) {
        if (self && self->current(id))
            self->onMeasured(id, result);
    });
}

void WebEnginePreview::onMeasured(int id, const QVariant &result)
{
    const QVariantList values = result.toList();
    if (values.size() != 4) {
        // The page could not answer (it is going away): a later load tries
        // again.
        m_stage = Stage::Idle;
        return;
    }
    const int pageWidth = std::max(1, values[0].toInt());
    const int pageHeight = std::max(1, values[1].toInt());
    m_scroll = QPoint(values[2].toInt(), values[3].toInt());

    qreal zoom = 1.0;
    const qreal area = qreal(pageWidth) * pageHeight;
    if (pageWidth > kMaxCaptureSide || pageHeight > kMaxCaptureSide || area > kMaxCaptureArea) {
        zoom = std::min({qreal(kMaxCaptureSide) / pageWidth, qreal(kMaxCaptureSide) / pageHeight,
                         std::sqrt(qreal(kMaxCaptureArea) / area)});
        zoom = std::max(zoom, kMinZoom);
    }
    m_normalSize = m_view->size();
    m_normalZoom = m_page->zoomFactor();
    m_enlargedSize = QSize(std::min(kMaxCaptureSide, int(std::ceil(pageWidth * zoom))),
                           std::min(kMaxCaptureSide, int(std::ceil(pageHeight * zoom))));

    m_stage = Stage::Enlarging;
    if (!qFuzzyCompare(m_normalZoom, zoom))
        m_page->setZoomFactor(zoom);
    m_view->resize(m_enlargedSize);
    waitForViewport(id, [this, id] {
        m_stage = Stage::Painting;
        m_page->runJavaScript(kCountFramesScript.arg(kFramesBeforePicture), kWorld);
        waitForPaint(id);
    });
}

// Calls `then` once the page has taken the view's current size (at the
// current zoom) as its viewport.
void WebEnginePreview::waitForViewport(int id, std::function<void()> then, int attempt)
{
    if (m_stage == Stage::Enlarging && m_view->size() != m_enlargedSize)
        m_view->resize(m_enlargedSize); // the layout took it back meanwhile
    const QPointer<WebEnginePreview> self(this);
    m_page->runJavaScript(kViewportScript, kWorld, [self, id, then = std::move(then), attempt](const QVariant &result) {
        if (!self || !self->current(id))
            return;
        const QVariantList values = result.toList();
        const qreal zoom = self->m_page->zoomFactor();
        const QSize view = self->m_view->size();
        const qreal slack = 1.0 / zoom + 1.0;
        const bool ready = values.size() == 2 && std::abs(values[0].toReal() - view.width() / zoom) <= slack &&
                           std::abs(values[1].toReal() - view.height() / zoom) <= slack;
        if (ready || attempt >= kMaxPolls) {
            then();
            return;
        }
        QTimer::singleShot(kPollMs, self, [self, id, then, attempt] {
            if (self && self->current(id))
                self->waitForViewport(id, then, attempt + 1);
        });
    });
}

void WebEnginePreview::waitForPaint(int id, int attempt)
{
    const QPointer<WebEnginePreview> self(this);
    m_page->runJavaScript(kFramesDrawnScript, kWorld, [self, id, attempt](const QVariant &result) {
        if (!self || !self->current(id))
            return;
        if (result.toInt() >= kFramesBeforePicture || attempt >= kMaxPolls) {
            self->waitForShownFrames(id);
            return;
        }
        QTimer::singleShot(kPollMs, self, [self, id, attempt] {
            if (self && self->current(id))
                self->waitForPaint(id, attempt + 1);
        });
    });
}

// Chromium has drawn the enlarged page; the view shows Chromium's frames
// through Qt Quick a little later, later still on a busy machine. The
// picture is taken once the view has drawn itself twice more.
void WebEnginePreview::waitForShownFrames(int id, int drawn)
{
    auto *quick = m_view ? m_view->findChild<QQuickWidget *>() : nullptr;
    if (!quick || !quick->quickWindow() || drawn >= kShownFramesBeforePicture) {
        takePicture(id);
        return;
    }
    const QPointer<WebEnginePreview> self(this);
    auto connection = std::make_shared<QMetaObject::Connection>();
    const auto next = [self, id, drawn, connection] {
        QObject::disconnect(*connection);
        QTimer::singleShot(kPollMs, self, [self, id, drawn] {
            if (self && self->current(id))
                self->waitForShownFrames(id, drawn + 1);
        });
    };
    *connection = connect(quick->quickWindow(), &QQuickWindow::afterRendering, this, next, Qt::QueuedConnection);
    // A view that draws nothing more (hidden meanwhile) is not waited for.
    QTimer::singleShot(kPollMs * kMaxPolls / 10, this, [connection, next] {
        if (*connection)
            next();
    });
    quick->update();
}

void WebEnginePreview::takePicture(int id)
{
    const QImage picture = m_view->grab().toImage();
    const QSize size = std::exchange(m_wanted, QSize());

    putViewBack();
    m_stage = Stage::Restoring;
    waitForViewport(id, [this] {
        m_page->runJavaScript(QStringLiteral("window.scrollTo(%1, %2)").arg(m_scroll.x()).arg(m_scroll.y()), kWorld);
        m_stage = Stage::Idle;
        beginCapture(); // a request that came in meanwhile
    });

    if (size.isValid() && !picture.isNull())
        emit snapshotReady(
            (size.isEmpty() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                .convertToFormat(QImage::Format_RGB32));
}

void WebEnginePreview::putViewBack()
{
    if (!m_view)
        return;
    if (!qFuzzyCompare(m_page->zoomFactor(), m_normalZoom))
        m_page->setZoomFactor(m_normalZoom);
    m_view->resize(m_normalSize);
    // Whoever lays the view out gets the last word on its size.
    if (QWidget *parent = m_view->parentWidget(); parent && parent->layout())
        parent->layout()->invalidate();
}

void WebEnginePreview::abortCapture()
{
    ++m_captureId;
    if (m_stage == Stage::Enlarging || m_stage == Stage::Painting)
        putViewBack();
    m_stage = Stage::Idle;
}

} // namespace velmora
