// Finding the installed web browsers: desktop entries, known programs on PATH,
// and the search of a folder tree for browser program files with the version
// read from their PE version resource; the analysis that combines them, and
// its worker thread.

#include "options/browserscan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora {

namespace {

// ---- Command text ----

QString withoutLineBreaks(QString text)
{
    // Tabs and line breaks become spaces, so a name or command can never split the tab-separated
    // line that browserLine builds.
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// ---- Desktop entries ----

// A string value with its escapes undone: \s \n \t \r \\ (any other
// backslash stays, for the Exec quoting rules to read).
QString unescapedValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the very end of the value is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == u's')
            text += u' ';
        else if (next == u'n')
            text += u'\n';
        else if (next == u't')
            text += u'\t';
        else if (next == u'r')
            text += u'\r';
        else if (next == u'\\')
            text += u'\\';
        else {
            // Any other escape keeps both characters, so a backslash before a quote survives for
            // desktopExecWords to undo inside quotes.
            text += c;
            text += next;
        }
        ++i;
    }
    return text;
}

// These are the one-letter field codes; desktopExecWords drops them together with their percent
// sign.
bool isFieldCode(QChar c) { return QStringLiteral("fFuUickdDnNvm").contains(c); }

// The keys of a desktop entry's [Desktop Entry] group (other groups, the
// actions', are not the entry's own).
QHash<QString, QString> desktopEntryKeys(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inEntry = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other group header ends the entry's group, and keys before the first header are
            // ignored too.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Lines are trimmed first, so indented keys still count; a line with no '=' or with '=' as
        // its first character is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals <= 0)
            continue;
        // Keys keep their locale suffix, so Name[de] is a separate key and only the plain Name is
        // read as the name.
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key)) // the first of a repeated key counts
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

QStringList listValue(const QString &value) { return value.split(u';', Qt::SkipEmptyParts); }

