#include "tcsseditor.h"

#include "artwork/icons.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/previewpane.h"
#include "mainwindow/splashform.h"

#include "artwork/icons.h"
#include "document/documents.h"
#include "propertygrid/propertygridmodel.h"
#include "propertygrid/propertygridview.h"
#include "selectortree/selectortreemodel.h"
#include "selectortree/selectortreeview.h"
#include "session/editingsession.h"
#include "sourcepage/sourceeditors.h"

#include "preview/webenginepreview.h"

#include "services/dialogquestions.h"
#include "services/programfolder.h"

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

// Sizes for a two-part splitter whose second part keeps `size` pixels.
QList<int> sizesKeepingSecond(int total, int size)
{
    size = std::clamp(size, 0, std::max(total, 0));
    return {std::max(total - size, 0), size};
}

QVBoxLayout *tightColumn(QWidget *panel, int spacing = 0)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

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

    setWindowTitle(QStringLiteral("Orvanti Velmora"));
    setWindowIcon(QIcon(productLogo(64)));
    resize(kDesignedWidth, kDesignedHeight);
    setAcceptDrops(true);

    // Language, reference and help files.
    applyLanguageDefaults();
    m_language = LanguageFile(LanguageFile::pathIn(m_programFolder, m_settings.value(setting::langFile)));
    const MessageLookup lookup = [this](const QString &name) { return m_language.message(name); };
    m_questions =
        environment.questions ? std::move(environment.questions) : std::make_unique<DialogQuestions>(this, lookup);
    m_documents = std::make_unique<Documents>(m_settings, *m_questions, [this] { return message(QStringLiteral("New")); });
    m_session = std::make_unique<EditingSession>(*m_documents);

    // "Splash"
    if (environment.splash) {
        m_splash = std::make_unique<SplashForm>(QApplication::applicationVersion());
        m_splash->showNow();
    }

    buildMenus();
    buildToolbars();
    buildPages();
    buildPreviewPane(environment.browser ? std::make_unique<WebEnginePreview>() : nullptr);
    m_statusFile = new QLabel(statusBar());
    statusBar()->addWidget(m_statusFile, 1);
    m_gridModel->setColumnCaptions(message(QStringLiteral("Property")), message(QStringLiteral("Value")));
    buildTimers();
    nameObjects();
    connectActions();
    connectSession();

    // "Load Registry"
    applyStoredMode();

    // Compatibility choice, recent files, an empty memo.
    const int compatIndex = restoreCompat(m_settings.value(setting::compatChoice).toStdString()).checked;
    if (compatIndex >= 0)
        chooseCompat(compatIndex);
    refreshRecentFiles();
    refreshMemo();

    // "Check Filename"
    m_documents->startWith(m_argument);

    // "Toolbar Set", "Layout Set"
    applyStoredToolbars();
    applyLayout(m_settings.value(setting::layout));
    m_loadingSettings = false;
    m_preview->premenu();
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
}

TcssEditor::~TcssEditor()
{
    // The views read the rows, the sheet and the documents, which are members
    // and die before QWidget's destructor hides and deletes the children (a
    // hidden grid still lays out its rows). The views go first.
    m_loadTimer->stop();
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
    const EditorActions &a = m_actions;
    using enum Action;

    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Archivo"));
    m_fileMenu->addActions({a[New], a[Open]});
    m_recentMenu = m_fileMenu->addMenu(QStringLiteral("Arch. Recientes"));
    m_fileMenu->addActions({a[Save], a[SaveAs]});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a[Compress]);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a[Exit]);
    connect(m_fileMenu, &QMenu::aboutToShow, this,
            [this] { m_actions[Compress]->setVisible(!m_settings.value(setting::cssTidyProgram).isEmpty()); });

    m_addMenu = new QMenu(this);
    m_addMenu->addActions({a[AddTag], a[AddClass], a[AddId], a[AddAdvanced]});
    m_addTextMenu = new QMenu(this);
    m_addTextMenu->addActions({a[AddTagText], a[AddClassText], a[AddIdText], a[AddAdvancedText]});
    a[AddMenu]->setMenu(m_addMenu);
    a[AddTextMenu]->setMenu(m_addTextMenu);
    a[Insert]->setMenu(m_addMenu);
    a[InsertText]->setMenu(m_addTextMenu);

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edición"));
    m_editMenu->addActions({a[Insert], a[InsertText]});
    m_editMenu->addSeparator();
    m_editMenu->addActions({a[Copy], a[Cut], a[Paste], a[Delete]});
    m_editMenu->addSeparator();
    m_editMenu->addAction(a[EditSource]);
    connect(m_editMenu, &QMenu::aboutToShow, this, &TcssEditor::enableEditCommands);

    m_toolsMenu = menuBar()->addMenu(QStringLiteral("&Herramientas"));
    m_toolsMenu->addActions({a[Template], a[Validate]});
    m_toolsMenu->addSeparator();
    m_toolsMenu->addActions({a[BorderWizard], a[ScrollWizard], a[FilterWizard], a[VisualWizard], a[TextWizard]});
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(a[Options]);

    m_viewMenu = menuBar()->addMenu(QStringLiteral("&Ver"));
    m_viewMenu->addActions({a[ThreeColumns], a[TwoColumnsAndFooter]});
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a[GeneralBar], a[WizardBar], a[ToolsBar]});

    m_helpMenu = menuBar()->addMenu(QStringLiteral("A&yuda"));
    m_helpMenu->addActions({a[Help], a[Reference]});
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(a[About]);

    // Commands whose windows are not part of the editor yet stay visible but
    // disabled, so the menus already show where they will be.
    for (Action later : {Compress, AddTag, AddClass, AddId, AddAdvanced, AddTagText, AddClassText, AddIdText,
                         AddAdvancedText, Template, Validate, BorderWizard, ScrollWizard, FilterWizard, VisualWizard,
                         TextWizard, Options, Help, Reference})
        a[later]->setEnabled(false);
    a[EditSource]->setEnabled(false); // until a document is loaded
}

