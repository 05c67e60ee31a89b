// Starting an external browser: the configured command gives the program and
// its fixed arguments, and the preview page's address always arrives as one
// more argument of its own, whatever the folder's name holds. No shell reads
// any of it.

#include "preview/externalbrowser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

TEST(BrowserLaunch, SplitsTheCommandAndAddsTheAddressAsOneArgument)
{
    struct Case {
        QString command;
        QString folder;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"firefox", "/home/a b/", "firefox", {"file:///home/a%20b/~tmp.htm"}},
        {"firefox -new-window", "/tmp/site/", "firefox", {"-new-window", "file:///tmp/site/~tmp.htm"}},
        {"\"/opt/My Browser/run\" --flag \"two words\"",
         "/tmp/s/",
         "/opt/My Browser/run",
         {"--flag", "two words", "file:///tmp/s/~tmp.htm"}},
        // Shell syntax in the command or the folder is only text.
        {"chromium; rm -rf ~", "/tmp/s/", "chromium;", {"rm", "-rf", "~", "file:///tmp/s/~tmp.htm"}},
        {"lynx", "/tmp/$(touch x)/\"q\"/", "lynx", {"file:///tmp/$(touch%20x)/%22q%22/~tmp.htm"}},
        {"", "/tmp/s/", "", {}},
        {"   ", "/tmp/s/", "", {}},
    };
    for (const Case &c : cases) {
        const BrowserLaunch launch = browserLaunch(c.command, c.folder);
        EXPECT_EQ(launch.program, c.program) << c.command.toStdString();
        EXPECT_EQ(launch.arguments, c.arguments) << c.command.toStdString();
    }
}

TEST(StartBrowser, WithoutAProgramNothingStarts)
{
    EXPECT_FALSE(startBrowser(QString(), QStringLiteral("/tmp/")));
    EXPECT_FALSE(startBrowser(QStringLiteral("/nonexistent/velmora-browser"), QStringLiteral("/tmp/")));
}

// A stand-in browser, a shell script that writes its arguments one per line;
// the file appears whole once the script is done.
TEST(StartBrowser, TheBrowserReceivesTheAddressAsOneArgument)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the stand-in browser is a shell script";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("arguments.txt"));
    const QString script = dir.filePath(QStringLiteral("fake browser.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "out='" +
                   QFile::encodeName(output) +
                   "'\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                   "mv \"$out.part\" \"$out\"\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString folder = dir.path() + QStringLiteral("/my site with blanks/");
    const QString command = QLatin1Char('"') + script + QStringLiteral("\" --fixed \"two words\"");

    ASSERT_TRUE(startBrowser(command, folder));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 60000); }();
    ASSERT_TRUE(QFile::exists(output));

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString address = QStringLiteral("file://") + folder + QStringLiteral("~tmp.htm");
    address.replace(QLatin1Char(' '), QStringLiteral("%20"));
    EXPECT_EQ(lines, QStringList({QStringLiteral("--fixed"), QStringLiteral("two words"), address}));
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
