#pragma once
// Starting an external browser on the preview page. The configured command
// is split into the program and its fixed arguments, and the page address is
// passed as one more argument: no shell ever reads the command, so a folder
// or page name cannot change what runs.

#include <QString>
#include <QStringList>

namespace velmora {

struct BrowserLaunch {
    QString program; // empty: the command names no program
    QStringList arguments;
};

// The program, its fixed arguments, then the preview page's address.
BrowserLaunch browserLaunch(const QString &command, const QString &previewFolder);

// Starts the browser detached; false when it could not be started.
bool startBrowser(const QString &command, const QString &previewFolder);

} // namespace velmora
