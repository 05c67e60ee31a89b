// The main window's options dialog: what it changes is applied here (the
// preview's browser menu, the layout, the language, the recent files).

#include "mainwindow/tcsseditor.h"

#include "mainwindow/previewpane.h"

#include <QFileDialog>
#include <QSettings>

namespace velmora {

TfrmOptions &TcssEditor::optionsDialog()
{
    if (!m_options) {
        OptionsHooks hooks;
        hooks.chooseProgram = [this](const QString &start) {
            return QFileDialog::getOpenFileName(m_options.get(), QString(), start);
        };
        hooks.hasRecentFiles = [this] { return !m_settings.recentFiles().isEmpty(); };
        hooks.clearRecentFiles = [this] {
            m_settings.setRecentFiles({});
            refreshRecentFiles();
        };
#ifdef Q_OS_WIN
        hooks.integrationRoot = [] {
            static QSettings user(QStringLiteral("HKEY_CURRENT_USER"), QSettings::NativeFormat);
            return &user;
        };
#endif
        m_options = std::make_unique<TfrmOptions>(m_settings, m_programFolder, *m_questions, std::move(hooks), this);
        if (m_runDialog)
            m_options->setDialogRunner(m_runDialog);
        connect(m_options.get(), &TfrmOptions::browsersChanged, this, [this] { m_preview->premenu(); });
        connect(m_options.get(), &TfrmOptions::layoutChosen, this, &TcssEditor::applyLayout);
        connect(m_options.get(), &TfrmOptions::languageChosen, this, &TcssEditor::chooseLanguage);
        connect(m_options.get(), &TfrmOptions::helpWanted, this,
                [this](const QString &topic) { m_questions->help(topic); });
        translateNewWindow(*m_options);
    }
    return *m_options;
}

void TcssEditor::openOptions() { optionsDialog().run(); }

} // namespace velmora
