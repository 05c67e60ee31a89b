#pragma once
// The main window: menus and toolbars, the visual editor (selector tree and
// property grid), the source page, the preview pane with the declarations
// memo, the two layouts, start-up and closing. Documents, the tree and the
// grid are collaborators with files of their own; this class wires them.

#include "mainwindow/editoractions.h"
#include "mainwindow/prompts.h"

#include "services/languagefile.h"
#include "services/settings.h"

#include "core/compat.h"
#include "core/propertyrows.h"
#include "core/text.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QsciScintilla;

namespace velmora {

class Documents;
class PreviewEngine;
class PreviewPane;
class PropertyGridModel;
class PropertyGridView;
class SelectorTreeModel;
class SelectorTreeView;
class SplashForm;

// What the window is started with. Tests point the settings at a scratch
// INI file and answer the questions through their own Prompts.
struct EditorEnvironment {
    QString settingsFile;  // empty: the current user's settings
    QString programFolder; // empty: programFolder()
    QString argument;      // the command line's first argument, or empty
    std::unique_ptr<Prompts> prompts; // null: the real dialogs
    bool splash = true;
    bool browser = true; // false: the preview writes its pages but shows none
};

class TcssEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit TcssEditor(EditorEnvironment environment, QWidget *parent = nullptr);
    ~TcssEditor() override;

    void centerOnScreen();

    Documents &documents() const { return *m_documents; }
    const Settings &settings() const { return m_settings; }
    const LanguageFile &language() const { return m_language; }
    const EditorActions &actions() const { return m_actions; }
    QString message(const QString &name) const { return m_language.message(name); }

    bool startupInProgress() const { return m_startupInProgress; }
    bool layoutSwitching() const { return m_layoutSwitching; }
    Layout currentLayout() const { return m_layout; }
    bool sourceMode() const;
    // The rule loaded in the grid and the memo, or nullptr.
    TSelectorData *currentSelector() const { return m_current; }
    PropertyRows &rows() { return m_rows; }
    PreviewPane &previewPane() const { return *m_preview; }
    QTimer *timer1() const { return m_timer1; }
    QTimer *tmrCheck() const { return m_tmrCheck; }
    QTimer *rstorer() const { return m_rstorer; }

    // The commands of the window (menus and toolbars run the same).
    void tbLayout1Click();
    void tbLayout2Click();
    void tbBGenClick();
    void tbBwizClick();
    void tbBtoolsClick();
    void tbAutoHideClick();
    void tbAutoSourceClick();
    void aboutClick();

    // Loads the first selected rule of the tree (click, Enter, Timer1).
    void VirtualDrawTree1DblClick();
    // Selects the document's first rule and schedules its loading.
    void selectfirstclass();
    // Stores the memo (and the grid rows changed since the last load) in the
    // current rule. The live preview is refreshed from here.
    void reloadCss();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the window.
    void buildMenus();
    void buildToolbars();
    void buildPages();
    void buildPreviewPane(std::unique_ptr<PreviewEngine> engine);
    void connectActions();
    QToolBar *addNamedToolBar(const char *name, const QString &title);

    // Start-up.
    void applyLanguageDefaults();
    void applyStoredMode();
    void applyStoredToolbars();
    void applyStoredLayout();
    void firstShow();

    // The visual editor / source page switch and what it shows or hides.
    void applyMode(bool source);
    void applyLayout(Layout layout);
    void applyPaneSizes();
    void collapseTreePanel();
    void storePaneSize();

    // Documents.
    void afterOpen();
    void sheetReplaced();
    void refreshRecentFiles();
    void refreshTitle();
    void emptyGrid();
    void refreshGrid();
    void setMemoText(const QString &text);
    void lbitmsChange();
    // Shows the rule around the source page's caret in the memo.
    void tmrCheckTimer();
    void SourceCssChange();
    void editMenuAboutToShow();
    void chooseCompat(int index);
    void fltVTChange(const QString &text);
    void propertyFilterChange(const QString &text);

    Settings m_settings;
    QString m_programFolder;
    LanguageFile m_language;
    std::unique_ptr<Prompts> m_prompts;
    EditorActions m_actions;
    std::unique_ptr<Documents> m_documents;
    std::unique_ptr<SplashForm> m_splash;
    QString m_argument;

    // Window state.
    bool m_loadingSettings = false;
    bool m_layoutSwitching = false;
    bool m_startupInProgress = false;
    bool m_shownOnce = false;
    bool m_settingText = false; // text assigned by the program, not typed
    Layout m_layout = Layout::ThreeColumns;
    TSelectorData *m_current = nullptr;
    PropertyRows m_rows;
    LineList m_memo;
    CompatChoice m_compat;

    // Widgets.
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_addMenu = nullptr;
    QMenu *m_addMenu2 = nullptr;
    QMenu *m_compatMenu = nullptr;
    QToolBar *m_general = nullptr;
    QToolBar *m_wizards = nullptr;
    QToolBar *m_tools = nullptr;
    QToolBar *m_compatBar = nullptr;
    QToolBar *m_filterBar = nullptr;
    QToolButton *m_compatButton = nullptr;
    QLineEdit *m_propertyFilter = nullptr;
    QSplitter *m_previewSplitter = nullptr; // dfsSplitter2
    QSplitter *m_treeSplitter = nullptr;    // dfsSplitter1
    QStackedWidget *m_mainPages = nullptr;
    QWidget *m_treePanel = nullptr;         // Panel3
    SelectorTreeView *m_tree = nullptr;
    SelectorTreeModel *m_treeModel = nullptr;
    QLineEdit *m_treeSearch = nullptr;
    PropertyGridView *m_grid = nullptr;
    PropertyGridModel *m_gridModel = nullptr;
    QsciScintilla *m_source = nullptr;
    QWidget *m_previewPanel = nullptr;       // Panel2
    QTabWidget *m_previewPages = nullptr;   // GSPages2
    QsciScintilla *m_memoEdit = nullptr;    // lbitms
    QLabel *m_statusFile = nullptr;
    PreviewPane *m_preview = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_tmrCheck = nullptr;
    QTimer *m_rstorer = nullptr;
    bool m_checkBusy = false;
};

} // namespace velmora
