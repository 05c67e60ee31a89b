#include "tcsseditor.h"

#include "artwork/icons.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/documents.h"
#include "mainwindow/propertygridmodel.h"
#include "mainwindow/previewpane.h"
#include "mainwindow/propertygridview.h"
#include "mainwindow/selectortreemodel.h"
#include "mainwindow/selectortreeview.h"
#include "mainwindow/sourcecaret.h"
#include "mainwindow/sourceeditors.h"
#include "mainwindow/splashform.h"

#include "preview/webenginepreview.h"

#include "services/programfolder.h"

#include "core/declarations.h"
#include "core/propertygrid.h"
#include "core/writer.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kDesignedWidth = 806;
constexpr int kDesignedHeight = 577;
constexpr int kPreviewPaneWidth = 250;
constexpr int kPreviewPaneHeight = 200;
constexpr int kTreePanelWidth = 185;
constexpr int kDeferredMs = 100;

// Pages of mainPages and of the preview pane.
constexpr int kVisualPage = 0;
constexpr int kSourcePage = 1;
constexpr int kPreviewPage = 0;

QWidget *namedWidget(const char *name, QWidget *parent = nullptr)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Sizes for a two-part splitter whose second part keeps `size` pixels.
QList<int> sizesKeepingSecond(int total, int size)
{
    size = std::clamp(size, 0, std::max(total, 0));
    return {std::max(total - size, 0), size};
}

} // namespace

TcssEditor::TcssEditor(EditorEnvironment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(environment.settingsFile.isEmpty() ? Settings() : Settings(environment.settingsFile))
    , m_programFolder(environment.programFolder.isEmpty() ? programFolder() : environment.programFolder)
    , m_actions(this)
    , m_argument(environment.argument)
{
    // "Loading"
    m_loadingSettings = true;
    m_layoutSwitching = true;
    m_startupInProgress = true;

    setObjectName(QStringLiteral("cssEditor"));
    setWindowTitle(QStringLiteral("Orvanti Velmora"));
    setWindowIcon(QIcon(productLogo(64)));
    resize(kDesignedWidth, kDesignedHeight);
    setAcceptDrops(true);

    // Language, reference and help files.
    applyLanguageDefaults();
    m_language = LanguageFile(LanguageFile::pathIn(m_programFolder, m_settings.value(setting::langFile)));
    const MessageLookup lookup = [this](const QString &name) { return m_language.message(name); };
    m_prompts = environment.prompts ? std::move(environment.prompts) : std::make_unique<DialogPrompts>(this, lookup);
    m_documents = std::make_unique<Documents>(m_settings, *m_prompts, [this] { return message(QStringLiteral("New")); });

    // "Splash"
    if (environment.splash) {
        m_splash = std::make_unique<SplashForm>(QApplication::applicationVersion());
        m_splash->showNow();
    }

    buildMenus();
    buildToolbars();
    buildPages();
    buildPreviewPane(environment.browser ? std::make_unique<WebEnginePreview>() : nullptr);
    statusBar()->setObjectName(QStringLiteral("JvStatusBar1"));
    m_statusFile = new QLabel(statusBar());
    statusBar()->addWidget(m_statusFile, 1);

    m_gridModel->setColumnCaptions(message(QStringLiteral("Property")), message(QStringLiteral("Value")));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kDeferredMs);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (m_startupInProgress)
            return; // ticks again once start-up is over
        m_timer1->stop();
        VirtualDrawTree1DblClick();
    });

    // The caret check of the source page and the focus return to the grid
    // after a value edit: one-shot, and a second start before they fire
    // queues nothing.
    m_tmrCheck = new QTimer(this);
    m_tmrCheck->setObjectName(QStringLiteral("tmrCheck"));
    m_tmrCheck->setInterval(kDeferredMs);
    m_tmrCheck->setSingleShot(true);
    connect(m_tmrCheck, &QTimer::timeout, this, &TcssEditor::tmrCheckTimer);
    m_rstorer = new QTimer(this);
    m_rstorer->setObjectName(QStringLiteral("rstorer"));
    m_rstorer->setInterval(kDeferredMs);
    m_rstorer->setSingleShot(true);
    connect(m_rstorer, &QTimer::timeout, this, [this] { m_grid->setFocus(); });

    connectActions();

    // "Load Registry"
    applyStoredMode();

    // Compatibility choice, recent files, an empty memo.
    const int compatIndex = restoreCompat(m_settings.value(setting::compatChoice).toStdString()).checked;
    if (compatIndex >= 0)
        chooseCompat(compatIndex);
    refreshRecentFiles();
    setMemoText(QString());

    // "Check Filename"
    m_documents->startWith(m_argument);

    // "Toolbar Set", "Layout Set"
    applyStoredToolbars();
    applyStoredLayout();
    m_loadingSettings = false;
    m_preview->premenu();
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
}

