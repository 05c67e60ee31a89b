#pragma once
// The options dialog `TfrmOptions` ("Opciones"): the screen layout, the
// interface language, the external browsers of the preview, the editor as
// the program that opens .css files, and the editor as a CSS editor of
// another web editor. Made once; every opening reloads what it shows from
// the settings and the desktop, so a cancelled opening leaves no trace.
// "Limpiar lista de recientes" and "Integrar" act at once; everything else
// takes effect on "Aceptar", in a fixed order.

#include "services/questions.h"
#include "services/settings.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSettings;
class QStandardItemModel;
class QTabWidget;

namespace velmora {

// What the dialog asks of the rest of the editor and of the desktop.
struct OptionsHooks {
    // The .css association: whether the editor opens .css files now, and
    // the change of it ("Aceptar" with the box changed), which gives a
    // failure's reason in `reason`.
    enum class Change { Done, Failed, InSystemSettings };
    std::function<bool()> cssAssociated;
    std::function<Change(bool on, QString *reason)> setCssAssociated;
    // The file dialog of the browser editor's "..." (empty: cancelled).
    std::function<QString(const QString &start)> chooseProgram;
    // The recent-files list: whether it has entries, and emptying it.
    std::function<bool()> hasRecentFiles;
    std::function<void()> clearRecentFiles;
    // The current user's settings root where other programs keep theirs (the
    // registry's HKEY_CURRENT_USER on Windows); null where the other web
    // editor cannot be installed.
    std::function<QSettings *()> integrationRoot;
    // The disk analysis: finds browsers (not the commands in `known`),
    // keeping the window responsive, and calls `done` with their "navs"
    // lines; `cancel` stops it (done then gets what was found so far).
    std::function<void(const QStringList &known, std::function<void(const QString &folder)> progress,
                       std::function<void(const QStringList &lines)> done)>
        analyse;
    std::function<void()> cancelAnalysis;
};

class TfrmOptions : public QDialog {
    Q_OBJECT

public:
    TfrmOptions(Settings &settings, QString programFolder, Questions &questions, OptionsHooks hooks,
                QWidget *parent = nullptr);
    ~TfrmOptions() override;

    // Runs the dialog modally; tests drive the shown dialog instead. Empty:
    // exec().
    void setDialogRunner(std::function<int(QDialog &)> run) { m_run = std::move(run); }
    // Loads what the dialog shows and runs it.
    int run();

    // "Aceptar", in order: the association, the browsers, the layout, the
    // language; then the dialog closes.
    void acceptOptions();

    // The browser list and its editor.
    QStringList browserLines() const;
    void selectBrowser(int row);
    void addBrowser();
    void editBrowser();
    void acceptBrowser();
    void cancelBrowser();
    void deleteBrowser();
    void analyseDisk();
    bool analysing() const { return m_analysing; }

    // Editor integration of one version ("Integrar").
    void integrateVersion(int version);

    QTabWidget *pages() const { return m_pages; }
    QRadioButton *layoutButton(int layout) const { return layout == 2 ? m_layout2 : m_layout1; }
    QComboBox *languageBox() const { return m_languages; }
    QPushButton *clearRecentButton() const { return m_clearRecent; }
    QListView *browserList() const { return m_browsers; }
    QGroupBox *browserEditor() const { return m_browserEditor; }
    QLineEdit *browserName() const { return m_browserName; }
    QLineEdit *browserProgram() const { return m_browserProgram; }
    QComboBox *iconBox() const { return m_browserIcon; }
    QWidget *busyPanel() const { return m_busy; }
    QCheckBox *associationBox() const { return m_association; }
    QLabel *integrationLabel(int version) const { return m_integrationLabels[version]; }
    QPushButton *integrationButton(int version) const { return m_integrationButtons[version]; }
    QString helpTopic() const;

signals:
    // "Aceptar": the browser list changed (the preview's menu is rebuilt),
    // a layout or a language other than the current one was chosen.
    void browsersChanged();
    void layoutChosen(Layout layout);
    void languageChosen(const QString &fileName);
    void helpWanted(const QString &topic);

private:
    void buildControls();
    QWidget *buildGeneralPage();
    QWidget *buildVisualPage();
    QWidget *buildIntegrationPage();
    void load();
    void fillLanguages();
    void showIntegration(int version, int state);
    void setBusy(bool busy);
    void refreshBrowserButtons();
    void appendBrowser(const QString &line);

    Settings &m_settings;
    QString m_programFolder;
    Questions &m_questions;
    OptionsHooks m_hooks;
    std::function<int(QDialog &)> m_run;

    bool m_associatedAtOpening = false;
    int m_editorMode = 0; // 0 none, 1 adding, 2 editing
    bool m_analysing = false;
    QStringList m_languageFiles; // beside the names in the language box

    QTabWidget *m_pages = nullptr;
    QRadioButton *m_layout1 = nullptr;
    QRadioButton *m_layout2 = nullptr;
    QComboBox *m_languages = nullptr;
    QPushButton *m_clearRecent = nullptr;
    QListView *m_browsers = nullptr;
    QStandardItemModel *m_browserModel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_analyse = nullptr;
    QGroupBox *m_browserEditor = nullptr;
    QLineEdit *m_browserName = nullptr;
    QLineEdit *m_browserProgram = nullptr;
    QComboBox *m_browserIcon = nullptr;
    QWidget *m_busy = nullptr;
    QLabel *m_busyFolder = nullptr;
    QCheckBox *m_association = nullptr;
    QLabel *m_integrationLabels[2] = {};
    QPushButton *m_integrationButtons[2] = {};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

} // namespace velmora
