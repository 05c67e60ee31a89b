/*
 * Builds and drives the preview pane: a bar with the Apply menu (samples, then "HTML File"), the
 * page-list button and a hidden engine choice, a bar for stalled pages, and a splitter holding the
 * host-page file list and the engine panels. Requests from reload are held in m_pending and built
 * when the rebuild timer fires, but not while m_loadingTimer marks a page as still loading;
 * pageLoaded then builds the held request. Choosing a sample or a host page changes what Preview
 * renders and emits reloadWanted, so the window sends the stylesheet again. snapshotOf builds one
 * request at once and hands back the engine's picture. External browsers come from the settings'
 * browser list and run on the preview folder.
 */
#include "previewpane.h"

#include "services/questions.h"

#include "artwork/icons.h"

#include "preview/externalbrowser.h"
#include "preview/previewpage.h"

#include "services/settings.h"

#include "core/fileinput.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Index in m_tabs of the host page's source tab, which is visible only while a host page is shown.
constexpr int kHtmlSourcePage = 2;
// The page file list beside the browser: its first width, and the least.
constexpr int kFilesPanelWidth = 160;
constexpr int kFilesPanelMinimumWidth = 60;

// The pause in typing after which the preview follows.
constexpr int kTypingPauseMs = 300;
// How long a page may load before the next one is started all the same.
constexpr int kLoadingLimitMs = 1000;

// The explicit length means the text needs no terminating null.
QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PreviewPane::PreviewPane(QWidget *page, QTabWidget *tabs, QsciScintilla *htmlSource, QAction *browsers,
                         std::unique_ptr<PreviewEngine> engine, const Settings &settings, Questions &questions,
                         QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_questions(questions)
    , m_preview(std::make_unique<Preview>(nullptr))
    , m_tabs(tabs)
    , m_htmlSource(htmlSource)
    , m_browsers(browsers)
    , m_filesWidth(kFilesPanelWidth)
{
    // With no primary screen the preview keeps its own screen size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_preview->setScreenSize(screen->size().width(), screen->size().height());

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildBar(page));
    layout->addWidget(buildStalledBar(page));
    // The sample menu is parented to m_apply, so buildBar must run first; buildBrowserArea
    // connects the radio buttons that buildBar made.
    buildSampleMenu();
    layout->addWidget(buildBrowserArea(page), 1);

    connect(m_filesButton, &QToolButton::toggled, this, &PreviewPane::showFiles);
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // hostPagePicked is emitted only when the page could be read.
        if (loadhtml(QDir(m_preview->previewFolder(m_documentPath)).filePath(item->text())))
            emit hostPagePicked();
    });
    connect(m_htmlSource, &QsciScintilla::textChanged, this, &PreviewPane::hostSourceEdited);

    // The external browsers: the button runs the browser chosen last.
    m_browserMenu = new QMenu;
    // The menu has no parent; the destructor deletes it.
    m_browsers->setMenu(m_browserMenu);
    // Clicking the action itself, rather than its menu, reruns the browser chosen last.
    connect(m_browsers, &QAction::triggered, this, &PreviewPane::runLastBrowser);
    // Runs after every named object, the browser menu included, exists.
    nameObjects();

    m_rebuildTimer = new QTimer(this);
    m_rebuildTimer->setSingleShot(true);
    connect(m_rebuildTimer, &QTimer::timeout, this, [this] {
        // While a page still loads nothing is built; the request stays in m_pending and pageLoaded
        // builds it.
        if (!m_loadingTimer->isActive())
            rebuildNow();
    });
    // While the engine loads a page, the next one waits for it.
    m_loadingTimer = new QTimer(this);
    m_loadingTimer->setSingleShot(true);
    m_loadingTimer->setInterval(kLoadingLimitMs);
    // When the limit passes, pageLoaded runs as if the page had loaded, so a page that never
    // reports completion cannot hold requests back indefinitely.
    connect(m_loadingTimer, &QTimer::timeout, this, &PreviewPane::pageLoaded);

    // The Button sample is shown at start.
    m_preview->chooseSample(preview::defaultSampleIndex());
    // Sample items are the group's first actions, in table order, so a sample index is also its
    // item's index.
    m_sampleGroup->actions().at(preview::defaultSampleIndex())->setChecked(true);
    showHostSource(false);
    setEngine(std::move(engine));
}