TcssEditor::~TcssEditor()
{
    // The views read the rows, the sheet and the documents, which are members
    // and die before QWidget's destructor hides and deletes the children (a
    // hidden grid still lays out its rows). The views go first.
    m_timer1->stop();
    delete takeCentralWidget();
}

void TcssEditor::applyLanguageDefaults()
{
    const QString langFile = m_settings.read(QLatin1String(setting::langFile.name));
    if (langFile.isEmpty() || !QFileInfo(LanguageFile::pathIn(m_programFolder, langFile)).isFile())
        m_settings.write(QLatin1String(setting::langFile.name), QLatin1String(setting::langFile.fallback));
    for (const TextSetting &file : {setting::refFile, setting::helpFile}) {
        if (m_settings.read(QLatin1String(file.name)).isEmpty())
            m_settings.write(QLatin1String(file.name), QLatin1String(file.fallback));
    }
}

// ---------------------------------------------------------------- building

void TcssEditor::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("tbxm"));
    const EditorActions &a = m_actions;

    m_fileMenu = bar->addMenu(QStringLiteral("&Archivo"));
    m_fileMenu->setObjectName(QStringLiteral("tbFile"));
    m_fileMenu->addActions({a["actNuevo"], a["actAbrir"]});
    m_recentMenu = m_fileMenu->addMenu(QStringLiteral("Arch. Recientes"));
    m_recentMenu->setObjectName(QStringLiteral("tbRecent"));
    m_fileMenu->addActions({a["actGrabar"], a["tbSaveAs"]});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a["tbCompress"]);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a["tbExit"]);
    connect(m_fileMenu, &QMenu::aboutToShow, this,
            [this] { m_actions["tbCompress"]->setVisible(!m_settings.value(setting::cssTidyProgram).isEmpty()); });

    m_addMenu = new QMenu(this);
    m_addMenu->setObjectName(QStringLiteral("tbOptsAddMenu"));
    m_addMenu->addActions({a["tbTag"], a["tbClass"], a["tbclsID"], a["iAdv"]});
    m_addMenu2 = new QMenu(this);
    m_addMenu2->setObjectName(QStringLiteral("tbOptsAdd2Menu"));
    m_addMenu2->addActions({a["tbTag2"], a["tbCls2"], a["tbClsID2"], a["tbAdv2"]});
    a["tbOptsAdd"]->setMenu(m_addMenu);
    a["tbOptsAdd2"]->setMenu(m_addMenu2);
    a["tbiInsert"]->setMenu(m_addMenu);
    a["tbiInsert2"]->setMenu(m_addMenu2);

    m_editMenu = bar->addMenu(QStringLiteral("&Edición"));
    m_editMenu->setObjectName(QStringLiteral("tbEdit"));
    m_editMenu->addActions({a["tbiInsert"], a["tbiInsert2"]});
    m_editMenu->addSeparator();
    m_editMenu->addActions({a["tbCopy"], a["tbCut"], a["tbPaste"], a["tbDelete"]});
    m_editMenu->addSeparator();
    m_editMenu->addAction(a["tbAutoSource"]);
    connect(m_editMenu, &QMenu::aboutToShow, this, &TcssEditor::editMenuAboutToShow);

    QMenu *tools = bar->addMenu(QStringLiteral("&Herramientas"));
    tools->setObjectName(QStringLiteral("tbToolsMenu"));
    tools->addActions({a["tbTemplate"], a["tbxValid"]});
    tools->addSeparator();
    tools->addActions({a["tbBorderWiz"], a["tbScrollWiz"], a["tbFilterWiz"], a["tbVisualWiz"], a["tbTextWiz"]});
    tools->addSeparator();
    tools->addAction(a["tbOptions"]);

    QMenu *view = bar->addMenu(QStringLiteral("&Ver"));
    view->setObjectName(QStringLiteral("tbView"));
    view->addActions({a["tbLayout1"], a["tbLayout2"]});
    view->addSeparator();
    view->addActions({a["tbBGen"], a["tbBwiz"], a["tbBtools"]});

    QMenu *help = bar->addMenu(QStringLiteral("A&yuda"));
    help->setObjectName(QStringLiteral("tbHelp"));
    help->addActions({a["tbVelmoraHelp"], a["tbReference"]});
    help->addSeparator();
    help->addAction(a["tbAbout"]);

    // Commands whose windows are not part of the editor yet stay visible but
    // disabled, so the menus already show where they will be.
    for (const char *later : {"tbCompress", "tbTag", "tbClass", "tbclsID", "iAdv", "tbTag2", "tbCls2", "tbClsID2",
                              "tbAdv2", "tbTemplate", "tbxValid", "tbBorderWiz", "tbScrollWiz", "tbFilterWiz",
                              "tbVisualWiz", "tbTextWiz", "tbOptions", "tbVelmoraHelp", "tbReference"})
        a[later]->setEnabled(false);
    a["tbAutoSource"]->setEnabled(false); // until a document is loaded
}

