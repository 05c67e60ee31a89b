#pragma once
// The page "Vista Previa" of the preview pane and what drives it: the sample
// menu behind "Aplicar", the host-page file list, the host page's source on
// "Fuente HTML", the external browsers, and the engine showing the page.
// The window asks for a reload with what is to be shown; the pane keeps the
// preview state (sample or host page, scroll position).

#include "preview/preview.h"

#include "document/documenttext.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QListWidget;
class QRadioButton;
class QMenu;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class QsciScintilla;

namespace velmora {

class Questions;
class Settings;

class PreviewPane : public QObject {
    Q_OBJECT

public:
    // Builds the page into `page` ("Vista Previa") and uses `htmlSource`, the
    // hidden tab "Fuente HTML" of `tabs`. `engine` may be nullptr: the page
    // files are still written, nothing is shown.
    // `browsers` is the window's external-browser command `tbxPrev`.
    PreviewPane(QWidget *page, QTabWidget *tabs, QsciScintilla *htmlSource, QAction *browsers,
                std::unique_ptr<PreviewEngine> engine, const Settings &settings, Questions &questions,
                QObject *parent = nullptr);
    ~PreviewPane() override;

    Preview &preview() { return *m_preview; }
    QToolButton *applyButton() const { return m_apply; }
    QMenu *sampleMenu() const { return m_samples; }
    QAction *browsersAction() const { return m_browsers; }
    QListWidget *fileList() const { return m_files; }
    // The last snapshot of the page (empty until one was asked for).
    const QImage &snapshot() const { return m_snapshot; }
    // While the window starts, an engine switch does not reload.
    void setStartup(bool startup) { m_startup = startup; }
    // Shows the pages in `engine` from now on (the window starts its engine
    // once it is painted: starting it costs a good part of a second); the
    // page asked for last is shown in it.
    void setEngine(std::unique_ptr<PreviewEngine> engine);
    bool hasEngine() const { return m_engine != nullptr; }

    // The document the preview belongs to (its folder receives the preview
    // files and lists the host pages).
    void setDocument(const QString &documentPath, TextEncoding encoding);
    // The stylesheet last opened through the open dialog (its own link is
    // taken out of a host page).
    void setOpenedStylesheet(const QString &fileName) { m_openedStylesheet = fileName; }

    // "Aplicar" follows whether the grid has rows.
    void setGridHasRows(bool rows);

    // Asks for the page to be written and shown: once the current event is
    // over, or with `afterPause` (typing) after a pause without a newer
    // request. A newer request replaces the one waiting, and no page is
    // started while the engine still loads the last one, so typing never
    // waits for the preview. A failure is reported through the questions.
    // `stylesheet` is needed in host-page mode only and is asked for then.
    void reload(StylesheetSource stylesheet, std::string declarations, bool afterPause = false);
    // Writes and shows the waiting request now, if there is one.
    void rebuildNow();
    bool rebuildPending() const { return m_pending.has_value(); }

    // Shows the page of `stylesheet` and `declarations` once and hands a
    // picture of it, at its own size, to `done`: a null image when there is no engine or none
    // came within `timeoutMs`. Then the window is asked for its own page
    // again (reloadWanted).
    void snapshotOf(StylesheetSource stylesheet, std::string declarations, std::function<void(const QImage &)> done,
                    int timeoutMs);

    // Rebuilds the external-browser menu from the "navs" setting.
    void premenu();
    // Refreshes the host-page file list from the document's folder.
    void refreshFiles();
    // The same while the list shows (a hidden list is refreshed when shown).
    void refreshShownFiles();

signals:
    // The preview wants the window to rebuild the page (sample chosen, host
    // page loaded or edited).
    void reloadWanted();
    // A host page was picked from the file list: the rule is loaded afresh.
    void hostPagePicked();
    // The document's folder takes no new file: the pages go to a private
    // temporary folder (their relative addresses still resolve beside the
    // document). Told when the document is set.
    void writesElsewhere();
    // F1 was pressed inside the browser view (which keeps its keys from the
    // window).
    void browserHelpWanted();

private:
    QWidget *buildBar(QWidget *page);
    QWidget *buildStalledBar(QWidget *page);
    // A page or sample chosen: its scripts run again.
    void scriptsBackOn();
    void buildSampleMenu();
    QWidget *buildBrowserArea(QWidget *page);
    // Gives the pane's widgets the object names the language file, the help
    // and the tests know them by.
    void nameObjects();

    // A sample of the menu, by index (what its menu item does).
    void chooseSample(int index);
    // "HTML File": asks for a host page and loads it.
    void pickHostPage();
    // Host-page mode with the page in `fileName` (what the file list and
    // "HTML File" do); false when it could not be read.
    bool loadhtml(const QString &fileName);
    // A browser chosen from the external-browser menu runs, and is the one
    // the button runs from then on.
    void runBrowser(QAction *item);
    void runLastBrowser();
    // The host page's source was edited on "Fuente HTML".
    void hostSourceEdited();
    void showHostSource(bool shown);
    // "Páginas": the file list as a narrow panel left of the page, at the
    // width it had when last hidden.
    void showFiles(bool shown);
    void engineSwitched();
    // The engine finished a page: the next one may start.
    void pageLoaded();

    const Settings &m_settings;
    Questions &m_questions;
    std::unique_ptr<PreviewEngine> m_engine;
    std::unique_ptr<Preview> m_preview;
    QTabWidget *m_tabs;
    QsciScintilla *m_htmlSource;
    QWidget *m_bar = nullptr;
    QToolButton *m_apply = nullptr;
    QToolButton *m_filesButton = nullptr;
    QMenu *m_samples = nullptr;
    QActionGroup *m_sampleGroup = nullptr;
    QAction *m_htmlItem = nullptr;
    QAction *m_browsers = nullptr;
    QMenu *m_browserMenu = nullptr;
    QString m_browserCommand;
    QListWidget *m_files = nullptr;
    QWidget *m_filesPanel = nullptr;
    QSplitter *m_browserSplit = nullptr;
    int m_filesWidth;
    QWidget *m_enginePanel = nullptr;
    QString m_documentPath;
    QString m_openedStylesheet;
    TextEncoding m_encoding = TextEncoding::Utf8;
    TextEncoding m_pageEncoding = TextEncoding::Utf8;
    bool m_settingText = false;
    bool m_startup = true;
    QWidget *m_engineChoice = nullptr;
    // The built-in engine, and the switch to a second one with its panel.
    QRadioButton *m_engineButton = nullptr;
    QRadioButton *m_secondEngineButton = nullptr;
    QWidget *m_secondEnginePanel = nullptr;
    QImage m_snapshot;
    QWidget *m_stalledBar = nullptr;
    QToolButton *m_noScriptsButton = nullptr;

    // The request waiting to be shown, when it is shown, and whether the
    // engine is still loading the last page.
    struct Request {
        StylesheetSource stylesheet;
        std::string declarations;
    };
    std::optional<Request> m_pending;
    QTimer *m_rebuildTimer = nullptr;
    bool m_rebuildSoon = false;
    QTimer *m_loadingTimer = nullptr;
};

} // namespace velmora
