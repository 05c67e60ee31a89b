// The main window's options dialog: what it changes is applied here (the
// preview's browser menu, the layout, the language, the recent files).

#include "mainwindow/tcsseditor.h"

#include "mainwindow/previewpane.h"
#include "options/browserscan.h"
#include "options/cssassociation.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>

namespace velmora {

// Builds the options dialog on first use and keeps it in m_options, so each later call returns the
// same dialog with its hooks and connections already made.
TfrmOptions &TcssEditor::optionsDialog()
{
    if (!m_options) {
        OptionsHooks hooks;
        hooks.chooseProgram = [this](const QString &start) {
            // m_options is read when the hook runs, not when it is made; it is still empty here,
            // so this relies on the hook being called only after the dialog is stored below.
            return QFileDialog::getOpenFileName(m_options.get(), QString(), start);
        };
        hooks.hasRecentFiles = [this] { return !m_settings.recentFiles().isEmpty(); };
        // After the stored list is emptied, the recent-files menu is refreshed to match it.
        hooks.clearRecentFiles = [this] {
            m_settings.setRecentFiles({});
            refreshRecentFiles();
        };
#ifdef Q_OS_WIN
        hooks.integrationRoot = [] {
            // Built once for the process and returned by pointer, so the pointer stays valid after
            // the lambda returns.
            static QSettings user(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
            return &user;
        };
#endif
        // The .css association, the desktop's way.
        hooks.cssAssociated = [this] {
            // A fresh CssAssociation for the running program's path is made on each call, so the
            // answer reflects the current registration.
            return CssAssociation(m_settings, {QCoreApplication::applicationFilePath()}).isRegistered();
        };
        hooks.setCssAssociated = [this](bool on, QString *reason) {
            CssAssociation association(m_settings, {QCoreApplication::applicationFilePath()});
            const AssociationResult result = on ? association.registerEditor() : association.unregisterEditor();
            *reason = association.lastError();
            switch (result) {
            case AssociationResult::Done:
                return OptionsHooks::Change::Done;
            case AssociationResult::SystemSettingsOpened:
                return OptionsHooks::Change::InSystemSettings;
            // Failed falls through to the shared return below, which also covers any value not
            // listed.
            case AssociationResult::Failed:
                break;
            }
            return OptionsHooks::Change::Failed;
        };
        // The disk analysis on a worker thread (on Windows in a folder the
        // user picks), stopped with the dialog.
        hooks.analyse = [this](const QStringList &known, std::function<void(const QString &)> progress,
                               std::function<void(const QStringList &)> done) {
            ScanPlaces places = platformScanPlaces();
            if (!places.searchRoot.isEmpty()) {
                places.searchRoot =
                    QFileDialog::getExistingDirectory(m_options.get(), QStringLiteral("Directorio"), places.searchRoot);
                // Cancelling the folder choice ends the analysis with an empty list.
                if (places.searchRoot.isEmpty()) {
                    done({});
                    return;
                }
            }
            // Parented to the options dialog, so a scan still running goes with it; the
            // connections below use the scan as context and end when it is deleted.
            auto *scan = new BrowserScan(m_options.get());
            connect(scan, &BrowserScan::progress, scan, progress);
            connect(scan, &BrowserScan::finished, scan, [scan, done](const QList<FoundBrowser> &browsers) {
                QStringList lines;
                for (const FoundBrowser &browser : browsers)
                    lines << browserLine(browser);
                // deleteLater, because this runs inside the scan's own signal.
                scan->deleteLater();
                done(lines);
            });
            // Kept so that cancelAnalysis can reach the running scan.
            m_browserScan = scan;
            // A scan that cannot start is deleted at once and reports no browsers.
            if (!scan->start(places, known)) {
                delete scan;
                done({});
            }
        };
        hooks.cancelAnalysis = [this] {
            if (m_browserScan)
                m_browserScan->cancel();
        };
        // From here m_options is set, so hooks that read it get the dialog.
        m_options = std::make_unique<TfrmOptions>(m_settings, m_programFolder, *m_questions, std::move(hooks), this);
        if (m_runDialog)
            m_options->setDialogRunner(m_runDialog);
        // A changed browser list rebuilds the preview's external-browser menu.
        connect(m_options.get(), &TfrmOptions::browsersChanged, this, [this] { m_preview->premenu(); });
        connect(m_options.get(), &TfrmOptions::layoutChosen, this, &TcssEditor::applyLayout);
        connect(m_options.get(), &TfrmOptions::languageChosen, this, &TcssEditor::chooseLanguage);
        connect(m_options.get(), &TfrmOptions::helpWanted, this,
                [this](const QString &topic) { m_questions->help(topic); });
        translateNewWindow(*m_options);
    }
    return *m_options;
}

// The dialog is built on first use, then run.
void TcssEditor::openOptions() { optionsDialog().run(); }

} // namespace velmora