QToolBar *TcssEditor::addNamedToolBar(const char *name, const QString &title)
{
    QToolBar *bar = addToolBar(title);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->toggleViewAction()->setVisible(false); // the View menu has its own toggles
    return bar;
}

void TcssEditor::buildToolbars()
{
    const EditorActions &a = m_actions;

    m_general = addNamedToolBar("tbxt", QStringLiteral("General"));
    m_general->addActions({a["actNuevo"], a["actAbrir"], a["actGrabar"]});
    m_general->addSeparator();
    m_general->addActions({a["tbOptsAdd"], a["tbOptsAdd2"]});
    for (const char *dropDown : {"tbOptsAdd", "tbOptsAdd2"}) {
        if (auto *button = qobject_cast<QToolButton *>(m_general->widgetForAction(a[dropDown])))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    m_general->addActions({a["tbAutoSource"], a["tbAutoHide"]});

    m_wizards = addNamedToolBar("tbxUtils", QStringLiteral("Asistentes"));
    m_wizards->addActions({a["tbTextWiz"], a["tbBorderWiz"], a["tbScrollWiz"], a["tbFilterWiz"], a["tbVisualWiz"]});

    m_tools = addNamedToolBar("tbTools", QStringLiteral("Herramientas"));
    m_tools->addActions({a["tbTemplate"], a["tbxValid"]});
    m_tools->addSeparator();
    m_tools->addAction(a["tbxPrev"]);
    if (auto *button = qobject_cast<QToolButton *>(m_tools->widgetForAction(a["tbxPrev"])))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    m_tools->addSeparator();
    m_tools->addActions({a["tbLayout1"], a["tbLayout2"]});

    m_compatBar = addNamedToolBar("tbCompat", QStringLiteral("Compatibilidad"));
    m_compatButton = new QToolButton(m_compatBar);
    m_compatButton->setObjectName(QStringLiteral("cbCompat"));
    m_compatButton->setPopupMode(QToolButton::InstantPopup);
    m_compatButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_compatButton->setIcon(actionIcon(ActionIcon::Compatibility));
    m_compatButton->setText(QString::fromStdString(m_compat.caption));
    m_compatMenu = new QMenu(m_compatButton);
    auto *group = new QActionGroup(m_compatMenu);
    for (int i = 0; i < int(kCompatItems.size()); ++i) {
        const CompatItem &item = kCompatItems[size_t(i)];
        QAction *action = m_compatMenu->addAction(QString::fromUtf8(item.caption.data(), qsizetype(item.caption.size())));
        action->setObjectName(QString::fromLatin1(item.name.data(), qsizetype(item.name.size())));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { chooseCompat(i); });
    }
    m_compatButton->setMenu(m_compatMenu);
    m_compatBar->addWidget(m_compatButton);

    m_filterBar = addNamedToolBar("tbFilterz", QStringLiteral("Filtro"));
    m_filterBar->addWidget(new QLabel(QStringLiteral("Filtrar de propiedades: "), m_filterBar));
    m_propertyFilter = new QLineEdit(m_filterBar);
    m_propertyFilter->setObjectName(QStringLiteral("TBXEditItem1"));
    m_propertyFilter->setClearButtonEnabled(true);
    m_propertyFilter->setMaximumWidth(160);
    m_filterBar->addWidget(m_propertyFilter);
    connect(m_propertyFilter, &QLineEdit::textChanged, this, &TcssEditor::propertyFilterChange);
}

