/*
 * Chooses the help file named by the settings for each kind and checks that it is a bare ".chm"
 * name. It then searches for it in the program folder and, on Linux, in the application data
 * folders.
 */
#include "services/helpfiles.h"

#include "services/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace velmora {

bool isHelpFileName(const QString &name)
{
    // "help.chm" and "HELP.CHM" pass; ".chm", "sub/help.chm" and ".help.chm" do not.
    return name.size() > 4 && name.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive) && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.startsWith(u'.');
}

QString helpFileName(const Settings &settings, HelpKind kind)
{
    return settings.value(kind == HelpKind::Program ? setting::helpFile : setting::refFile);
}

QString locateHelpFile(const QString &programFolder, const QString &fileName)
{
    if (!isHelpFileName(fileName))
        return QString();
    QStringList folders{programFolder};
#ifdef Q_OS_LINUX
    folders << QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
#endif
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    // When no folder holds the file, the program folder's path is still returned.
    return QDir(programFolder).filePath(fileName);
}

} // namespace velmora
