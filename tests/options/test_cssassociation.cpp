// Registering the editor for .css files on a freedesktop system, with the
// real xdg-mime, in scratch XDG folders and a scratch settings file: the
// previous default is recorded once and given back, the user's mimeapps.list
// loses our entry and nothing else, and the desktop entry of a build tree is
// written so that xdg-mime itself accepts it.

#include "options/cssassociation.h"
#include "services/settings.h"
#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velmora;

namespace {

const QString kOurs = QStringLiteral("velmora.desktop");
// Sorts before ours: xdg-mime, with no default set, falls back to the first
// entry it finds for the type, and that must not be ours by accident.
const QString kOther = QStringLiteral("othereditor.desktop");

bool hasXdgMime() { return !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty(); }

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

class CssAssociationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *folder : {"home", "data/applications", "config", "sysdata", "sysconfig", "build"})
            ASSERT_TRUE(QDir().mkpath(path(folder)));
        // The "editor": any executable will do, xdg-mime only looks it up.
        writeFile(program(), "#!/bin/sh\nexit 0\n");
        QFile(program()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString path(const char *relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    QString program() const { return path("build/velmora"); }
    QString mimeapps() const { return path("config/mimeapps.list"); }
    QString ourEntry() const { return path("data/applications/velmora.desktop"); }
    Settings settings() const { return Settings(path("velmora.ini")); }
    QString storedBackup() const
    {
        return QSettings(path("velmora.ini"), QSettings::IniFormat).value(QStringLiteral("cssprevdefault")).toString();
    }

    // Everything xdg-mime reads points into the scratch folder, and no
    // desktop session is named, so it takes its generic way.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX",
                                 "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), path("sysdata"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), path("sysconfig"));
        return env;
    }

    CssAssociation association() const { return CssAssociation(settings(), {program(), kOurs, environment()}); }

    // Another editor of stylesheets, installed for the user.
    void installEditor(const QString &entryId) const
    {
        writeFile(m_dir.filePath(QStringLiteral("data/applications/") + entryId),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=text/css;\n");
    }

    // xdg-mime run by the test itself; its standard output.
    QString xdgMime(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral("xdg-mime"), arguments);
        EXPECT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    QString queriedDefault() const
    {
        return xdgMime({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/css")});
    }
    void setDefault(const QString &entryId) const
    {
        xdgMime({QStringLiteral("default"), entryId, QStringLiteral("text/css")});
    }

    QTemporaryDir m_dir;
};

#define REQUIRE_XDG_MIME()                                                                                             \
    if (!hasXdgMime())                                                                                                 \
    GTEST_SKIP() << "xdg-mime is not installed (Debian package xdg-utils); registering runs it"

TEST_F(CssAssociationTest, RegisterRecordsThePreviousDefaultOnceAndUnregisterGivesItBack)
{
    REQUIRE_XDG_MIME();
    installEditor(kOther);
    setDefault(kOther);
    ASSERT_EQ(queriedDefault(), kOther);
    const QByteArray before = readAll(mimeapps());
    CssAssociation css = association();
    EXPECT_FALSE(css.isRegistered());

    ASSERT_EQ(css.registerEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(queriedDefault(), kOurs);
    EXPECT_TRUE(css.isRegistered());
    EXPECT_EQ(storedBackup(), kOther);
    // The build tree's program got a desktop entry that xdg-mime accepts
    // (it answered ours above, not the other editor it falls back to).
    EXPECT_TRUE(readAll(ourEntry()).contains(("\nExec=" + program() + " %f\n").toUtf8()));

    // Registering again must not record ourselves as the previous default.
    ASSERT_EQ(css.registerEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(storedBackup(), kOther);

    ASSERT_EQ(css.unregisterEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(queriedDefault(), kOther);
    EXPECT_FALSE(css.isRegistered());
    EXPECT_EQ(readAll(mimeapps()), before);
    EXPECT_EQ(storedBackup(), QString());
    EXPECT_EQ(settings().value(setting::cssPreviousDefault), QString());
}

TEST_F(CssAssociationTest, WithNoPreviousDefaultUnregisterLeavesTheUsersListAsItWas)
{
    REQUIRE_XDG_MIME();
    // Written by hand: comments, blank lines, other groups, other types,
    // and our entry offered (not chosen) for .css, which is not ours to drop.
    const QByteArray fixture = "# my associations\n"
                               "[Added Associations]\n"
                               "text/css=othereditor.desktop;velmora.desktop;\n"
                               "text/html=firefox.desktop;\n"
                               "\n"
                               "[Default Applications]\n"
                               "# browsers\n"
                               "text/html=firefox.desktop\n"
                               "text/plain=gedit.desktop;\n"
                               "\n"
                               "[Removed Associations]\n"
                               "text/css=velmora.desktop;\n";
    writeFile(mimeapps(), fixture);
    CssAssociation css = association();

    ASSERT_EQ(css.registerEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(queriedDefault(), kOurs);
    EXPECT_EQ(storedBackup(), QString());
    EXPECT_NE(readAll(mimeapps()), fixture);

    ASSERT_EQ(css.unregisterEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(readAll(mimeapps()), fixture);
}

TEST_F(CssAssociationTest, UnregisterLeavesAProgramTheUserChoseSinceAlone)
{
    REQUIRE_XDG_MIME();
    installEditor(kOther);
    installEditor(QStringLiteral("third.desktop"));
    setDefault(kOther);
    CssAssociation css = association();
    ASSERT_EQ(css.registerEditor(), AssociationResult::Done) << css.lastError().toStdString();
    setDefault(QStringLiteral("third.desktop"));
    const QByteArray chosen = readAll(mimeapps());

    ASSERT_EQ(css.unregisterEditor(), AssociationResult::Done) << css.lastError().toStdString();
    EXPECT_EQ(queriedDefault(), QStringLiteral("third.desktop"));
    EXPECT_EQ(readAll(mimeapps()), chosen);
    EXPECT_EQ(storedBackup(), QString());
}

TEST_F(CssAssociationTest, TheDesktopEntryIsWrittenOnlyForABuildTreeThatHasNone)
{
    REQUIRE_XDG_MIME();
    // A user's own entry stays as it is.
    const QByteArray own = "[Desktop Entry]\nType=Application\nName=Mine\nExec=/opt/velmora/velmora %f\n";
    writeFile(ourEntry(), own);
    CssAssociation built = association();
    ASSERT_EQ(built.registerEditor(), AssociationResult::Done) << built.lastError().toStdString();
    EXPECT_EQ(readAll(ourEntry()), own);

    // An installed program's entry is in its prefix: none for the user.
    QFile::remove(ourEntry());
    writeFile(path("prefix/share/applications/velmora.desktop"), "[Desktop Entry]\n");
    writeFile(path("prefix/bin/velmora"), "");
    CssAssociation installed(settings(), {path("prefix/bin/velmora"), kOurs, environment()});
    ASSERT_EQ(installed.registerEditor(), AssociationResult::Done) << installed.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(ourEntry()));
}

TEST_F(CssAssociationTest, FailuresSayWhy)
{
    // No xdg-mime on the path at all.
    QProcessEnvironment noTools = environment();
    noTools.insert(QStringLiteral("PATH"), path("home"));
    CssAssociation missing(settings(), {program(), kOurs, noTools});
    EXPECT_FALSE(missing.isRegistered());
    EXPECT_EQ(missing.registerEditor(), AssociationResult::Failed);
    EXPECT_TRUE(missing.lastError().contains(QStringLiteral("xdg-mime"))) << missing.lastError().toStdString();
    EXPECT_EQ(missing.unregisterEditor(), AssociationResult::Failed);
    EXPECT_FALSE(QFile::exists(ourEntry()));
    EXPECT_FALSE(QFile::exists(mimeapps()));

    // xdg-mime refusing the request (an id that is no desktop entry's).
    REQUIRE_XDG_MIME();
    CssAssociation refused(settings(), {program(), QStringLiteral("velmora"), environment()});
    EXPECT_EQ(refused.registerEditor(), AssociationResult::Failed);
    EXPECT_TRUE(refused.lastError().startsWith(QStringLiteral("xdg-mime default velmora text/css: ")))
        << refused.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(mimeapps()));
}

// The line editor alone: what becomes of each line of the user's list.
TEST(WithoutDefaultEntry, TakesOutOurEntryAndNothingElse)
{
    struct Case {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        // Our line alone goes, with its line ending.
        {"[Default Applications]\ntext/css=velmora.desktop\ntext/html=a.desktop\n",
         "[Default Applications]\ntext/html=a.desktop\n"},
        {"[Default Applications]\ntext/css=velmora.desktop;\n", "[Default Applications]\n"},
        {"[Default Applications]\r\ntext/css = velmora.desktop ;\r\nx/y=z\r\n", "[Default Applications]\r\nx/y=z\r\n"},
        {"[Default Applications]\ntext/css=velmora.desktop", "[Default Applications]\n"},
        // In a list only our entry goes; the list keeps its form.
        {"[Default Applications]\ntext/css=a.desktop;velmora.desktop;b.desktop;\n",
         "[Default Applications]\ntext/css=a.desktop;b.desktop;\n"},
        {"[Default Applications]\ntext/css=velmora.desktop;b.desktop\r\n",
         "[Default Applications]\ntext/css=b.desktop\r\n"},
        // Other groups, types, entries and comments stay.
        {"[Added Associations]\ntext/css=velmora.desktop;\n", nullptr},
        {"text/css=velmora.desktop\n[Default Applications]\n", nullptr},
        {"[Default Applications]\ntext/cssx=velmora.desktop\ntext/plain=velmora.desktop\n", nullptr},
        {"[Default Applications]\ntext/css=velmora.desktop.old;myvelmora.desktop\n", nullptr},
        {"[Default Applications]\n#text/css=velmora.desktop\n", nullptr},
        {"[Default Applications] \n\n[Other]\ntext/css=velmora.desktop\n", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        const QByteArray before(c.before);
        const QByteArray expected = c.after ? QByteArray(c.after) : before;
        EXPECT_EQ(withoutDefaultEntry(before, QStringLiteral("text/css"), kOurs), expected) << c.before;
    }
}

TEST(DesktopEntryFor, QuotesAndEscapesTheProgramOnlyWhenItMust)
{
    struct Case {
        QString program;
        QByteArray exec;
    };
    const Case cases[] = {
        {QStringLiteral("/home/ana/velmora/build/app/velmora"), "Exec=/home/ana/velmora/build/app/velmora %f\n"},
        {QStringLiteral("/home/ana/100%/velmora"), "Exec=/home/ana/100%%/velmora %f\n"},
        {QStringLiteral("/home/ana/Mis programas/velmora"), "Exec=\"/home/ana/Mis programas/velmora\" %f\n"},
        {QStringLiteral("/opt/a\"b$c/velmora"), "Exec=\"/opt/a\\\\\"b\\\\$c/velmora\" %f\n"},
        {QStringLiteral("/opt/back\\slash/velmora"), "Exec=\"/opt/back\\\\\\\\slash/velmora\" %f\n"},
        {QStringLiteral("/opt/árbol/velmora"), "Exec=/opt/\xc3\xa1rbol/velmora %f\n"},
    };
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        const std::optional<QByteArray> entry = desktopEntryFor(c.program);
        ASSERT_TRUE(entry.has_value()) << c.program.toStdString();
        EXPECT_TRUE(entry->contains("\n" + c.exec)) << entry->toStdString();
        EXPECT_TRUE(entry->contains("\nMimeType=text/css;\n"));
        if (validator.isEmpty())
            continue;
        const QString file = dir.filePath(QStringLiteral("velmora.desktop"));
        writeFile(file, *entry);
        QProcess check;
        check.start(validator, {file});
        ASSERT_TRUE(check.waitForFinished(-1));
        EXPECT_EQ(check.exitCode(), 0) << c.program.toStdString() << ": "
                                       << check.readAllStandardOutput().toStdString();
    }
    EXPECT_FALSE(desktopEntryFor(QStringLiteral("/opt/two\nlines/velmora")).has_value());
    EXPECT_FALSE(desktopEntryFor(QString()).has_value());
}

} // namespace
