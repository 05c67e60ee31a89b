// Finding the installed browsers: desktop entries in scratch application
// folders, stand-in programs on a scratch PATH, the folder search over a
// scratch tree with link cycles and links to files, the version read from
// small PE files built here, the whole analysis with its duplicates and
// known commands, and the worker thread that runs it.

#include "options/browserscan.h"

#include "tests/support/eventwait.h"
#include "tests/support/printqstring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velmora {
// gtest finds this printer by argument-dependent lookup, so it must sit in FoundBrowser's
// namespace; a failed EXPECT_EQ on browsers or browser lists then shows name, command and icon
// instead of raw bytes.
void PrintTo(const FoundBrowser &browser, std::ostream *os)
{
    *os << '{' << browser.name.toStdString() << " | " << browser.command.toStdString() << " | " << browser.icon << '}';
}
} // namespace velmora

using namespace velmora;

namespace {

// Creates the parent folders first, so callers can name a file deep in a tree that does not exist
// yet. A failed ASSERT here returns only from this helper; the calling test goes on, and its own
// checks then fail on the missing file.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable) {
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
    }
}

// On Unix QFile::link makes a symbolic link; each test that calls this is skipped on other
// systems.
void makeLink(const QString &target, const QString &link)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Sorting by command lets a test compare results whose order the searches do not fix; the list is
// taken by value, so the caller's copy keeps its order.
QList<FoundBrowser> sortedByCommand(QList<FoundBrowser> browsers)
{
    std::sort(browsers.begin(), browsers.end(),
              [](const FoundBrowser &a, const FoundBrowser &b) { return a.command < b.command; });
    return browsers;
}

// ---- Small PE files ----

void put16(QByteArray &data, int at, quint16 value) { qToLittleEndian(value, data.data() + at); }
// PE fields are little-endian, so values are written in that byte order whatever the host's; `at`
// must leave room inside `data`, which is never grown.
void put32(QByteArray &data, int at, quint32 value) { qToLittleEndian(value, data.data() + at); }

// The high bit of a resource entry's target marks it as the offset of a further directory rather
// than of a data entry; the other bits are an offset from the start of the resource section.
constexpr quint32 kSubfolder = 0x80000000u;