void PreviewPane::setEngine(std::unique_ptr<PreviewEngine> engine)
{
    // A null engine leaves the current one in place.
    if (!engine)
        return;
    m_engine = std::move(engine);
    m_preview->setEngine(m_engine.get());
    m_enginePanel->layout()->addWidget(m_engine->widget());
    connect(m_engine.get(), &PreviewEngine::loadCompleted, this, &PreviewPane::pageLoaded);
    connect(m_engine.get(), &PreviewEngine::pageStalled, this, [this] {
        // Stopping the loading timer lets held requests be built; the bar offers a reload without
        // scripts.
        m_loadingTimer->stop();
        m_stalledBar->show();
    });
    // The last picture of the page asked for (the visual wizard's preview).
    connect(m_engine.get(), &PreviewEngine::snapshotReady, this, [this](const QImage &image) { m_snapshot = image; });
    connect(m_engine.get(), &PreviewEngine::helpRequested, this, &PreviewPane::browserHelpWanted);
    // The engine starts on a blank page until the first request is built.
    m_engine->navigate(QUrl(QStringLiteral("about:blank")));
    if (!m_startup)
        emit reloadWanted();
}

void PreviewPane::pageLoaded()
{
    m_loadingTimer->stop();
    // If the rebuild timer is still running, it builds the request itself when it fires, since the
    // loading timer is now stopped.
    if (m_pending && !m_rebuildTimer->isActive())
        rebuildNow();
}

