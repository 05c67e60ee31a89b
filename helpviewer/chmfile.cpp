/*
 * Reads compiled help files through chmlib and answers the viewer's own address scheme with their
 * objects. Free functions normalise paths, split topics, parse the .hhc sitemap and build or
 * classify addresses. ChmFile wraps one chmlib handle and works out its contents and start page
 * from the #SYSTEM object, with fallbacks. HelpLibrary keeps one Entry per host and reopens it in
 * open() when the locator gives another path. A topic the file lacks travels as a "missing" query
 * item on the start page's address, and reply() turns that item into a notice above the page.
 */
#include "helpviewer/chmfile.h"

#include "core/htmlpage.h"
#include "core/text.h"
#include "services/helpfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>

#include <chm_lib.h>

namespace velmora {

namespace {

// The query item name that missingTopicUrl writes and reply reads back to add the missing-topic
// notice.
constexpr const char *kMissingQuery = "missing";

// The value of a tag's attribute (names compared without regard to case).
QString attribute(const THtmlInfo &tag, std::string_view name)
{
    // The first parameter whose name matches wins; an absent attribute gives an empty string.
    for (const THtmlParameter &param : tag.Params) {
        if (equalsNoCase(param.Name, name))
            return QString::fromUtf8(param.Value.data(), qsizetype(param.Value.size()));
    }
    return QString();
}

// The suffix of a path's last segment, in lower case.
QString suffixOf(const QString &path)
{
    // A dot counts only after the last slash, so "/dir.v2/readme" has no suffix, while
    // "/a/page.HTM" gives "htm".
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.mid(dot + 1).toLower() : QString();
}

bool isPage(const QString &path)
{
    const QString suffix = suffixOf(path);
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// A minimal UTF-8 page around one escaped paragraph, used for the missing-file answer.
QByteArray plainPage(const QString &title, const QString &text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><p>%2</p></body></html>")
        .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// ---------------------------------------------------------------- paths and topics

QString normalizeHelpPath(const QString &path)
{
    // Trace: "\sub\.\..\page.htm" becomes the segments "", "sub", ".", "..", "page.htm"; "sub" is
    // pushed, "." skipped, ".." pops "sub", leaving "/page.htm". An empty path gives "/".
    QStringList segments;
    for (const QString &segment : QString(path).replace(u'\\', u'/').split(u'/')) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments << segment;
    }
    return u'/' + segments.join(u'/');
}

HelpTopic splitTopic(const QString &topic)
{
    HelpTopic split;
    QString rest = topic.trimmed();
    // Only the first "::" separates the file; without one, file stays empty. E.g.
    // "velmora.chm::/editores.htm#color" gives "velmora.chm", "/editores.htm" and "color".
    const qsizetype separator = rest.indexOf(QLatin1String("::"));
    if (separator >= 0) {
        split.file = rest.left(separator).trimmed();
        rest = rest.mid(separator + 2);
    }
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0) {
        split.fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    if (!rest.isEmpty())
        split.path = normalizeHelpPath(rest);
    // A topic naming only a fragment or "/" yields an empty path, which topicUrl reads as no page
    // and sends to the root.
    if (split.path == QLatin1String("/"))
        split.path.clear();
    return split;
}

std::vector<ContentsEntry> parseContents(const QByteArray &hhc)
{
    // Read as a page is: UTF-8 when valid, else the Windows code page the
    // help compilers write; references decoded, comments skipped.
    THyperParse page;
    page.ParseText(pageTextAsUtf8(std::string_view(hhc.constData(), size_t(hhc.size()))));
    std::vector<ContentsEntry> root;
    // The lists entries go to, the innermost last; the first <UL> is the
    // root list itself.
    std::vector<std::vector<ContentsEntry> *> lists{&root};
    // Counts the open <UL> tags; `lists` grows only for nested ones, so the first <UL> maps to
    // `root`.
    int depth = 0;
    std::optional<ContentsEntry> entry;
    for (const THtmlInfo &tag : page.Items) {
        if (!tag.IsTag)
            continue;
        if (tag.TagName == "UL") {
            // A nested <UL> holds the children of the current list's last entry; when that list is
            // still empty, the same list is pushed again so the matching </UL> still pops one
            // level.
            if (++depth > 1) {
                std::vector<ContentsEntry> *list = lists.back();
                lists.push_back(list->empty() ? list : &list->back().children);
            }
        } else if (tag.TagName == "/UL") {
            if (depth > 1)
                lists.pop_back();
            // Clamped at zero so a stray </UL> cannot push later nesting below the root; the depth
            // check above also keeps the root list from being popped.
            depth = std::max(depth - 1, 0);
        } else if (tag.TagName == "OBJECT") {
            // Only sitemap objects start an entry; a new one replaces an entry left unclosed.
            if (attribute(tag, "type").compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0)
                entry.emplace();
        } else if (tag.TagName == "PARAM" && entry) {
            const QString name = attribute(tag, "name").toLower();
            const QString value = attribute(tag, "value");
            // The first Name and the first Local parameter are kept; later repeats are ignored.
            if (name == QLatin1String("name") && entry->name.isEmpty())
                entry->name = value;
            else if (name == QLatin1String("local") && entry->local.isEmpty())
                entry->local = value;
        } else if (tag.TagName == "/OBJECT" && entry) {
            // An object with neither parameter adds nothing.
            if (!entry->name.isEmpty() || !entry->local.isEmpty())
                lists.back()->push_back(std::move(*entry));
            entry.reset();
        }
    }
    return root;
}

QByteArray helpMimeType(const QString &path)
{
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return QByteArrayLiteral("text/html");
    if (suffix == QLatin1String("css"))
        return QByteArrayLiteral("text/css");
    if (suffix == QLatin1String("png"))
        return QByteArrayLiteral("image/png");
    if (suffix == QLatin1String("gif"))
        return QByteArrayLiteral("image/gif");
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QByteArrayLiteral("image/jpeg");
    if (suffix == QLatin1String("svg"))
        return QByteArrayLiteral("image/svg+xml");
    return QByteArrayLiteral("application/octet-stream");
}

QByteArray withNotice(const QByteArray &page, const QString &text)
{
    const QByteArray notice = QByteArrayLiteral("<p class=\"velmora-notice\" style=\"margin: 0 0 1em; padding: 0.5em; "
                                                "border: 1px solid #c90; background: #ffc; color: #000\">") +
                              text.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p>");
    // Searches a lower-cased copy so "<BODY" matches, while the notice goes into the original
    // bytes at the same offset.
    const QByteArray lower = page.toLower();
    qsizetype body = 0;
    while ((body = lower.indexOf("<body", body)) >= 0) {
        // A match counts only when "<body" is followed by ">", a blank or "/", so "<bodyx" is
        // skipped; at the very end of the text the match is taken as complete.
        const char next = body + 5 < lower.size() ? lower.at(body + 5) : '>';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '/')
            break;
        body += 5;
    }
    // With no body tag, or one never closed by ">", the notice goes in front of the whole page.
    const qsizetype close = body >= 0 ? lower.indexOf('>', body) : -1;
    if (close < 0)
        return notice + page;
    QByteArray shown = page;
    shown.insert(close + 1, notice);
    return shown;
}

QString helpHost(const QString &fileName)
{
    bool plain = !fileName.isEmpty();
    for (const QChar c : fileName) {
        // Only ASCII letters and digits count, since isLetterOrNumber alone would admit accented
        // letters; "Velmora.CHM" stays plain, while "Ayuda é.chm" goes to hex.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            plain = false;
    }
    // Lower case matches the host.toLower() lookups in fileOfHost and reply, so the map key and an
    // address's host agree.
    return plain ? fileName.toLower() : QString::fromLatin1(fileName.toUtf8().toHex());
}

QUrl helpUrl(const QString &fileName, const QString &path, const QString &fragment)
{
    QUrl url;
    url.setScheme(QLatin1String(kHelpScheme));
    url.setHost(helpHost(fileName));
    url.setPath(normalizeHelpPath(path));
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

HelpNavigation helpNavigation(const QUrl &url, bool clicked)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(kHelpScheme))
        return HelpNavigation::Show;
    // Outside links open only when clicked and only with a host; loads a page starts on its own
    // are refused.
    if (clicked && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return HelpNavigation::OpenOutside;
    return HelpNavigation::Refuse;
}

// ---------------------------------------------------------------- ChmFile

ChmFile::ChmFile(const QString &path)
    : m_path(path)
{
    // A missing or non-regular path leaves m_file null, so isOpen is false and every lookup
    // answers empty.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_file = chm_open(QFile::encodeName(path).constData());
}

ChmFile::~ChmFile()
{
    if (m_file)
        chm_close(m_file);
}

std::optional<QByteArray> ChmFile::object(const QString &path) const
{
    if (!m_file)
        return std::nullopt;
    // After normalisation only "/" ends in "/", so the root is never returned as an object.
    const QByteArray name = normalizeHelpPath(path).toUtf8();
    chmUnitInfo info{};
    if (chm_resolve_object(m_file, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // A directory entry, or an object too large to be a help page.
    if (name.endsWith('/') || info.length > LONGUINT64(256) * 1024 * 1024)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(info.length), '\0');
    // Zero-length objects come back as an empty array without a retrieve call.
    if (info.length == 0)
        return bytes;
    const LONGINT64 read = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                                               static_cast<LONGINT64>(info.length));
    // A short read counts as unreadable rather than giving a truncated page.
    if (read != static_cast<LONGINT64>(info.length))
        return std::nullopt;
    return bytes;
}

bool ChmFile::contains(const QString &path) const
{
    if (!m_file)
        return false;
    const QByteArray name = normalizeHelpPath(path).toUtf8();
    chmUnitInfo info{};
    // The same root exclusion as object(): "/" is never reported as held.
    return !name.endsWith('/') && chm_resolve_object(m_file, name.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

QString ChmFile::systemEntry(int code) const
{
    // A version (4 bytes), then entries: code and length (2 bytes each,
    // little-endian) and that many bytes, a text ending in NUL.
    const std::optional<QByteArray> system = object(QStringLiteral("/#SYSTEM"));
    if (!system)
        return QString();
    // A 16-bit little-endian value at `at`; the loop checks bounds before each read.
    const auto word = [&](qsizetype at) { return int(uchar(system->at(at))) | (int(uchar(system->at(at + 1))) << 8); };
    qsizetype at = 4;
    // Example: at offset 4, code 2 with length 10 gives a value in bytes 8 to 17. An entry whose
    // length runs past the object ends the walk with an empty result.
    while (at + 4 <= system->size()) {
        const int entryCode = word(at);
        const int length = word(at + 2);
        at += 4;
        if (at + length > system->size())
            break;
        if (entryCode == code) {
            QByteArray value = system->mid(at, length);
            // The text is cut at its first NUL, so padding after the terminator is dropped.
            const qsizetype nul = value.indexOf('\0');
            if (nul >= 0)
                value.truncate(nul);
            return QString::fromUtf8(value);
        }
        at += length;
    }
    return QString();
}

QString ChmFile::contentsPath() const
{
    // The named .hhc is used only when the file holds it; otherwise "C:/help/velmora.chm" gives
    // "/velmora.hhc", which is not checked, so contents() may then find nothing.
    const QString named = systemEntry(0);
    if (!named.isEmpty() && contains(named))
        return normalizeHelpPath(named);
    return u'/' + QFileInfo(m_path).completeBaseName() + QStringLiteral(".hhc");
}

QString ChmFile::startPath() const
{
    // splitTopic drops any fragment of the system entry and normalises the path before it is
    // checked.
    const QString named = splitTopic(systemEntry(2)).path;
    if (!named.isEmpty() && contains(named))
        return named;
    for (const char *page : {"/index.htm", "/index.html"}) {
        if (contains(QLatin1String(page)))
            return QLatin1String(page);
    }
    // Last resort: the first top-level contents entry whose page the file holds; nested entries
    // are not searched.
    const std::vector<ContentsEntry> tree = contents();
    for (const ContentsEntry &entry : tree) {
        const QString path = splitTopic(entry.local).path;
        if (!path.isEmpty() && contains(path))
            return path;
    }
    // Empty when nothing fits; reply then leaves "/" unanswered.
    return QString();
}

std::vector<ContentsEntry> ChmFile::contents() const
{
    const std::optional<QByteArray> hhc = object(contentsPath());
    return hhc ? parseContents(*hhc) : std::vector<ContentsEntry>();
}

// ---------------------------------------------------------------- HelpLibrary

HelpLibrary::HelpLibrary(Locator locate)
    : m_locate(std::move(locate))
    , m_missingTopic(QStringLiteral("El tema «%1» no está en %2: se muestra la página de inicio."))
    , m_missingFile(QStringLiteral("No se encontró el archivo de ayuda «%1» (%2)."))
{
}

HelpLibrary::~HelpLibrary() = default;

void HelpLibrary::setTexts(const QString &missingTopic, const QString &missingFile)
{
    // A language file without these texts keeps the built-in ones.
    if (missingTopic.contains(QLatin1String("%1")))
        m_missingTopic = missingTopic;
    if (missingFile.contains(QLatin1String("%1")))
        m_missingFile = missingFile;
}

const ChmFile *HelpLibrary::open(const QString &fileName)
{
    // A name that is not a help file name, or that the locator refuses, gets an empty path, which
    // ChmFile treats as not open. The entry is still made, so reply can answer with the
    // missing-file page.
    const QString path = isHelpFileName(fileName) && m_locate ? m_locate(fileName) : QString();
    // Keyed by helpHost so each address finds its entry through its host.
    Entry &entry = m_entries[helpHost(fileName)];
    entry.name = fileName;
    // Reopened only when the located path changed or the last attempt failed; otherwise the open
    // handle is reused.
    if (entry.path != path || !entry.file) {
        entry.path = path;
        entry.file = std::make_unique<ChmFile>(path);
        // A failed open keeps the Entry with a null file, its name and path recorded for
        // missingFilePage.
        if (!entry.file->isOpen())
            entry.file.reset();
    }
    return entry.file.get();
}

const ChmFile *HelpLibrary::fileOfHost(const QString &host) const
{
    const auto it = m_entries.find(host.toLower());
    return it == m_entries.end() ? nullptr : it->second.file.get();
}

QUrl HelpLibrary::missingTopicUrl(const Entry &entry, const QString &topic) const
{
    // Expects entry.file to be open: topicUrl calls this only after open() succeeded, and reply
    // only after checking the file.
    QUrl url = helpUrl(entry.name, entry.file->startPath());
    QUrlQuery query;
    // A literal "%" is written as "%25" so QUrlQuery does not take it as the start of an escape,
    // and the full decoding in reply gives the topic back.
    query.addQueryItem(QLatin1String(kMissingQuery), QString(topic).replace(u'%', QStringLiteral("%25")));
    url.setQuery(query);
    return url;
}

QUrl HelpLibrary::topicUrl(const QString &fileName, const QString &topic)
{
    const HelpTopic split = splitTopic(topic);
    // A file named in the topic overrides the caller's file name.
    const QString name = split.file.isEmpty() ? fileName : split.file;
    const ChmFile *file = open(name);
    // A missing file, or a topic without a page, goes to the root, which reply turns into the
    // start page or the missing-file page.
    if (!file || split.path.isEmpty())
        return helpUrl(name, QStringLiteral("/"));
    if (file->contains(split.path))
        return helpUrl(name, split.path, split.fragment);
    // The entry exists because open() just made it under this host; the notice shows the path with
    // its fragment, e.g. "/colour.htm#red".
    return missingTopicUrl(m_entries[helpHost(name)],
                           split.fragment.isEmpty() ? split.path : split.path + u'#' + split.fragment);
}

QUrl HelpLibrary::contentsUrl(const QString &fileName) { return topicUrl(fileName, QString()); }

QByteArray HelpLibrary::missingFilePage(const Entry *entry, const QString &host) const
{
    const QString name = entry ? entry->name : host;
    // Shows the located path with native separators when there was one, else just the name.
    const QString where = entry && !entry->path.isEmpty() ? QDir::toNativeSeparators(entry->path) : name;
    return plainPage(name, m_missingFile.arg(name, where));
}

HelpReply HelpLibrary::reply(const QUrl &url) const
{
    HelpReply reply;
    // Addresses of other schemes stay NotFound.
    if (url.scheme().toLower() != QLatin1String(kHelpScheme))
        return reply;
    const auto it = m_entries.find(url.host().toLower());
    const Entry *entry = it == m_entries.end() ? nullptr : &it->second;
    // An unknown host, or a file that failed to open, answers with the missing-file page rather
    // than NotFound, so the viewer shows why.
    if (!entry || !entry->file) {
        reply.kind = HelpReply::Content;
        reply.mimeType = QByteArrayLiteral("text/html");
        reply.body = missingFilePage(entry, url.host());
        return reply;
    }
    const ChmFile &file = *entry->file;
    const QString start = file.startPath();
    // Decoded fully before normalising, so an escaped name such as one with "%20" matches the
    // stored object name.
    const QString path = normalizeHelpPath(url.path(QUrl::FullyDecoded));
    // The root redirects to the start page; with no start page it stays NotFound.
    if (path == QLatin1String("/")) {
        if (!start.isEmpty()) {
            reply.kind = HelpReply::Redirect;
            reply.redirect = helpUrl(entry->name, start);
        }
        return reply;
    }
    if (const std::optional<QByteArray> object = file.object(path)) {
        reply.kind = HelpReply::Content;
        reply.mimeType = helpMimeType(path);
        reply.body = *object;
        const QUrlQuery query(url);
        // The notice is added only to pages, never to a picture or stylesheet that carries the
        // query.
        if (query.hasQueryItem(QLatin1String(kMissingQuery)) && isPage(path)) {
            const QString topic = query.queryItemValue(QLatin1String(kMissingQuery), QUrl::FullyDecoded);
            reply.body = withNotice(reply.body, m_missingTopic.arg(topic, entry->name));
        }
        return reply;
    }
    // A page the file does not hold (a link of a page, a topic typed by
    // hand): the start page says so.
    if (isPage(path) && !start.isEmpty() && path != start) {
        reply.kind = HelpReply::Redirect;
        reply.redirect = missingTopicUrl(*entry, path);
    }
    // Everything else stays NotFound: objects that are not pages, and a missing start page, whose
    // exclusion keeps it from redirecting to itself.
    return reply;
}

} // namespace velmora
