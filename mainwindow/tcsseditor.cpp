/*
 * Builds and runs the main editor window. The constructor reads the settings and the language
 * file, and creates the documents, the editing session, the menus, the visual and source pages and
 * the preview pane. It wires every action and most widget events through runCommand, then restores
 * the stored toolbars, layout and mode. Documents and EditingSession report changes by signals,
 * which the window turns into model reloads, grid and memo refreshes and preview requests, while
 * the window's commands call into them directly. Three flags order start-up: m_loadingSettings
 * makes toggles apply stored values, m_layoutSwitching keeps pane sizes from being stored, and
 * m_startupInProgress holds back rule loading and source-page filling until firstShow clears the
 * last two.
 */
#include "tcsseditor.h"

#include "mainwindow/aboutbox.h"
#include "mainwindow/filedrops.h"
#include "mainwindow/panesizes.h"
#include "mainwindow/previewpane.h"
#include "mainwindow/splashform.h"
#include "mainwindow/windowbars.h"
#include "mainwindow/windowkeys.h"

#include "artwork/icons.h"
#include "document/documents.h"
#include "propertygrid/propertygridmodel.h"
#include "propertygrid/propertygridview.h"
#include "selectors/tfrmadvselector.h"
#include "selectortree/selectortreemodel.h"
#include "selectortree/selectortreeview.h"
#include "session/editingsession.h"
#include "sourcepage/csstexteditor.h"
#include "sourcepage/sourceeditors.h"

#include "preview/webenginepreview.h"

#include "services/dialogquestions.h"
#include "services/programfolder.h"
#include "services/windowtranslator.h"

#include <Qsci/qscilexerhtml.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <array>
#include <tuple>

