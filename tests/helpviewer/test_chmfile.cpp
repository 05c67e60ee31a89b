// The help viewer's reading of the help files, without a window: paths and
// topics, the contents tree of an .hhc, the notice above a page, the hosts
// and the navigation rule of the viewer's scheme; the built help files
// (beside the editor) read with chmlib; the answer to each address of the
// scheme, for a topic the file holds, one it lacks and a missing file; and
// where a help file is looked for.

#include "tests/support/printqstring.h"

#include "helpviewer/chmfile.h"
#include "services/helpfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace velmora;

namespace {

// The folder the build places the editor and its compiled help files in; built() and the
// BuiltLibrary resolver both look there.
const QString kProgramFolder = QStringLiteral(VELMORA_PROGRAM_DIR);

// ---------------------------------------------------------------- paths and topics

TEST(HelpPath, IsNormalisedToAPathFromTheRoot)
{
    // Each pair is a raw path and the form normalizeHelpPath must give it. Backslashes become
    // slashes, "." and empty segments drop out, and ".." removes the segment before it. A ".."
    // with nothing left to remove is discarded, so "/../../etc/passwd" stays under the root.
    // Letter case is kept, and "" becomes "/".
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"page.htm", "/page.htm"},          {"/page.htm", "/page.htm"},
        {"/Sub/Page.HTM", "/Sub/Page.HTM"}, {"\\sub\\page.htm", "/sub/page.htm"},
        {"/sub/../page.htm", "/page.htm"},  {"./a/./b.htm", "/a/b.htm"},
        {"//a//b.htm", "/a/b.htm"},         {"/../../etc/passwd", "/etc/passwd"},
        {"a/b/../../../c.htm", "/c.htm"},   {"", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeHelpPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

// splitTopic separates an optional "file::" prefix, a normalised path and a fragment.
TEST(HelpTopic, SplitsIntoFilePathAndFragment)
{
    // An empty path stays empty, as "/" and "css-reference.chm::" show. The fragment is everything
    // after the first '#', so "/a.htm#b#c" keeps "b#c". A file prefix is returned exactly as
    // written.
    const struct {
        const char *topic;
        const char *file;
        const char *path;
        const char *fragment;
    } cases[] = {
        {"/wiz_border.htm", "", "/wiz_border.htm", ""},
        {"/window_options.htm#vis", "", "/window_options.htm", "vis"},
        {"editores.htm#color", "", "/editores.htm", "color"},
        {"velmora.chm::/wiz_border.htm", "velmora.chm", "/wiz_border.htm", ""},
        {"help_en.chm::sub\\..\\add_selector.htm#adv", "help_en.chm", "/add_selector.htm", "adv"},
        {"css-reference.chm::", "css-reference.chm", "", ""},
        {"#top", "", "", "top"},
        {"/", "", "", ""},
        {"", "", "", ""},
        {"/a.htm#b#c", "", "/a.htm", "b#c"},
    };
    for (const auto &c : cases) {
        // Each field is checked on its own, so a failure shows which part of the split went wrong.
        const HelpTopic topic = splitTopic(QString::fromUtf8(c.topic));
        EXPECT_EQ(topic.file, QString::fromUtf8(c.file)) << c.topic;
        EXPECT_EQ(topic.path, QString::fromUtf8(c.path)) << c.topic;
        EXPECT_EQ(topic.fragment, QString::fromUtf8(c.fragment)) << c.topic;
    }
}

// ---------------------------------------------------------------- contents

// The tree as one text: "name=local" per entry, children in brackets.
QString treeText(const std::vector<ContentsEntry> &entries)
{
    // Builds the text for comparison: for example an entry A with local a.htm and one child B
    // without a local becomes "A=a.htm[B=]".
    QStringList items;
    for (const ContentsEntry &entry : entries) {
        QString item = entry.name + u'=' + entry.local;
        // Brackets appear only when there are children, so a bare "name=" marks an entry with an
        // empty local, not an empty list.
        if (!entry.children.empty())
            item += u'[' + treeText(entry.children) + u']';
        items << item;
    }
    // Siblings at one level are joined by '|', so the whole tree fits in one string.
    return items.join(u'|');
}

TEST(HelpContents, ParsesNestedListsOfSitemapObjects)
{
    // The sample covers several cases. The "site properties" object is not an entry. Tag,
    // attribute and type names vary in case, and values may be single-quoted or unquoted. Named,
    // decimal and hex entities appear. A commented-out entry must be skipped, an object without
    // Local is kept, and an object with repeated Name and Local params is included. A nested <UL>
    // after an <LI> holds that entry's children.
    const QByteArray hhc = R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">
<HTML><HEAD><meta charset="utf-8"></HEAD><BODY>
<OBJECT type="text/site properties"><param name="ImageType" value="Folder"></OBJECT>
<UL>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Introducción"><param name="Local" value="index.htm"></OBJECT>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Agregar"><param name="Local" value="add_selector.htm"></OBJECT>
<UL>
<LI> <object TYPE="TEXT/SITEMAP"><PARAM NAME="local" VALUE='add_selector.htm#adv'><param name=name value=Avanzados></object>
<UL>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Tom &amp; Jerry &#233;&#xE9; &lt;b&gt;"><param name="Local" value="deep.htm"></OBJECT>
</UL>
</UL>
<!-- <LI> <OBJECT type="text/sitemap"><param name="Name" value="Commented"><param name="Local" value="no.htm"></OBJECT> -->
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Sin página"></OBJECT>
<LI> <OBJECT type="text/sitemap"><param name="Name" value="Primero"><param name="Name" value="Segundo"><param name="Local" value="a.htm"><param name="Local" value="b.htm"></OBJECT>
</UL>
</BODY></HTML>)";
    // The expected text shows the rules. Entities are decoded ("&amp;" to "&", both é forms to é).
    // Only the first Name and first Local count ("Primero=a.htm"). A missing Local gives an empty
    // local.
    EXPECT_EQ(treeText(parseContents(hhc)),
              QStringLiteral("Introducción=index.htm|Agregar=add_selector.htm[Avanzados=add_selector.htm#adv"
                             "[Tom & Jerry éé <b>=deep.htm]]|Sin página=|Primero=a.htm"));
}

TEST(HelpContents, ReadsAFileThatIsNotUtf8AsWindows1252)
{
    // These bytes are not valid UTF-8, so the parser must fall back to Windows-1252 and yield the
    // name in the expected text.
    const QByteArray hhc = "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Tama\xf1o \x80\">"
                           "<param name=\"Local\" value=\"size.htm\"></OBJECT></UL>";
    EXPECT_EQ(treeText(parseContents(hhc)), QStringLiteral("Tamaño €=size.htm"));
}

TEST(HelpContents, ToleratesUnbalancedAndEmptyText)
{
    // Empty input gives an empty tree.
    EXPECT_TRUE(parseContents(QByteArray()).empty());
    // A list closed too often, or never, and an object never closed.
    const QByteArray hhc = "</UL></UL><UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
                           "<param name=\"Local\" value=\"a.htm\"></OBJECT><UL><UL><LI><OBJECT type=\"text/sitemap\">"
                           "<param name=\"Name\" value=\"B\"></OBJECT><LI><OBJECT type=\"text/sitemap\"><param name";
    // Stray closing tags before any list are ignored. The two opening <UL>s still put B only one
    // level under A. The final object, cut off inside a param, adds no entry.
    EXPECT_EQ(treeText(parseContents(hhc)), QStringLiteral("A=a.htm[B=]"));
}

// ---------------------------------------------------------------- serving

TEST(HelpServing, MimeTypeFollowsTheExtension)
{
    // The extension of the last path segment chooses the type, ignoring case. "/dir.htm/noext"
    // therefore has none. Any extension outside the table, such as .js, is served as
    // application/octet-stream.
    const struct {
        const char *path;
        const char *type;
    } cases[] = {
        {"/a.htm", "text/html"},
        {"/A.HTML", "text/html"},
        {"/help.css", "text/css"},
        {"/p.png", "image/png"},
        {"/p.gif", "image/gif"},
        {"/p.jpg", "image/jpeg"},
        {"/p.JPEG", "image/jpeg"},
        {"/p.svg", "image/svg+xml"},
        {"/script.js", "application/octet-stream"},
        {"/dir.htm/noext", "application/octet-stream"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(helpMimeType(QString::fromUtf8(c.path)), QByteArray(c.type)) << c.path;
}

TEST(HelpServing, NoticeGoesRightAfterTheBodyTagEscaped)
{
    // The notice holds '<', '&' and non-ASCII text, so the test checks that it is HTML-escaped and
    // keeps its UTF-8.
    const QString text = QStringLiteral("El tema «<b>&x» falta");
    const QByteArray page = "<html><head><title>t</title></head><BODY class=\"x\"><h1>Hola</h1></body></html>";
    const QByteArray shown = withNotice(page, text);
    // Finding the escaped notice after the <BODY ...> tag, which has attributes, and before the
    // first heading proves it is placed right after the opening body tag.
    const qsizetype notice = shown.indexOf("El tema «&lt;b&gt;&amp;x» falta");
    ASSERT_GE(notice, 0) << shown.constData();
    EXPECT_GT(notice, shown.indexOf("<BODY class=\"x\">"));
    EXPECT_LT(notice, shown.indexOf("<h1>Hola</h1>"));
    EXPECT_FALSE(shown.contains("<b>&x"));
    // A page without <body>, or with only a tag that starts the same, gets it first.
    EXPECT_TRUE(withNotice("<bodyish>x</bodyish>", QStringLiteral("n")).startsWith("<p class=\"velmora-notice\""));
    // Even an empty page gets the notice paragraph.
    EXPECT_TRUE(withNotice("", QStringLiteral("n")).contains(">n</p>"));
}

TEST(HelpServing, HostIsTheFileNameInLowerCaseOrItsBytesInHex)
{
    // Plain names only become lower case, so hosts match a file name in any case.
    EXPECT_EQ(helpHost(QStringLiteral("Velmora.CHM")), QStringLiteral("velmora.chm"));
    EXPECT_EQ(helpHost(QStringLiteral("help_en.chm")), QStringLiteral("help_en.chm"));
    EXPECT_EQ(helpHost(QStringLiteral("css-reference.chm")), QStringLiteral("css-reference.chm"));
    // Names a host cannot hold: every one distinct, and a valid host.
    const QString spaced = helpHost(QStringLiteral("Ayuda CSS.chm"));
    const QString accented = helpHost(QStringLiteral("ayúda.chm"));
    const QString slashed = helpHost(QStringLiteral("../x.chm"));
    for (const QString &host : {spaced, accented, slashed}) {
        EXPECT_TRUE(QUrl(QStringLiteral("velmora-help://%1/a.htm").arg(host)).isValid()) << host;
        EXPECT_EQ(host, host.toLower());
    }
    EXPECT_NE(spaced, accented);
    // helpUrl joins the host, the page as path and the fragment under the velmora-help scheme.
    EXPECT_EQ(helpUrl(QStringLiteral("help_en.chm"), QStringLiteral("editores.htm"), QStringLiteral("color")),
              QUrl(QStringLiteral("velmora-help://help_en.chm/editores.htm#color")));
}

TEST(HelpServing, OnlyTheHelpSchemeShowsAndClickedWebLinksGoOutside)
{
    // Each case gives an address, whether the user clicked it, and the decision expected. The help
    // scheme is shown whatever its letter case and however it was reached. http and https open
    // outside only when clicked, and are refused when loaded without a click. Every other scheme,
    // including file, javascript, data, mailto and ms-its, is refused either way.
    const struct {
        const char *url;
        bool clicked;
        HelpNavigation expected;
    } cases[] = {
        {"velmora-help://velmora.chm/index.htm", false, HelpNavigation::Show},
        {"VELMORA-HELP://velmora.chm/index.htm#x", true, HelpNavigation::Show},
        {"https://www.w3.org/TR/CSS2/", true, HelpNavigation::OpenOutside},
        {"http://example.com/", true, HelpNavigation::OpenOutside},
        {"https://www.w3.org/TR/CSS2/", false, HelpNavigation::Refuse},
        {"file:///etc/passwd", true, HelpNavigation::Refuse},
        {"file:///etc/passwd", false, HelpNavigation::Refuse},
        {"javascript:alert(1)", true, HelpNavigation::Refuse},
        {"data:text/html,<p>x</p>", true, HelpNavigation::Refuse},
        {"mailto:someone@example.com", true, HelpNavigation::Refuse},
        {"ms-its:velmora.chm::/index.htm", true, HelpNavigation::Refuse},
        {"velmora-reply:reply", false, HelpNavigation::Refuse},
    };
    for (const auto &c : cases)
        EXPECT_EQ(helpNavigation(QUrl(QString::fromUtf8(c.url)), c.clicked), c.expected) << c.url;
}

// ---------------------------------------------------------------- the built help files

QString built(const char *name) { return QDir(kProgramFolder).filePath(QString::fromLatin1(name)); }

TEST(ChmFile, ReadsPagesOfTheBuiltProgramHelp)
{
    // Reads the Spanish program help straight from the build output, so this test fails until the
    // help has been built.
    const ChmFile chm(built("velmora.chm"));
    ASSERT_TRUE(chm.isOpen()) << built("velmora.chm");
    // object() takes a path inside the file and returns its bytes, or nothing when the file lacks
    // it.
    const std::optional<QByteArray> page = chm.object(QStringLiteral("/wiz_border.htm"));
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->contains("<title>Asistente de Bordes</title>"));
    // The same object by a path still to be normalised.
    EXPECT_EQ(chm.object(QStringLiteral("sub/../wiz_border.htm")), page);
    // Byte for byte the page compiled into it.
    QFile source(QStringLiteral(VELMORA_SOURCE_DIR "/help/program/es/wiz_border.htm"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Comparing with the source page shows the object comes back whole and unchanged.
    EXPECT_EQ(*page, source.readAll());
    EXPECT_TRUE(chm.contains(QStringLiteral("/help.css")));
    EXPECT_FALSE(chm.object(QStringLiteral("/nope.htm")).has_value());
    EXPECT_FALSE(chm.contains(QStringLiteral("/nope.htm")));
    // The root names no object, so contains("/") is false.
    EXPECT_FALSE(chm.contains(QStringLiteral("/")));
}

TEST(ChmFile, FindsEachFilesContentsAndStartPage)
{
    // For each built file: where its .hhc lives, its start page, and, where one is given, the
    // expected first top-level entry. A null firstEntry skips that check.
    const struct {
        const char *file;
        const char *contents;
        const char *start;
        const char *firstEntry;
    } cases[] = {
        {"velmora.chm", "/velmora.hhc", "/index.htm", "Introducción=index.htm"},
        {"help_en.chm", "/help_en.hhc", "/index.htm", nullptr},
        {"css-reference.chm", "/css-reference.hhc", "/index.html", nullptr},
    };
    for (const auto &c : cases) {
        const ChmFile chm(built(c.file));
        ASSERT_TRUE(chm.isOpen()) << c.file;
        EXPECT_EQ(chm.contentsPath(), QString::fromLatin1(c.contents)) << c.file;
        EXPECT_EQ(chm.startPath(), QString::fromLatin1(c.start)) << c.file;
        const std::vector<ContentsEntry> tree = chm.contents();
        // At least two top-level entries, so a tree that collapsed into one node would fail.
        ASSERT_GE(tree.size(), 2u) << c.file;
        if (c.firstEntry) {
            EXPECT_EQ(tree.front().name + u'=' + tree.front().local, QString::fromUtf8(c.firstEntry));
        }
    }
    // The nesting of the Spanish contents: the advanced selectors under
    // "Agregar un selector".
    const ChmFile chm(built("velmora.chm"));
    const QString text = treeText(chm.contents());
    EXPECT_TRUE(text.contains(
        QStringLiteral("Agregar un selector=add_selector.htm[Selectores avanzados=add_selector.htm#adv]")))
        << text;
}

TEST(ChmFile, AMissingOrBrokenFileIsNotOpen)
{
    // Covers a missing file, a file that starts like a help file but is not one, a folder and an
    // empty path.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath(QStringLiteral("broken.chm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("ITSF this is not a help file");
    broken.close();
    for (const QString &path : {dir.filePath(QStringLiteral("none.chm")), broken.fileName(), dir.path(), QString()}) {
        const ChmFile chm(path);
        // When a file fails to open, object() gives nothing and contents() is empty, instead of
        // failing.
        EXPECT_FALSE(chm.isOpen()) << path;
        EXPECT_FALSE(chm.object(QStringLiteral("/index.htm")).has_value());
        EXPECT_TRUE(chm.contents().empty());
    }
}

// ---------------------------------------------------------------- the library's answers

// A library that finds the built files, recording what it was asked for.
struct BuiltLibrary {
    // Each name the library passes to its resolver, in order; later tests check that only valid
    // names reach it.
    QStringList asked;
    // The resolver maps a file name to a path in the program folder, whether or not the file is
    // there.
    HelpLibrary library{[this](const QString &name) {
        asked << name;
        return QDir(kProgramFolder).filePath(name);
    }};
};

// Reply bodies are UTF-8, so they are decoded before they are searched with QString text.
QString bodyText(const HelpReply &reply) { return QString::fromUtf8(reply.body); }

TEST(HelpLibrary, ServesATopicTheFileHolds)
{
    BuiltLibrary built;
    // topicUrl turns a file and a topic into an address of the scheme. The host comes from the
    // file name, and path and fragment from the topic.
    const QUrl url = built.library.topicUrl(QStringLiteral("velmora.chm"), QStringLiteral("/window_options.htm#vis"));
    EXPECT_EQ(url, QUrl(QStringLiteral("velmora-help://velmora.chm/window_options.htm#vis")));
    const HelpReply reply = built.library.reply(url);
    ASSERT_EQ(reply.kind, HelpReply::Content);
    EXPECT_EQ(reply.mimeType, QByteArray("text/html"));
    const ChmFile chm(QDir(kProgramFolder).filePath(QStringLiteral("velmora.chm")));
    EXPECT_EQ(reply.body, chm.object(QStringLiteral("/window_options.htm")));
    // Its stylesheet, by the host in any case.
    const HelpReply css = built.library.reply(QUrl(QStringLiteral("velmora-help://VELMORA.CHM/help.css")));
    ASSERT_EQ(css.kind, HelpReply::Content);
    EXPECT_EQ(css.mimeType, QByteArray("text/css"));
    EXPECT_EQ(css.body, chm.object(QStringLiteral("/help.css")));
    // A topic naming its file, from another file's request.
    EXPECT_EQ(
        built.library.topicUrl(QStringLiteral("css-reference.chm"), QStringLiteral("help_en.chm::/wiz_border.htm")),
        QUrl(QStringLiteral("velmora-help://help_en.chm/wiz_border.htm")));
    // The file's root and an empty topic lead to the start page.
    EXPECT_EQ(built.library.contentsUrl(QStringLiteral("css-reference.chm")),
              QUrl(QStringLiteral("velmora-help://css-reference.chm/")));
    // The root is answered with a redirect to the file's start page, not with a page.
    const HelpReply root = built.library.reply(QUrl(QStringLiteral("velmora-help://css-reference.chm/")));
    ASSERT_EQ(root.kind, HelpReply::Redirect);
    EXPECT_EQ(root.redirect, QUrl(QStringLiteral("velmora-help://css-reference.chm/index.html")));
}

TEST(HelpLibrary, AMissingTopicShowsTheStartPageWithANotice)
{
    BuiltLibrary built;
    // The first text is for a missing topic (%1 topic, %2 file). The second is for a missing file
    // (%1 name, %2 path).
    built.library.setTexts(QStringLiteral("Falta %1 en %2."), QStringLiteral("No hay %1 (%2)."));
    // Characters that mean something in an address: kept as asked for.
    for (const QString &topic : {QStringLiteral("/nope.htm"), QStringLiteral("/no pe.htm#a&b=%41+c")}) {
        const QUrl url = built.library.topicUrl(QStringLiteral("velmora.chm"), topic);
        // A topic the file lacks is sent to the start page, with no fragment. The notice then
        // carries the topic as it was asked for, escaped, so characters such as '&', '#' and '%'
        // are not decoded.
        EXPECT_EQ(url.path(), QStringLiteral("/index.htm")) << topic;
        EXPECT_EQ(url.fragment(), QString()) << topic;
        const HelpReply reply = built.library.reply(url);
        ASSERT_EQ(reply.kind, HelpReply::Content) << topic;
        EXPECT_TRUE(bodyText(reply).contains(QStringLiteral("Falta %1 en velmora.chm.").arg(topic.toHtmlEscaped())))
            << topic << bodyText(reply);
        EXPECT_TRUE(reply.body.contains("<title>Ayuda de Orvanti Velmora</title>"));
    }
    // A link to a page the file lacks, followed in the view: sent to the start page with the notice.
    const HelpReply gone = built.library.reply(QUrl(QStringLiteral("velmora-help://velmora.chm/sub/gone.htm")));
    ASSERT_EQ(gone.kind, HelpReply::Redirect);
    EXPECT_EQ(gone.redirect.path(), QStringLiteral("/index.htm"));
    EXPECT_EQ(QUrlQuery(gone.redirect).queryItemValue(QStringLiteral("missing"), QUrl::FullyDecoded),
              QStringLiteral("/sub/gone.htm"));
    // A missing picture is simply not there; the notice goes on pages only.
    EXPECT_EQ(built.library.reply(QUrl(QStringLiteral("velmora-help://velmora.chm/gone.png"))).kind,
              HelpReply::NotFound);
    const HelpReply css = built.library.reply(QUrl(QStringLiteral("velmora-help://velmora.chm/help.css?missing=x")));
    EXPECT_FALSE(css.body.contains("velmora-notice"));
    // Another scheme is never answered.
    EXPECT_EQ(built.library.reply(QUrl(QStringLiteral("file:///etc/passwd"))).kind, HelpReply::NotFound);
}

TEST(HelpLibrary, AMissingFileGivesAPageThatNamesIt)
{
    BuiltLibrary built;
    built.library.setTexts(QStringLiteral("Falta %1 en %2."), QStringLiteral("No hay %1 (%2)."));
    const QUrl url = built.library.topicUrl(QStringLiteral("nothere.chm"), QStringLiteral("/wiz_border.htm"));
    EXPECT_EQ(url.host(), QStringLiteral("nothere.chm"));
    const HelpReply reply = built.library.reply(url);
    ASSERT_EQ(reply.kind, HelpReply::Content);
    EXPECT_EQ(reply.mimeType, QByteArray("text/html"));
    // The page names the file and the path that was tried, in native separators, as the resolver
    // gave it.
    EXPECT_TRUE(
        bodyText(reply).contains(QStringLiteral("No hay nothere.chm (%1).")
                                     .arg(QDir::toNativeSeparators(QDir(kProgramFolder).filePath("nothere.chm")))))
        << bodyText(reply);
    // The resolver is asked exactly once, for the name as given.
    EXPECT_EQ(built.asked, QStringList{QStringLiteral("nothere.chm")});
}

TEST(HelpLibrary, ANameThatIsNotABareChmNameIsNeverLookedUp)
{
    BuiltLibrary built;
    built.library.setTexts(QStringLiteral("Falta %1 en %2."), QStringLiteral("No hay %1 (%2)."));
    // Parent references, absolute paths, backslashes, another extension, markup with shell text,
    // and an empty name all fail isHelpFileName.
    for (const QString &name :
         {QStringLiteral("../velmora.chm"), QStringLiteral("/tmp/velmora.chm"), QStringLiteral("sub\\velmora.chm"),
          QStringLiteral("velmora.htm"), QStringLiteral("<b>.chm;rm -rf ~"), QString()}) {
        EXPECT_EQ(built.library.open(name), nullptr) << name;
        const HelpReply reply = built.library.reply(built.library.topicUrl(name, QStringLiteral("/index.htm")));
        ASSERT_EQ(reply.kind, HelpReply::Content) << name;
        // Both placeholders receive the escaped name, since there is no resolved path to show.
        EXPECT_TRUE(bodyText(reply).contains(QStringLiteral("No hay %1 (%1).").arg(name.toHtmlEscaped()))) << name;
    }
    // None of these names ever reached the resolver.
    EXPECT_TRUE(built.asked.isEmpty()) << built.asked.join(u',');
    // Nor a file named inside a topic.
    built.library.topicUrl(QStringLiteral("velmora.chm"), QStringLiteral("../x.chm::/index.htm"));
    EXPECT_TRUE(built.asked.isEmpty()) << built.asked.join(u',');
}

// ---------------------------------------------------------------- where the files are

TEST(HelpFiles, OnlyBareChmNamesAreHelpFileNames)
{
    // A help file name is a bare name ending in .chm in any case. The part before the extension
    // must be non-empty and must not start with a dot. No slash or backslash is allowed.
    for (const char *name : {"velmora.chm", "help_en.chm", "Ayuda CSS.CHM"})
        EXPECT_TRUE(isHelpFileName(QString::fromUtf8(name))) << name;
    for (const char *name : {"", ".chm", ".hidden.chm", "velmora.chm.txt", "velmora", "../velmora.chm",
                             "/usr/share/velmora/velmora.chm", "sub\\velmora.chm", "a/b.chm"})
        EXPECT_FALSE(isHelpFileName(QString::fromUtf8(name))) << name;
}

TEST(HelpFiles, AreLookedForInTheProgramFolder)
{
    // Qt's test mode moves the standard locations to test folders, so help files in the user's own
    // folders cannot change the results.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile present(folder.filePath(QStringLiteral("velmora.chm")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    // A file that exists comes back with its full path.
    EXPECT_EQ(locateHelpFile(folder.path(), QStringLiteral("velmora.chm")), present.fileName());
    // Not there: its place in the program folder, where it may still appear.
    EXPECT_EQ(locateHelpFile(folder.path(), QStringLiteral("absent-help.chm")),
              folder.filePath(QStringLiteral("absent-help.chm")));
    // Names that are not bare .chm names give an empty string, so there is nothing to open.
    EXPECT_EQ(locateHelpFile(folder.path(), QStringLiteral("../velmora.chm")), QString());
    EXPECT_EQ(locateHelpFile(folder.path(), QStringLiteral("velmora.txt")), QString());
}

} // namespace