void TcssEditor::buildPages()
{
    m_previewSplitter = new QSplitter(Qt::Horizontal, this);
    m_previewSplitter->setObjectName(QStringLiteral("dfsSplitter2"));
    m_previewSplitter->setChildrenCollapsible(false);
    setCentralWidget(m_previewSplitter);

    m_mainPages = new QStackedWidget(m_previewSplitter);
    m_mainPages->setObjectName(QStringLiteral("mainPages"));

    // Page 0: the visual editor.
    m_treeSplitter = new QSplitter(Qt::Horizontal);
    m_treeSplitter->setObjectName(QStringLiteral("dfsSplitter1"));
    m_treePanel = namedWidget("Panel3", m_treeSplitter);
    auto *treeLayout = new QVBoxLayout(m_treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(2);
    m_treeModel = new SelectorTreeModel(this);
    m_treeModel->setStylesheet(&m_documents->sheet());
    m_tree = new SelectorTreeView(m_treePanel);
    m_tree->setObjectName(QStringLiteral("VirtualDrawTree1"));
    m_tree->setSelectorModel(m_treeModel);
    m_tree->installEventFilter(this);
    treeLayout->addWidget(m_tree);
    m_treeSearch = new QLineEdit(m_treePanel);
    m_treeSearch->setObjectName(QStringLiteral("fltVT"));
    m_treeSearch->setPlaceholderText(QStringLiteral("Búsqueda de selectores"));
    m_treeSearch->setClearButtonEnabled(true);
    treeLayout->addWidget(m_treeSearch);

    QWidget *gridPanel = namedWidget("Panel4", m_treeSplitter);
    auto *gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridModel = new PropertyGridModel(this);
    m_gridModel->setRows(&m_rows);
    m_grid = new PropertyGridView(gridPanel);
    m_grid->setObjectName(QStringLiteral("vst"));
    m_grid->setGridModel(m_gridModel);
    gridLayout->addWidget(m_grid);
    m_treeSplitter->setStretchFactor(0, 0);
    m_treeSplitter->setStretchFactor(1, 1);
    m_treeSplitter->setCollapsible(1, false);
    QWidget *visual = namedWidget("Visual Editor");
    auto *visualLayout = new QVBoxLayout(visual);
    visualLayout->setContentsMargins(0, 0, 0, 0);
    visualLayout->addWidget(m_treeSplitter);
    m_mainPages->addWidget(visual);

    // Page 1: the source page.
    m_source = new QsciScintilla;
    m_source->setObjectName(QStringLiteral("SourceCss"));
    setUpCssEditor(m_source, true);
    m_source->setEnabled(false); // until a document is loaded
    m_source->installEventFilter(this);
    m_source->viewport()->installEventFilter(this);
    m_mainPages->addWidget(m_source);

    // Page 2: held for the visual position and size wizard.
    m_mainPages->addWidget(namedWidget("Sizer"));

    connect(m_tree, &QAbstractItemView::clicked, this, [this] { VirtualDrawTree1DblClick(); });
    connect(m_treeSearch, &QLineEdit::textChanged, this, &TcssEditor::fltVTChange);
    connect(m_source, &QsciScintilla::textChanged, this, &TcssEditor::SourceCssChange);
    connect(m_treeSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!m_layoutSwitching && m_treePanel->width() > 0)
            m_settings.setValue(setting::treePanelWidth, m_treePanel->width());
    });
}