QToolBar *TcssEditor::addNamedToolBar(const char *name, const QString &title)
{
    QToolBar *bar = addToolBar(title);
    // Toolbars are named here: QMainWindow needs the name to tell them apart.
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->toggleViewAction()->setVisible(false); // the View menu has its own toggles
    return bar;
}

void TcssEditor::buildToolbars()
{
    const EditorActions &a = m_actions;
    using enum Action;
    const auto popupMode = [](QToolBar *bar, QAction *action, QToolButton::ToolButtonPopupMode mode) {
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(mode);
    };

    m_generalBar = addNamedToolBar("tbxt", QStringLiteral("General"));
    m_generalBar->addActions({a[New], a[Open], a[Save]});
    m_generalBar->addSeparator();
    m_generalBar->addActions({a[AddMenu], a[AddTextMenu]});
    popupMode(m_generalBar, a[AddMenu], QToolButton::InstantPopup);
    popupMode(m_generalBar, a[AddTextMenu], QToolButton::InstantPopup);
    m_generalBar->addActions({a[EditSource], a[AutoHide]});

    m_wizardBar = addNamedToolBar("tbxUtils", QStringLiteral("Asistentes"));
    m_wizardBar->addActions({a[TextWizard], a[BorderWizard], a[ScrollWizard], a[FilterWizard], a[VisualWizard]});

    m_toolsBar = addNamedToolBar("tbTools", QStringLiteral("Herramientas"));
    m_toolsBar->addActions({a[Template], a[Validate]});
    m_toolsBar->addSeparator();
    m_toolsBar->addAction(a[Browsers]);
    popupMode(m_toolsBar, a[Browsers], QToolButton::MenuButtonPopup);
    m_toolsBar->addSeparator();
    m_toolsBar->addActions({a[ThreeColumns], a[TwoColumnsAndFooter]});

    m_compatBar = addNamedToolBar("tbCompat", QStringLiteral("Compatibilidad"));
    m_compatButton = new QToolButton(m_compatBar);
    m_compatButton->setPopupMode(QToolButton::InstantPopup);
    m_compatButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_compatButton->setIcon(actionIcon(ActionIcon::Compatibility));
    m_compatButton->setText(QString::fromStdString(m_session->compat().caption));
    m_compatMenu = new QMenu(m_compatButton);
    auto *group = new QActionGroup(m_compatMenu);
    for (int i = 0; i < int(kCompatItems.size()); ++i) {
        const CompatItem &item = kCompatItems[size_t(i)];
        QAction *action = m_compatMenu->addAction(QString::fromUtf8(item.caption.data(), qsizetype(item.caption.size())));
        action->setObjectName(QString::fromLatin1(item.name.data(), qsizetype(item.name.size())));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { runCommand(*m_questions, [&] { chooseCompat(i); }); });
    }
    m_compatButton->setMenu(m_compatMenu);
    m_compatBar->addWidget(m_compatButton);

    m_filterBar = addNamedToolBar("tbFilterz", QStringLiteral("Filtro"));
    m_filterBar->addWidget(new QLabel(QStringLiteral("Filtrar de propiedades: "), m_filterBar));
    m_propertyFilter = new QLineEdit(m_filterBar);
    m_propertyFilter->setClearButtonEnabled(true);
    m_propertyFilter->setMaximumWidth(160);
    m_filterBar->addWidget(m_propertyFilter);
}