// The browser an entry's keys describe; nullopt when it is no browser or is
// not to be shown.
std::optional<FoundBrowser> desktopBrowser(const QHash<QString, QString> &keys)
{
    const QString type = keys.value(QStringLiteral("Type"));
    // A missing Type is accepted; any type other than Application rejects the entry.
    if (!type.isEmpty() && type != QLatin1String("Application"))
        return std::nullopt;
    if (keys.value(QStringLiteral("NoDisplay")) == QLatin1String("true") ||
        keys.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    // Either a WebBrowser category or a handler for http links makes the entry a browser.
    const bool browser =
        listValue(keys.value(QStringLiteral("Categories"))).contains(QLatin1String("WebBrowser")) ||
        listValue(keys.value(QStringLiteral("MimeType"))).contains(QLatin1String("x-scheme-handler/http"));
    if (!browser)
        return std::nullopt;
    // Exec is unescaped first and then split by its quoting rules; an entry with an empty Exec or
    // Name is dropped.
    const QStringList words = desktopExecWords(unescapedValue(keys.value(QStringLiteral("Exec"))));
    const QString name = unescapedValue(keys.value(QStringLiteral("Name"))).trimmed();
    if (words.isEmpty() || name.isEmpty())
        return std::nullopt;
    FoundBrowser found;
    found.name = name;
    found.command = commandText(words);
    // The icon number is chosen from the command text, not from the entry's Icon key.
    found.icon = browserIconFor(found.command);
    return found;
}

// ---- Programs on PATH ----

struct KnownProgram {
    const char *file;
    const char *name;
};

// Program names as the browsers' packages install them on PATH.
constexpr KnownProgram kKnownPrograms[] = {
    {"firefox", "Firefox"},
    {"firefox-esr", "Firefox ESR"},
    {"chromium", "Chromium"},
    {"chromium-browser", "Chromium"},
    {"google-chrome", "Google Chrome"},
    {"google-chrome-stable", "Google Chrome"},
    {"opera", "Opera"},
    {"vivaldi", "Vivaldi"},
    {"brave-browser", "Brave"},
    {"microsoft-edge", "Microsoft Edge"},
    {"epiphany", "Epiphany"},
    {"epiphany-browser", "Epiphany"},
    {"falkon", "Falkon"},
    {"konqueror", "Konqueror"},
    {"midori", "Midori"},
    {"seamonkey", "SeaMonkey"},
    {"mozilla", "Mozilla"},
    {"qutebrowser", "qutebrowser"},
};

// The file a program path stands for, so that two names of one file compare
// equal: its canonical path (on Windows in lower case), else the path itself.
QString fileIdentity(const QString &path)
{
    // canonicalFilePath is empty for a file that does not exist, so the path is then used as
    // given.
    QString identity = QFileInfo(path).canonicalFilePath();
    if (identity.isEmpty())
        identity = path;
#ifdef Q_OS_WIN
    // Paths are lower-cased here because Windows compares them without case.
    identity = identity.toLower();
#endif
    return identity;
}

bool hasFolderPart(const QString &program)
{
#ifdef Q_OS_WIN
    if (program.contains(u'\\'))
        return true;
#endif
    return program.contains(u'/');
}

// The file a command's program names: a bare name is looked up in the PATH
// folders (never the real PATH: an empty list finds nothing).
QString programIdentity(const QString &program, const QStringList &pathFolders)
{
    if (!hasFolderPart(program)) {
        // With no PATH folders a bare name stays as it is; when it is found, for example firefox
        // in /usr/bin, it becomes that file's canonical path.
        const QString file = pathFolders.isEmpty() ? QString() : QStandardPaths::findExecutable(program, pathFolders);
        return file.isEmpty() ? program : fileIdentity(file);
    }
    return fileIdentity(program);
}

// A command as the launcher reads it, its program by the file it names.
QString commandKey(const QString &command, const QStringList &pathFolders)
{
    // The words are split as QProcess reads them and joined with newlines so word boundaries stay
    // distinct: the commands a b and "a b" give different keys.
    QStringList words = QProcess::splitCommand(command);
    // An empty command gives an empty key, which analyzeBrowsers never adds.
    if (words.isEmpty())
        return {};
    words.first() = programIdentity(words.first(), pathFolders);
    return words.join(u'\n');
}

QString programKey(const QString &command, const QStringList &pathFolders)
{
    // This key holds the program alone, without arguments, so two commands that start the same
    // file with other options share it.
    const QStringList words = QProcess::splitCommand(command);
    return words.isEmpty() ? QString() : programIdentity(words.first(), pathFolders);
}

// ---- PE version resource ----

// Reads parts of a program file; every read is whole or empty.
class PeFile {
public:
    explicit PeFile(const QString &path)
        : file_(path)
    {
        open_ = file_.open(QIODevice::ReadOnly);
    }

    QByteArray read(qint64 at, qint64 size)
    {
        // Negative positions, empty or oversized requests and failed seeks all give an empty
        // array; a short read gives an empty array too, never a partial one.
        if (!open_ || at < 0 || size <= 0 || size > kReadLimit || !file_.seek(at))
            return {};
        QByteArray data = file_.read(size);
        return data.size() == size ? data : QByteArray();
    }

    static quint16 u16(const QByteArray &data, qsizetype at)
    {
        // An out-of-range read gives 0, so a truncated header shows up as a zero resource address
        // or zero entry count, both of which the reader rejects.
        return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
    }
    static quint32 u32(const QByteArray &data, qsizetype at)
    {
        return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
    }

private:
    static constexpr qint64 kReadLimit = 1 << 20; // no part we read is near this; a broken header asks more
    QFile file_;
    bool open_ = false;
};

struct PeSection {
    quint32 address = 0; // its relative virtual address
    quint32 size = 0;
    // This is where the section's raw data starts in the file.
    quint32 filePosition = 0;
};

// The high bit of a resource entry's target marks a subdirectory rather than a data entry.
constexpr quint32 kResourceSubfolder = 0x80000000u;
constexpr quint32 kVersionResource = 16; // RT_VERSION
constexpr quint32 kFixedFileInfoSignature = 0xFEEF04BDu;
// This caps a directory's entry count so that a corrupt count cannot ask for a huge read.
constexpr int kMaxResourceEntries = 4096;

class PeVersionReader {
public:
    explicit PeVersionReader(const QString &path)
        : file_(path)
    {
    }

    QString version()
    {
        if (!readHeaders())
            return {};
        // The resource tree: type, then name, then language; the version
        // resource's first name and first language.
        quint32 offset = 0;
        // Levels 0 and 1 must point to subdirectories and level 2 to a data entry; a tree of any
        // other shape gives no version.
        for (int level = 0; level < 3; ++level) {
            const std::optional<quint32> next = resourceEntry(offset, level == 0 ? qint64(kVersionResource) : -1);
            if (!next || bool(*next & kResourceSubfolder) != (level < 2))
                return {};
            offset = *next & ~kResourceSubfolder;
        }
        // The data entry holds the data's relative virtual address and its size; the size is
        // capped at 64 KiB before reading.
        const QByteArray dataEntry = readAddress(resourceAddress_ + offset, 8);
        const QByteArray data =
            readAddress(PeFile::u32(dataEntry, 0), std::min<quint32>(PeFile::u32(dataEntry, 4), 64 * 1024));
        // VS_VERSIONINFO holds VS_FIXEDFILEINFO after its key, 32-bit aligned.
        for (qsizetype at = 0; at + 16 <= data.size(); at += 4) {
            if (PeFile::u32(data, at) == kFixedFileInfoSignature) {
                // FileVersionMS follows the signature and the structure version; for example,
                // 0x0006000A reads as 6.10.
                const quint32 fileVersion = PeFile::u32(data, at + 8);
                return QStringLiteral("%1.%2").arg(fileVersion >> 16).arg(fileVersion & 0xFFFF);
            }
        }
        return {};
    }

private:
    bool readHeaders()
    {
        const QByteArray dos = file_.read(0, 64);
        // The file must start with a DOS header beginning MZ; its 32-bit value at 0x3C gives the
        // position of the PE signature.
        if (!dos.startsWith("MZ"))
            return false;
        const quint32 peAt = PeFile::u32(dos, 0x3C);
        const QByteArray coff = file_.read(peAt, 24);
        if (!coff.startsWith(QByteArray("PE\0\0", 4)))
            return false;
        // In the COFF header after the signature, the section count is at offset 6 and the
        // optional header size at offset 20.
        const quint16 sectionCount = PeFile::u16(coff, 6);
        const quint16 optionalSize = PeFile::u16(coff, 20);
        const QByteArray optional = file_.read(peAt + 24, optionalSize);
        const quint16 magic = PeFile::u16(optional, 0);
        // 0x10B marks PE32 and 0x20B PE32+; the data directories start 96 or 112 bytes into the
        // optional header, and the directory count just before them must reach index 2, the
        // resource entry.
        const qsizetype directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : -1;
        if (directories < 0 || PeFile::u32(optional, directories - 4) <= 2)
            return false;
        // Each data directory is an 8-byte address and size pair, so index 2 starts 16 bytes in.
        resourceAddress_ = PeFile::u32(optional, directories + 2 * 8);
        const QByteArray table = file_.read(peAt + 24 + optionalSize, qint64(sectionCount) * 40);
        for (int i = 0; i < sectionCount && !table.isEmpty(); ++i) {
            const qsizetype at = qsizetype(i) * 40;
            // Each 40-byte section header gives the virtual address at offset 12, the larger of
            // virtual size and raw size as its span, and the raw data position at offset 20.
            sections_.push_back({PeFile::u32(table, at + 12),
                                 std::max(PeFile::u32(table, at + 8), PeFile::u32(table, at + 16)),
                                 PeFile::u32(table, at + 20)});
        }
        return resourceAddress_ != 0;
    }

    QByteArray readAddress(quint32 address, quint32 size)
    {
        for (const PeSection &section : sections_) {
            // Subtracting first avoids overflow: an address lies inside a section when its
            // distance from the section's start is below the section's size.
            if (address >= section.address && address - section.address < section.size)
                return file_.read(qint64(section.filePosition) + (address - section.address), size);
        }
        return {};
    }

    // The target of the resource directory's entry with the given id (-1:
    // its first entry), relative to the resource tree's start.
    std::optional<quint32> resourceEntry(quint32 offset, qint64 id)
    {
        const QByteArray directory = readAddress(resourceAddress_ + offset, 16);
        // Named and id entries are counted together, and both kinds follow the 16-byte header at 8
        // bytes each.
        const int count = PeFile::u16(directory, 12) + PeFile::u16(directory, 14);
        if (directory.isEmpty() || count == 0 || count > kMaxResourceEntries)
            return std::nullopt;
        const QByteArray entries = readAddress(resourceAddress_ + offset + 16, quint32(count) * 8);
        for (int i = 0; i < count && !entries.isEmpty(); ++i) {
            // With id -1 the first entry matches; otherwise the entry's first word must equal the
            // id.
            if (id < 0 || PeFile::u32(entries, i * 8) == id)
                return PeFile::u32(entries, i * 8 + 4);
        }
        return std::nullopt;
    }

    PeFile file_;
    quint32 resourceAddress_ = 0;
    std::vector<PeSection> sections_;
};

// ---- The folder search ----

const QSet<QString> &browserFileNames()
{
    // searchFolder compares file names against these in lower case.
    static const QSet<QString> names = {
        QStringLiteral("iexplore.exe"), QStringLiteral("netscp.exe"),  QStringLiteral("opera.exe"),
        QStringLiteral("netscape.exe"), QStringLiteral("mozilla.exe"), QStringLiteral("firefox.exe"),
        QStringLiteral("k-meleon.exe"),
    };
    return names;
}

bool isPseudoFileSystem(const QString &folder)
{
#ifdef Q_OS_LINUX
    static const QStringList pseudo = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                       QStringLiteral("/run")};
    // The folder is made absolute and cleaned first, so /proc/ or a relative path to /proc matches
    // too.
    return pseudo.contains(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
#else
    Q_UNUSED(folder);
    return false;
#endif
}

// What tells a folder apart whatever path reaches it (a bind mount, say):
// device and inode where there are such, else the canonical path. Empty when
// the folder is gone.
QString folderIdentity(const QString &folder)
{
#ifdef Q_OS_UNIX
    // The identity is made of the device and inode numbers, for example 2049:131073; if stat
    // fails, the empty result makes searchFolder skip the folder.
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
#else
    return fileIdentity(folder);
#endif
}

// Links and junctions are never followed, so a link back up the tree cannot make the search loop.
bool isLink(const QFileInfo &info) { return info.isSymLink() || info.isJunction(); }

// This is the number before the first dot: 5.50 gives 5, and an empty or non-numeric version gives
// 0.
int majorOf(const QString &version) { return version.section(u'.', 0, 0).toInt(); }

} // namespace