namespace velmora {

// Debug output about loading the language goes to this category, so it can be switched on by
// itself with the usual Qt logging rules.
Q_LOGGING_CATEGORY(lcLanguage, "velmora.language")

namespace {

// The window's initial size, given at construction before any stored pane sizes are applied.
constexpr int kDesignedWidth = 806;

// Said once in the status bar when the language file cannot be used: in the
// designed language, as the file gives no texts.
QString languageProblemText(const LanguageFile &language)
{
    // The text is fixed in the designed language because the file that would translate it is the
    // one that failed. The path is shown with native separators.
    return QStringLiteral("No se pudo usar el archivo de idioma «%1» (%2): se muestran los textos originales.")
        .arg(QDir::toNativeSeparators(language.path()), language.problem());
}

constexpr int kDesignedHeight = 577;
// The interval for both the deferred rule load and the focus return to the grid.
constexpr int kDeferredMs = 100;

// Pages of the preview pane.
constexpr int kPreviewPage = 0;

// A column layout without margins, so the panel's children fill it edge to edge. The spacing
// applies only between children, for example 2 pixels between the tree and its search box.
QVBoxLayout *tightColumn(QWidget *panel, int spacing = 0)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

TcssEditor::TcssEditor(EditorEnvironment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(environment.settingsFile.isEmpty() ? Settings() : Settings(environment.settingsFile))
    , m_programFolder(environment.programFolder.isEmpty() ? programFolder() : environment.programFolder)
    , m_actions(this)
    , m_argument(environment.argument)
    , m_runDialog(std::move(environment.runDialog))
{
    // "Loading"
    m_loadingSettings = true;
    // m_layoutSwitching keeps layout changes from storing pane sizes until firstShow.
    // m_startupInProgress holds back the deferred rule load and source-page filling until then
    // too. m_loadingSettings, by contrast, is cleared at the end of this constructor.
    m_layoutSwitching = true;
    m_startupInProgress = true;

    setWindowTitle(QStringLiteral("Orvanti Velmora"));
    setWindowIcon(QIcon(productLogo(64)));
    resize(kDesignedWidth, kDesignedHeight);
    setAcceptDrops(true);

    // Language, reference and help files.
    if (!environment.language.isEmpty())
        m_settings.setValue(setting::langFile, environment.language);
    // A language given by the environment is stored before this, so the locate call below finds
    // it.
    applyLanguageDefaults(m_settings, m_programFolder);
    // The language file is loaded before anything with a text is built, because the message lookup
    // and the question dialogs read it through m_language.
    m_language = LanguageFile(LanguageFile::locate(m_programFolder, m_settings.value(setting::langFile)));
    installQtTranslation(m_language.languageCode());
    // The lookup captures this, not the language object, so a later translate() that replaces
    // m_language is seen by every holder of the lookup.
    const MessageLookup lookup = [this](const QString &name) { return m_language.message(name); };
    // Questions given by the environment replace the dialog questions. In that case the help
    // opener below is never installed.
    if (environment.questions) {
        m_questions = std::move(environment.questions);
    } else {
        auto questions = std::make_unique<DialogQuestions>(
            this, lookup, [this](const QString &key) { return m_language.translation(key); });
        questions->setHelpOpener([this](HelpKind kind, const QString &topic) { openHelp(kind, topic); });
        m_questions = std::move(questions);
    }
    // Documents reads the "New" message through the callback when it needs it, so the text comes
    // from whichever language file is current at that moment.
    m_documents =
        std::make_unique<Documents>(m_settings, *m_questions, [this] { return message(QStringLiteral("New")); });
    // The session works on the documents and must be created after them. buildPages later hands
    // its rows to the grid model.
    m_session = std::make_unique<EditingSession>(*m_documents);

    // "Splash"
    if (environment.splash) {
        // The splash is shown before the window's bars and pages are built, and it is closed in
        // firstShow.
        m_splash = std::make_unique<SplashForm>(QApplication::applicationVersion());
        m_splash->showNow();
    }

    // nameObjects and connectActions use the menus and bars recorded in m_bars, so the bars are
    // built before them.
    m_bars = buildWindowBars(*this, m_actions);
    buildPages();
    buildPreviewPane();
    // Only recorded here. The engine itself starts after the first show, once the window is
    // exposed.
    m_browserWanted = environment.browser;
    m_statusFile = new QLabel(statusBar());
    statusBar()->addWidget(m_statusFile, 1);
    // The timers are built before nameObjects, which names m_loadTimer and m_focusReturnTimer.
    buildTimers();
    nameObjects();
    connectActions();
    connectSession();
    // The window's texts from the language file.
    translateWindow(*this, m_language);
    // The splash already on screen gets the language's texts as well.
    if (m_splash)
        translateWindow(*m_splash, m_language);
    // applyLanguage sets the texts made at run time that translateWindow does not reach: grid
    // captions, help file names and the document title.
    applyLanguage();
    if (!m_language.usable())
        statusBar()->showMessage(languageProblemText(m_language));

    // "Load Registry"
    applyStoredMode();

    // Compatibility choice, recent files, an empty memo.
    const int compatIndex = restoreCompat(m_settings.value(setting::compatChoice).toStdString()).checked;
    // A negative index means there is no stored choice to restore. chooseCompat is then not
    // called, so nothing is stored back either.
    if (compatIndex >= 0)
        chooseCompat(compatIndex);
    refreshRecentFiles();
    // refreshMemo fills the memo from the session while no rule is loaded yet.
    refreshMemo();

    // "Check Filename"
    m_documents->startWith(m_argument);

    // "Toolbar Set", "Layout Set": each toggle applies the stored state while
    // settings load, then stores it back.
    toggleBar(Action::ToolsBar, m_bars.toolsBar, setting::toolsToolbar);
    // m_loadingSettings is still true here, so each call sets the check from the stored flag
    // before showing or hiding the bar.
    toggleBar(Action::WizardBar, m_bars.wizardBar, setting::wizardToolbar);
    toggleBar(Action::GeneralBar, m_bars.generalBar, setting::generalToolbar);
    // applyLayout stores the layout it is given, so the stored value is written back unchanged.
    applyLayout(m_settings.value(setting::layout));
    // From here on, a toggle keeps the check its click gave it instead of reloading the stored
    // flag.
    m_loadingSettings = false;
    // The browser menu is rebuilt from its setting only once the settings are loaded.
    m_preview->premenu();
    // The page is chosen again after the document start; firstShow sets it once more when the
    // window first appears.
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
}

TcssEditor::~TcssEditor()
{
    // The views read the rows, the sheet and the documents, which are members
    // and die before QWidget's destructor hides and deletes the children (a
    // hidden grid still lays out its rows). The views go first.
    m_loadTimer->stop();
    // takeCentralWidget hands back the splitter that holds the tree, the grid, the source page and
    // the preview page. Deleting it here destroys those views while the rows, the sheet and the
    // documents they read still exist.
    delete takeCentralWidget();
}

// ---------------------------------------------------------------- building

void TcssEditor::buildPages()
{
    // The outer splitter is the central widget. It holds the stacked editor pages first and the
    // preview panel, which buildPreviewPane adds, second.
    m_previewSplitter = new QSplitter(Qt::Horizontal, this);
    m_previewSplitter->setChildrenCollapsible(false);
    setCentralWidget(m_previewSplitter);
    // Pages take their indexes in the order they are added below: the visual editor, then the
    // source page, then the sizer page.
    m_mainPages = new QStackedWidget(m_previewSplitter);

    // Page 0: the visual editor.
    m_treeSplitter = new QSplitter(Qt::Horizontal);
    m_treePanel = new QWidget(m_treeSplitter);
    QVBoxLayout *treeLayout = tightColumn(m_treePanel, 2);
    // The models are children of the window, not of the views, so deleting the central widget in
    // the destructor leaves them alive.
    m_treeModel = new SelectorTreeModel(this);
    // The tree model points at the sheet owned by m_documents, which the constructor creates
    // before buildPages runs.
    m_treeModel->setStylesheet(&m_documents->sheet());
    m_tree = new SelectorTreeView(m_treePanel);
    m_tree->setSelectorModel(m_treeModel);
    treeLayout->addWidget(m_tree);
    m_treeSearch = new QLineEdit(m_treePanel);
    m_treeSearch->setPlaceholderText(QStringLiteral("Búsqueda de selectores"));
    m_treeSearch->setClearButtonEnabled(true);
    treeLayout->addWidget(m_treeSearch);

    m_gridPanel = new QWidget(m_treeSplitter);
    m_gridModel = new PropertyGridModel(this);
    // The grid model points at the rows owned by the session, which is why m_session is created
    // before buildPages.
    m_gridModel->setRows(&m_session->rows());
    m_grid = new PropertyGridView(m_gridPanel);
    m_grid->setGridModel(m_gridModel);
    tightColumn(m_gridPanel)->addWidget(m_grid);
    // With stretch 0 for the tree and 1 for the grid, extra width on resize goes to the grid. The
    // grid also cannot be collapsed by dragging.
    m_treeSplitter->setStretchFactor(0, 0);
    m_treeSplitter->setStretchFactor(1, 1);
    m_treeSplitter->setCollapsible(1, false);
    // Shrinking the window narrows the grid down to a usable width, then the
    // tree and the preview, instead of collapsing the grid.
    m_gridPanel->setMinimumWidth(kGridMinimumWidth);
    // The tree splitter is created without a parent; the visual page's layout reparents it.
    m_visualPage = new QWidget;
    tightColumn(m_visualPage)->addWidget(m_treeSplitter);
    m_mainPages->addWidget(m_visualPage);

    // Page 1: the source page.
    m_source = new CssTextEditor(CssTextEditor::Kind::WholeSheet);
    m_source->setEnabled(false); // until a document is loaded
    m_mainPages->addWidget(m_source);

    // Page 2: held for the visual position and size wizard.
    m_sizerPage = new QWidget;
    m_mainPages->addWidget(m_sizerPage);
}

void TcssEditor::buildPreviewPane()
{
    // The panel becomes the outer splitter's second child, after m_mainPages, which is what the
    // stretch factors below index.
    m_previewPanel = new QWidget(m_previewSplitter);
    m_previewPages = new QTabWidget(m_previewPanel);
    m_previewPages->setDocumentMode(true);
    tightColumn(m_previewPanel)->addWidget(m_previewPages);

    m_previewPage = new QWidget;
    m_previewPages->addTab(m_previewPage, QStringLiteral("Vista Previa"));
    // The tab order sets the page indexes: the preview at 0 (kPreviewPage), the memo at 1 and the
    // host-page source at 2.
    m_memo = new CssTextEditor(CssTextEditor::Kind::Declarations);
    m_memo->setReadOnly(true); // until a rule is loaded
    m_previewPages->addTab(m_memo, QStringLiteral("Fuente"));
    m_hostSource = new QsciScintilla;
    // setUtf8 makes the editor take and give its text as UTF-8.
    m_hostSource->setUtf8(true);
    m_hostSource->setLexer(new QsciLexerHTML(m_hostSource));
    keepLongLinesFast(m_hostSource);
    m_previewPages->addTab(m_hostSource, QStringLiteral("Fuente HTML"));
    // The tabs share the pane's width: a caption too long is shortened
    // rather than scrolled out of sight.
    m_previewPages->setUsesScrollButtons(false);
    m_previewPages->setElideMode(Qt::ElideRight);
    // The minimum width keeps the preview usable when the window narrows; the grid has its own
    // minimum.
    m_previewPanel->setMinimumWidth(kPreviewPaneMinimumWidth);

    // No engine is given yet. The pane writes the page files without showing them until
    // startBrowser supplies an engine after the window is exposed.
    m_preview = new PreviewPane(m_previewPage, m_previewPages, m_hostSource, m_actions[Action::Browsers], nullptr,
                                m_settings, *m_questions, this);
    // Stretch 1 for the editors and 0 for the pane: resizing the window changes the editors' size
    // and leaves the pane's as it is.
    m_previewSplitter->setStretchFactor(0, 1);
    m_previewSplitter->setStretchFactor(1, 0);
}

void TcssEditor::buildTimers()
{
    m_loadTimer = new QTimer(this);
    // The load timer repeats. Each tick during start-up returns and the next tick tries again. The
    // first tick after start-up stops the timer and loads the selected rule, so a rule selected
    // early loads once the window shows.
    m_loadTimer->setInterval(kDeferredMs);
    connect(m_loadTimer, &QTimer::timeout, this, [this] {
        if (m_startupInProgress)
            return; // ticks again once start-up is over
        m_loadTimer->stop();
        // The load runs inside the same runCommand boundary as the menu commands.
        runCommand(*m_questions, [this] { loadSelectedRule(); });
    });
    // The focus return to the grid after a value edit: one-shot, and a
    // second start before it fires queues nothing.
    m_focusReturnTimer = new QTimer(this);
    m_focusReturnTimer->setInterval(kDeferredMs);
    m_focusReturnTimer->setSingleShot(true);
    connect(m_focusReturnTimer, &QTimer::timeout, this, [this] { m_grid->setFocus(); });
}

void TcssEditor::nameObjects()
{
    // showContextHelp finds its topic from the focused control's object name, so renaming an entry
    // here changes which help topic F1 opens.
    const std::pair<QObject *, const char *> names[] = {
        {this, "cssEditor"},
        {menuBar(), "tbxm"},
        {m_bars.fileMenu, "tbFile"},
        {m_bars.recentMenu, "tbRecent"},
        {m_bars.editMenu, "tbEdit"},
        {m_bars.toolsMenu, "tbToolsMenu"},
        {m_bars.viewMenu, "tbView"},
        {m_bars.languageMenu, "tbLanguage"},
        {m_bars.helpMenu, "tbHelp"},
        {m_bars.addMenu, "tbOptsAddMenu"},
        {m_bars.addTextMenu, "tbOptsAdd2Menu"},
        {m_bars.treeMenu, "tbxRename"},
        {m_bars.sourceMenu, "TBXPopupMenu3"},
        {m_bars.gridMenu, "TBXPopupMenu2"},
        {m_bars.createMenu, "itmCreate"},
        {m_bars.generalBar, "tbxt"},
        {m_bars.wizardBar, "tbxUtils"},
        {m_bars.toolsBar, "tbTools"},
        {m_bars.compatBar, "tbCompat"},
        {m_bars.filterBar, "tbFilterz"},
        {m_bars.compatControl, "pnlCompat"},
        {m_bars.compatLabel, "lblCompat"},
        {m_bars.compatCombo, "combos"},
        {m_bars.propertyFilter, "TBXEditItem1"},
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
        {m_source->caretTimer(), "tmrCheck"},
        {m_focusReturnTimer, "rstorer"},
    };
    // fromLatin1 is enough because every name is plain ASCII.
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    // The toolbar buttons of commands that also have a menu item.
    const std::tuple<QToolBar *, Action, const char *> buttons[] = {
        {m_bars.toolsBar, Action::Template, "tbMakeHtml2"},    {m_bars.toolsBar, Action::Validate, "tbxValid2"},
        {m_bars.wizardBar, Action::BorderWizard, "tbBorder2"}, {m_bars.wizardBar, Action::ScrollWizard, "tbScroll2"},
        {m_bars.wizardBar, Action::TextWizard, "tbText2"},     {m_bars.wizardBar, Action::FilterWizard, "tbFilter2"},
        {m_bars.wizardBar, Action::VisualWizard, "tbSizer2"},
    };
    // widgetForAction gives nullptr for an action that is not on that bar, and such an action is
    // skipped.
    for (const auto &[bar, action, name] : buttons) {
        if (QWidget *button = bar->widgetForAction(m_actions[action]))
            button->setObjectName(QLatin1String(name));
    }
}

void TcssEditor::onTriggered(Action id, std::function<void()> command)
{
    // Every command runs inside runCommand with the window's questions. The command is moved into
    // the lambda, which keeps it for as long as the connection exists.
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
    // close() goes through closeEvent, which asks the documents to confirm.
    onTriggered(Exit, [this] { close(); });
    onTriggered(ThreeColumns, [this] { applyLayout(Layout::ThreeColumns); });
    onTriggered(TwoColumnsAndFooter, [this] { applyLayout(Layout::TwoColumnsAndFooter); });
    // The click has already flipped the check. Because m_loadingSettings is false by then,
    // toggleBar stores and shows that new state.
    onTriggered(GeneralBar, [this] { toggleBar(GeneralBar, m_bars.generalBar, setting::generalToolbar); });
    onTriggered(WizardBar, [this] { toggleBar(WizardBar, m_bars.wizardBar, setting::wizardToolbar); });
    onTriggered(ToolsBar, [this] { toggleBar(ToolsBar, m_bars.toolsBar, setting::toolsToolbar); });
    // Auto-hide is only stored here. It takes effect the next time a rule loads, in
    // loadSelectedRule.
    onTriggered(AutoHide, [this] { m_settings.setValue(setting::autoHide, m_actions[AutoHide]->isChecked()); });
    onTriggered(EditSource, [this] { toggleSourcePage(); });
    onTriggered(About, [this] { showAbout(); });
    // An empty topic is the help file's start page, its contents.
    onTriggered(Help, [this] { m_questions->help(QString()); });
    // The reference file opens at its start page in the same way.
    onTriggered(Reference, [this] { m_questions->reference(QString()); });
    // F1 (and a keyboard's Help key): the focused control's topic. The
    // browser view keeps F1 from the window and asks through the pane.
    auto *contextHelp = new QAction(this);
    // The action is added to the window itself, so the shortcut works wherever the focus is inside
    // the window.
    contextHelp->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Help)});
    addAction(contextHelp);
    connect(contextHelp, &QAction::triggered, this,
            [this] { runCommand(*m_questions, [this] { showContextHelp(); }); });
    // The Edit menu's text commands and the source page menu's are the same.
    const std::tuple<Action, Action, void (QsciScintilla::*)()> textCommands[] = {
        {Copy, SourceCopy, &QsciScintilla::copy},
        {Cut, SourceCut, &QsciScintilla::cut},
        {Paste, SourcePaste, &QsciScintilla::paste},
        {Delete, SourceDelete, &QsciScintilla::removeSelectedText},
    };
    for (const auto &[menu, popup, command] : textCommands) {
        // Both items call the member pointer on m_source, the source page. The Edit menu's items
        // are enabled only in source mode (see applyMode).
        onTriggered(menu, [this, command] { (m_source->*command)(); });
        onTriggered(popup, [this, command] { (m_source->*command)(); });
    }
    // The add commands of the visual editor and of the source page.
    const std::tuple<Action, Action, NewSelector> addCommands[] = {
        {AddTag, AddTagText, NewSelector::Tag},
        {AddClass, AddClassText, NewSelector::Class},
        {AddId, AddIdText, NewSelector::Id},
        {AddAdvanced, AddAdvancedText, NewSelector::Advanced},
    };
    for (const auto &[visual, text, command] : addCommands) {
        // The visual item adds a selector to the tree. The text item, whose menu shows in source
        // mode, adds it as text.
        onTriggered(visual, [this, command] { addSelector(command); });
        onTriggered(text, [this, command] { addSelectorAsText(command); });
    }
    onTriggered(Template, [this] { makeTemplate(); });
    // A page chosen to open becomes a template once the user agrees.
    connect(documents, &Documents::templateWanted, this, &TcssEditor::makeTemplate);
    onTriggered(RenameSelector, [this] { renameSelector(); });
    onTriggered(CopyDefinition, [this] { copyDefinition(); });
    onTriggered(PasteDefinition, [this] { pasteDefinition(); });
    onTriggered(ClearDefinition, [this] { clearDefinition(); });
    onTriggered(RemoveSelector, [this] { removeSelector(); });

