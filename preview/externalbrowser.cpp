/*
 * Splits a configured browser command into program and arguments, adds the preview page's address,
 * and starts the program detached.
 */
#include "preview/externalbrowser.h"

#include "preview/previewpage.h"

#include <QProcess>

namespace velmora {

BrowserLaunch browserLaunch(const QString &command, const QString &previewFolder)
{
    // A blank command gives no words, so the launch's program stays empty.
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return {};
    BrowserLaunch launch;
    launch.program = words.takeFirst();
    launch.arguments = words;
    // The address goes last, as one argument of its own.
    launch.arguments << QString::fromStdString(preview::browserPageAddress(previewFolder.toStdString()));
    return launch;
}

bool startBrowser(const QString &command, const QString &previewFolder)
{
    const BrowserLaunch launch = browserLaunch(command, previewFolder);
    if (launch.program.isEmpty())
        return false;
    return QProcess::startDetached(launch.program, launch.arguments);
}

} // namespace velmora
