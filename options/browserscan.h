#pragma once
// Finding the web browsers installed on this computer, for the options
// dialog's list of external browsers ("navs": one line per browser, name TAB
// command TAB icon number). On Linux and other freedesktop systems the
// browsers come from the desktop entries of the application folders and from
// known program names on PATH; on Windows from a search of the disk for the
// browsers' program files, their versions read from the files themselves.
// The finders are plain functions on folders given to them; BrowserScan runs
// the whole analysis of this platform on a worker thread.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

namespace velmora {

struct FoundBrowser {
    QString name;
    QString command; // as the launcher reads it: the program (quoted when it has blanks), then fixed arguments
    int icon = 0;    // a browserIcon() number

    bool operator==(const FoundBrowser &) const = default;
};

// The "navs" line for a browser: name TAB command TAB icon. Tabs and line
// breaks in the name or the command become blanks, since they would split
// the line.
QString browserLine(const FoundBrowser &browser);

// The command text for a program and its arguments, read back into the same
// words by the launcher (QProcess::splitCommand): a word with blanks is put
// in double quotes, a double quote inside a word is written as three. The
// launcher has no empty argument, so an empty word is left out.
QString commandText(const QStringList &words);

// The icon for a browser's command or program path, tested in this order
// against its lower-cased text, a later match replacing an earlier one:
// "mozilla" or "seamonkey" 2, "opera" 3, "k-meleon" 12, "firefox" 1 (so a
// Firefox under a Mozilla folder is Firefox). Every other browser (Chromium,
// Chrome, Epiphany, Falkon, Konqueror...) gets 6, the shield: one icon for
// all the others keeps the list's guess from looking like a brand.
int browserIconFor(const QString &commandOrPath);

// The words of a desktop entry's Exec value (already read as a string value,
// its \s \n \t \r \\ escapes undone): arguments split at blanks, double
// quoted ones with their \" \` \$ \\ escapes undone, "%%" a percent sign, and
// the field codes (%f %F %u %U %i %c %k, and the old %d %D %n %N %v %m)
// removed; an argument that was only a field code goes altogether.
QStringList desktopExecWords(const QString &exec);

// Browsers from the desktop entries (*.desktop, in subfolders too) of the
// given application folders, earlier folders first: an entry whose
// [Desktop Entry] group has "WebBrowser" among its Categories or
// "x-scheme-handler/http" among its MimeTypes. The name is that group's
// Name (not a translated Name[xx]), the command its Exec. Entries with
// NoDisplay=true or Hidden=true, or of a Type other than Application, are
// left out. As the desktop's menus do, an entry in an earlier folder hides
// those with the same desktop file ID (the path under the folder, "/" read
// as "-") in later folders, even when the earlier one is itself left out.
QList<FoundBrowser> browsersFromDesktopEntries(const QStringList &applicationFolders);

// Known browser programs (firefox, firefox-esr, chromium, google-chrome,
// opera, epiphany, falkon, konqueror, seamonkey, ...) in the given folders of
// PATH, the command being the program's full path. A program reached under
// two names or in two folders (links to the same file) is listed once.
QList<FoundBrowser> browsersOnPath(const QStringList &pathFolders);

// The version "major.minor" from the version resource (VS_FIXEDFILEINFO,
// the file version) of a Windows program file; empty when the file is not a
// PE file or has no version resource. Read by hand, so it works on every
// system.
QString programFileVersion(const QString &path);

// The name and icon of a browser program found by searchFolder(), by its
// full path and version (empty: unknown). Tested in this order against the
// lower-cased path, a later match replacing an earlier one: "iexplore"
// "Microsoft Internet Explorer", icon 4 up to version 3, 10 for 4 and 0 above;
// "netscp" or "netscape" "Netscape", icon 7 above version 4, else 5;
// "opera" "Opera" 3; "mozilla" "Mozilla" 2; "k-meleon" "K-Meleon" 12;
// "firefox" "Firefox" 1. The version follows the name after a blank; an
// unknown version counts as major 0 for the icon.
FoundBrowser programFileBrowser(const QString &path, const QString &version);

// The search of a folder tree for browser program files (iexplore.exe,
// netscp.exe, netscape.exe, opera.exe, mozilla.exe, firefox.exe,
// k-meleon.exe, in any case), named by programFileBrowser() with the
// version of each file. No symbolic link (or Windows junction) is followed,
// each folder is read once, unreadable folders are passed over, and on Linux
// /proc, /sys, /dev and /run are not entered. `progress` is told each folder
// before it is read; `cancelled` is checked at every folder, and when it is
// set the search stops with what it found so far.
QList<FoundBrowser> searchFolder(const QString &root, const std::atomic_bool &cancelled,
                                 const std::function<void(const QString &folder)> &progress);

// Where the analysis looks.
struct ScanPlaces {
    QStringList applicationFolders; // folders of desktop entries
    QStringList pathFolders;        // the folders of PATH
    QString searchRoot;             // a folder tree for searchFolder(); empty: none
};

// This platform's places: on Windows the search of the system drive; on
// other systems the application folders (QStandardPaths) and PATH.
ScanPlaces platformScanPlaces();

// The whole analysis: desktop entries, then programs on PATH that no desktop
// entry already starts, then the folder search. A browser whose command is
// one of `knownCommands` (the commands already configured) is left out, and
// so is one whose command repeats an earlier result's. Commands are compared
// as the launcher reads them, the program by the file it names (a bare name
// looked up in the PATH folders), so "firefox" and "/usr/bin/firefox" are
// the same command when that is the firefox on PATH. `progress` is told each
// folder looked at; when `cancelled` is set the analysis stops with what it
// found so far.
QList<FoundBrowser> analyzeBrowsers(const ScanPlaces &places, const QStringList &knownCommands,
                                    const std::atomic_bool &cancelled,
                                    const std::function<void(const QString &folder)> &progress);

// Runs analyzeBrowsers() on a worker thread. progress() and finished() are
// emitted on the scan's own thread (the one that created it): progress with
// the folder being looked at, at most one waiting at a time (folders passed
// meanwhile are not reported one by one), finished once with the browsers
// found (after cancel(), those found before it). Destroying the scan cancels
// it and waits for the worker; then finished() is not emitted.
class BrowserScan : public QObject {
    Q_OBJECT
public:
    explicit BrowserScan(QObject *parent = nullptr);
    ~BrowserScan() override;

    // Starts the analysis; false (and nothing started) while one runs.
    bool start(const ScanPlaces &places, const QStringList &knownCommands);
    void cancel();
    bool isRunning() const;

signals:
    void progress(const QString &folder);
    void finished(const QList<velmora::FoundBrowser> &browsers);

private:
    void reportProgress();
    void reportFinished();

    std::unique_ptr<QThread> worker_;
    std::atomic_bool cancelled_ = false;
    QList<FoundBrowser> found_;
    // The folder to report next, written by the worker; a report is posted
    // only when none is waiting.
    std::atomic_bool progressPosted_ = false;
    QMutex latestMutex_;
    QString latestFolder_;
};

} // namespace velmora