    // The widgets' own events, inside the same boundary.
    const auto guarded = [this](std::function<void()> command) {
        return [this, command = std::move(command)] { runCommand(*m_questions, command); };
    };
    connect(m_tree, &QAbstractItemView::clicked, this, guarded([this] { loadSelectedRule(); }));
    connect(m_tree, &SelectorTreeView::enterReleased, this, guarded([this] {
                // Focus moves to the grid only when Enter actually loaded a different rule. Enter
                // on the rule already loaded leaves the focus in the tree.
                const TSelectorData *before = m_session->loadedRule();
                loadSelectedRule();
                if (m_session->loadedRule() != before)
                    m_grid->setFocus();
            }));
    connect(m_grid, &QAbstractItemView::doubleClicked, this, guarded([this] { editValue(); }));
    connect(m_grid, &PropertyGridView::editKeyReleased, this, guarded([this] { editValue(); }));
    connect(m_grid, &PropertyGridView::deleteKeyReleased, this, guarded([this] { deleteValueAsked(); }));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The command captures pos by reference, which holds because runCommand runs the command
    // before the slot returns, as closeEvent also relies on.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { runCommand(*m_questions, [&] { showGridMenu(pos); }); });
    onTriggered(CopyValue, [this] { copyValue(); });
    onTriggered(CutValue, [this] { cutValue(); });
    onTriggered(PasteValue, [this] { pasteValue(); });
    onTriggered(DeleteValue, [this] { deleteValue(); });
    onTriggered(EditAsText, [this] { editValue(true); });
    onTriggered(BorderWizard, [this] { openBorderWizard(); });
    onTriggered(FilterWizard, [this] { openFilterEditor(); });
    onTriggered(Options, [this] { openOptions(); });
    onTriggered(Validate, [this] { validateOnline(); });
    onTriggered(RowBorderWizard, [this] { openBorderWizard(); });
    onTriggered(ScrollWizard, [this] { openScrollWizard(); });
    onTriggered(RowScrollWizard, [this] { openScrollWizard(); });
    onTriggered(TextWizard, [this] { openTextStyleWizard(); });
    onTriggered(VisualWizard, [this] { openSizer(); });
    onTriggered(RowTextWizard, [this] { openTextStyleWizard(); });
    // The topic is taken from the HelpAbout action's data.
    onTriggered(HelpAbout, [this] { m_questions->reference(m_actions[HelpAbout]->data().toString()); });
    connect(m_tree, &SelectorTreeView::renameKeyReleased, this, guarded([this] { renameSelector(); }));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { runCommand(*m_questions, [&] { showTreeMenu(pos); }); });
    // The source page shows the source menu on right-click, and enableSourceMenu updates its items
    // just before each showing.
    m_source->setPopupMenu(m_bars.sourceMenu);
    connect(m_bars.sourceMenu, &QMenu::aboutToShow, this, &TcssEditor::enableSourceMenu);
    connect(m_treeSearch, &QLineEdit::textChanged, this,
            [this](const QString &text) { runCommand(*m_questions, [&] { m_session->setTreeSearch(text); }); });
    connect(m_bars.fileMenu, &QMenu::aboutToShow, this,
            [this] { m_actions[Compress]->setVisible(!m_settings.value(setting::cssTidyProgram).isEmpty()); });
    connect(m_bars.editMenu, &QMenu::aboutToShow, this, &TcssEditor::enableEditCommands);
    // The language list is read from the program folder each time the menu opens, so newly added
    // language files appear without a restart.
    connect(m_bars.languageMenu, &QMenu::aboutToShow, this, &TcssEditor::fillLanguageMenu);
    const QList<QAction *> compatItems = m_bars.compatMenu->actions();
    // Each compatibility item is connected with its own index, which chooseCompat uses to check
    // the matching item.
    for (int i = 0; i < compatItems.size(); ++i)
        connect(compatItems.at(i), &QAction::triggered, this, guarded([this, i] { chooseCompat(i); }));
    connect(m_bars.propertyFilter, &QLineEdit::textChanged, this,
            [this](const QString &text) { runCommand(*m_questions, [&] { m_session->setPropertyFilter(text); }); });
    // Enter in the property filter moves the focus to the first property the filter left shown.
    connect(m_bars.propertyFilter, &QLineEdit::returnPressed, this, guarded([this] { focusFirstShownProperty(); }));
    connect(m_memo, &CssTextEditor::typed, this, guarded([this] {
                // The flag is set only while the session handles the memo text, so a previewWanted
                // emitted meanwhile reaches refreshPreview with afterPause true. The rollback
                // restores the flag even if memoEdited throws.
                const QScopedValueRollback<bool> typing(m_typingInMemo, true);
                m_session->memoEdited(m_memo->wholeText());
            }));
    // Undoing what was typed on the source page brings back the document's
    // state from when the page was filled, changes made before included.
    connect(m_source, &CssTextEditor::typed, this,
            [this] { m_documents->setModified(m_modifiedWhenSourceFilled || m_source->isModified()); });
    connect(m_source, &CssTextEditor::caretSettled, this, guarded([this] {
                // When the caret settles, the rule under it is loaded and the focus goes back to
                // the source page.
                m_session->ruleAtCaret(m_source->caretText());
                m_source->setFocus();
            }));
    connect(m_treeSplitter, &QSplitter::splitterMoved, this, [this] {
        // A drag is stored only after start-up and outside layout switches. A collapsed tree's
        // zero width is never stored.
        if (!m_layoutSwitching && m_treePanel->width() > 0)
            m_settings.setValue(setting::treePanelWidth, m_treePanel->width());
    });
    connect(m_previewSplitter, &QSplitter::splitterMoved, this, &TcssEditor::storePaneSize);
    connect(m_preview, &PreviewPane::writesElsewhere, this,
            [this] { statusBar()->showMessage(message(QStringLiteral("PreviewElsewhere"))); });
    // The pane's request for a new page goes to the session, whose previewWanted in turn reaches
    // refreshPreview.
    connect(m_preview, &PreviewPane::reloadWanted, this, guarded([this] { m_session->refreshPreview(); }));
    connect(m_preview, &PreviewPane::browserHelpWanted, this,
            guarded([this] { m_questions->help(contextHelpTopic(QStringLiteral("EmbeddedWB1"))); }));
    // The page is shown with the rule loaded afresh.
    connect(m_preview, &PreviewPane::hostPagePicked, this, guarded([this] { loadSelectedRule(true); }));

    // Both the title and the modified state appear in the title bar, so both run refreshTitle.
    connect(documents, &Documents::titleChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::modifiedChanged, this, &TcssEditor::refreshTitle);
    connect(documents, &Documents::documentOpened, this, &TcssEditor::documentOpened);
    connect(documents, &Documents::recentFilesChanged, this, &TcssEditor::refreshRecentFiles);
    // After a save, the file name or the encoding may differ, so the pane is told again where the
    // document is.
    connect(documents, &Documents::saved, this,
            [this] { m_preview->setDocument(m_documents->fileName(), m_documents->encoding()); });
}

