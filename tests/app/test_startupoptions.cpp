/*
 * Checks that `parseStartupOptions` turns each listed argument list into the expected version and
 * help flags, file name and error state, and that `startupUsage` names all three options. The
 * table covers the rules of the command line: a second file name is an error while the first is
 * kept, `--` makes every later argument a file name, a lone `-` is a file name, and `--lang` takes
 * its name either from the next argument or after `=`.
 */
#include "app/startupoptions.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(StartupOptions, Table)
{
    // One row of the table: `fileName` "" means no file was given, and `error` only says whether
    // some message is expected, not what it says.
    struct Case {
        const char *name;
        QStringList arguments;
        bool showVersion;
        bool showHelp;
        const char *fileName;
        bool error;
    } cases[] = {
        {"nothing", {}, false, false, "", false},
        {"one file", {"a.css"}, false, false, "a.css", false},
        {"long version", {"--version"}, true, false, "", false},
        {"short version", {"-v"}, true, false, "", false},
        {"long help", {"--help"}, false, true, "", false},
        {"short help", {"-h"}, false, true, "", false},
        {"version and file", {"a.css", "--version"}, true, false, "a.css", false},
        {"unknown option", {"--frobnicate"}, false, false, "", true},
        {"two files", {"a.css", "b.css"}, false, false, "a.css", true},
        {"dash file after --", {"--", "-odd.css"}, false, false, "-odd.css", false},
        {"version after -- is a file", {"--", "--version"}, false, false, "--version", false},
        {"lone dash is a file name", {"-"}, false, false, "-", false},
        {"language", {"--lang", "english.lng", "a.css"}, false, false, "a.css", false},
        {"language with =", {"--lang=english.lng"}, false, false, "", false},
        {"language without a name", {"a.css", "--lang"}, false, false, "a.css", true},
        {"language empty", {"--lang="}, false, false, "", true},
    };
    // Each failure is labelled with the row's name, so one run reports every row that disagrees
    // rather than stopping at the first.
    for (const auto &c : cases) {
        const StartupOptions options = parseStartupOptions(c.arguments);
        EXPECT_EQ(options.showVersion, c.showVersion) << c.name;
        EXPECT_EQ(options.showHelp, c.showHelp) << c.name;
        EXPECT_EQ(options.fileName, QString::fromUtf8(c.fileName)) << c.name;
        // Only whether the message is empty is compared; the message itself is printed to help
        // diagnose a failing row.
        EXPECT_EQ(!options.error.isEmpty(), c.error) << c.name << ": " << options.error.toStdString();
    }
}

TEST(StartupOptions, UsageNamesTheOptions)
{
    const QString usage = startupUsage();
    EXPECT_TRUE(usage.contains(QStringLiteral("--version")));
    EXPECT_TRUE(usage.contains(QStringLiteral("--help")));
    EXPECT_TRUE(usage.contains(QStringLiteral("--lang")));
    // The table never reads `language`, so this is the check that the two-argument form stores the
    // name.
    EXPECT_EQ(parseStartupOptions({QStringLiteral("--lang"), QStringLiteral("english.lng")}).language,
              QStringLiteral("english.lng"));
}
