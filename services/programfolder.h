#pragma once
// The program folder: where the editor finds its "lang" folder, help files
// and artwork. The executable's own folder when "lang" is there (the build
// tree, a Windows or portable copy), else the installed data folder
// "<prefix>/share/velmora". Always ends with a separator.

#include <QString>

namespace velmora {

QString programFolder();

// The rule itself, for a given executable folder.
QString programFolderFor(const QString &executableFolder);

} // namespace velmora