void TcssEditor::connectSession()
{
    EditingSession *session = m_session.get();
    // The session reads the source page's text when it needs it, as UTF-8 bytes from the editor.
    session->setSourcePageText([this] { return m_source->utf8(); });
    connect(session, &EditingSession::rowsChanged, this, &TcssEditor::refreshGrid);
    // Only values changed here: the model reports them and the view syncs, without the reset that
    // rowsChanged causes through refreshGrid.
    connect(session, &EditingSession::rowValuesChanged, this, [this] {
        m_gridModel->valuesChanged();
        m_grid->syncFromRows();
    });
    connect(session, &EditingSession::memoChanged, this, &TcssEditor::refreshMemo);
    // Two slots are connected to memoChanged and run in connection order: the memo text first,
    // then the wizard commands' enabled state.
    connect(session, &EditingSession::memoChanged, this, &TcssEditor::enableWizards);
    connect(session, &EditingSession::previewWanted, this, &TcssEditor::refreshPreview);
    connect(session, &EditingSession::sheetReplaced, this, &TcssEditor::sheetReplaced);
    // The session keeps the search text, and the view applies the filter.
    connect(session, &EditingSession::treeSearchChanged, this,
            [this](const QString &text) { m_tree->applySearch(text); });
}

// ---------------------------------------------------------------- start-up