QString browserLine(const FoundBrowser &browser)
{
    // Each browser becomes one line: name, command and icon number separated by tabs.
    return withoutLineBreaks(browser.name) + u'\t' + withoutLineBreaks(browser.command) + u'\t' +
           QString::number(browser.icon);
}

QString commandText(const QStringList &words)
{
    QStringList parts;
    for (const QString &word : words) {
        // Empty words are dropped, so a list holding only an empty word gives an empty string.
        if (word.isEmpty())
            continue;
        QString part = word;
        // A quote becomes three quotes, the form QProcess::splitCommand reads as a literal quote,
        // and a word with white space is wrapped in quotes, so C:\Program Files\x.exe becomes
        // "C:\Program Files\x.exe".
        part.replace(u'"', QLatin1String("\"\"\""));
        const bool blank = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isSpace(); });
        if (blank)
            part = u'"' + part + u'"';
        parts << part;
    }
    return parts.join(u' ');
}

int browserIconFor(const QString &commandOrPath)
{
    const QString text = commandOrPath.toLower();
    // Later matches win, so a command containing both mozilla and firefox gets 1; with no match
    // the number stays 6.
    int icon = 6;
    if (text.contains(QLatin1String("mozilla")) || text.contains(QLatin1String("seamonkey")))
        icon = 2;
    if (text.contains(QLatin1String("opera")))
        icon = 3;
    if (text.contains(QLatin1String("k-meleon")))
        icon = 12;
    if (text.contains(QLatin1String("firefox")))
        icon = 1;
    return icon;
}