// A resource directory of ID entries (id, target) at `at`.
void putDirectory(QByteArray &data, int at, const QList<std::pair<quint32, quint32>> &entries)
{
    // A resource directory header is 16 bytes; the named-entry count at offset 12 stays zero and
    // the ID-entry count sits at 14, so the 8-byte entries start at 16. Two entries at 0 fill
    // bytes 16 to 31, which is why the next directory is placed at 32.
    put16(data, at + 14, quint16(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        put32(data, at + 16 + i * 8, entries[i].first);
        put32(data, at + 16 + i * 8 + 4, entries[i].second);
    }
}

// VS_VERSIONINFO with its VS_FIXEDFILEINFO (92 bytes).
void putVersionInfo(QByteArray &data, int at, quint32 fileVersion, quint32 productVersion)
{
    // wLength 92 covers the header and the fixed block; wValueLength 52 is the size of
    // VS_FIXEDFILEINFO; wType at +4 stays zero for binary data.
    put16(data, at, 92);
    put16(data, at + 2, 52);
    const QString key = QStringLiteral("VS_VERSION_INFO");
    // The 15-character UTF-16 key fills +6 to +35; its terminator and padding run to +40, where
    // the fixed block starts on a 32-bit boundary.
    std::memcpy(data.data() + at + 6, key.utf16(), size_t(key.size()) * 2);
    // After the signature and structure version, +48 holds the file version's major in its high
    // half and minor in its low half; the low file word at +52 is set to 7, so a reader that
    // appended it would not print a plain "6.0".
    put32(data, at + 40, 0xFEEF04BDu);
    put32(data, at + 44, 0x10000);
    put32(data, at + 48, fileVersion);
    put32(data, at + 52, 7);
    put32(data, at + 56, productVersion);
}

// Aggregate order matters: the tests write {major, minor, wide, withVersion, withResources}, e.g.
// {6, 0, false, false} for a file whose only version block is the decoy.
struct PeOptions {
    quint16 major = 1;
    quint16 minor = 0;
    bool wide = false;         // PE32+ (64-bit) headers
    bool withVersion = true;   // a version resource among the resources
    bool withResources = true; // a resource directory at all
};

// A program file as small as its headers allow: one section, ".rsrc", whose
// resource tree holds an icon group (type 3) first, with a decoy version
// block, then the version resource (type 16) when asked for. The product
// version differs from the file version.
QByteArray peFile(const PeOptions &options)
{
    // Standard optional header sizes with 16 data directories: 224 bytes for PE32, 240 for PE32+;
    // the directory array starts 96 or 112 bytes in, after fields whose width differs between the
    // two.
    const int optionalSize = options.wide ? 240 : 224;
    const int directories = options.wide ? 112 : 96;
    const int resourcePosition = 0x200;
    const int resourceSize = 0x200;
    // One zero-filled buffer: the headers live in the first 0x200 bytes, the resource section's
    // raw data in the next 0x200.
    QByteArray data(resourcePosition + resourceSize, '\0');
    data[0] = 'M';
    data[1] = 'Z';
    // e_lfanew points at 0x40, so the "PE\0\0" signature directly follows the DOS header, with the
    // file header at 0x44 and the optional header at 0x58.
    put32(data, 0x3C, 0x40);
    std::memcpy(data.data() + 0x40, "PE\0\0", 4);
    // Machine (i386 or AMD64), a section count of 1 at 0x46, and at 0x54 the optional header size
    // that tells a reader where the section table begins.
    put16(data, 0x44, options.wide ? 0x8664 : 0x14C);
    put16(data, 0x46, 1);
    put16(data, 0x54, quint16(optionalSize));
    const int optional = 0x58;
    put16(data, optional, options.wide ? 0x20B : 0x10B);
    // NumberOfRvaAndSizes = 16, the last field before the directory array.
    put32(data, optional + directories - 4, 16);
    // The resource table is the third data directory, 8 bytes per entry, hence +16 for its RVA and
    // +20 for its size. With withResources false it stays zero although the .rsrc section below is
    // still written, and the test expects no version, so a reader must go by the directory, not by
    // the section's name.
    if (options.withResources) {
        put32(data, optional + directories + 16, 0x1000);
        put32(data, optional + directories + 20, resourceSize);
    }
    const int section = optional + optionalSize;
    std::memcpy(data.data() + section, ".rsrc", 5);
    // Virtual address 0x1000 and raw position 0x200 map RVA 0x1000 + x to file offset 0x200 + x;
    // e.g. the data entry RVA 0x1000 + 288 lands at file byte 0x200 + 288.
    put32(data, section + 8, resourceSize);
    put32(data, section + 12, 0x1000);
    put32(data, section + 16, resourceSize);
    put32(data, section + 20, resourcePosition);

    QByteArray resources(resourceSize, '\0');
    // The root lists type 3 before type 16, so a reader that took the first leaf or the first
    // version block it meets would get the decoy's 99.99 instead of the real version.
    if (options.withVersion)
        putDirectory(resources, 0, {{3, kSubfolder | 32}, {16, kSubfolder | 64}});
    else
        putDirectory(resources, 0, {{3, kSubfolder | 32}});
    // Each type directory leads to one ID-1 directory, whose single language entry points, without
    // the high bit, at a 16-byte data entry: 160 under type 3, 176 under type 16.
    putDirectory(resources, 32, {{1, kSubfolder | 96}});
    putDirectory(resources, 64, {{1, kSubfolder | 128}});
    putDirectory(resources, 96, {{0x409, 160}});
    putDirectory(resources, 128, {{0x409, 176}});
    // Each data entry holds its block's RVA and size; the two 92-byte blocks sit at 192 and 288,
    // the second ending at 380, inside the 512-byte section.
    put32(resources, 160, 0x1000 + 192);
    put32(resources, 164, 92);
    put32(resources, 176, 0x1000 + 288);
    put32(resources, 180, 92);
    // The decoy block under type 3; without withVersion it is the only version block in the file,
    // and the tests then expect an empty version.
    putVersionInfo(resources, 192, (99u << 16) | 99u, (99u << 16) | 99u);
    // Major in the high half, minor in the low: {115, 12} gives 0x00730000 | 12, read back as
    // "115.12". The product version adds 100 to the major (215.12 here), so a reader of the wrong
    // field gives a different string.
    const quint32 version = (quint32(options.major) << 16) | options.minor;
    putVersionInfo(resources, 288, version, version + (100u << 16));
    // The tree's offsets are relative to its own start, so it is copied in whole at the section's
    // raw position.
    data.replace(resourcePosition, resourceSize, resources);
    return data;
}

// ---- Command text and icons ----

TEST(CommandText, TheLauncherReadsBackTheSameWords)
{
    // Each case must come back word for word through QProcess::splitCommand: blanks inside a path,
    // embedded quotes, a word that is only quotes, and a tab.
    const QList<QStringList> cases = {
        {QStringLiteral("/usr/bin/firefox")},
        {QStringLiteral("C:\\Program Files\\Mozilla Firefox\\firefox.exe")},
        {QStringLiteral("/opt/My Browser/run"), QStringLiteral("--flag"), QStringLiteral("two words")},
        {QStringLiteral("run"), QStringLiteral("say \"hi\""), QStringLiteral("\"edge\""), QStringLiteral("a\"b")},
        {QStringLiteral("run"), QStringLiteral("tab\there")},
    };
    for (const QStringList &words : cases)
        EXPECT_EQ(QProcess::splitCommand(commandText(words)), words) << commandText(words).toStdString();
    // The launcher has no empty argument: it is left out.
    EXPECT_EQ(commandText({QStringLiteral("run"), QString(), QStringLiteral("x")}), QStringLiteral("run x"));
    // Words without blanks or quotes are joined unquoted; a word with a blank is quoted whole, its
    // backslashes left as they are.
    EXPECT_EQ(commandText({QStringLiteral("/usr/bin/firefox"), QStringLiteral("-P")}),
              QStringLiteral("/usr/bin/firefox -P"));
    EXPECT_EQ(commandText({QStringLiteral("C:\\Program Files\\Opera\\opera.exe")}),
              QStringLiteral("\"C:\\Program Files\\Opera\\opera.exe\""));
}

// A setting line is name, command and icon number joined by tabs; each tab, carriage return or
// line feed inside a field becomes one blank, so "\r\n" turns into two, as the second case shows.
TEST(BrowserLine, NameCommandAndIconBetweenTabs)
{
    EXPECT_EQ(browserLine({QStringLiteral("Firefox 3.6"), QStringLiteral("\"C:\\Program Files\\f.exe\""), 1}),
              QStringLiteral("Firefox 3.6\t\"C:\\Program Files\\f.exe\"\t1"));
    // A tab or line break would split the setting's line.
    EXPECT_EQ(browserLine({QStringLiteral("A\tB\nC"), QStringLiteral("run\r\nx"), 12}),
              QStringLiteral("A B C\trun  x\t12"));
}

// The icon number is chosen from program names in the whole command, not only its first word: a
// flag after the path or a flatpak application ID still count. Expected: 1 for Firefox and its
// ESR, 2 for SeaMonkey and Mozilla, 3 for Opera, 12 for K-Meleon, 6 for the Chromium, Epiphany,
// Falkon and Konqueror commands.
TEST(BrowserIcon, ByTheProgramLaterMatchesWin)
{
    const std::pair<const char *, int> cases[] = {
        {"/usr/lib/firefox-esr/firefox-esr", 1},
        {"/usr/bin/seamonkey", 2},
        {"/opt/mozilla/bin/mozilla", 2},
        {"/usr/bin/opera --private", 3},
        {"k-meleon", 12},
        {"flatpak run org.mozilla.firefox", 1},
        {"/usr/bin/chromium", 6},
        {"epiphany", 6},
        {"/usr/bin/FALKON", 6},
        {"konqueror", 6},
    };
    for (const auto &[command, icon] : cases)
        EXPECT_EQ(browserIconFor(QString::fromLatin1(command)), icon) << command;
}

// ---- Desktop entries ----

TEST(DesktopExecWords, QuotingEscapesAndFieldCodes)
{
    // Field codes drop out, also when glued to "--url=", whose other characters stay; "%%" gives
    // one literal percent, even before a letter; inside quotes a backslash frees ", `, $ and \;
    // quoted parts join the bare text around them into one word; an empty quoted word is kept as
    // an empty word; blanks alone or field codes alone yield no words.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("firefox %u"), {QStringLiteral("firefox")}},
        {QStringLiteral("\"/opt/My Browser/bin\" --flag %U"),
         {QStringLiteral("/opt/My Browser/bin"), QStringLiteral("--flag")}},
        {QStringLiteral("app   %i  %c %k %f %F  x"), {QStringLiteral("app"), QStringLiteral("x")}},
        {QStringLiteral("app 100%% %%u"), {QStringLiteral("app"), QStringLiteral("100%"), QStringLiteral("%u")}},
        {QStringLiteral("app --url=%u"), {QStringLiteral("app"), QStringLiteral("--url=")}},
        {QStringLiteral("\"a \\\"b\\\" \\`c\\` \\$d \\\\e\""), {QStringLiteral("a \"b\" `c` $d \\e")}},
        {QStringLiteral("app \"\""), {QStringLiteral("app"), QString()}},
        {QStringLiteral("x\"y z\"w"), {QStringLiteral("xy zw")}},
        {QStringLiteral("  "), {}},
        {QStringLiteral("%U"), {}},
    };
    for (const auto &[exec, words] : cases)
        EXPECT_EQ(desktopExecWords(exec), words) << exec.toStdString();
}

