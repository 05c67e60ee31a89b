// The install rules and the program's lookups agree: the data files are
// installed (alone, into a scratch prefix) where an installed program in
// <prefix>/bin finds its language and help files, and the desktop files go
// where the desktop and the .css registration look for them.

#include "services/languagefile.h"
#include "services/programfolder.h"
#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace velmora;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TEST(InstalledFiles, AreWhereTheInstalledProgramLooks)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(VELMORA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(VELMORA_BUILD_DIR), QStringLiteral("--component"),
                   QStringLiteral("velmora_data"), QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(-1));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir root(prefix.path());
    const QString folder = programFolderFor(root.filePath(QStringLiteral("bin")));
    EXPECT_EQ(folder, root.filePath(QStringLiteral("share/velmora/")));
    for (const char *name : {"english.lng", "spanish.lng"}) {
        const QString path = LanguageFile::locate(folder, QString::fromLatin1(name));
        EXPECT_EQ(readAll(path), readAll(QStringLiteral(VELMORA_SOURCE_DIR "/lang/") + QString::fromLatin1(name)))
            << name;
        EXPECT_TRUE(LanguageFile(path).usable()) << name;
    }
    // The help files the language files and the settings name, compiled
    // HTML Help files ("ITSF") in the same folder.
    for (const char *name : {"velmora.chm", "help_en.chm", "css-reference.chm"})
        EXPECT_TRUE(readAll(QDir(folder).filePath(QString::fromLatin1(name))).startsWith("ITSF")) << name;

    // Beside bin/ as the registration expects of an installed program.
    EXPECT_EQ(readAll(root.filePath(QStringLiteral("share/applications/velmora.desktop"))),
              readAll(QStringLiteral(VELMORA_SOURCE_DIR "/app/velmora.desktop")));
    EXPECT_EQ(readAll(root.filePath(QStringLiteral("share/metainfo/com.orvanti.velmora.metainfo.xml"))),
              readAll(QStringLiteral(VELMORA_SOURCE_DIR "/app/velmora.metainfo.xml")));
    EXPECT_TRUE(
        readAll(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/velmora.svg"))).contains("<svg"));
}

} // namespace
