// The main window's template command: a new stylesheet from an HTML page
// (core/htmltemplate.h builds it). A large page is built on a worker thread
// behind a progress dialog with Cancel, the document commands disabled
// meanwhile.

#include "tcsseditor.h"

#include "document/documents.h"

#include "core/fileinput.h"
#include "core/htmltemplate.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace velmora {

namespace {

constexpr int kProgressSteps = 1000;
constexpr int kProgressPollMs = 50;

} // namespace

void TcssEditor::makeTemplate()
{
    const QString page = m_documents->chooseTemplatePage();
    if (page.isEmpty())
        return;
    std::string bytes;
    try {
        bytes = readFileBytes(QFile::encodeName(page).toStdString());
    } catch (const FileError &error) {
        reportFileError(*m_questions, QStringLiteral("ReadFailed"), error);
        return;
    }
    std::optional<std::string> css;
    if (bytes.size() < m_backgroundTemplateBytes)
        css = templateFromPage(bytes);
    else
        css = templateShowingProgress(bytes);
    if (css)
        m_documents->openTemplate(page, *css);
}

std::optional<std::string> TcssEditor::templateShowingProgress(const std::string &bytes)
{
    using enum Action;
    std::atomic<size_t> done{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::string css;
    std::thread worker([&] {
        css = templateFromPage(bytes, [&](size_t reached, size_t total) {
            done = total ? reached * kProgressSteps / total : 0;
            return !cancelled;
        });
        finished = true;
    });

    // The document cannot change under the page being built.
    const Action documentCommands[] = {New, Open, Save, SaveAs, Template};
    std::vector<bool> wereEnabled;
    for (Action command : documentCommands) {
        wereEnabled.push_back(m_actions[command]->isEnabled());
        m_actions[command]->setEnabled(false);
    }
    m_bars.recentMenu->setEnabled(false);

    QProgressDialog progress(message(QStringLiteral("BuildingTemplate")), message(QStringLiteral("btnCancel")), 0,
                             kProgressSteps, this);
    progress.setObjectName(QStringLiteral("pgsTemplate"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    connect(&progress, &QProgressDialog::canceled, this, [&] { cancelled = true; });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        progress.setValue(int(done));
        if (finished)
            progress.accept();
    });
    poll.start(kProgressPollMs);
    runDialog(progress);
    poll.stop();
    // Cancelling stops the worker at its next report, in a moment; closing
    // the dialog before the end cancels too.
    if (progress.wasCanceled() || !finished)
        cancelled = true;
    worker.join();

    for (size_t i = 0; i < std::size(documentCommands); ++i)
        m_actions[documentCommands[i]]->setEnabled(wereEnabled[i]);
    m_bars.recentMenu->setEnabled(true);
    if (cancelled)
        return std::nullopt;
    return css;
}

} // namespace velmora