// Each test gets its own temporary tree; entry() writes a desktop file under a named folder of it,
// creating subfolders such as "kde4/" on the way.
class DesktopEntries : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString folder(const QString &name) const { return dir_.filePath(name); }
    void entry(const QString &folderName, const QString &file, const QByteArray &text)
    {
        writeFile(folder(folderName) + u'/' + file, text);
    }

    QTemporaryDir dir_;
};

// Only the main "[Desktop Entry]" group counts: localized Name keys and the action group's second
// Exec are ignored, CRLF endings and blanks around "=" are accepted, and an entry in a subfolder
// is read. The entry without categories qualifies by its MimeType list, while the editor's
// look-alike "x-scheme-handler/https-not" does not; hidden, removed, link, Exec-less and
// non-.desktop files are left out.
TEST_F(DesktopEntries, BrowsersWithTheirNamesCommandsAndIcons)
{
    entry("apps", "firefox-esr.desktop",
          "[Desktop Entry]\n"
          "Name[de]=Netz\n"
          "Name=Firefox ESR\n"
          "Name[es]=Firefox en español\n"
          "Type=Application\n"
          "Exec=/usr/lib/firefox-esr/firefox-esr %u\n"
          "Categories=Network;WebBrowser;\n"
          "\n"
          "[Desktop Action new-private-window]\n"
          "Name=New Private Window\n"
          "Exec=/usr/lib/firefox-esr/firefox-esr --private-window %u\n");
    // Two levels of escaping meet here: the key file's "\\" becomes one backslash, which Exec
    // quoting then uses to free the following quote, giving the word: a "quoted" name.
    entry("apps", "my browser.desktop",
          "# a browser in a folder with blanks\n"
          "[Desktop Entry]\r\n"
          "Type=Application\r\n"
          "Name = My Browser\r\n"
          "Exec=\"/opt/My Browser/run browser\" --profile \"a \\\\\"quoted\\\\\" name\" %U\r\n"
          "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\r\n");
    // "\s" is the key file's escape for a blank, and the four backslashes shrink to two, then to
    // one through Exec quoting; the words are "/opt/Web Browser/run", "--dir", "C:\temp" and
    // "100%".
    entry("apps", "escapes.desktop",
          "[Desktop Entry]\n"
          "Type=Application\n"
          "Name=Escapes\n"
          "Exec=\"/opt/Web\\sBrowser/run\" --dir \"C:\\\\\\\\temp\" 100%%\n"
          "Categories=WebBrowser\n");
    entry("apps", "kde4/konqbrowser.desktop",
          "[Desktop Entry]\nType=Application\nName=Konqueror\nExec=konqueror %u\nCategories=Qt;KDE;WebBrowser;\n");
    entry("apps", "editor.desktop",
          "[Desktop Entry]\nType=Application\nName=Editor\nExec=gedit %U\nCategories=Utility;TextEditor;\n"
          "MimeType=text/plain;x-scheme-handler/https-not;\n");
    entry("apps", "hidden.desktop",
          "[Desktop Entry]\nType=Application\nName=Hidden\nExec=hidden %u\nNoDisplay=true\nCategories=WebBrowser;\n");
    entry("apps", "removed.desktop",
          "[Desktop Entry]\nType=Application\nName=Removed\nExec=removed\nHidden=true\nCategories=WebBrowser;\n");
    entry("apps", "link.desktop",
          "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n"
          "Categories=WebBrowser;\n");
    entry("apps", "noexec.desktop", "[Desktop Entry]\nType=Application\nName=Nothing\nCategories=WebBrowser;\n");
    entry("apps", "notes.txt", "[Desktop Entry]\nType=Application\nName=Txt\nExec=txt\nCategories=WebBrowser;\n");

    // Commands are rebuilt by commandText: only words with blanks or quotes get quoted, and the
    // literal quotes inside My Browser's last word appear tripled, the form QProcess::splitCommand
    // reads back as one quote.
    const QList<FoundBrowser> expected = {
        {QStringLiteral("Escapes"), QStringLiteral("\"/opt/Web Browser/run\" --dir C:\\temp 100%"), 6},
        {QStringLiteral("Firefox ESR"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr"), 1},
        {QStringLiteral("Konqueror"), QStringLiteral("konqueror"), 6},
        {QStringLiteral("My Browser"),
         QStringLiteral("\"/opt/My Browser/run browser\" --profile \"a \"\"\"quoted\"\"\" name\""), 6},
    };
    const QList<FoundBrowser> found = sortedByCommand(browsersFromDesktopEntries({folder("apps")}));
    EXPECT_EQ(found, sortedByCommand(expected));
    // The rebuilt command is split again to prove the tripled quotes decode to the original three
    // words.
    const auto myBrowser = std::find_if(found.begin(), found.end(),
                                        [](const FoundBrowser &b) { return b.name == QLatin1String("My Browser"); });
    ASSERT_NE(myBrowser, found.end());
    EXPECT_EQ(QProcess::splitCommand(myBrowser->command),
              QStringList({"/opt/My Browser/run browser", "--profile", "a \"quoted\" name"}));
}

// Folders are passed most important first; an entry's ID is its path below its folder with "/"
// replaced by "-", and the first folder holding an ID decides it, even when that entry is only
// "Hidden=true" with no Exec at all.
TEST_F(DesktopEntries, AnEarlierFolderHidesTheSameEntryInALaterOne)
{
    const QByteArray chromium =
        "[Desktop Entry]\nType=Application\nName=Chromium\nExec=/usr/bin/chromium %U\nCategories=WebBrowser;\n";
    entry("system", "chromium.desktop", chromium);
    entry("user", "chromium.desktop",
          "[Desktop Entry]\nType=Application\nName=My Chromium\nExec=/usr/bin/chromium --incognito %U\n"
          "Categories=WebBrowser;\n");
    // The user removed the system's Falkon; a subfolder's entry has its ID
    // with a "-" for the "/".
    entry("system", "falkon.desktop",
          "[Desktop Entry]\nType=Application\nName=Falkon\nExec=falkon %u\nCategories=WebBrowser;\n");
    entry("user", "falkon.desktop", "[Desktop Entry]\nHidden=true\n");
    entry("system", "kde-opera.desktop",
          "[Desktop Entry]\nType=Application\nName=Opera\nExec=opera %u\nCategories=WebBrowser;\n");
    entry("user", "kde/opera.desktop",
          "[Desktop Entry]\nType=Application\nName=Opera here\nExec=opera --here %u\nCategories=WebBrowser;\n");

    // With both folders the user's versions win and Falkon vanishes; the system folder alone still
    // lists all three, and a missing folder yields nothing.
    EXPECT_EQ(sortedByCommand(browsersFromDesktopEntries({folder("user"), folder("system")})),
              sortedByCommand({{QStringLiteral("My Chromium"), QStringLiteral("/usr/bin/chromium --incognito"), 6},
                               {QStringLiteral("Opera here"), QStringLiteral("opera --here"), 3}}));
    EXPECT_EQ(sortedByCommand(browsersFromDesktopEntries({folder("system")})),
              sortedByCommand({{QStringLiteral("Chromium"), QStringLiteral("/usr/bin/chromium"), 6},
                               {QStringLiteral("Falkon"), QStringLiteral("falkon"), 6},
                               {QStringLiteral("Opera"), QStringLiteral("opera"), 3}}));
    EXPECT_TRUE(browsersFromDesktopEntries({folder("missing")}).isEmpty());
}

// ---- Programs on PATH ----

TEST(BrowsersOnPath, KnownProgramsThatCanRun)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the stand-in programs are executable files with Unix permissions";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin1 = dir.filePath("bin1");
    const QString bin2 = dir.filePath("bin2");
    const QString bin3 = dir.filePath("bin 3");
    // Only executable files with a known browser's name count: the non-executable opera,
    // notabrowser and the falkon folder are all left out.
    writeFile(bin1 + "/firefox", "#!/bin/sh\n", true);
    writeFile(bin1 + "/chromium", "#!/bin/sh\n", true);
    writeFile(bin1 + "/opera", "#!/bin/sh\n");             // not executable
    writeFile(bin1 + "/notabrowser", "#!/bin/sh\n", true); // not a browser's name
    ASSERT_TRUE(QDir().mkpath(bin1 + "/falkon"));          // a folder, not a program
    writeFile(bin2 + "/google-chrome-stable", "#!/bin/sh\n", true);
    // google-chrome links to google-chrome-stable; the expected list holds that program once,
    // under the google-chrome name.
    makeLink(bin2 + "/google-chrome-stable", bin2 + "/google-chrome"); // one program, two names
    writeFile(bin2 + "/firefox", "#!/bin/sh\n", true);                 // another install
    // chromium-browser resolves to bin1's chromium, so only bin1's entry is expected, while bin2's
    // own firefox is a separate file and is listed beside bin1's.
    makeLink(bin1 + "/chromium", bin2 + "/chromium-browser");          // the same as bin1's
    writeFile(bin3 + "/seamonkey", "#!/bin/sh\n", true);

    // Names come from the program, commands are its full path, and the blank in "bin 3" makes
    // SeaMonkey's command quoted.
    const QList<FoundBrowser> expected = {
        {QStringLiteral("Firefox"), bin1 + "/firefox", 1},
        {QStringLiteral("Chromium"), bin1 + "/chromium", 6},
        {QStringLiteral("Firefox"), bin2 + "/firefox", 1},
        {QStringLiteral("Google Chrome"), bin2 + "/google-chrome", 6},
        {QStringLiteral("SeaMonkey"), '"' + bin3 + "/seamonkey\"", 2},
    };
    // A PATH folder that does not exist is passed over without ending the search; bin3 after it is
    // still read.
    const QList<FoundBrowser> found = browsersOnPath({bin1, bin2, dir.filePath("missing"), bin3});
    EXPECT_EQ(sortedByCommand(found), sortedByCommand(expected));
    // Each command's first word, split back, must name an executable file, so commands point at
    // the program itself.
    for (const FoundBrowser &browser : found)
        EXPECT_TRUE(QFileInfo(QProcess::splitCommand(browser.command).value(0)).isExecutable())
            << browser.command.toStdString();
    EXPECT_TRUE(browsersOnPath({}).isEmpty());
#endif
}

// ---- PE versions ----

TEST(ProgramFileVersion, TheFileVersionOfTheVersionResource)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *file;
        QByteArray data;
        QString version;
    };
    // One full 32-bit file is reused below and also cut short at two points.
    const QByteArray whole = peFile({6, 0});
    // PE32 and PE32+ both yield the file version's major.minor. No version resource, a zeroed
    // resource directory, and the cuts give an empty string: 0x150 falls inside the section table,
    // 0x200 + 300 inside the real block starting at 0x200 + 288. Text, empty and ELF files do too.
    const Case cases[] = {
        {"pe32.exe", whole, QStringLiteral("6.0")},
        {"pe32plus.exe", peFile({115, 12, true}), QStringLiteral("115.12")},
        {"noversion.exe", peFile({6, 0, false, false}), QString()},
        {"noresources.exe", peFile({6, 0, false, true, false}), QString()},
        {"truncated.exe", whole.left(0x150), QString()},
        {"cut.exe", whole.left(0x200 + 300), QString()},
        {"text.exe", QByteArray("MZ is not enough"), QString()},
        {"empty.exe", QByteArray(), QString()},
        {"elf.exe",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
             QByteArray(200, '\0'),
         QString()},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        writeFile(path, c.data);
        EXPECT_EQ(programFileVersion(path), c.version) << c.file;
    }
    // A path that does not exist also gives an empty version.
    EXPECT_EQ(programFileVersion(dir.filePath("missing.exe")), QString());
}