void TcssEditor::applyStoredMode()
{
    m_actions[Action::AutoHide]->setChecked(m_settings.value(setting::autoHide));
    m_actions[Action::EditSource]->setChecked(m_settings.value(setting::editSource));
    // Only applyMode runs, not toggleSourcePage, so the source page is neither filled nor emptied
    // at start-up.
    applyMode(sourceMode());
}

bool TcssEditor::event(QEvent *event)
{
    // Ctrl+A opens a document, but a text control that did not claim the key
    // itself (a read-only editor) still selects all with it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override keeps Ctrl+A from reaching the window's open shortcut, so the
        // focused text control receives it as an ordinary key press.
        if (key->matches(QKeySequence::SelectAll) && isTextEntry(QApplication::focusWidget())) {
            event->accept();
            return true;
        }
    }
    return QMainWindow::event(event);
}

void TcssEditor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs firstShow. Later shows, after a hide or a minimize, do nothing
    // here.
    if (!m_shownOnce) {
        m_shownOnce = true;
        firstShow();
        // The browser starts once the window is on the screen.
        if (m_browserWanted && windowHandle())
            windowHandle()->installEventFilter(this);
    }
}

bool TcssEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The filter removes itself on the first exposure, so the engine start is queued only once.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // Queued: the window paints as it handles this event, first.
        QMetaObject::invokeMethod(this, &TcssEditor::startBrowser, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TcssEditor::startBrowser()
{
    // An engine that is already set is kept, so a second call does nothing.
    if (!m_preview->hasEngine())
        runCommand(*m_questions, [this] { m_preview->setEngine(std::make_unique<WebEnginePreview>()); });
}

void TcssEditor::firstShow()
{
    if (m_splash) {
        // The splash is closed and destroyed on the first show and is never reused.
        m_splash->close();
        m_splash.reset();
    }
    m_mainPages->setCurrentIndex(sourceMode() ? kSourcePage : kVisualPage);
    // The splitters know their real size only now.
    applyPaneSizes(m_settings, m_layout, m_previewSplitter, m_treeSplitter);
    m_layoutSwitching = false;
    // Clearing this lets the repeating load timer load the rule on its next tick, and lets
    // toggleSourcePage fill or empty the page from now on.
    m_startupInProgress = false;
    // From here on, an engine switch in the pane reloads the page.
    m_preview->setStartup(false);
}

// ---------------------------------------------------------------- closing

void TcssEditor::closeEvent(QCloseEvent *event)
{
    // Closing while the sizer page shows cancels it first.
    if (m_sizer && sizerShown())
        m_sizer->cancel();
    bool mayClose = false;
    // If confirmClose throws inside runCommand, mayClose stays false and the window stays open.
    runCommand(*m_questions, [&] { mayClose = m_documents->confirmClose(); });
    event->setAccepted(mayClose);
}

// ---------------------------------------------------------------- drag and drop

// While the position and size page shows, no file is taken: the page edits
// the document open now.
void TcssEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (sizerShown())
        event->ignore();
    else
        acceptAsCopy(event);
}

void TcssEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (sizerShown())
        event->ignore();
    else
        acceptAsCopy(event);
}

void TcssEditor::dropEvent(QDropEvent *event)
{
    if (sizerShown()) {
        event->ignore();
        return;
    }
    // The files are passed to the documents only when acceptAsCopy reports that it accepted the
    // drop as a copy.
    if (acceptAsCopy(event))
        runCommand(*m_questions, [&] { m_documents->dropFiles(localFiles(event->mimeData())); });
}

// ---------------------------------------------------------------- layouts and toggles

void TcssEditor::applyLayout(Layout layout)
{
    const bool wasSwitching = m_layoutSwitching;
    // The flag is set while the splitter changes orientation and sizes, so storePaneSize and the
    // tree-splitter handler store nothing meanwhile.
    m_layoutSwitching = true;
    m_layout = layout;
    m_settings.setValue(setting::layout, layout);
    m_actions[Action::ThreeColumns]->setChecked(layout == Layout::ThreeColumns);
    m_actions[Action::TwoColumnsAndFooter]->setChecked(layout == Layout::TwoColumnsAndFooter);
    // Three columns: the preview pane right of the editors. Two columns and
    // footer: the pane across the full width below them, above the status bar.
    m_previewSplitter->setOrientation(layout == Layout::ThreeColumns ? Qt::Horizontal : Qt::Vertical);
    applyPaneSizes(m_settings, m_layout, m_previewSplitter, m_treeSplitter);
    // The flag stays set only if it was already set and start-up is still running. Called from the
    // constructor, it stays true for firstShow to clear; after start-up, a switch always ends with
    // it cleared.
    m_layoutSwitching = wasSwitching && m_startupInProgress;
}

void TcssEditor::storePaneSize()
{
    if (!m_layoutSwitching)
        storePreviewPaneSize(m_settings, m_previewPanel);
}

void TcssEditor::toggleBar(Action toggle, QToolBar *bar, const FlagSetting &flag)
{
    // While settings load the stored state is applied, otherwise the click
    // has already inverted the check. Either way it is shown and stored.
    QAction *item = m_actions[toggle];
    if (m_loadingSettings)
        item->setChecked(m_settings.value(flag));
    m_settings.setValue(flag, item->isChecked());
    bar->setVisible(item->isChecked());
}

// The EditSource check is the only record of the mode; the setting mirrors it.
bool TcssEditor::sourceMode() const { return m_actions[Action::EditSource]->isChecked(); }

