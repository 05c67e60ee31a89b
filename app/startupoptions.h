#pragma once
// What the editor was asked to do on its command line.

#include <QString>
#include <QStringList>

namespace velmora {

struct StartupOptions {
    bool showVersion = false;
    bool showHelp = false;
    QString fileName; // empty: start with an empty document
    QString language; // --lang: the language file to use from now on, or empty
    QString error;    // not empty: the arguments make no sense
};

// `arguments` excludes the program name. Qt's own options (-platform,
// -style, ...) must already be removed, as QApplication does; anything
// else starting with "-" is an error unless it follows "--".
StartupOptions parseStartupOptions(const QStringList &arguments);

QString startupUsage();

} // namespace velmora