// The name is a product name plus the version after a blank when there is one; file names match in
// either case. Internet Explorer's and Netscape's icons also depend on the version: IE 3.2 or no
// version 4, 4.72 gives 10, 6.0 gives 0; Netscape 4.8 gives 5, 7.2 gives 7. The last two cases
// expect Firefox whether "opera" names the folder or the file.
TEST(ProgramFileBrowser, NamesAndIconsByPathAndVersion)
{
    struct Case {
        const char *path;
        const char *version;
        const char *name;
        int icon;
    };
    const Case cases[] = {
        {"C:/Program Files/Internet Explorer/IEXPLORE.EXE", "3.2", "Microsoft Internet Explorer 3.2", 4},
        {"C:/Program Files/Internet Explorer/iexplore.exe", "4.72", "Microsoft Internet Explorer 4.72", 10},
        {"C:/Program Files/Internet Explorer/iexplore.exe", "6.0", "Microsoft Internet Explorer 6.0", 0},
        {"C:/Program Files/Internet Explorer/iexplore.exe", "", "Microsoft Internet Explorer", 4},
        {"C:/Netscape/Communicator/Program/netscape.exe", "4.8", "Netscape 4.8", 5},
        {"C:/Program Files/Netscape/Netscape/Netscp.exe", "7.2", "Netscape 7.2", 7},
        {"C:/Program Files/Opera/opera.exe", "9.64", "Opera 9.64", 3},
        {"C:/Program Files/mozilla.org/Mozilla/mozilla.exe", "1.7", "Mozilla 1.7", 2},
        {"C:/Program Files/K-Meleon/k-meleon.exe", "1.5", "K-Meleon 1.5", 12},
        {"C:/Program Files/Mozilla Firefox/firefox.exe", "115.0", "Firefox 115.0", 1},
        {"C:/Users/opera/firefox.exe", "", "Firefox", 1},
        {"C:/Program Files/Firefox/opera.exe", "", "Firefox", 1},
    };
    for (const Case &c : cases) {
        const FoundBrowser browser = programFileBrowser(QString::fromLatin1(c.path), QString::fromLatin1(c.version));
        EXPECT_EQ(browser.name, QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(browser.icon, c.icon) << c.path;
        // The command, split back, is the path alone as one word with the platform's separators,
        // so a path with blanks must come out quoted.
        EXPECT_EQ(QProcess::splitCommand(browser.command), QStringList(QDir::toNativeSeparators(c.path))) << c.path;
    }
}

// ---- The folder search ----

class FolderSearch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.filePath("root");
        ASSERT_TRUE(QDir().mkpath(root_));
    }

    // The callback collects folder names only when a list is given; `cancelled` defaults to a
    // temporary false that lives until the call returns.
    QList<FoundBrowser> search(QStringList *folders = nullptr, const std::atomic_bool &cancelled = false)
    {
        return searchFolder(root_, cancelled, [folders](const QString &folder) {
            if (folders)
                *folders << folder;
        });
    }

    QTemporaryDir dir_;
    QString root_;
};