void TcssEditor::buildPreviewPane(std::unique_ptr<PreviewEngine> engine)
{
    m_previewPanel = namedWidget("Panel2", m_previewSplitter);
    auto *layout = new QVBoxLayout(m_previewPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_previewPages = new QTabWidget(m_previewPanel);
    m_previewPages->setObjectName(QStringLiteral("GSPages2"));
    m_previewPages->setDocumentMode(true);
    layout->addWidget(m_previewPages);

    QWidget *preview = namedWidget("tsPreview");
    m_previewPages->addTab(preview, QStringLiteral("Vista Previa"));

    m_memoEdit = new QsciScintilla;
    m_memoEdit->setObjectName(QStringLiteral("lbitms"));
    setUpCssEditor(m_memoEdit, false);
    m_memoEdit->setReadOnly(true); // until a rule is loaded
    m_previewPages->addTab(m_memoEdit, QStringLiteral("Fuente"));
    connect(m_memoEdit, &QsciScintilla::textChanged, this, &TcssEditor::lbitmsChange);

    auto *htmlSource = new QsciScintilla;
    htmlSource->setObjectName(QStringLiteral("SynMemo1"));
    htmlSource->setUtf8(true);
    htmlSource->setLexer(new QsciLexerHTML(htmlSource));
    m_previewPages->addTab(htmlSource, QStringLiteral("Fuente HTML"));

    m_preview = new PreviewPane(preview, m_previewPages, htmlSource, m_actions["tbxPrev"], std::move(engine),
                                m_settings, *m_prompts, this);
    connect(m_preview, &PreviewPane::reloadWanted, this, &TcssEditor::reloadCss);
    connect(m_preview, &PreviewPane::hostPagePicked, this, [this] {
        // The page is shown with the rule loaded afresh.
        m_current = nullptr;
        VirtualDrawTree1DblClick();
    });

    m_previewSplitter->setStretchFactor(0, 1);
    m_previewSplitter->setStretchFactor(1, 0);
    connect(m_previewSplitter, &QSplitter::splitterMoved, this, &TcssEditor::storePaneSize);
}

void TcssEditor::connectActions()
{
    const EditorActions &a = m_actions;
    Documents *documents = m_documents.get();
    connect(a["actNuevo"], &QAction::triggered, documents, &Documents::newDocument);
    connect(a["actAbrir"], &QAction::triggered, documents, &Documents::open);
    connect(a["actGrabar"], &QAction::triggered, documents, &Documents::save);
    connect(a["tbSaveAs"], &QAction::triggered, documents, &Documents::saveAs);
    connect(a["tbExit"], &QAction::triggered, this, &QWidget::close);
    connect(a["tbLayout1"], &QAction::triggered, this, &TcssEditor::tbLayout1Click);
    connect(a["tbLayout2"], &QAction::triggered, this, &TcssEditor::tbLayout2Click);
    connect(a["tbBGen"], &QAction::triggered, this, &TcssEditor::tbBGenClick);
    connect(a["tbBwiz"], &QAction::triggered, this, &TcssEditor::tbBwizClick);
    connect(a["tbBtools"], &QAction::triggered, this, &TcssEditor::tbBtoolsClick);
    connect(a["tbAutoHide"], &QAction::triggered, this, &TcssEditor::tbAutoHideClick);
    connect(a["tbAutoSource"], &QAction::triggered, this, &TcssEditor::tbAutoSourceClick);
    connect(a["tbAbout"], &QAction::triggered, this, &TcssEditor::aboutClick);
    connect(a["tbCopy"], &QAction::triggered, m_source, &QsciScintilla::copy);
    connect(a["tbCut"], &QAction::triggered, m_source, &QsciScintilla::cut);
    connect(a["tbPaste"], &QAction::triggered, m_source, &QsciScintilla::paste);
    connect(a["tbDelete"], &QAction::triggered, m_source, &QsciScintilla::removeSelectedText);

    connect(documents, &Documents::titleChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::sheetReplaced, this, &TcssEditor::sheetReplaced);
    connect(documents, &Documents::documentOpened, this, &TcssEditor::afterOpen);
    connect(documents, &Documents::recentFilesChanged, this, &TcssEditor::refreshRecentFiles);
    connect(documents, &Documents::modifiedChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::saved, this,
            [this] { m_preview->setDocument(m_documents->fileName(), m_documents->encoding()); });
    documents->setSourcePageText([this]() -> std::optional<QString> {
        if (m_mainPages->currentIndex() == kSourcePage)
            return m_source->text();
        return std::nullopt;
    });
}

// ---------------------------------------------------------------- start-up

void TcssEditor::applyStoredMode()
{
    m_actions["tbAutoHide"]->setChecked(m_settings.value(setting::autoHide));
    m_actions["tbAutoSource"]->setChecked(m_settings.value(setting::editSource));
    applyMode(sourceMode());
}

void TcssEditor::applyStoredToolbars()
{
    // Each toggle applies the stored state while settings load, then stores
    // it back.
    tbBtoolsClick();
    tbBwizClick();
    tbBGenClick();
}

void TcssEditor::applyStoredLayout()
{
    applyLayout(m_settings.value(setting::layout));
}

void TcssEditor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        firstShow();
    }
}

