#pragma once
// Compiled HTML Help files (.chm) as the help viewer reads them, without
// widgets: one file opened with chmlib and its objects read by path
// ("/wiz_border.htm"); its contents tree, parsed from the sitemap of its
// .hhc file; topics such as "velmora.chm::/editores.htm#color" split into
// file, path and fragment; and the help library, which keeps the opened
// files and answers every address of the viewer's own scheme
// ("velmora-help://velmora.chm/editores.htm#color") with a page, a picture,
// a redirect or nothing.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct chmFile;

namespace velmora {

// The viewer's own scheme: its host is the help file (helpHost), its path
// the object inside it.
inline constexpr const char *kHelpScheme = "velmora-help";

// A path inside a help file as the file stores it: "/" first, "\" read as
// "/", empty and "." segments dropped, ".." taking back the segment before
// it (never above the root, as a browser resolves addresses); letter case
// kept. "page.htm" and "/sub/../page.htm" are "/page.htm".
QString normalizeHelpPath(const QString &path);

// A topic as the windows and the contents name it: "[file::]path[#fragment]".
struct HelpTopic {
    QString file;     // "velmora.chm" when the topic names its file, else empty
    QString path;     // normalised ("/editores.htm"); "" when the topic names no page
    QString fragment; // "color", without its "#"; "" for none
};
HelpTopic splitTopic(const QString &topic);

// One entry of a contents tree: its caption and target as the .hhc gives
// them ("add_selector.htm#adv"), and the entries under it.
struct ContentsEntry {
    QString name;
    QString local;
    std::vector<ContentsEntry> children;
};

// The contents tree of an .hhc file: every <OBJECT type="text/sitemap">, with
// its "Name" and "Local" parameters, an entry; a <UL> after an entry holds
// that entry's children. Tags and attribute names in any letter case,
// values quoted or not, character references decoded. The text is read as
// UTF-8 when it is valid UTF-8, else as Windows-1252.
std::vector<ContentsEntry> parseContents(const QByteArray &hhc);

// The MIME type of an object by the extension of its path: HTML pages,
// stylesheets and pictures (PNG, GIF, JPEG, SVG); anything else is served
// as bytes the browser does not show.
QByteArray helpMimeType(const QString &path);

// A notice above a page: `text` escaped as a paragraph, put right after the
// page's <body> tag (at its start when it has none).
QByteArray withNotice(const QByteArray &page, const QString &text);

// The host of a help file's addresses: its name in lower case (as browsers
// write hosts) when it is made of letters, digits, ".", "-" and "_", else
// the hex digits of its UTF-8 bytes, so that every name makes a valid host.
QString helpHost(const QString &fileName);

// The address of a path in a help file, with the fragment when one is given.
QUrl helpUrl(const QString &fileName, const QString &path, const QString &fragment = QString());

// What the help pages may open: their own scheme in the viewer, http and
// https links (clicked) in the desktop's browser, nothing else.
enum class HelpNavigation { Show, OpenOutside, Refuse };
HelpNavigation helpNavigation(const QUrl &url, bool clicked);

// One .chm file, opened for reading.
class ChmFile {
public:
    explicit ChmFile(const QString &path);
    ~ChmFile();
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    QString path() const { return m_path; }

    // The whole object at `path` (normalised first), or nothing when the
    // file holds none or it cannot be read.
    std::optional<QByteArray> object(const QString &path) const;
    bool contains(const QString &path) const;

    // The contents (.hhc) and the start page the file's system object
    // names; else "/<file's base name>.hhc", and "/index.htm" or
    // "/index.html", whichever the file holds.
    QString contentsPath() const;
    QString startPath() const;
    // The contents tree (empty when the file has no contents).
    std::vector<ContentsEntry> contents() const;

private:
    // An entry of the #SYSTEM object, by its code (0 contents, 2 start page).
    QString systemEntry(int code) const;

    QString m_path;
    chmFile *m_file = nullptr;
};

// What an address of the help scheme gives.
struct HelpReply {
    enum Kind { Content, Redirect, NotFound };
    Kind kind = NotFound;
    QByteArray mimeType;
    QByteArray body;
    QUrl redirect;
};

// The help files the viewer has opened, by name, and the answer to each of
// their addresses. A name is looked up with the locator (a bare .chm name
// to its path; empty for a name it refuses) each time it is asked for, so a
// file that appears, or moves with a change of language, is found.
class HelpLibrary {
public:
    using Locator = std::function<QString(const QString &fileName)>;

    explicit HelpLibrary(Locator locate = {});
    ~HelpLibrary();

    void setLocator(Locator locate) { m_locate = std::move(locate); }
    // The texts of the notices: %1 the topic and %2 the file for a missing
    // topic, %1 the file and %2 where it was looked for for a missing file.
    // A text without "%1" (a language file that lacks it) keeps the built-in one.
    void setTexts(const QString &missingTopic, const QString &missingFile);

    // The file of that name, opened (again when its place changed); null
    // when it is missing or cannot be read (the name is then remembered, so
    // its addresses answer with a page that says so).
    const ChmFile *open(const QString &fileName);
    // An opened file by the host of its addresses (null when none is).
    const ChmFile *fileOfHost(const QString &host) const;

    // Where a topic of a file leads: the topic's page and fragment when the
    // file holds the page, its start page with a notice when it does not, a
    // page saying the file is missing when it is. A topic without a page is
    // the start page.
    QUrl topicUrl(const QString &fileName, const QString &topic);
    QUrl contentsUrl(const QString &fileName);

    // The answer to an address of the help scheme: the object, with the
    // notice of a missing topic when the address carries one ("?missing=");
    // a page nobody has is the start page with that notice; another missing
    // object, nothing; an address of a missing file, the page that says so.
    HelpReply reply(const QUrl &url) const;

private:
    struct Entry {
        QString name;
        QString path;
        std::unique_ptr<ChmFile> file;
    };
    QUrl missingTopicUrl(const Entry &entry, const QString &topic) const;
    QByteArray missingFilePage(const Entry *entry, const QString &host) const;

    Locator m_locate;
    QString m_missingTopic;
    QString m_missingFile;
    std::map<QString, Entry> m_entries; // by host
};

} // namespace velmora