TEST_F(FolderSearch, FindsTheProgramsWithoutFollowingLinks)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the tree's links are Unix symbolic links";
#else
    const QString programs = root_ + "/Program Files";
    writeFile(programs + "/Mozilla Firefox/firefox.exe", peFile({115, 0}));
    writeFile(programs + "/Internet Explorer/IEXPLORE.EXE", peFile({6, 0, true}));
    // Netscp.exe with no PE content is still reported, with an empty version, hence the bare name
    // "Netscape"; opera.dll and readme.txt are not reported; a hidden folder and one six levels
    // down are searched.
    writeFile(programs + "/Netscape/Netscape 7/Netscp.exe", "not a program file");
    writeFile(programs + "/Opera/opera.dll", "");
    writeFile(programs + "/Opera/readme.txt", "");
    writeFile(root_ + "/deep/a/b/c/d/e/K-Meleon.exe", peFile({1, 5}));
    writeFile(root_ + "/.hidden/mozilla.exe", peFile({1, 7}));
    // Outside the tree, reachable only through links.
    writeFile(dir_.filePath("outside/opera.exe"), peFile({9, 64}));
    writeFile(dir_.filePath("outside/folder/firefox.exe"), peFile({3, 6}));
    // Two links form cycles back up the tree, one points at a program file outside it and one at a
    // folder outside it; none is followed, so the outside opera.exe and firefox.exe are never
    // reported and the search ends.
    makeLink(root_, programs + "/loop");                                         // a cycle
    makeLink(root_ + "/deep/a", root_ + "/deep/a/b/c/up");                       // another
    makeLink(dir_.filePath("outside/opera.exe"), programs + "/Opera/opera.exe"); // a link to a file
    makeLink(dir_.filePath("outside/folder"), root_ + "/elsewhere");             // a link to a folder

    QStringList folders;
    const QList<FoundBrowser> found = search(&folders);
    const QList<FoundBrowser> expected = {
        programFileBrowser(programs + "/Mozilla Firefox/firefox.exe", "115.0"),
        programFileBrowser(programs + "/Internet Explorer/IEXPLORE.EXE", "6.0"),
        programFileBrowser(programs + "/Netscape/Netscape 7/Netscp.exe", ""),
        programFileBrowser(root_ + "/deep/a/b/c/d/e/K-Meleon.exe", "1.5"),
        programFileBrowser(root_ + "/.hidden/mozilla.exe", "1.7"),
    };
    EXPECT_EQ(sortedByCommand(found), sortedByCommand(expected));
    EXPECT_EQ(expected[0].name, QStringLiteral("Firefox 115.0"));
    EXPECT_EQ(expected[1].name, QStringLiteral("Microsoft Internet Explorer 6.0"));
    EXPECT_EQ(expected[2].name, QStringLiteral("Netscape"));

    // Each real folder once, the links' targets never.
    QStringList expectedFolders = {root_,
                                   programs,
                                   programs + "/Mozilla Firefox",
                                   programs + "/Internet Explorer",
                                   programs + "/Netscape",
                                   programs + "/Netscape/Netscape 7",
                                   programs + "/Opera",
                                   root_ + "/.hidden"};
    for (const char *part : {"/deep", "/deep/a", "/deep/a/b", "/deep/a/b/c", "/deep/a/b/c/d", "/deep/a/b/c/d/e"})
        expectedFolders << root_ + part;
    // Both lists are sorted because the order of visits is not part of the check.
    std::sort(folders.begin(), folders.end());
    std::sort(expectedFolders.begin(), expectedFolders.end());
    EXPECT_EQ(folders, expectedFolders);