QStringList desktopExecWords(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false; // something (a quote pair included) started the word
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Inside quotes a backslash escapes only ", `, $ and \; anywhere else it is kept as an
        // ordinary character.
        if (quoted && c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
            word += exec.at(++i);
        } else if (c == u'"') {
            // Quotes toggle quoting and are not copied; setting inWord makes an empty "" pair
            // yield an empty word.
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == u' ' || c == u'\t' || c == u'\n')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == u'%' && i + 1 < exec.size() && (exec.at(i + 1) == u'%' || isFieldCode(exec.at(i + 1)))) {
            if (exec.at(++i) == u'%') {
                word += u'%';
                inWord = true;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QList<FoundBrowser> browsersFromDesktopEntries(const QStringList &applicationFolders)
{
    QList<FoundBrowser> browsers;
    QSet<QString> ids;
    for (const QString &folder : applicationFolders) {
        const QDir root(folder);
        QStringList paths;
        // Every .desktop file under the folder is collected, subfolders included, and the paths
        // are sorted so each run visits them in the same order.
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        for (const QString &path : paths) {
            // The desktop file id is the path below the folder with slashes turned into dashes, so
            // kde/foo.desktop becomes kde-foo.desktop; the first folder that has an id claims it,
            // even when its entry is hidden or is no browser.
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (ids.contains(id))
                continue;
            ids.insert(id);
            if (const std::optional<FoundBrowser> browser = desktopBrowser(desktopEntryKeys(path)))
                browsers << *browser;
        }
    }
    return browsers;
}

QList<FoundBrowser> browsersOnPath(const QStringList &pathFolders)
{
    QList<FoundBrowser> browsers;
    QSet<QString> files;
    for (const QString &folder : pathFolders) {
        if (folder.isEmpty())
            continue;
        // Each folder is searched on its own, in PATH order, and a file already found through
        // another folder or name is skipped by its identity.
        for (const KnownProgram &program : kKnownPrograms) {
            const QString file = QStandardPaths::findExecutable(QLatin1String(program.file), {folder});
            if (file.isEmpty() || files.contains(fileIdentity(file)))
                continue;
            files.insert(fileIdentity(file));
            const QString path = QDir::toNativeSeparators(file);
            // The command is the program's full native path, quoted when it contains spaces, and
            // the icon number is picked from the program's file name.
            browsers << FoundBrowser{QLatin1String(program.name), commandText({path}),
                                     browserIconFor(QLatin1String(program.file))};
        }
    }
    return browsers;
}

QString programFileVersion(const QString &path) { return PeVersionReader(path).version(); }

FoundBrowser programFileBrowser(const QString &path, const QString &version)
{
    // Later matches win, so the name and icon come from the last of these words found in the
    // lower-cased path; a path with none of them gets an empty name and icon 0.
    const QString text = path.toLower();
    const int major = majorOf(version);
    QString name;
    int icon = 0;
    if (text.contains(QLatin1String("iexplore"))) {
        name = QStringLiteral("Microsoft Internet Explorer");
        // For example, version 4.0 gives major 4 and icon 10, and version 6.0 gives 0.
        icon = major <= 3 ? 4 : major == 4 ? 10 : 0;
    }
    if (text.contains(QLatin1String("netscp")) || text.contains(QLatin1String("netscape"))) {
        name = QStringLiteral("Netscape");
        icon = major > 4 ? 7 : 5;
    }
    if (text.contains(QLatin1String("opera"))) {
        name = QStringLiteral("Opera");
        icon = 3;
    }
    if (text.contains(QLatin1String("mozilla"))) {
        name = QStringLiteral("Mozilla");
        icon = 2;
    }
    if (text.contains(QLatin1String("k-meleon"))) {
        name = QStringLiteral("K-Meleon");
        icon = 12;
    }
    if (text.contains(QLatin1String("firefox"))) {
        name = QStringLiteral("Firefox");
        icon = 1;
    }
    // For example, Firefox with version 1.5 is named Firefox 1.5.
    if (!version.isEmpty())
        name += u' ' + version;
    return {name, commandText({QDir::toNativeSeparators(path)}), icon};
}

QList<FoundBrowser> searchFolder(const QString &root, const std::atomic_bool &cancelled,
                                 const std::function<void(const QString &folder)> &progress)
{
    QList<FoundBrowser> found;
    QSet<QString> seen;
    QStringList pending = {root}; // a stack: each folder's subfolders before its next sibling
    while (!pending.isEmpty() && !cancelled) {
        const QString folder = pending.takeLast();
        // The Linux pseudo file systems are never entered.
        if (isPseudoFileSystem(folder))
            continue;
        const QString identity = folderIdentity(folder);
        // A folder reached twice, for example through a bind mount, is visited only once, and a
        // folder that no longer exists is skipped.
        if (identity.isEmpty() || seen.contains(identity))
            continue;
        seen.insert(identity);
        if (progress)
            progress(folder);
        // Hidden and system entries are listed too, sorted by name, so the search follows name
        // order.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo &entry : entries) {
            if (isLink(entry))
                continue;
            if (entry.isDir())
                subfolders << entry.filePath();
            else if (entry.isFile() && browserFileNames().contains(entry.fileName().toLower()))
                found << programFileBrowser(entry.filePath(), programFileVersion(entry.filePath()));
        }
        // The subfolders are reversed before being pushed so the stack pops them in name order:
        // [A, B] goes in as B, A and A is taken first.
        std::reverse(subfolders.begin(), subfolders.end());
        pending << subfolders;
    }
    return found;
}

// On Windows only the drive search runs; elsewhere the desktop entries and PATH are used and the
// search root stays empty, so there is no folder search.
ScanPlaces platformScanPlaces()
{
    ScanPlaces places;
#ifdef Q_OS_WIN
    places.searchRoot = QDir::rootPath();
#else
    places.applicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    places.pathFolders = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
#endif
    return places;
}

QList<FoundBrowser> analyzeBrowsers(const ScanPlaces &places, const QStringList &knownCommands,
                                    const std::atomic_bool &cancelled,
                                    const std::function<void(const QString &folder)> &progress)
{
    // This reports a phase's folders before that phase runs and stops reporting once the scan is
    // cancelled.
    const auto tell = [&](const QStringList &folders) {
        for (const QString &folder : folders) {
            if (progress && !cancelled)
                progress(folder);
        }
    };
    QSet<QString> commands; // known and already listed, as commandKey()s
    // Seeding the set with the known commands keeps browsers already in the list from being found
    // again.
    for (const QString &command : knownCommands)
        commands.insert(commandKey(command, places.pathFolders));
    QSet<QString> programs; // the programs the desktop entries start
    QList<FoundBrowser> found;
    // A browser is added unless its command key is empty or already taken; the first browser with
    // a given key wins, so the order of the phases sets precedence.
    const auto add = [&](const FoundBrowser &browser) {
        const QString key = commandKey(browser.command, places.pathFolders);
        if (key.isEmpty() || commands.contains(key))
            return;
        commands.insert(key);
        found << browser;
    };

    tell(places.applicationFolders);
    if (!cancelled) {
        for (const FoundBrowser &browser : browsersFromDesktopEntries(places.applicationFolders)) {
            programs.insert(programKey(browser.command, places.pathFolders));
            add(browser);
        }
    }
    tell(places.pathFolders);
    if (!cancelled) {
        // A PATH program that some desktop entry already starts is skipped even when that entry's
        // arguments differ and its command key therefore does not match.
        for (const FoundBrowser &browser : browsersOnPath(places.pathFolders)) {
            if (!programs.contains(programKey(browser.command, places.pathFolders)))
                add(browser);
        }
    }
    // The folder search runs only when there is a root, and it reports its own progress folder by
    // folder.
    if (!cancelled && !places.searchRoot.isEmpty()) {
        for (const FoundBrowser &browser : searchFolder(places.searchRoot, cancelled, progress))
            add(browser);
    }
    return found;
}

BrowserScan::BrowserScan(QObject *parent)
    : QObject(parent)
{
}

BrowserScan::~BrowserScan()
{
    // The destructor cancels the worker and waits for it before the members it writes are
    // destroyed.
    cancel();
    if (worker_)
        worker_->wait();
}

bool BrowserScan::start(const ScanPlaces &places, const QStringList &knownCommands)
{
    // A new start is refused while a worker exists, including a finished one that reportFinished
    // has not yet handled.
    if (worker_)
        return false;
    cancelled_ = false;
    found_.clear();
    // The places and commands are captured by value for the thread; found_ is written on the
    // worker and read only after wait() in reportFinished.
    worker_.reset(QThread::create([this, places, knownCommands] {
        found_ = analyzeBrowsers(places, knownCommands, cancelled_, [this](const QString &folder) {
            {
                // Only the latest folder is kept, under the mutex, and progressPosted_ lets at
                // most one reportProgress wait in the queue, so folders passed in between are
                // never reported.
                QMutexLocker lock(&latestMutex_);
                latestFolder_ = folder;
            }
            if (!progressPosted_.exchange(true))
                QMetaObject::invokeMethod(this, &BrowserScan::reportProgress, Qt::QueuedConnection);
        });
    }));
    // Queued: the worker's end is reported on this object's thread.
    connect(worker_.get(), &QThread::finished, this, &BrowserScan::reportFinished, Qt::QueuedConnection);
    worker_->start();
    return true;
}

void BrowserScan::cancel() { cancelled_ = true; }

bool BrowserScan::isRunning() const { return worker_ != nullptr; }

void BrowserScan::reportProgress()
{
    // The flag is cleared before the folder is read, so a folder set after this point posts a new
    // report.
    progressPosted_ = false;
    QString folder;
    {
        QMutexLocker lock(&latestMutex_);
        folder = latestFolder_;
    }
    emit progress(folder);
}

void BrowserScan::reportFinished()
{
    // A finished notice that arrives after the reset finds no worker and does nothing.
    if (!worker_)
        return;
    // wait() makes sure the thread has ended before found_ is moved and the thread object is
    // deleted.
    worker_->wait();
    worker_.reset();
    // The list is moved out and cleared, so isRunning is already false when finished is emitted
    // and a later start begins with an empty list.
    const QList<FoundBrowser> browsers = std::move(found_);
    found_.clear();
    emit finished(browsers);
}

} // namespace velmora