void TcssEditor::toggleSourcePage()
{
    // The click has already flipped the check, so sourceMode() is the mode being entered.
    const bool source = sourceMode();
    m_settings.setValue(setting::editSource, source);
    if (!m_startupInProgress) {
        if (source) {
            // On entering, the session gives the sheet's text. fillSourcePage also records the
            // document's modified state at this moment.
            fillSourcePage(m_session->enterSourcePage());
        } else {
            // On leaving, the edited text goes back to the session before the page is emptied.
            m_session->leaveSourcePage(m_source->utf8());
            // The hidden page keeps no copy of the sheet: it is filled
            // afresh each time it is shown.
            m_source->setBytesQuietly({});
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
    // The Edit menu's text commands work on the source page only.
    for (Action edit : {Copy, Cut, Paste, Delete})
        a[edit]->setEnabled(source);
    m_bars.compatBar->setVisible(!source);
    m_bars.filterBar->setVisible(!source);
    // In source mode the preview tab bar is hidden and the preview page is brought to the front,
    // so the memo and host-source tabs cannot be reached.
    m_previewPages->tabBar()->setVisible(!source);
    if (source)
        m_previewPages->setCurrentIndex(kPreviewPage);
    // The visual and text variants of the add and insert menus swap with the mode.
    a[AddMenu]->setVisible(!source);
    a[AddTextMenu]->setVisible(source);
    a[Insert]->setVisible(!source);
    a[InsertText]->setVisible(source);
    a[AutoHide]->setEnabled(!source);
    enableWizards();
}

void TcssEditor::showAbout()
{
    TfrmAbout about(QApplication::applicationVersion(), this);
    // The dialog, and any dialogs it holds, get the current language before it runs.
    translateNewWindow(about);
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
    fillRecentMenu(m_bars.recentMenu, m_settings.recentFiles(), [this](const QString &file) {
        runCommand(*m_questions, [&] {
            // The file is handed over as pending before openRecent, which then opens it.
            m_documents->setPendingFileName(file);
            m_documents->openRecent();
        });
    });
}

void TcssEditor::sheetReplaced()
{
    // The encodings are set first, then the reset, so the reloaded tree shows names decoded with
    // the new document's encoding. The grid picks its encoding up on its next reload.
    m_treeModel->setEncoding(m_documents->encoding());
    m_gridModel->setEncoding(m_documents->encoding());
    m_treeModel->reload();
    // After a new sheet, every group starts expanded.
    m_tree->expandGroups();
    // The source page is filled only while it shows; going there fills it.
    if (m_session->sourcePageShown())
        fillSourcePage(m_session->sourceText());
}

void TcssEditor::fillSourcePage(const std::string &text)
{
    m_source->setBytesQuietly(text);
    // The modified state at filling time is kept for the typed handler in connectActions, which
    // combines it with the editor's own flag.
    m_modifiedWhenSourceFilled = m_documents->isModified();
}

void TcssEditor::documentOpened()
{
    refreshTitle();
    m_preview->setDocument(m_documents->fileName(), m_documents->encoding());
    // The pane learns the stylesheet chosen in the open dialog, whose own link it takes out of a
    // host page.
    m_preview->setOpenedStylesheet(m_documents->openedThroughDialog());
    if (m_documents->holdsNulBytes())
        statusBar()->showMessage(message(QStringLiteral("NulBytes")));
    // The commands that need a document are enabled from the first open onward, and nothing here
    // disables them again.
    m_actions[Action::EditSource]->setEnabled(true);
    m_actions[Action::Validate]->setEnabled(true);
    m_source->setEnabled(true);
    applyMode(sourceMode());
    // selectFirstRule starts the load timer, so the first rule loads deferred rather than here.
    selectFirstRule();
}

void TcssEditor::refreshGrid()
{
    m_gridModel->reload();
    m_grid->syncFromRows();
    // "Aplicar" follows whether the new rows are empty.
    m_preview->setGridHasRows(!m_session->rows().empty());
}

void TcssEditor::refreshMemo()
{
    m_memo->setTextQuietly(m_session->memoText());
    m_memo->setReadOnly(!m_session->memoEditable());
}

void TcssEditor::refreshPreview(const std::string &declarations)
{
    // While the user types in the memo, the preview follows after a pause.
    m_preview->reload({[this] { return m_session->stylesheetText(); }, m_session->stylesheetRevision()}, declarations,
                      m_typingInMemo);
}

void TcssEditor::selectFirstRule()
{
    TSelectorData *first = m_session->firstRule();
    // An empty sheet has no first rule, so nothing is selected and no load is started.
    if (!first)
        return;
    // Setting the current index does not load the rule; the load timer does, after kDeferredMs, or
    // once start-up is over if it is still running.
    m_tree->selectionModel()->setCurrentIndex(m_treeModel->indexOf(first), QItemSelectionModel::ClearAndSelect);
    m_loadTimer->start();
}

void TcssEditor::loadSelectedRule(bool again)
{
    TSelectorData *node = m_tree->selectedNode();
    // With again, even the rule already loaded is loaded afresh (a host page was picked). A false
    // result from the session leaves the tree splitter and the pane as they are.
    if (!(again ? m_session->reload(node) : m_session->load(node)))
        return;
    if (m_actions[Action::AutoHide]->isChecked())
        m_treeSplitter->setSizes({0, m_treeSplitter->width()});
    // The file list is refreshed only if it is showing.
    m_preview->refreshShownFiles();
}

namespace {

// Copy, cut and delete need selected text; paste needs text on the clipboard.
void enableTextCommands(const EditorActions &actions, std::array<Action, 4> copyCutPasteDelete, bool usable,
                        bool selection)
{
    const auto [copy, cut, paste, remove] = copyCutPasteDelete;
    actions[copy]->setEnabled(usable && selection);
    actions[cut]->setEnabled(usable && selection);
    actions[remove]->setEnabled(usable && selection);
    // Paste looks only at whether the clipboard holds text at the moment the menu opens.
    actions[paste]->setEnabled(usable && !QApplication::clipboard()->text().isEmpty());
}

} // namespace

void TcssEditor::enableEditCommands()
{
    using enum Action;
    // The Edit menu's commands are usable only in source mode.
    enableTextCommands(m_actions, {Copy, Cut, Paste, Delete}, sourceMode(), m_source->hasSelectedText());
}

void TcssEditor::enableSourceMenu()
{
    using enum Action;
    // The source page's own menu is always usable, because it opens only on that page.
    enableTextCommands(m_actions, {SourceCopy, SourceCut, SourcePaste, SourceDelete}, true,
                       m_source->hasSelectedText());
}

void TcssEditor::chooseCompat(int index)
{
    const std::string_view name = m_session->chooseCompat(index);
    // The name is stored as Latin-1 and is read back through restoreCompat at the next start.
    m_settings.setValue(setting::compatChoice, QString::fromLatin1(name.data(), qsizetype(name.size())));
    // The drop-down shows the chosen item as its menu entry does (in the
    // language of the window).
    const CompatChoice &choice = m_session->compat();
    m_bars.compatCombo->setIcon(compatIcon(choice.icon));
    m_bars.compatCombo->setText(QString::fromStdString(choice.caption));
    const QList<QAction *> items = m_bars.compatMenu->actions();
    // An index with no menu item keeps the session's caption. A valid index checks its item and
    // shows that item's translated text instead.
    if (index >= 0 && index < items.size()) {
        items.at(index)->setChecked(true);
        m_bars.compatCombo->setText(items.at(index)->text());
    }
}

QTimer *TcssEditor::caretCheckTimer() const { return m_source->caretTimer(); }

// ---------------------------------------------------------------- language

void TcssEditor::translateNewWindow(QWidget &window)
{
    translateWindow(window, m_language);
    // Dialogs owned by the window are windows of their own, so each one is translated separately;
    // findChildren searches recursively.
    for (QDialog *dialog : window.findChildren<QDialog *>())
        translateWindow(*dialog, m_language);
}

void TcssEditor::translate()
{
    // The path is located afresh from the stored name, so chooseLanguage only has to store the
    // name.
    const QString path = LanguageFile::locate(m_programFolder, m_settings.value(setting::langFile));
    qCDebug(lcLanguage).noquote() << "Lang: " + path;
    try {
        // Any std::exception from here on ends the translation with a debug line. Dialogs not yet
        // reached keep their old texts, and the status bar still reports an unusable file.
        m_language = LanguageFile(path);
        installQtTranslation(m_language.languageCode());
        qCDebug(lcLanguage).noquote() << "translate main";
        translateWindow(*this, m_language);
        // The dialogs made so far, each a window of its own.
        const std::pair<QWidget *, const char *> dialogs[] = {
            {m_selectorDialog.get(), "translate additem"},
            {m_selectorDialog ? m_selectorDialog->selectorBuilder() : nullptr, "translate advitem"},
            {m_valueEditor.get(), "translate editval"},
            {m_borderWizard.get(), "translate borders"},
            {m_scrollWizard.get(), "translate scroll"},
            {m_textStyleWizard.get(), "translate textstyle"},
            {m_sizer, "translate sizer"},
            {m_options.get(), "translate options"},
            {m_onlineCheck.get(), "translate online"},
            {m_helpViewer.data(), "translate help"},
        };
        for (const auto &[dialog, line] : dialogs) {
            // Dialogs not created yet are skipped; the help viewer, for one, is translated when
            // openHelp creates it.
            if (!dialog)
                continue;
            qCDebug(lcLanguage).noquote() << line;
            translateNewWindow(*dialog);
        }
        qCDebug(lcLanguage).noquote() << "translate headers";
        applyLanguage();
        // The drop-down shows the chosen item's caption; with none chosen
        // yet, the first item's ("Todos").
        const QList<QAction *> compatItems = m_bars.compatMenu->actions();
        // A negative checked index (none chosen) falls back to item 0. An index past the last item
        // leaves the text as it is.
        const int chosen = std::max(m_session->compat().checked, 0);
        if (chosen < compatItems.size())
            m_bars.compatCombo->setText(compatItems.at(chosen)->text());
    } catch (const std::exception &error) {
        qCDebug(lcLanguage).noquote() << "Exception: " + QString::fromLocal8Bit(error.what());
    }
    // A usable file clears any earlier problem message from the status bar.
    if (!m_language.usable())
        statusBar()->showMessage(languageProblemText(m_language));
    else
        statusBar()->clearMessage();
}

void TcssEditor::applyLanguage()
{
    m_gridModel->setColumnCaptions(message(QStringLiteral("Property")), message(QStringLiteral("Value")));
    m_gridModel->setShorthandNote(message(QStringLiteral("ValueFromShorthand")));
    // The help files of this language, when the program folder holds them.
    const std::pair<const char *, const TextSetting &> helpFiles[] = {{"help", setting::helpFile},
                                                                      {"ref", setting::refFile}};
    for (const auto &[name, stored] : helpFiles) {
        // Each language file names its own help and reference files. A name is stored only when
        // that file exists, so a missing one keeps the previous setting.
        const QString file = m_language.message(QLatin1String(name));
        // A name that is no bare .chm name is never located.
        if (QFileInfo(locateHelpFile(m_programFolder, file)).isFile())
            m_settings.setValue(stored, file);
    }
    // Texts made at run time.
    m_documents->retitle();
    // The help viewer exists only after help was first asked for.
    if (m_helpViewer)
        setHelpViewerTexts();
}

void TcssEditor::setHelpViewerTexts()
{
    m_helpViewer->library().setTexts(message(QStringLiteral("HelpTopicMissing")),
                                     message(QStringLiteral("HelpFileMissing")));
}

void TcssEditor::showContextHelp()
{
    // namedControl gives the control whose object name the topic is looked up by, starting from
    // the focused widget. With no such control, or an empty topic, F1 does nothing.
    const QWidget *control = namedControl(QApplication::focusWidget());
    const QString topic = control ? contextHelpTopic(control->objectName()) : QString();
    if (!topic.isEmpty())
        m_questions->help(topic);
}

void TcssEditor::openHelp(HelpKind kind, const QString &topic)
{
    // The viewer is made on first use and then kept, so its position and size persist between
    // requests.
    if (!m_helpViewer) {
        m_helpViewer = new HelpViewer(
            [folder = m_programFolder](const QString &name) { return locateHelpFile(folder, name); }, this);
        translateNewWindow(*m_helpViewer);
        setHelpViewerTexts();
        // First shown centred over the editor; later where the user left it.
        QRect placed = m_helpViewer->geometry();
        placed.moveCenter(frameGeometry().center());
        m_helpViewer->move(placed.topLeft());
    }
    // A modal dialog blocks every window but its own: asked from one, the
    // help window moves under it so that it can be read and scrolled while
    // the dialog waits.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = this;
    // Reparenting with Qt::Window hides the widget and can move it, so its geometry is saved
    // before and restored after.
    if (m_helpViewer->parentWidget() != owner) {
        const QRect geometry = m_helpViewer->geometry();
        m_helpViewer->setParent(owner, Qt::Window);
        m_helpViewer->setGeometry(geometry);
    }
    m_helpViewer->showTopic(helpFileName(m_settings, kind), topic);
    // show, raise and activateWindow also bring an existing viewer to the front.
    m_helpViewer->show();
    m_helpViewer->raise();
    m_helpViewer->activateWindow();
}

void TcssEditor::fillLanguageMenu()
{
    QMenu *menu = m_bars.languageMenu;
    // The menu is rebuilt each time it opens, and clear() deletes the old items.
    menu->clear();
    const QString current = m_settings.value(setting::langFile);
    for (const LanguageFile::Choice &choice : LanguageFile::available(m_programFolder)) {
        QAction *item = menu->addAction(choice.displayName);
        item->setCheckable(true);
        // The current language is matched ignoring letter case, as chooseLanguage does.
        item->setChecked(choice.fileName.compare(current, Qt::CaseInsensitive) == 0);
        item->setData(choice.fileName);
        connect(item, &QAction::triggered, this,
                [this, name = choice.fileName] { runCommand(*m_questions, [&] { chooseLanguage(name); }); });
    }
}

void TcssEditor::chooseLanguage(const QString &fileName)
{
    // The same language again changes nothing.
    if (fileName.compare(m_settings.value(setting::langFile), Qt::CaseInsensitive) == 0 && m_language.usable())
        return;
    // An unusable current file is tried again even when the same name is chosen.
    m_settings.setValue(setting::langFile, fileName);
    translate();
}

} // namespace velmora