#endif
}

TEST_F(FolderSearch, CancelStopsAtTheNextFolder)
{
    // The files are empty, so each would be reported with no version.
    writeFile(root_ + "/firefox.exe", "");
    writeFile(root_ + "/sub/opera.exe", "");
    writeFile(root_ + "/sub/deeper/mozilla.exe", "");
    std::atomic_bool cancelled = false;
    QStringList folders;
    // The flag turns true inside the root's notice: the root's own files are still read and
    // firefox.exe reported, but sub is never entered.
    const QList<FoundBrowser> found = searchFolder(root_, cancelled, [&](const QString &folder) {
        folders << folder;
        cancelled = true; // the folder being read is finished, no other starts
    });
    EXPECT_EQ(folders, QStringList(root_));
    EXPECT_EQ(found, QList<FoundBrowser>({programFileBrowser(root_ + "/firefox.exe", QString())}));

    folders.clear();
    // A flag already set before the call gives no folder notice, not even for the root.
    EXPECT_TRUE(search(&folders, true).isEmpty());
    EXPECT_TRUE(folders.isEmpty());
}

TEST_F(FolderSearch, UnreadableFoldersArePassedOver)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "folder permissions are Unix ones";
#else
    writeFile(root_ + "/locked/firefox.exe", "");
    writeFile(root_ + "/open/opera.exe", "");
    QFile locked(root_ + "/locked");
    // With every permission removed, a normal user can no longer list the folder.
    ASSERT_TRUE(locked.setPermissions(QFile::Permissions()));
    // A user that can still list it would see the locked file, so the search runs only when the
    // lock took effect.
    const bool stillReadable = !QDir(root_ + "/locked").entryList(QDir::Files).isEmpty();
    QList<FoundBrowser> found;
    if (!stillReadable)
        found = search();
    // Permissions are restored before any skip or check, so the temporary tree can be removed
    // afterwards.
    ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (stillReadable)
        GTEST_SKIP() << "this user reads every folder (root)";
    EXPECT_EQ(found, QList<FoundBrowser>({programFileBrowser(root_ + "/open/opera.exe", QString())}));
