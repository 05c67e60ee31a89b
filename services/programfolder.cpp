/*
 * Picks the editor's data folder from the executable's folder: that folder itself when it holds a
 * "lang" folder, else "share/velmora" beside the executable's parent folder. Either way the result
 * ends with a slash.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

QString withSeparator(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

} // namespace

QString programFolderFor(const QString &executableFolder)
{
    const QDir executable(executableFolder);
    // Only a folder named "lang" counts; a plain file of that name leads to the installed data
    // folder instead.
    if (QFileInfo(executable.filePath(QStringLiteral("lang"))).isDir())
        return withSeparator(executable.absolutePath());
    // <prefix>/bin/velmora -> <prefix>/share/velmora
    return withSeparator(QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../share/velmora"))));
}

QString programFolder() { return programFolderFor(QCoreApplication::applicationDirPath()); }

} // namespace velmora