void TcssEditor::firstShow()
{
    if (m_splash) {
        m_splash->close();
        m_splash.reset();
    }
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
    // The splitters know their real size only now.
    applyPaneSizes();
    m_layoutSwitching = false;
    m_startupInProgress = false;
    m_preview->setStartup(false);
}

void TcssEditor::centerOnScreen()
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// ---------------------------------------------------------------- closing

void TcssEditor::closeEvent(QCloseEvent *event)
{
    if (m_documents->isModified()) {
        const int answer =
            m_prompts->ask(QStringLiteral("SaveBeforeExit"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel);
        // A save that is cancelled or fails keeps the window open, so the
        // changes are never lost on the way out.
        if (answer == kResultCancel || answer == kResultNone || (answer == kResultYes && !m_documents->save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// ---------------------------------------------------------------- drag and drop

void TcssEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TcssEditor::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    m_documents->dropFiles(files);
}

// ---------------------------------------------------------------- layouts and toggles

void TcssEditor::tbLayout1Click()
{
    applyLayout(Layout::ThreeColumns);
}

void TcssEditor::tbLayout2Click()
{
    applyLayout(Layout::TwoColumnsAndFooter);
}

void TcssEditor::applyLayout(Layout layout)
{
    const bool wasSwitching = m_layoutSwitching;
    m_layoutSwitching = true;
    m_layout = layout;
    m_settings.setValue(setting::layout, layout);
    m_actions["tbLayout1"]->setChecked(layout == Layout::ThreeColumns);
    m_actions["tbLayout2"]->setChecked(layout == Layout::TwoColumnsAndFooter);
    // Three columns: the preview pane right of the editors. Two columns and
    // footer: the pane across the full width below them, above the status bar.
    m_previewSplitter->setOrientation(layout == Layout::ThreeColumns ? Qt::Horizontal : Qt::Vertical);
    applyPaneSizes();
    m_layoutSwitching = wasSwitching && m_startupInProgress;
}

void TcssEditor::applyPaneSizes()
{
    if (m_layout == Layout::ThreeColumns) {
        const int width = m_settings.value(setting::previewPanelWidth).value_or(kPreviewPaneWidth);
        m_previewSplitter->setSizes(sizesKeepingSecond(m_previewSplitter->width(), width));
    } else {
        const int height = m_settings.value(setting::previewPanelHeight).value_or(kPreviewPaneHeight);
        m_previewSplitter->setSizes(sizesKeepingSecond(m_previewSplitter->height(), height));
    }
    const int treeWidth = m_settings.value(setting::treePanelWidth).value_or(kTreePanelWidth);
    const int total = m_treeSplitter->width();
    m_treeSplitter->setSizes({treeWidth, std::max(total - treeWidth, 1)});
}

void TcssEditor::storePaneSize()
{
    if (m_layoutSwitching)
        return;
    if (m_settings.value(setting::layout) == Layout::ThreeColumns)
        m_settings.setValue(setting::previewPanelWidth, m_previewPanel->width());
    else
        m_settings.setValue(setting::previewPanelHeight, m_previewPanel->height());
}

void TcssEditor::collapseTreePanel()
{
    m_treeSplitter->setSizes({0, m_treeSplitter->width()});
}

namespace {

// A toolbar toggle: while settings load it applies the stored state,
// otherwise the click has already inverted the check. Either way the state
// is shown and stored.
void toggleToolbar(QAction *item, QToolBar *bar, const FlagSetting &flag, const Settings &settings, bool loading)
{
    if (loading)
        item->setChecked(settings.value(flag));
    settings.setValue(flag, item->isChecked());
    bar->setVisible(item->isChecked());
}

} // namespace

void TcssEditor::tbBGenClick()
{
    toggleToolbar(m_actions["tbBGen"], m_general, setting::generalToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::tbBwizClick()
{
    toggleToolbar(m_actions["tbBwiz"], m_wizards, setting::wizardToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::tbBtoolsClick()
{
    toggleToolbar(m_actions["tbBtools"], m_tools, setting::toolsToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::tbAutoHideClick()
{
    m_settings.setValue(setting::autoHide, m_actions["tbAutoHide"]->isChecked());
}

bool TcssEditor::sourceMode() const { return m_actions["tbAutoSource"]->isChecked(); }

void TcssEditor::tbAutoSourceClick()
{
    const bool source = sourceMode();
    m_settings.setValue(setting::editSource, source);
    if (!m_startupInProgress) {
        if (source) {
            // The tree is not kept in step while the text is edited: nothing
            // stays loaded, the memo follows the caret instead.
            emptyGrid();
            setMemoText(QString());
            m_memo.clear();
            m_settingText = true;
            m_source->setText(decodeText(getCss(m_documents->sheet()), m_documents->encoding()));
            m_source->setModified(false);
            m_settingText = false;
        } else {
            // The text goes back into the model the way any file is read;
            // no rule is selected until the user picks one.
            emptyGrid();
            setMemoText(QString());
            m_documents->parseText(m_source->text());
        }
    }
    applyMode(source);
}

void TcssEditor::applyMode(bool source)
{
    const EditorActions &a = m_actions;
    m_mainPages->setCurrentIndex(source ? kSourcePage : kVisualPage);
    for (const char *edit : {"tbCopy", "tbCut", "tbPaste", "tbDelete"})
        a[edit]->setEnabled(source);
    m_compatBar->setVisible(!source);
    m_filterBar->setVisible(!source);
    m_previewPages->tabBar()->setVisible(!source);
    if (source)
        m_previewPages->setCurrentIndex(kPreviewPage);
    a["tbOptsAdd"]->setVisible(!source);
    a["tbOptsAdd2"]->setVisible(source);
    a["tbiInsert"]->setVisible(!source);
    a["tbiInsert2"]->setVisible(source);
    a["tbAutoHide"]->setEnabled(!source);
}

void TcssEditor::aboutClick()
{
    TfrmAbout about(QApplication::applicationVersion(), this);
    about.exec();
}

// ---------------------------------------------------------------- documents

void TcssEditor::refreshTitle()
{
    setWindowTitle(m_documents->title());
    m_statusFile->setText(QDir::toNativeSeparators(m_documents->fileName()));
}

void TcssEditor::refreshRecentFiles()
{
    const QStringList files = m_settings.recentFiles();
    m_recentMenu->clear();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QAction *entry = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        connect(entry, &QAction::triggered, this, [this, file] {
            m_documents->setPendingFileName(file);
            m_documents->openRecent();
        });
    }
    m_recentMenu->menuAction()->setVisible(!files.isEmpty());
}

void TcssEditor::sheetReplaced()
{
    // Every node is new: nothing is loaded any more.
    m_current = nullptr;
    m_treeModel->setEncoding(m_documents->encoding());
    m_gridModel->setEncoding(m_documents->encoding());
    m_treeModel->reload();
    m_tree->expandGroups();
    if (!m_treeSearch->text().isEmpty())
        m_tree->applySearch(m_treeSearch->text());
    m_settingText = true;
    m_source->setText(decodeText(getCss(m_documents->sheet()), m_documents->encoding()));
    m_source->setModified(false);
    m_settingText = false;
}

void TcssEditor::afterOpen()
{
    refreshTitle();
    m_preview->setDocument(m_documents->fileName(), m_documents->encoding());
    m_preview->setOpenedStylesheet(m_documents->openedThroughDialog());
    emptyGrid();
    setMemoText(QString());
    m_actions["tbAutoSource"]->setEnabled(true);
    m_source->setEnabled(true);
    applyMode(sourceMode());
    selectfirstclass();
}

void TcssEditor::emptyGrid()
{
    m_rows.clear();
    m_current = nullptr;
    m_memoEdit->setReadOnly(true);
    refreshGrid();
}

void TcssEditor::refreshGrid()
{
    m_gridModel->reload();
    m_grid->syncFromRows();
    m_preview->setGridHasRows(!m_rows.empty());
}

void TcssEditor::setMemoText(const QString &text)
{
    m_settingText = true;
    m_memoEdit->setText(text);
    m_settingText = false;
}

// ---------------------------------------------------------------- selector tree

void TcssEditor::selectfirstclass()
{
    Stylesheet &sheet = m_documents->sheet();
    for (int group = 0; group < 3; ++group) {
        if (sheet.group(group).Children.empty())
            continue;
        const QModelIndex first = m_treeModel->indexOf(sheet.group(group).Children.front().get());
        m_tree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
        m_timer1->start();
        return;
    }
}

void TcssEditor::VirtualDrawTree1DblClick()
{
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    TSelectorData *node = m_treeModel->nodeAt(selected.constFirst());
    if (!node || node->Kind == KindHeader || node == m_current)
        return;
    m_current = node;
    m_rows = filltree(m_compat.t);
    loadRule(m_documents->sheet(), *node, m_rows, m_memo);
    setMemoText(decodeText(joinLines(m_memo), m_documents->encoding()));
    // A nested block (an @media rule and the like) is kept verbatim: its
    // declarations are not edited here.
    m_memoEdit->setReadOnly(node->Verbatim);
    tryfiltertree(m_rows, encodeText(m_propertyFilter->text(), m_documents->encoding()));
    refreshGrid();
    reloadCss();
    if (m_actions["tbAutoHide"]->isChecked())
        collapseTreePanel();
    m_preview->refreshFiles();
}

void TcssEditor::reloadCss()
{
    if (m_mainPages->currentIndex() == kVisualPage) {
        // Nothing loaded: the preview stays as it is.
        if (m_rows.empty())
            return;
        if (m_current && !m_current->Verbatim)
            cssfromTree(m_rows, m_memo, m_current);
    }
    m_preview->reload(
        [this] {
            if (m_mainPages->currentIndex() == kSourcePage)
                return encodeText(m_source->text(), m_documents->encoding());
            return getCss(m_documents->sheet());
        },
        joinLines(m_memo));
}

void TcssEditor::lbitmsChange()
{
    if (m_settingText || !m_current)
        return;
    declarationLinesInto(encodeText(m_memoEdit->text(), m_documents->encoding()), m_memo);
    cssToTree(m_rows, m_memo, &m_documents->sheet().Updating);
    refreshGrid();
    m_documents->setModified(true);
    reloadCss();
}

void TcssEditor::SourceCssChange()
{
    if (m_settingText)
        return;
    m_documents->setModified(m_source->isModified());
}

void TcssEditor::editMenuAboutToShow()
{
    const bool source = sourceMode();
    const bool selection = source && m_source->hasSelectedText();
    m_actions["tbCopy"]->setEnabled(selection);
    m_actions["tbCut"]->setEnabled(selection);
    m_actions["tbDelete"]->setEnabled(selection);
    m_actions["tbPaste"]->setEnabled(source && !QApplication::clipboard()->text().isEmpty());
}

void TcssEditor::chooseCompat(int index)
{
    const std::string_view name = velmora::chooseCompat(m_compat, index);
    m_settings.setValue(setting::compatChoice, QString::fromLatin1(name.data(), qsizetype(name.size())));
    m_compatButton->setText(QString::fromStdString(m_compat.caption));
    const QList<QAction *> items = m_compatMenu->actions();
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
    recompat(m_rows, m_compat.t);
    refreshGrid();
}

void TcssEditor::fltVTChange(const QString &text)
{
    if (!text.isEmpty()) {
        // The next click loads the rule again, whichever it is.
        emptyGrid();
        setMemoText(QString());
    }
    m_tree->applySearch(text);
}

void TcssEditor::propertyFilterChange(const QString &text)
{
    tryfiltertree(m_rows, encodeText(text, m_documents->encoding()));
    refreshGrid();
}

void TcssEditor::tmrCheckTimer()
{
    if (m_checkBusy)
        return;
    m_checkBusy = true;
    const QString text = m_source->text();
    const int caretBytes = int(m_source->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const qsizetype caret = QString::fromUtf8(m_source->bytes(0, caretBytes)).size();
    const QString rule = inCarets(text, caret) ? GetCurrentCss(text, caret) : GetCssNext(text, caret);
    setMemoText(rule);
    declarationLinesInto(encodeText(rule, m_documents->encoding()), m_memo);
    m_source->setFocus();
    reloadCss();
    m_checkBusy = false;
}

bool TcssEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool click = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (click && m_source && (watched == m_source || watched == m_source->viewport())) {
        if (!m_tmrCheck->isActive())
            m_tmrCheck->start();
        return false;
    }
    if (watched == m_tree && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ControlModifier)) {
            const TSelectorData *before = m_current;
            VirtualDrawTree1DblClick();
            if (m_current != before)
                m_grid->setFocus();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velmora