#endif
}

TEST(FolderSearchPseudo, PseudoFileSystemsAreNotEntered)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the pseudo file systems are Linux's";
#else
    // Each of these roots, also with a trailing slash, yields no browsers and no folder notice,
    // not even for the root itself.
    for (const char *root : {"/proc", "/sys", "/dev", "/run", "/proc/"}) {
        QStringList folders;
        const std::atomic_bool cancelled = false;
        EXPECT_TRUE(searchFolder(root, cancelled, [&](const QString &folder) { folders << folder; }).isEmpty());
        EXPECT_TRUE(folders.isEmpty()) << root;
    }
#endif
}

// ---- The whole analysis ----

class Analysis : public testing::Test {
protected:
    void SetUp() override
    {
#ifndef Q_OS_UNIX
        // A skip in SetUp also skips the test body.
        GTEST_SKIP() << "the stand-in programs are executable files with Unix permissions";
#endif
        ASSERT_TRUE(dir_.isValid());
        apps_ = dir_.filePath("apps");
        bin_ = dir_.filePath("bin");
        root_ = dir_.filePath("disk");
        const QByteArray header = "[Desktop Entry]\nType=Application\nCategories=WebBrowser;\n";
        writeFile(apps_ + "/firefox.desktop", header + "Name=Firefox Web\nExec=firefox %u\n");
        writeFile(apps_ + "/web1.desktop", header + "Name=Web\nExec=epiphany %U\n");
        writeFile(apps_ + "/web2.desktop", header + "Name=Web again\nExec=epiphany %u\n");
        writeFile(apps_ + "/konqueror.desktop",
                  header + "Name=Konqueror\nExec=" + bin_.toUtf8() + "/konqueror --profile webbrowsing %u\n");
        for (const char *program : {"firefox", "chromium", "falkon", "opera", "konqueror"})
            writeFile(bin_ + '/' + program, "#!/bin/sh\n", true);
        writeFile(root_ + "/Program Files/Mozilla Firefox/firefox.exe", peFile({3, 6}));
        // Desktop entry folders, PATH folders, then the root of the folder search.
        places_ = {{apps_}, {bin_}, root_};
    }

    QTemporaryDir dir_;
    QString apps_;
    QString bin_;
    QString root_;
    ScanPlaces places_;
};

