#pragma once
// The main window: menus and toolbars from the action table, the visual
// editor (selector tree and property grid), the source page, the preview
// pane with the declarations text, the two layouts, start-up and closing.
// What is loaded and edited is the editing session's; the document is the
// Documents'. This class builds the widgets, forwards their events to those
// two, shows what their signals report, and runs every command through the
// one error boundary (runCommand).

#include "mainwindow/editoractions.h"
#include "mainwindow/windowbars.h"

#include "document/documenttext.h"
#include "editors/tfrmeditval.h"
#include "helpviewer/helpviewer.h"
#include "options/tfrmoptions.h"
#include "selectors/selectornames.h"
#include "selectors/tfrmadditem.h"
#include "services/helpfiles.h"
#include "services/languagefile.h"
#include "services/questions.h"
#include "services/settings.h"
#include "validation/tfrmonline.h"
#include "wizards/tfrmborders.h"
#include "wizards/tfrmscroll.h"
#include "wizards/tfrmsizer.h"
#include "wizards/tfrmtextstyle.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDialog;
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

class BrowserScan;
class CssTextEditor;
class Documents;
class EditingSession;
class PreviewEngine;
class PreviewPane;
class PropertyGridModel;
class PropertyGridView;
class SelectorTreeModel;
class SelectorTreeView;
class SplashForm;
struct TPropertyRow;

// The pages of mainPages.
inline constexpr int kVisualPage = 0;
inline constexpr int kSourcePage = 1;
inline constexpr int kSizerPage = 2;

// What the window is started with. Tests point the settings at a scratch
// INI file and answer the questions through a scripted Questions.
struct EditorEnvironment {
    QString settingsFile;                 // empty: the current user's settings
    QString programFolder;                // empty: programFolder()
    QString argument;                     // the command line's first argument, or empty
    QString language;                     // a language file chosen on the command line, or empty
    std::unique_ptr<Questions> questions; // null: the real dialogs
    bool splash = true;
    bool browser = true; // false: the preview writes its pages but shows none
                         // (true: its browser starts once the window is painted)
    // Runs the window's own modal dialogs (the new selector dialog); empty:
    // exec(). Tests answer the dialog through it.
    std::function<int(QDialog &)> runDialog;
};

class TcssEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit TcssEditor(EditorEnvironment environment, QWidget *parent = nullptr);
    ~TcssEditor() override;

    Documents &documents() const { return *m_documents; }
    EditingSession &session() const { return *m_session; }
    const Settings &settings() const { return m_settings; }
    const LanguageFile &language() const { return m_language; }
    const EditorActions &actions() const { return m_actions; }
    QString message(const QString &name) const { return m_language.message(name); }

    bool startupInProgress() const { return m_startupInProgress; }
    bool layoutSwitching() const { return m_layoutSwitching; }
    Layout currentLayout() const { return m_layout; }
    bool sourceMode() const;
    PreviewPane &previewPane() const { return *m_preview; }
    // Loads the selected rule a moment after start-up and a document's open.
    QTimer *loadTimer() const { return m_loadTimer; }
    // Shows the rule around the source page's caret after a click or key.
    QTimer *caretCheckTimer() const;
    // Gives the focus back to the grid after a value edit.
    QTimer *focusReturnTimer() const { return m_focusReturnTimer; }

    // Loads the first selected rule of the tree (click, Enter, the load
    // timer); `again`: even when it is the rule already loaded.
    void loadSelectedRule(bool again = false);
    // Selects the document's first rule and schedules its loading.
    void selectFirstRule();
    // Makes `node` the tree's only selected and focused row, without loading it.
    void selectNode(const TSelectorData *node);

    // The selector tree's commands. Each acts on the tree's first selected
    // rule; what they change is written with the next stylesheet text.
    // Adds a rule named through the new selector dialog, selects and loads it.
    void addSelector(NewSelector command);
    void renameSelector();
    void removeSelector();
    void copyDefinition();
    void pasteDefinition();
    void clearDefinition();
    // The source page's add commands: the new rule's text goes in at the caret
    // (after the rule the caret is in).
    void addSelectorAsText(NewSelector command);
    // The definition "Copiar Definición" took, bytes in its document's encoding.
    const std::string &copiedDefinition() const { return m_copiedDefinition; }
    // The property grid's commands. Each acts on the grid's focused row.
    // Edits the value in the value editor (`asText`: on its text page).
    void editValue(bool asText = false);
    // The value clipboard: the window's own, apart from the system's.
    void copyValue();
    void cutValue();
    void pasteValue();
    void deleteValue();
    // The Delete key: deletes the value once the user confirms it.
    void deleteValueAsked();
    QString valueClipboard() const { return m_valueClipboard; }
    // The value editor, made at its first use.
    TfrmEditVal &valueEditor();

    // A new stylesheet from an HTML page: a rule for each ID and class its
    // tags use, the CSS of its style blocks taken over.
    void makeTemplate();
    // Pages of at least this size are built behind a progress dialog.
    void setBackgroundTemplateBytes(size_t bytes) { m_backgroundTemplateBytes = bytes; }

    // The full language pass: the language file named by the setting
    // "langfile" is read again and every window that exists takes its texts;
    // texts made at run time are made again.
    void translate();
    // Chooses another language file by name and runs the pass at once.
    void chooseLanguage(const QString &fileName);

    // The wizards apply to the rule loaded on the visual page, never to a
    // block kept as written; their commands follow this.
    bool wizardsUsable() const;
    // The wizards, each made at its first use. Each reads the loaded rule,
    // and on "Aceptar" its edits go into that rule.
    TfrmBorders &borderWizard();
    TfrmScroll &scrollWizard();
    TfrmTextStyle &textStyleWizard();
    void openBorderWizard();
    void openScrollWizard();
    void openTextStyleWizard();
    void openFilterEditor();
    // The visual position and size wizard, page "Sizer" of mainPages, made
    // at its first use. Opening it shows the page (after a picture of the
    // host page without the rule's element, when the preview shows one);
    // leaving it through "Aceptar" or "Cancelar" brings the window back.
    TfrmSizer &sizer();
    // The options dialog, made at its first use.
    TfrmOptions &optionsDialog();
    void openOptions();
    // The online validation dialog, made at its first use, and the command
    // that sends the document to the validation service.
    TfrmOnline &onlineCheck();
    void validateOnline();
    void openSizer();
    bool sizerShown() const;
    // Opens the help window (made at first use) at a topic of the help file
    // of that kind, named by the settings "helpfile" and "reffile" as they
    // are now and looked for in the program folder (services/helpfiles.h).
    void openHelp(HelpKind kind, const QString &topic);
    // The help window, once a help request made it.
    HelpViewer *helpViewer() const { return m_helpViewer; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The commands of the window (menus and toolbars run the same); a
    // toolbar's toggle in the View menu shows or hides it and stores that.
    void toggleBar(Action toggle, QToolBar *bar, const FlagSetting &flag);
    void toggleSourcePage();
    void showAbout();

    // Building the window.
    void buildPages();
    void buildPreviewPane();
    // Starts the preview's browser (once the window is painted).
    void startBrowser();
    void buildTimers();
    void connectActions();
    void connectSession();
    // The component names: the keys of the language file, help and stored
    // settings, all set here.
    void nameObjects();
    // Runs `command` when the action is triggered, inside the error boundary.
    void onTriggered(Action id, std::function<void()> command);

    // Start-up.
    void applyStoredMode();
    void firstShow();

    // The visual editor / source page switch and what it shows or hides.
    void applyMode(bool source);
    void applyLayout(Layout layout);
    void storePaneSize();

    // What the document and the session report.
    void documentOpened();
    void sheetReplaced();
    // Shows `text` (UTF-8) on the source page.
    void fillSourcePage(const std::string &text);
    void refreshRecentFiles();
    void refreshTitle();
    void refreshGrid();
    void refreshMemo();
    // The wizards' commands follow wizardsUsable().
    void enableWizards();
    // Runs a wizard on the loaded rule; its edits go into the rule when it
    // is accepted.
    int runWizard(QDialog &wizard);
    void applyWizardEdits(const WizardEdits &edits);
    // Shows the sizer page with the rule's declarations (the window's other
    // commands, the toolbars and the preview away), or leaves it.
    void showSizer(const QImage &background);
    void leaveSizer();
    void refreshPreview(const std::string &declarations);
    void chooseCompat(int index);
    void enableEditCommands();
    void enableSourceMenu();

    // The tree's popup menu at `pos` of its viewport.
    void showTreeMenu(const QPoint &pos);
    // The grid's popup menu, or a group's wizard, at `pos` of its viewport.
    void showGridMenu(const QPoint &pos);
    void enableGridMenu(const TPropertyRow &row);
    // The row the grid's commands act on, or nullptr.
    TPropertyRow *focusedRow() const;
    // Asks to size the rule to the picture just picked, when it differs.
    void offerPictureSize(const QString &picture);
    // Translates a window made now (a dialog, the about box) and the
    // dialogs it owns.
    void translateNewWindow(QWidget &window);
    // F1: the program help's topic of the focused control, if it has one.
    void showContextHelp();
    // The help window's notices, from the language file.
    void setHelpViewerTexts();
    // What the language pass leaves to the window: texts made at run time,
    // the grid's column captions, the help file names.
    void applyLanguage();
    void fillLanguageMenu();
    // Builds a large page's template on a worker thread behind a progress
    // dialog; nothing when the user cancelled.
    std::optional<std::string> templateShowingProgress(const std::string &bytes);
    // Enter in the property filter: the grid takes the focus at its first shown property.
    void focusFirstShownProperty();
    // Asks the new selector dialog for a name; nothing on Cancel.
    std::optional<QString> askSelector(int mode, const QString &text,
                                       TfrmAddItem::NameFilter filter = TfrmAddItem::NameFilter::LettersAndDigits);
    // False, after telling the user why, when the text cannot stand in the file.
    bool acceptableSelector(const QString &selector);
    bool acceptableDefinition(const std::string &definition);
    // `text` in the document's encoding.
    std::string encoded(const QString &text) const;
    int runDialog(QDialog &dialog);

    Settings m_settings;
    QString m_programFolder;
    LanguageFile m_language;
    std::unique_ptr<Questions> m_questions;
    EditorActions m_actions;
    std::unique_ptr<Documents> m_documents;
    std::unique_ptr<EditingSession> m_session;
    std::unique_ptr<SplashForm> m_splash;
    QString m_argument;
    std::function<int(QDialog &)> m_runDialog;
    std::unique_ptr<TfrmAddItem> m_selectorDialog;
    std::unique_ptr<TfrmEditVal> m_valueEditor;
    std::unique_ptr<TfrmBorders> m_borderWizard;
    std::unique_ptr<TfrmScroll> m_scrollWizard;
    std::unique_ptr<TfrmTextStyle> m_textStyleWizard;
    std::unique_ptr<TfrmOptions> m_options;
    std::unique_ptr<TfrmOnline> m_onlineCheck;
    QPointer<HelpViewer> m_helpViewer;   // a top-level window of its own
    QPointer<BrowserScan> m_browserScan; // the disk analysis running, if any
    TfrmSizer *m_sizer = nullptr;        // a page of mainPages
    bool m_sizerStarting = false;
    // What the sizer page hid or disabled, brought back when it is left.
    QList<QAction *> m_disabledForSizer;
    QList<QWidget *> m_hiddenForSizer;
    QString m_valueClipboard;
    QString m_pictureStartFolder;
    size_t m_backgroundTemplateBytes = size_t(4) << 20;
    std::string m_copiedDefinition;
    TextEncoding m_copiedEncoding = TextEncoding::Utf8;

    // Window state.
    bool m_loadingSettings = false;
    bool m_layoutSwitching = false;
    bool m_startupInProgress = false;
    bool m_shownOnce = false;
    bool m_modifiedWhenSourceFilled = false;
    bool m_typingInMemo = false;
    bool m_browserWanted = true;
    Layout m_layout = Layout::ThreeColumns;

    // Widgets.
    WindowBars m_bars;
    QSplitter *m_previewSplitter = nullptr;
    QSplitter *m_treeSplitter = nullptr;
    QStackedWidget *m_mainPages = nullptr;
    QWidget *m_visualPage = nullptr;
    QWidget *m_sizerPage = nullptr;
    QWidget *m_treePanel = nullptr;
    QWidget *m_gridPanel = nullptr;
    SelectorTreeView *m_tree = nullptr;
    SelectorTreeModel *m_treeModel = nullptr;
    QLineEdit *m_treeSearch = nullptr;
    PropertyGridView *m_grid = nullptr;
    PropertyGridModel *m_gridModel = nullptr;
    CssTextEditor *m_source = nullptr;
    QWidget *m_previewPanel = nullptr;
    QTabWidget *m_previewPages = nullptr;
    QWidget *m_previewPage = nullptr;
    CssTextEditor *m_memo = nullptr;
    QsciScintilla *m_hostSource = nullptr;
    QLabel *m_statusFile = nullptr;
    PreviewPane *m_preview = nullptr;
    QTimer *m_loadTimer = nullptr;
    QTimer *m_focusReturnTimer = nullptr;
};

} // namespace velmora
