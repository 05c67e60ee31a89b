#include "previewpane.h"

#include "services/questions.h"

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
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kHtmlSourcePage = 2;

QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PreviewPane::PreviewPane(QWidget *page, QTabWidget *tabs, QsciScintilla *htmlSource, QAction *browsers,
                         std::unique_ptr<PreviewEngine> engine, const Settings &settings, Questions &questions,
                         QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_questions(questions)
    , m_engine(std::move(engine))
    , m_preview(std::make_unique<Preview>(m_engine.get()))
    , m_tabs(tabs)
    , m_htmlSource(htmlSource)
    , m_browsers(browsers)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_preview->setScreenSize(screen->size().width(), screen->size().height());

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("pnlPreviewBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    m_filesButton = new QToolButton(bar);
    m_filesButton->setObjectName(QStringLiteral("XiButton1"));
    m_filesButton->setText(QStringLiteral("Páginas"));
    m_filesButton->setToolTip(QStringLiteral("Páginas HTML de la carpeta del documento"));
    m_filesButton->setCheckable(true);
    m_filesButton->setEnabled(false);
    m_apply = new QToolButton(bar);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_apply->setText(QStringLiteral("Aplicar"));
    m_apply->setPopupMode(QToolButton::InstantPopup);
    m_apply->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_apply->setEnabled(false);
    barLayout->addWidget(m_apply);
    barLayout->addWidget(m_filesButton);
    barLayout->addStretch(1);
    // The engine choice. Only one engine is built in, so the choice stays
    // hidden; the buttons keep the switch for a second engine on pnlMoz.
    m_engineChoice = new QWidget(bar);
    m_engineChoice->setObjectName(QStringLiteral("pnlBrowserSelect"));
    auto *choiceLayout = new QHBoxLayout(m_engineChoice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    m_cbMSIE = new QRadioButton(QStringLiteral("MSIE"), m_engineChoice);
    m_cbMSIE->setObjectName(QStringLiteral("cbMSIE"));
    m_cbMSIE->setChecked(true);
    m_cbMozilla = new QRadioButton(QStringLiteral("Mozilla"), m_engineChoice);
    m_cbMozilla->setObjectName(QStringLiteral("cbMozilla"));
    choiceLayout->addWidget(m_cbMSIE);
    choiceLayout->addWidget(m_cbMozilla);
    m_engineChoice->hide();
    barLayout->addWidget(m_engineChoice);
    layout->addWidget(bar);

    // The sample menu: exclusive check marks, "HTML File" last.
    m_samples = new QMenu(m_apply);
    m_samples->setObjectName(QStringLiteral("TBXPopupMenu1"));
    m_sampleGroup = new QActionGroup(m_samples);
    const auto &samples = preview::sampleElements();
    for (int i = 0; i < int(samples.size()); ++i) {
        QAction *item = m_samples->addAction(fromStd(samples[size_t(i)].caption));
        item->setObjectName(fromStd(samples[size_t(i)].name));
        item->setCheckable(true);
        m_sampleGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { chooseSample(i); });
    }
    m_samples->addSeparator();
    m_htmlItem = m_samples->addAction(QStringLiteral("HTML File"));
    m_htmlItem->setObjectName(QStringLiteral("btnHTML"));
    m_htmlItem->setCheckable(true);
    m_sampleGroup->addAction(m_htmlItem);
    connect(m_htmlItem, &QAction::triggered, this, &PreviewPane::btnHTMLClick);
    m_apply->setMenu(m_samples);

    // The host-page file list beside the browser, hidden until asked for.
    auto *split = new QSplitter(Qt::Horizontal, page);
    m_filesPanel = new QWidget(split);
    m_filesPanel->setObjectName(QStringLiteral("pnlFiles"));
    auto *filesLayout = new QVBoxLayout(m_filesPanel);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    m_files = new QListWidget(m_filesPanel);
    m_files->setObjectName(QStringLiteral("filesX"));
    filesLayout->addWidget(m_files);
    m_filesPanel->hide();
    auto *browserPanel = new QWidget(split);
    browserPanel->setObjectName(QStringLiteral("pnlMSIE"));
    m_mozPanel = new QWidget(split);
    m_mozPanel->setObjectName(QStringLiteral("pnlMoz"));
    m_mozPanel->hide();
    auto *browserLayout = new QVBoxLayout(browserPanel);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    if (m_engine)
        browserLayout->addWidget(m_engine->widget());
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    connect(m_cbMSIE, &QRadioButton::clicked, this, [this, browserPanel] { engineSwitched(browserPanel); });
    connect(m_cbMozilla, &QRadioButton::clicked, this, [this, browserPanel] { engineSwitched(browserPanel); });
    // The last picture of the page asked for (the visual wizard's preview).
    if (m_engine)
        connect(m_engine.get(), &PreviewEngine::snapshotReady, this, [this](const QImage &image) { m_image1 = image; });
    layout->addWidget(split, 1);

    connect(m_filesButton, &QToolButton::toggled, this, [this](bool shown) {
        m_filesPanel->setVisible(shown);
        if (shown)
            refreshFiles();
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (loadhtml(QDir(m_preview->previewFolder(m_documentPath)).filePath(item->text())))
            emit hostPagePicked();
    });
    connect(m_htmlSource, &QsciScintilla::textChanged, this, &PreviewPane::SynMemo1Change);

    // The external browsers: the button runs the browser chosen last.
    m_browserMenu = new QMenu;
    m_browserMenu->setObjectName(QStringLiteral("tbxPrevMenu"));
    m_browsers->setMenu(m_browserMenu);
    connect(m_browsers, &QAction::triggered, this, &PreviewPane::tbxPrevClick);

    // The Button sample is shown at start.
    m_preview->chooseSample(preview::defaultSampleIndex());
    m_sampleGroup->actions().at(preview::defaultSampleIndex())->setChecked(true);
    showHostSource(false);
    if (m_engine)
        m_engine->navigate(QUrl(QStringLiteral("about:blank")));
}

PreviewPane::~PreviewPane()
{
    // The menu is not parented to the action that shows it.
    delete m_browserMenu;
}

void PreviewPane::engineSwitched(QWidget *browserPanel)
{
    // Exactly one engine is chosen; its panel is the one shown.
    m_cbMozilla->setChecked(!m_cbMSIE->isChecked());
    m_mozPanel->setVisible(m_cbMozilla->isChecked());
    browserPanel->setVisible(m_cbMSIE->isChecked());
    if (!m_startup)
        emit reloadWanted();
}

void PreviewPane::setDocument(const QString &documentPath, TextEncoding encoding)
{
    m_documentPath = documentPath;
    m_encoding = encoding;
    m_filesButton->setEnabled(true);
    refreshFiles();
}

void PreviewPane::setGridHasRows(bool rows)
{
    m_apply->setEnabled(rows);
}

void PreviewPane::reload(const std::function<std::string()> &stylesheet, const std::string &declarations)
{
    const std::string sheet = m_preview->hostMode() ? stylesheet() : std::string();
    const QString error = m_preview->reload(m_documentPath, sheet, declarations);
    if (!error.isEmpty())
        m_questions.error(QStringLiteral("PreviewError"), error);
}

void PreviewPane::chooseSample(int index)
{
    m_browsers->setEnabled(false);
    m_preview->chooseSample(index);
    const QList<QAction *> items = m_sampleGroup->actions();
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
    showHostSource(false);
    emit reloadWanted();
}

void PreviewPane::btnHTMLClick()
{
    const QString fileName = m_questions.htmlPageFileName(QFileInfo(m_documentPath).absolutePath());
    if (fileName.isEmpty()) {
        // The check mark goes back to what is shown.
        const int sample = m_preview->sampleIndex();
        if (sample >= 0)
            m_sampleGroup->actions().at(sample)->setChecked(true);
        return;
    }
    loadhtml(fileName);
}

bool PreviewPane::loadhtml(const QString &fileName)
{
    const QString opened = QFileInfo(m_openedStylesheet).fileName();
    try {
        m_preview->loadhtml(fileName, opened.toStdString());
    } catch (const FileError &error) {
        m_questions.error(QStringLiteral("ReadError"), QString::fromLocal8Bit(error.what()));
        return false;
    }
    m_browsers->setEnabled(true);
    m_htmlItem->setChecked(true);
    m_pageEncoding = detectEncoding(m_preview->beforeText());
    m_settingText = true;
    m_htmlSource->setText(decodeText(m_preview->beforeText(), m_pageEncoding));
    m_settingText = false;
    showHostSource(true);
    emit reloadWanted();
    return true;
}

void PreviewPane::SynMemo1Change()
{
    if (m_settingText || !m_preview->hostMode())
        return;
    m_preview->setHostPageText(encodeText(m_htmlSource->text(), m_pageEncoding));
}

void PreviewPane::showHostSource(bool shown)
{
    m_tabs->setTabVisible(kHtmlSourcePage, shown);
}

void PreviewPane::refreshFiles()
{
    m_files->clear();
    const QString folder = m_preview->previewFolder(m_documentPath);
    if (folder.isEmpty())
        return;
    const QStringList pages =
        QDir(folder).entryList({QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.asp"),
                                QStringLiteral("*.php")},
                               QDir::Files, QDir::Name);
    for (const QString &page : pages) {
        if (page != QLatin1String("~tmp.htm"))
            m_files->addItem(page);
    }
}

void PreviewPane::premenu()
{
    m_browserMenu->clear();
    auto *group = new QActionGroup(m_browserMenu);
    const QByteArray navs = m_settings.value(setting::browsers).toUtf8();
    for (const preview::ExternalBrowser &browser :
         preview::parseBrowsers(std::string_view(navs.constData(), size_t(navs.size())))) {
        QAction *item = m_browserMenu->addAction(fromStd(browser.caption));
        item->setCheckable(true);
        item->setToolTip(fromStd(browser.command));
        item->setData(fromStd(browser.command));
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { itmRunClick(item); });
    }
    m_browsers->setVisible(!m_browserMenu->isEmpty());
    m_browsers->setEnabled(m_preview->hostMode());
}

void PreviewPane::itmRunClick(QAction *item)
{
    item->setChecked(true);
    m_browserCommand = item->data().toString();
    m_browsers->setToolTip(item->text());
    startBrowser(m_browserCommand, m_preview->previewFolder(m_documentPath));
}

void PreviewPane::tbxPrevClick()
{
    if (!m_browserCommand.isEmpty())
        startBrowser(m_browserCommand, m_preview->previewFolder(m_documentPath));
}

} // namespace velmora