TEST_F(Analysis, EachBrowserOnceAndNoneAlreadyKnown)
{
    // Known as a bare name on the PATH, and as a quoted full path.
    const QStringList known = {QStringLiteral("falkon"), '"' + bin_ + "/opera\""};
    QStringList folders;
    const std::atomic_bool cancelled = false;
    // Opera is known only as a quoted full path while the found command is built by commandText,
    // which leaves a path without blanks unquoted; it is still left out, as is Falkon known by
    // bare name.
    const QList<FoundBrowser> found =
        analyzeBrowsers(places_, known, cancelled, [&](const QString &folder) { folders << folder; });
    // Firefox and Konqueror on PATH are what the desktop entries start; the
    // second Web entry repeats the first's command.
    const QList<FoundBrowser> expected = {
        {QStringLiteral("Firefox Web"), QStringLiteral("firefox"), 1},
        {QStringLiteral("Konqueror"), bin_ + "/konqueror --profile webbrowsing", 6},
        {QStringLiteral("Web"), QStringLiteral("epiphany"), 6},
        {QStringLiteral("Chromium"), bin_ + "/chromium", 6},
        programFileBrowser(root_ + "/Program Files/Mozilla Firefox/firefox.exe", "3.6"),
    };
    EXPECT_EQ(sortedByCommand(found), sortedByCommand(expected));
    // The progress callback saw the desktop folder, the PATH folder and a folder of the disk tree.
    EXPECT_TRUE(folders.contains(apps_));
    EXPECT_TRUE(folders.contains(bin_));
    EXPECT_TRUE(folders.contains(root_ + "/Program Files/Mozilla Firefox"));

    // Everything found is known the second time.
    QStringList all = known;
    for (const FoundBrowser &browser : found)
        all << browser.command;
    // With every found command plus the original ones known, a second run finds nothing; the empty
    // callback shows no progress receiver is required.
    EXPECT_TRUE(analyzeBrowsers(places_, all, cancelled, {}).isEmpty());
}

TEST_F(Analysis, CancelledBeforeItStartsFindsNothing)
{
    QStringList folders;
    // Already cancelled: no browsers and no folder notice from any of the three places.
    const std::atomic_bool cancelled = true;
    EXPECT_TRUE(analyzeBrowsers(places_, {}, cancelled, [&](const QString &folder) { folders << folder; }).isEmpty());
    EXPECT_TRUE(folders.isEmpty());
}

// ---- The worker thread ----

TEST_F(Analysis, TheScanDeliversWhatTheAnalysisFinds)
{
    const std::atomic_bool notCancelled = false;
    // The synchronous analysis gives the reference list the scan's result must equal, order
    // included.
    const QList<FoundBrowser> expected = analyzeBrowsers(places_, {}, notCancelled, {});
    ASSERT_FALSE(expected.isEmpty());

    BrowserScan scan;
    QSignalSpy progress(&scan, &BrowserScan::progress);
    QSignalSpy finished(&scan, &BrowserScan::finished);
    // start returns true when a scan begins; while one runs, a second start is refused with false.
    ASSERT_TRUE(scan.start(places_, {}));
    EXPECT_TRUE(scan.isRunning());
    EXPECT_FALSE(scan.start(places_, {})); // one at a time
    // QSignalSpy::wait runs this thread's event loop until finished arrives or the bound passes,
    // so the signal is delivered here.
    ASSERT_TRUE(finished.wait(kEventWaitBoundMs));
    ASSERT_EQ(finished.count(), 1);
    // finished carries the list as its only argument, wrapped in a QVariant.
    EXPECT_EQ(finished.at(0).at(0).value<QList<FoundBrowser>>(), expected);
    EXPECT_FALSE(scan.isRunning());
    // Reported on this thread, each a folder the analysis looked at.
    ASSERT_GE(progress.count(), 1);
    for (const QList<QVariant> &report : progress) {
        const QString folder = report.at(0).toString();
        EXPECT_TRUE(folder == apps_ || folder == bin_ || folder.startsWith(root_)) << folder.toStdString();
    }

    // Again, with what it found known now.
    QStringList known;
    for (const FoundBrowser &browser : expected)
        known << browser.command;
    // The same object can be started again once finished; the second run's result is the spy's
    // second record.
    ASSERT_TRUE(scan.start(places_, known));
    ASSERT_TRUE(finished.wait(kEventWaitBoundMs));
    ASSERT_EQ(finished.count(), 2);
    EXPECT_TRUE(finished.at(1).at(0).value<QList<FoundBrowser>>().isEmpty());
}

TEST_F(Analysis, ACancelledScanStillFinishesOnce)
{
    const std::atomic_bool notCancelled = false;
    const QList<FoundBrowser> all = analyzeBrowsers(places_, {}, notCancelled, {});
    BrowserScan scan;
    QSignalSpy finished(&scan, &BrowserScan::finished);
    ASSERT_TRUE(scan.start(places_, {}));
    // Cancelled right after start, the scan may stop at any point, so only the prefix property is
    // checked below.
    scan.cancel();
    ASSERT_TRUE(finished.wait(kEventWaitBoundMs));
    // Extra event processing gives any second finished emission a chance to arrive before the
    // count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(finished.count(), 1);
    // What it found before it stopped, in the analysis' order.
    const QList<FoundBrowser> partial = finished.at(0).at(0).value<QList<FoundBrowser>>();
    // An empty partial result matches trivially; a longer one must repeat the full analysis' first
    // entries exactly.
    EXPECT_EQ(partial, all.mid(0, partial.size()));
}

TEST_F(Analysis, DestroyingARunningScanWaitsAndReportsNothing)
{
    // A tree big enough that the scan is likely still running.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("/many/%1/a/b").arg(i)));
    bool finishedSeen = false;
    QObject receiver;
    {
        BrowserScan scan;
        QObject::connect(&scan, &BrowserScan::finished, &receiver, [&] { finishedSeen = true; });
        ASSERT_TRUE(scan.start(places_, {}));
    }
    // Processing and posting events delivers anything queued to the receiver; the flag must still
    // be false.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(finishedSeen);
}

} // namespace

int main(int argc, char **argv)
{
    // QStandardPaths test mode points standard locations at test folders, so lookups during the
    // tests do not read the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    // The application object provides the event loop that QSignalSpy::wait and the scan's
    // cross-thread signals rely on.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