void TcssEditor::buildPages()
{
    m_previewSplitter = new QSplitter(Qt::Horizontal, this);
    m_previewSplitter->setChildrenCollapsible(false);
    setCentralWidget(m_previewSplitter);
    m_mainPages = new QStackedWidget(m_previewSplitter);

    // Page 0: the visual editor.
    m_treeSplitter = new QSplitter(Qt::Horizontal);
    m_treePanel = new QWidget(m_treeSplitter);
    QVBoxLayout *treeLayout = tightColumn(m_treePanel, 2);
    m_treeModel = new SelectorTreeModel(this);
    m_treeModel->setStylesheet(&m_documents->sheet());
    m_tree = new SelectorTreeView(m_treePanel);
    m_tree->setSelectorModel(m_treeModel);
    m_tree->installEventFilter(this);
    treeLayout->addWidget(m_tree);
    m_treeSearch = new QLineEdit(m_treePanel);
    m_treeSearch->setPlaceholderText(QStringLiteral("Búsqueda de selectores"));
    m_treeSearch->setClearButtonEnabled(true);
    treeLayout->addWidget(m_treeSearch);

    m_gridPanel = new QWidget(m_treeSplitter);
    m_gridModel = new PropertyGridModel(this);
    m_gridModel->setRows(&m_session->rows());
    m_grid = new PropertyGridView(m_gridPanel);
    m_grid->setGridModel(m_gridModel);
    tightColumn(m_gridPanel)->addWidget(m_grid);
    m_treeSplitter->setStretchFactor(0, 0);
    m_treeSplitter->setStretchFactor(1, 1);
    m_treeSplitter->setCollapsible(1, false);
    m_visualPage = new QWidget;
    tightColumn(m_visualPage)->addWidget(m_treeSplitter);
    m_mainPages->addWidget(m_visualPage);

    // Page 1: the source page.
    m_source = new QsciScintilla;
    setUpCssEditor(m_source, true);
    m_source->setEnabled(false); // until a document is loaded
    m_source->installEventFilter(this);
    m_source->viewport()->installEventFilter(this);
    m_mainPages->addWidget(m_source);

    // Page 2: held for the visual position and size wizard.
    m_sizerPage = new QWidget;
    m_mainPages->addWidget(m_sizerPage);
}

void TcssEditor::buildPreviewPane(std::unique_ptr<PreviewEngine> engine)
{
    m_previewPanel = new QWidget(m_previewSplitter);
    m_previewPages = new QTabWidget(m_previewPanel);
    m_previewPages->setDocumentMode(true);
    tightColumn(m_previewPanel)->addWidget(m_previewPages);

    m_previewPage = new QWidget;
    m_previewPages->addTab(m_previewPage, QStringLiteral("Vista Previa"));
    m_memo = new QsciScintilla;
    setUpCssEditor(m_memo, false);
    m_memo->setReadOnly(true); // until a rule is loaded
    m_previewPages->addTab(m_memo, QStringLiteral("Fuente"));
    m_hostSource = new QsciScintilla;
    m_hostSource->setUtf8(true);
    m_hostSource->setLexer(new QsciLexerHTML(m_hostSource));
    m_previewPages->addTab(m_hostSource, QStringLiteral("Fuente HTML"));

    m_preview = new PreviewPane(m_previewPage, m_previewPages, m_hostSource, m_actions[Action::Browsers],
                                std::move(engine), m_settings, *m_questions, this);
    m_previewSplitter->setStretchFactor(0, 1);
    m_previewSplitter->setStretchFactor(1, 0);
}