QWidget *PreviewPane::buildBar(QWidget *page)
{
    m_bar = new QWidget(page);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    m_filesButton = new QToolButton(m_bar);
    m_filesButton->setText(QStringLiteral("Páginas"));
    m_filesButton->setToolTip(QStringLiteral("Páginas HTML de la carpeta del documento"));
    m_filesButton->setCheckable(true);
    // Enabled by setDocument, once there is a document folder to list.
    m_filesButton->setEnabled(false);
    m_apply = new QToolButton(m_bar);
    m_apply->setText(QStringLiteral("Aplicar"));
    m_apply->setPopupMode(QToolButton::InstantPopup);
    m_apply->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Enabled by setGridHasRows when the grid has rows.
    m_apply->setEnabled(false);
    barLayout->addWidget(m_apply);
    barLayout->addWidget(m_filesButton);
    barLayout->addStretch(1);
    // The engine choice. Only one engine is built in, so the choice stays
    // hidden; the buttons keep the switch for a second engine on its panel.
    m_engineChoice = new QWidget(m_bar);
    auto *choiceLayout = new QHBoxLayout(m_engineChoice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    m_engineButton = new QRadioButton(QStringLiteral("MSIE"), m_engineChoice);
    // Checked from the start, so engineSwitched shows the first engine's panel.
    m_engineButton->setChecked(true);
    m_secondEngineButton = new QRadioButton(QStringLiteral("Mozilla"), m_engineChoice);
    choiceLayout->addWidget(m_engineButton);
    choiceLayout->addWidget(m_secondEngineButton);
    m_engineChoice->hide();
    barLayout->addWidget(m_engineChoice);
    return m_bar;
}

void PreviewPane::buildSampleMenu()
{
    // The sample menu: exclusive check marks, "HTML File" last. The samples'
    // items are named where they are made, from the same table as their
    // captions.
    m_samples = new QMenu(m_apply);
    m_sampleGroup = new QActionGroup(m_samples);
    const auto &samples = preview::sampleElements();
    for (int i = 0; i < int(samples.size()); ++i) {
        QAction *item = m_samples->addAction(fromStd(samples[size_t(i)].caption));
        item->setObjectName(fromStd(samples[size_t(i)].name));
        item->setCheckable(true);
        m_sampleGroup->addAction(item);
        // Each item captures its own index, which is its position in m_sampleGroup.
        connect(item, &QAction::triggered, this, [this, i] { chooseSample(i); });
    }
    m_samples->addSeparator();
    // Added after all samples, so it never shifts a sample's index.
    m_htmlItem = m_samples->addAction(QStringLiteral("HTML File"));
    m_htmlItem->setCheckable(true);
    m_sampleGroup->addAction(m_htmlItem);
    // The HTML item opens the page picker instead of choosing a sample.
    connect(m_htmlItem, &QAction::triggered, this, &PreviewPane::pickHostPage);
    m_apply->setMenu(m_samples);
}

QWidget *PreviewPane::buildStalledBar(QWidget *page)
{
    // Shown when the page hung (an endless script) and was stopped.
    m_stalledBar = new QWidget(page);
    auto *layout = new QHBoxLayout(m_stalledBar);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *text = new QLabel(QStringLiteral("La página no respondía y se detuvo."), m_stalledBar);
    text->setWordWrap(true);
    m_noScriptsButton = new QToolButton(m_stalledBar);
    m_noScriptsButton->setText(QStringLiteral("Recargar sin scripts"));
    layout->addWidget(text, 1);
    layout->addWidget(m_noScriptsButton);
    m_stalledBar->hide();
    connect(m_noScriptsButton, &QToolButton::clicked, this, [this] {
        m_stalledBar->hide();
        if (m_engine)
            m_engine->setScriptsEnabled(false);
        // Scripts stay off until scriptsBackOn, which runs when a sample or another host page is
        // chosen.
        emit reloadWanted();
    });
    return m_stalledBar;
}

void PreviewPane::scriptsBackOn()
{
    m_stalledBar->hide();
    if (m_engine)
        m_engine->setScriptsEnabled(true);
}

QWidget *PreviewPane::buildBrowserArea(QWidget *page)
{
    // The host-page file list beside the browser, hidden until asked for.
    auto *split = new QSplitter(Qt::Horizontal, page);
    // The file list cannot be dragged away to nothing; it keeps at least its least width.
    split->setChildrenCollapsible(false);
    m_browserSplit = split;
    m_filesPanel = new QWidget(split);
    m_filesPanel->setMinimumWidth(kFilesPanelMinimumWidth);
    auto *filesLayout = new QVBoxLayout(m_filesPanel);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    m_files = new QListWidget(m_filesPanel);
    filesLayout->addWidget(m_files);
    m_filesPanel->hide();
    m_enginePanel = new QWidget(split);
    m_secondEnginePanel = new QWidget(split);
    m_secondEnginePanel->hide();
    auto *browserLayout = new QVBoxLayout(m_enginePanel);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    // The page takes what the pane gains or loses; the list keeps its width.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    connect(m_engineButton, &QRadioButton::clicked, this, &PreviewPane::engineSwitched);
    connect(m_secondEngineButton, &QRadioButton::clicked, this, &PreviewPane::engineSwitched);
    return split;
}

void PreviewPane::nameObjects()
{
    const std::pair<QObject *, const char *> names[] = {
        {m_bar, "pnlPreviewBar"},
        {m_filesButton, "XiButton1"},
        {m_apply, "btnApply"},
        {m_engineChoice, "pnlBrowserSelect"},
        {m_engineButton, "cbMSIE"},
        {m_secondEngineButton, "cbMozilla"},
        {m_samples, "TBXPopupMenu1"},
        {m_htmlItem, "btnHTML"},
        {m_filesPanel, "pnlFiles"},
        {m_files, "filesX"},
        {m_enginePanel, "pnlMSIE"},
        {m_secondEnginePanel, "pnlMoz"},
        {m_browserMenu, "tbxPrevMenu"},
        {m_stalledBar, "pnlStalled"},
        {m_noScriptsButton, "btnNoScripts"},
    };
    // Each object in the table must already exist.
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
}

PreviewPane::~PreviewPane()
{
    // The menu is not parented to the action that shows it.
    delete m_browserMenu;
}

void PreviewPane::engineSwitched()
{
    // Exactly one engine is chosen; its panel is the one shown.
    m_secondEngineButton->setChecked(!m_engineButton->isChecked());
    m_secondEnginePanel->setVisible(m_secondEngineButton->isChecked());
    m_enginePanel->setVisible(m_engineButton->isChecked());
    if (!m_startup)
        emit reloadWanted();
}

void PreviewPane::setDocument(const QString &documentPath, TextEncoding encoding)
{
    m_documentPath = documentPath;
    m_encoding = encoding;
    m_filesButton->setEnabled(true);
    refreshShownFiles();
    // When the document has a folder but the preview writes to another one, the window is told.
    const QString home = Preview::documentFolder(documentPath);
    if (!home.isEmpty() && m_preview->previewFolder(documentPath) != home)
        emit writesElsewhere();
}

void PreviewPane::setGridHasRows(bool rows) { m_apply->setEnabled(rows); }

void PreviewPane::reload(StylesheetSource stylesheet, std::string declarations, bool afterPause)
{
    // A new request replaces any waiting one, so only the latest is built.
    m_pending = Request{std::move(stylesheet), std::move(declarations)};
    // A request that should show soon is not put off by typing after it.
    if (!afterPause) {
        m_rebuildSoon = true;
        m_rebuildTimer->start(0);
    } else if (!(m_rebuildTimer->isActive() && m_rebuildSoon)) {
        m_rebuildSoon = false;
        m_rebuildTimer->start(kTypingPauseMs);
    }
}

void PreviewPane::rebuildNow()
{
    m_rebuildTimer->stop();
    if (!m_pending)
        return;
    // The request is moved out before building, so a reload during the build is kept for the next
    // one.
    const Request request = std::move(*m_pending);
    m_pending.reset();
    runCommand(m_questions, [&] {
        const QString error = m_preview->reload(m_documentPath, request.stylesheet, request.declarations);
        if (error.isEmpty()) {
            // Without an engine nothing is loading, so later requests need not wait.
            if (m_engine)
                m_loadingTimer->start();
            return;
        }
        // The preview names the file and the reason as "file: reason" (the
        // system's reasons hold no ": "), or only the page it had no folder
        // for.
        const qsizetype colon = error.lastIndexOf(QStringLiteral(": "));
        if (colon < 0)
            m_questions.error(QStringLiteral("PreviewError"), error);
        else
            m_questions.fileError(QStringLiteral("PreviewFailed"), error.left(colon), error.mid(colon + 2));
    });
}

void PreviewPane::snapshotOf(StylesheetSource stylesheet, std::string declarations,
                             std::function<void(const QImage &)> done, int timeoutMs)
{
    reload(std::move(stylesheet), std::move(declarations));
    // Builds at once, without waiting for either timer.
    rebuildNow();
    if (!m_engine) {
        done(QImage());
        // With no engine, the caller gets an empty image straight away.
        emit reloadWanted();
        return;
    }
    // Everything the wait connects goes with this object.
    auto *wait = new QObject(this);
    auto finish = [this, wait, done](const QImage &image) {
        // The property makes finish run once, even when the snapshot, a stall and the timeout all
        // arrive.
        if (wait->property("finished").toBool())
            return;
        wait->setProperty("finished", true);
        // Deleting the wait object ends every connection below; deleteLater, because finish may
        // run inside one of its signals.
        wait->deleteLater();
        done(image);
        // Asks for the window's current stylesheet again, replacing the snapshot's request in the
        // shown preview.
        emit reloadWanted();
    };
    PreviewEngine *engine = m_engine.get();
    // Once the page has loaded, the engine is asked for its picture.
    connect(engine, &PreviewEngine::loadCompleted, wait, [engine] { engine->requestSnapshot(QSize(0, 0)); });
    connect(engine, &PreviewEngine::snapshotReady, wait, finish);
    connect(engine, &PreviewEngine::pageStalled, wait, [finish] { finish(QImage()); });
    QTimer::singleShot(timeoutMs, wait, [finish] { finish(QImage()); });
}

void PreviewPane::chooseSample(int index)
{
    scriptsBackOn();
    // External browsers are enabled only while a host page is shown.
    m_browsers->setEnabled(false);
    m_preview->chooseSample(index);
    const QList<QAction *> items = m_sampleGroup->actions();
    // An index out of range still reaches the preview, but no check mark moves.
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
    showHostSource(false);
    emit reloadWanted();
}

void PreviewPane::pickHostPage()
{
    // The file dialog starts in the document's folder.
    const QString fileName = m_questions.htmlPageFileName(QFileInfo(m_documentPath).absolutePath());
    if (fileName.isEmpty()) {
        // The check mark goes back to what is shown.
        const int sample = m_preview->sampleIndex();
        // With no sample shown, a host page is, and the HTML item stays checked.
        if (sample >= 0)
            m_sampleGroup->actions().at(sample)->setChecked(true);
        return;
    }
    loadhtml(fileName);
}

bool PreviewPane::loadhtml(const QString &fileName)
{
    // Only the opened stylesheet's file name, without its folder, goes to the preview.
    const QString opened = QFileInfo(m_openedStylesheet).fileName();
    try {
        m_preview->loadhtml(fileName, opened.toStdString());
    } catch (const FileError &error) {
        reportFileError(m_questions, QStringLiteral("ReadFailed"), error);
        // A page that cannot be read leaves the pane unchanged.
        return false;
    }
    scriptsBackOn();
    m_browsers->setEnabled(true);
    m_htmlItem->setChecked(true);
    // The detected encoding is kept so that edits are written back in it.
    m_pageEncoding = detectEncoding(m_preview->beforeText());
    // Keeps hostSourceEdited from writing the text just set back into the page.
    m_settingText = true;
    m_htmlSource->setText(decodeText(m_preview->beforeText(), m_pageEncoding));
    m_settingText = false;
    showHostSource(true);
    emit reloadWanted();
    return true;
}

void PreviewPane::hostSourceEdited()
{
    // Text set by loadhtml, and edits made while no host page is shown, are ignored.
    if (m_settingText || !m_preview->hostMode())
        return;
    m_preview->setHostPageText(encodeText(m_htmlSource->text(), m_pageEncoding));
}

void PreviewPane::showFiles(bool shown)
{
    if (!shown) {
        // The width is stored on hiding, for the next showing.
        if (m_filesPanel->isVisible())
            m_filesWidth = m_filesPanel->width();
        m_filesPanel->hide();
        return;
    }
    m_filesPanel->show();
    // At most a third of the pane, so that the page stays in view beside it.
    const int total = m_browserSplit->width() - m_browserSplit->handleWidth();
    // With 600 pixels and a stored 160, the list gets min(160, 200) = 160; with 120 pixels,
    // min(160, 40) = 40 is raised to the least width, 60.
    const int width = std::max(std::min(m_filesWidth, total / 3), kFilesPanelMinimumWidth);
    // The rest goes to the engine panel shown (the other one is hidden).
    const int rest = std::max(total - width, 0);
    // Both engine panels get the rest; the hidden one takes no space.
    m_browserSplit->setSizes({width, rest, rest});
    refreshFiles();
}

void PreviewPane::showHostSource(bool shown) { m_tabs->setTabVisible(kHtmlSourcePage, shown); }

void PreviewPane::refreshFiles()
{
    m_files->clear();
    const QString folder = m_preview->previewFolder(m_documentPath);
    // With no preview folder, the list stays empty.
    if (folder.isEmpty())
        return;
    const QStringList pages = QDir(folder).entryList(
        {QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.asp"), QStringLiteral("*.php")},
        QDir::Files, QDir::Name);
    for (const QString &page : pages) {
        // A file named ~tmp.htm is left out of the list.
        if (page != QLatin1String("~tmp.htm"))
            m_files->addItem(page);
    }
}

void PreviewPane::refreshShownFiles()
{
    if (m_filesButton->isChecked())
        refreshFiles();
}

void PreviewPane::premenu()
{
    // Rebuilds the menu from the stored browser list, replacing the earlier items.
    m_browserMenu->clear();
    auto *group = new QActionGroup(m_browserMenu);
    const QByteArray navs = m_settings.value(setting::browsers).toUtf8();
    for (const preview::ExternalBrowser &browser :
         preview::parseBrowsers(std::string_view(navs.constData(), size_t(navs.size())))) {
        QAction *item = m_browserMenu->addAction(browserIcon(browser.icon), fromStd(browser.caption));
        item->setCheckable(true);
        item->setToolTip(fromStd(browser.command));
        // The command is kept in the item's data for runBrowser.
        item->setData(fromStd(browser.command));
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { runBrowser(item); });
    }
    // The toolbar action shows only when at least one browser is listed, and is enabled only while
    // a host page is shown.
    m_browsers->setVisible(!m_browserMenu->isEmpty());
    m_browsers->setEnabled(m_preview->hostMode());
}

void PreviewPane::runBrowser(QAction *item)
{
    item->setChecked(true);
    // Remembered, so the toolbar button reruns this browser.
    m_browserCommand = item->data().toString();
    m_browsers->setToolTip(item->text());
    startBrowser(m_browserCommand, m_preview->previewFolder(m_documentPath));
}

void PreviewPane::runLastBrowser()
{
    // Until a browser has been chosen from the menu, the button does nothing.
    if (!m_browserCommand.isEmpty())
        startBrowser(m_browserCommand, m_preview->previewFolder(m_documentPath));
}

} // namespace velmora