void TcssEditor::buildTimers()
{
    m_loadTimer = new QTimer(this);
    m_loadTimer->setInterval(kDeferredMs);
    connect(m_loadTimer, &QTimer::timeout, this, [this] {
        if (m_startupInProgress)
            return; // ticks again once start-up is over
        m_loadTimer->stop();
        runCommand(*m_questions, [this] { loadSelectedRule(); });
    });
    // The caret check of the source page and the focus return to the grid
    // after a value edit: one-shot, and a second start before they fire
    // queues nothing.
    m_caretCheckTimer = new QTimer(this);
    m_caretCheckTimer->setInterval(kDeferredMs);
    m_caretCheckTimer->setSingleShot(true);
    connect(m_caretCheckTimer, &QTimer::timeout, this, [this] { runCommand(*m_questions, [this] { showRuleAtCaret(); }); });
    m_focusReturnTimer = new QTimer(this);
    m_focusReturnTimer->setInterval(kDeferredMs);
    m_focusReturnTimer->setSingleShot(true);
    connect(m_focusReturnTimer, &QTimer::timeout, this, [this] { m_grid->setFocus(); });
}

void TcssEditor::nameObjects()
{
    const std::pair<QObject *, const char *> names[] = {
        {this, "cssEditor"},
        {menuBar(), "tbxm"},
        {m_fileMenu, "tbFile"},
        {m_recentMenu, "tbRecent"},
        {m_editMenu, "tbEdit"},
        {m_toolsMenu, "tbToolsMenu"},
        {m_viewMenu, "tbView"},
        {m_helpMenu, "tbHelp"},
        {m_addMenu, "tbOptsAddMenu"},
        {m_addTextMenu, "tbOptsAdd2Menu"},
        {m_compatButton, "cbCompat"},
        {m_propertyFilter, "TBXEditItem1"},
        {m_previewSplitter, "dfsSplitter2"},
        {m_mainPages, "mainPages"},
        {m_visualPage, "Visual Editor"},
        {m_treeSplitter, "dfsSplitter1"},
        {m_treePanel, "Panel3"},
        {m_tree, "VirtualDrawTree1"},
        {m_treeSearch, "fltVT"},
        {m_gridPanel, "Panel4"},
        {m_grid, "vst"},
        {m_source, "SourceCss"},
        {m_sizerPage, "Sizer"},
        {m_previewPanel, "Panel2"},
        {m_previewPages, "GSPages2"},
        {m_previewPage, "tsPreview"},
        {m_memo, "lbitms"},
        {m_hostSource, "SynMemo1"},
        {statusBar(), "JvStatusBar1"},
        {m_loadTimer, "Timer1"},
        {m_caretCheckTimer, "tmrCheck"},
        {m_focusReturnTimer, "rstorer"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

void TcssEditor::onTriggered(Action id, std::function<void()> command)
{
    connect(m_actions[id], &QAction::triggered, this,
            [this, command = std::move(command)] { runCommand(*m_questions, command); });
}

void TcssEditor::connectActions()
{
    using enum Action;
    Documents *documents = m_documents.get();
    onTriggered(New, [documents] { documents->newDocument(); });
    onTriggered(Open, [documents] { documents->open(); });
    onTriggered(Save, [documents] { documents->save(); });
    onTriggered(SaveAs, [documents] { documents->saveAs(); });
    onTriggered(Exit, [this] { close(); });
    onTriggered(ThreeColumns, [this] { showThreeColumns(); });
    onTriggered(TwoColumnsAndFooter, [this] { showTwoColumnsAndFooter(); });
    onTriggered(GeneralBar, [this] { toggleGeneralBar(); });
    onTriggered(WizardBar, [this] { toggleWizardBar(); });
    onTriggered(ToolsBar, [this] { toggleToolsBar(); });
    onTriggered(AutoHide, [this] { toggleAutoHide(); });
    onTriggered(EditSource, [this] { toggleSourcePage(); });
    onTriggered(About, [this] { showAbout(); });
    onTriggered(Copy, [this] { m_source->copy(); });
    onTriggered(Cut, [this] { m_source->cut(); });
    onTriggered(Paste, [this] { m_source->paste(); });
    onTriggered(Delete, [this] { m_source->removeSelectedText(); });

    // The widgets' own events, inside the same boundary.
    const auto guarded = [this](std::function<void()> command) {
        return [this, command = std::move(command)] { runCommand(*m_questions, command); };
    };
    connect(m_tree, &QAbstractItemView::clicked, this, guarded([this] { loadSelectedRule(); }));
    connect(m_treeSearch, &QLineEdit::textChanged, this,
            [this](const QString &text) { runCommand(*m_questions, [&] { m_session->setTreeSearch(text); }); });
    connect(m_propertyFilter, &QLineEdit::textChanged, this,
            [this](const QString &text) { runCommand(*m_questions, [&] { m_session->setPropertyFilter(text); }); });
    connect(m_memo, &QsciScintilla::textChanged, this, guarded([this] {
                if (!m_settingText)
                    m_session->memoEdited(m_memo->text());
            }));
    connect(m_source, &QsciScintilla::textChanged, this, [this] {
        if (!m_settingText)
            m_documents->setModified(m_source->isModified());
    });
    connect(m_treeSplitter, &QSplitter::splitterMoved, this, [this] {
        if (!m_layoutSwitching && m_treePanel->width() > 0)
            m_settings.setValue(setting::treePanelWidth, m_treePanel->width());
    });
    connect(m_previewSplitter, &QSplitter::splitterMoved, this, &TcssEditor::storePaneSize);
    connect(m_preview, &PreviewPane::reloadWanted, this, guarded([this] { m_session->refreshPreview(); }));
    connect(m_preview, &PreviewPane::hostPagePicked, this, guarded([this] {
                // The page is shown with the rule loaded afresh.
                const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
                if (!selected.isEmpty())
                    m_session->reload(m_treeModel->nodeAt(selected.constFirst()));
            }));

    connect(documents, &Documents::titleChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::modifiedChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::documentOpened, this, &TcssEditor::documentOpened);
    connect(documents, &Documents::recentFilesChanged, this, &TcssEditor::refreshRecentFiles);
    connect(documents, &Documents::saved, this,
            [this] { m_preview->setDocument(m_documents->fileName(), m_documents->encoding()); });
}

void TcssEditor::connectSession()
{
    EditingSession *session = m_session.get();
    session->setSourcePageText([this] { return m_source->text(); });
    connect(session, &EditingSession::rowsChanged, this, &TcssEditor::refreshGrid);
    connect(session, &EditingSession::memoChanged, this, &TcssEditor::refreshMemo);
    connect(session, &EditingSession::previewWanted, this, &TcssEditor::refreshPreview);
    connect(session, &EditingSession::sheetReplaced, this, &TcssEditor::sheetReplaced);
    connect(session, &EditingSession::treeSearchChanged, this, [this](const QString &text) { m_tree->applySearch(text); });
}

// ---------------------------------------------------------------- start-up

void TcssEditor::applyStoredMode()
{
    m_actions[Action::AutoHide]->setChecked(m_settings.value(setting::autoHide));
    m_actions[Action::EditSource]->setChecked(m_settings.value(setting::editSource));
    applyMode(sourceMode());
}

void TcssEditor::applyStoredToolbars()
{
    // Each toggle applies the stored state while settings load, then stores
    // it back.
    toggleToolsBar();
    toggleWizardBar();
    toggleGeneralBar();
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
            m_questions->ask(QStringLiteral("SaveBeforeExit"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel);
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

void TcssEditor::showThreeColumns() { applyLayout(Layout::ThreeColumns); }

void TcssEditor::showTwoColumnsAndFooter() { applyLayout(Layout::TwoColumnsAndFooter); }

void TcssEditor::applyLayout(Layout layout)
{
    const bool wasSwitching = m_layoutSwitching;
    m_layoutSwitching = true;
    m_layout = layout;
    m_settings.setValue(setting::layout, layout);
    m_actions[Action::ThreeColumns]->setChecked(layout == Layout::ThreeColumns);
    m_actions[Action::TwoColumnsAndFooter]->setChecked(layout == Layout::TwoColumnsAndFooter);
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

void TcssEditor::toggleGeneralBar()
{
    toggleToolbar(m_actions[Action::GeneralBar], m_generalBar, setting::generalToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::toggleWizardBar()
{
    toggleToolbar(m_actions[Action::WizardBar], m_wizardBar, setting::wizardToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::toggleToolsBar()
{
    toggleToolbar(m_actions[Action::ToolsBar], m_toolsBar, setting::toolsToolbar, m_settings, m_loadingSettings);
}

void TcssEditor::toggleAutoHide() { m_settings.setValue(setting::autoHide, m_actions[Action::AutoHide]->isChecked()); }

bool TcssEditor::sourceMode() const { return m_actions[Action::EditSource]->isChecked(); }

void TcssEditor::toggleSourcePage()
{
    const bool source = sourceMode();
    m_settings.setValue(setting::editSource, source);
    if (!m_startupInProgress) {
        if (source) {
            const QString text = m_session->enterSourcePage();
            m_settingText = true;
            m_source->setText(text);
            m_source->setModified(false);
            m_settingText = false;
        } else {
            m_session->leaveSourcePage(m_source->text());
        }
    }
    applyMode(source);
}

void TcssEditor::applyMode(bool source)
{
    const EditorActions &a = m_actions;
    using enum Action;
    m_session->setSourcePageShown(source);
    m_mainPages->setCurrentIndex(source ? kSourcePage : kVisualPage);
    for (Action edit : {Copy, Cut, Paste, Delete})
        a[edit]->setEnabled(source);
    m_compatBar->setVisible(!source);
    m_filterBar->setVisible(!source);
    m_previewPages->tabBar()->setVisible(!source);
    if (source)
        m_previewPages->setCurrentIndex(kPreviewPage);
    a[AddMenu]->setVisible(!source);
    a[AddTextMenu]->setVisible(source);
    a[Insert]->setVisible(!source);
    a[InsertText]->setVisible(source);
    a[AutoHide]->setEnabled(!source);
}

void TcssEditor::showAbout()
{
    TfrmAbout about(QApplication::applicationVersion(), this);
    about.exec();
}

// ---------------------------------------------------------------- what the document and the session report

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
    m_treeModel->setEncoding(m_documents->encoding());
    m_gridModel->setEncoding(m_documents->encoding());
    m_treeModel->reload();
    m_tree->expandGroups();
    m_settingText = true;
    m_source->setText(m_session->sourceText());
    m_source->setModified(false);
    m_settingText = false;
}

void TcssEditor::documentOpened()
{
    refreshTitle();
    m_preview->setDocument(m_documents->fileName(), m_documents->encoding());
    m_preview->setOpenedStylesheet(m_documents->openedThroughDialog());
    m_actions[Action::EditSource]->setEnabled(true);
    m_source->setEnabled(true);
    applyMode(sourceMode());
    selectFirstRule();
}

void TcssEditor::refreshGrid()
{
    m_gridModel->reload();
    m_grid->syncFromRows();
    m_preview->setGridHasRows(!m_session->rows().empty());
}

void TcssEditor::refreshMemo()
{
    m_settingText = true;
    m_memo->setText(m_session->memoText());
    m_settingText = false;
    m_memo->setReadOnly(!m_session->memoEditable());
}

void TcssEditor::refreshPreview(const std::string &declarations)
{
    m_preview->reload([this] { return m_session->stylesheetText(); }, declarations);
}

void TcssEditor::selectFirstRule()
{
    TSelectorData *first = m_session->firstRule();
    if (!first)
        return;
    m_tree->selectionModel()->setCurrentIndex(m_treeModel->indexOf(first), QItemSelectionModel::ClearAndSelect);
    m_loadTimer->start();
}

void TcssEditor::loadSelectedRule()
{
    const QModelIndexList selected = m_tree->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || !m_session->load(m_treeModel->nodeAt(selected.constFirst())))
        return;
    if (m_actions[Action::AutoHide]->isChecked())
        m_treeSplitter->setSizes({0, m_treeSplitter->width()});
    m_preview->refreshFiles();
}

void TcssEditor::enableEditCommands()
{
    const bool source = sourceMode();
    const bool selection = source && m_source->hasSelectedText();
    m_actions[Action::Copy]->setEnabled(selection);
    m_actions[Action::Cut]->setEnabled(selection);
    m_actions[Action::Delete]->setEnabled(selection);
    m_actions[Action::Paste]->setEnabled(source && !QApplication::clipboard()->text().isEmpty());
}

void TcssEditor::chooseCompat(int index)
{
    const std::string_view name = m_session->chooseCompat(index);
    m_settings.setValue(setting::compatChoice, QString::fromLatin1(name.data(), qsizetype(name.size())));
    m_compatButton->setText(QString::fromStdString(m_session->compat().caption));
    const QList<QAction *> items = m_compatMenu->actions();
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
}

void TcssEditor::showRuleAtCaret()
{
    if (m_caretCheckBusy)
        return;
    m_caretCheckBusy = true;
    const int caretBytes = int(m_source->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const qsizetype caret = QString::fromUtf8(m_source->bytes(0, caretBytes)).size();
    m_session->ruleAtCaret(m_source->text(), caret);
    m_source->setFocus();
    m_caretCheckBusy = false;
}

bool TcssEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool click = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    if (click && m_source && (watched == m_source || watched == m_source->viewport())) {
        if (!m_caretCheckTimer->isActive())
            m_caretCheckTimer->start();
        return false;
    }
    if (watched == m_tree && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ControlModifier)) {
            const TSelectorData *before = m_session->loadedRule();
            runCommand(*m_questions, [this] { loadSelectedRule(); });
            if (m_session->loadedRule() != before)
                m_grid->setFocus();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velmora
