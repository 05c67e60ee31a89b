// The preview page texts, to the byte: the sample elements, the sample page
// template, the sample and host pages, the scroll messages of the page
// script, and the external browser list and address.

#include "preview/previewpage.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora;
using namespace velmora::preview;

namespace {

// One sentence of filler text, ending in a space, reused inside many sample elements; the
// concatenations below depend on that trailing space.
const std::string kLorem = "Lorem ipsum dolor sit amet, consectetuer adipiscing elit. ";

// The sample page template up to its "%STL%" line, between the two
// placeholders, and after "%CNT%".
const std::string kTemplateHead = "<head>\r\n"
                                  "<style type=\"text/css\">\r\n"
                                  "BODY{\r\n"
                                  "overflow: auto;\r\n"
                                  "}\r\n"
                                  "\r\n"
                                  "#clase {\r\n";
// The template text between its two placeholders. It ends with "<body>\r\n", so whatever replaces
// "%CNT%" lands right after the body opens.
const std::string kTemplateMiddle = "\r\n"
                                    "}\r\n"
                                    "</style>\r\n"
                                    "<SCRIPT LANGUAGE = \"JavaScript\">\r\n"
                                    "<!--\r\n"
                                    "\r\n"
                                    "function myErrorHandler(errorMessage,url,line) {\r\n"
                                    " return true\r\n"
                                    "}\r\n"
                                    "\r\n"
                                    "onerror = myErrorHandler;\r\n"
                                    "\r\n"
                                    "document.onmousedown=click;\r\n"
                                    "document.oncontextmenu = function(){return false}\r\n"
                                    "\r\n"
                                    "//-->\r\n"
                                    "</script>\r\n"
                                    "</head>\r\n"
                                    "<body>\r\n";
// The template text after "%CNT%": one CRLF, then the closing body tag and its own CRLF.
const std::string kTemplateTail = "\r\n</body>\r\n";

// The stylesheet link that the relative link form writes: a bare "~tmp.css" with no folder, so the
// "/site/" folder passed in the host page tests never shows up in it.
const std::string kRelativeLink = "<link href=\"~tmp.css\" type=\"text/css\" rel=\"StyleSheet\">";

// Builds the scroll script as a page would hold it, with the two placeholders swapped for numbers.
// For example, scriptAt(12, 34) turns "var px = %PX%;" into "var px = 12;".
std::string scriptAt(int px, int py)
{
    // A copy, so the shared script text returned by scrollScript() is left unchanged.
    std::string script = scrollScript();
    // Only the first "%PX%" is replaced. The scroll script tests check that each placeholder
    // appears exactly once, so this is enough. If one were missing, find would return npos and
    // std::string::replace would throw std::out_of_range.
    script.replace(script.find("%PX%"), 4, std::to_string(px));
    script.replace(script.find("%PY%"), 4, std::to_string(py));
    return script;
}

// Expected screen marker: a 1-by-1 pixel, absolutely placed div at left = width and top = height.
// buildHostPage puts it just before the closing body tag.
std::string marker(int width, int height)
{
    // The trailing space after "</div>" is part of the expected bytes.
    return "<div style=\"width: 1px; height: 1px; position: absolute; left: " + std::to_string(width) +
           "px; top: " + std::to_string(height) + "px; \"></div> ";
}

// Counts matches by restarting one byte past each hit, so overlapping matches count. For example,
// "aa" in "aaa" counts 2. An empty `what` matches at every position, giving text.size() + 1.
size_t occurrences(std::string_view text, std::string_view what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// ---------------------------------------------------------------- samples

struct SampleCase {
    // Object name of the sample, compared with sampleElements()[i].name.
    const char *name;
    // Menu caption; the default sample is found by its caption "Button".
    const char *caption;
    // Markup up to and including the opening quote of the empty style attribute; the author's
    // style text goes in here.
    std::string before;
    // Markup from the closing quote of the style attribute to the end of the sample.
    std::string after;
    // The element as the sample page shows it: id "clase", no style.
    std::string element;
};

// The textarea sample's content. It includes a blank line written as CRLF CRLF and ends with its
// closing tag, so the sample's `after` text needs nothing more.
const std::string kTextareaText =
    kLorem +
    "Sed ac elit. Cras tellus leo, sollicitudin a, sagittis eu, vulputate quis, arcu. Proin at diam. "
    "Pellentesque sodales rhoncus purus. Donec dignissim libero in justo. Nulla malesuada ultricies felis. Donec "
    "nec tellus eget massa semper dictum.\r\n\r\n"
    "Pellentesque tincidunt. Sed justo massa, auctor non, venenatis id, molestie vitae, lectus. Aenean ligula nibh, "
    "condimentum eget, condimentum eu, semper sed, sapien. "
    "Suspendisse egestas ante a turpis. Vivamus vel est eget orci consequat hendrerit. Nunc ac justo.</Textarea>";

// Expected samples, held in one function-local static so every test shares one copy. Index 0 is
// the body sample, whose empty `element` marks it as the one shown without the template.
const std::vector<SampleCase> &sampleCases()
{
    static const std::vector<SampleCase> cases = {
        {"btnBody", "Body", "<BODY style=\"", "\">Some text on the body.</body>", ""},
        {"btnLink", "Link", "<a href=\"#\" style=\"", "\">" + kLorem + "</a>",
         "<a href=\"#\" id=\"clase\">" + kLorem + "</a>"},
        {"btnButton", "Button", "<input type=\"Button\" style=\"", "\" value=\"Button\">",
         "<input type=\"Button\" id=\"clase\" value=\"Button\">"},
        {"btnInput", "Input", "<input type=\"text\" style=\"", "\" value=\"Some text for edit\">",
         "<input type=\"text\" id=\"clase\" value=\"Some text for edit\">"},
        {"btnForm", "Form", "<form style=\"",
         "\"><input type=\"text\" value=\"Some text for edit\"><input type=\"Button\" value=\"Send\">",
         "<form id=\"clase\"><input type=\"text\" value=\"Some text for edit\"><input type=\"Button\" "
         "value=\"Send\">"},
        {"btnSelect", "Select", "<Select style=\"", "\"><option> Option Demo 1<option> Option Demo 2</Select>",
         "<Select id=\"clase\"><option> Option Demo 1<option> Option Demo 2</Select>"},
        {"btnRadio", "Radio", "<input type=\"radio\" name=\"formradio1\" style=\"", "\"> " + kLorem,
         "<input type=\"radio\" name=\"formradio1\" id=\"clase\"> " + kLorem},
        {"btnCheckBox", "CheckBox", "<input type=\"checkbox\" name=\"formcheck1\" style=\"", "\"> " + kLorem,
         "<input type=\"checkbox\" name=\"formcheck1\" id=\"clase\"> " + kLorem},
        {"btnImage", "Image", "<img height=\"40\" height=\"90\" name=\"formradio1\" style=\"", "\" alt=\"Demo Image\">",
         "<img height=\"40\" height=\"90\" name=\"formradio1\" id=\"clase\" alt=\"Demo Image\">"},
        {"btnTextarea", "Textarea", "<Textarea cols=\"20\" rows=\"5\" style=\"", "\">" + kTextareaText,
         "<Textarea cols=\"20\" rows=\"5\" id=\"clase\">" + kTextareaText},
        {"btndiv", "DIV", "<div style=\"", "\">" + kLorem + "</div>", "<div id=\"clase\">" + kLorem + "</div>"},
        {"btnSpan", "Span", "<span style=\"", "\">" + kLorem + "</span>", "<span id=\"clase\">" + kLorem + "</span>"},
        {"btnPa", "<P>", "<P style=\"", "\">" + kLorem + "</P>", "<P id=\"clase\">" + kLorem + "</P>"},
        {"btnTable", "Table", "<table border=\"1\" cellspacing=\"2\" style=\"",
         "\"><tr><td>" + kLorem + "</td></tr></table>",
         "<table border=\"1\" cellspacing=\"2\" id=\"clase\"><tr><td>" + kLorem + "</td></tr></table>"},
        {"btnCell", "Table Cell", "<table border=\"1\" cellspacing=\"2\"><tr><td style=\"",
         "\">" + kLorem + "</td></tr></table>",
         "<table border=\"1\" cellspacing=\"2\"><tr><td id=\"clase\">" + kLorem + "</td></tr></table>"},
    };
    return cases;
}

// Compares name, caption, before and after in index order. The `element` column belongs only to
// the sample page tests.
TEST(SampleElements, AreTheFifteenSamplesInMenuOrderToTheByte)
{
    const auto &samples = sampleElements();
    const auto &cases = sampleCases();
    // ASSERT rather than EXPECT, so a count mismatch stops before the loop indexes past the
    // shorter list.
    ASSERT_EQ(samples.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Labels each failure with the sample's name, since the cases share one loop.
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(samples[i].name, cases[i].name);
        EXPECT_EQ(samples[i].caption, cases[i].caption);
        EXPECT_EQ(samples[i].before, cases[i].before);
        EXPECT_EQ(samples[i].after, cases[i].after);
    }
}

TEST(SampleElements, ButtonIsTheDefault)
{
    // Guards the size_t cast below: a negative index would wrap to a huge value and at() would
    // throw instead of failing clearly.
    ASSERT_GE(defaultSampleIndex(), 0);
    EXPECT_EQ(sampleElements().at(size_t(defaultSampleIndex())).caption, "Button");
}

TEST(SamplePageTemplate, IsTheTwentyEightLinesEachEndedByCrLf)
{
    // The whole template is exactly head, "%STL%", middle, "%CNT%", tail. The style text goes
    // inside the "#clase" rule, and the element and script go after the body opens.
    EXPECT_EQ(samplePageTemplate(), kTemplateHead + "%STL%" + kTemplateMiddle + "%CNT%" + kTemplateTail);
    EXPECT_EQ(splitLines(samplePageTemplate()).size(), 28u);
}

// ---------------------------------------------------------- scroll script

TEST(ScrollScript, IsOneScriptElementWrappedInACommentWithItsPlaceholders)
{
    const std::string &script = scrollScript();
    // The script must begin and end exactly like this, with its body hidden inside an HTML
    // comment.
    EXPECT_TRUE(script.starts_with("<script language=\"JavaScript\">\r\n<!--\r\n")) << script;
    EXPECT_TRUE(script.ends_with("//-->\r\n</script>\r\n")) << script;
    // Each of the four variable declarations appears once, written with its CRLF.
    for (const char *line : {"var px = %PX%;\r\n", "var py = %PY%;\r\n", "var opx = 0;\r\n", "var opy = 0;\r\n"})
        EXPECT_EQ(occurrences(script, line), 1u) << line;
    EXPECT_EQ(occurrences(script, "%PX%"), 1u);
    EXPECT_EQ(occurrences(script, "%PY%"), 1u);
    // The navigation that carries the position out of the page: "|STOPPOS|", then px, "|", py,
    // "|". This is the form parseScrollMessage reads below.
    EXPECT_EQ(occurrences(script, "self.location = '|STOPPOS|'+px+'|'+py+'|';"), 1u);
    for (const char *function : {"function setpxy()", "function scrollpos()", "function checkpos()",
                                 "function starttimer()", "function stoptimer()"})
        EXPECT_EQ(occurrences(script, function), 1u) << function;
    // Each timer call is checked as exact text, with its delay, once.
    EXPECT_EQ(occurrences(script, "setTimeout(checkpos, 800)"), 1u);
    EXPECT_EQ(occurrences(script, "setTimeout(setpxy, 10)"), 1u);
}

// The page builders find their places by these texts; the script must not
// hold any of them, or it would take the place of the page's own.
TEST(ScrollScript, HoldsNoTextThePageBuildersLookFor)
{
    const std::string &script = scrollScript();
    // Checked without regard to letter case, because the builders match "<body", "</head>" and the
    // rest whatever their case. A single hit inside the script would be taken for the page's own
    // tag or placeholder.
    for (const char *text : {"</head>", "</body>", "<body", "<html", "<link ", "%CSSFILE%", "%STL%", "%CNT%"})
        EXPECT_FALSE(containsNoCase(script, text)) << text;
    // The empty style attribute with a following space is also a text the builders look for, so
    // the script must not contain it.
    EXPECT_EQ(script.find("style=\"\" "), std::string::npos);
}

// ------------------------------------------------------------- style text

TEST(StyleText, JoinsTheDeclarationLinesWithSemicolonsAndDropsComments)
{
    struct Case {
        const char *declarations;
        const char *style;
    };
    // Each pair is declarations in, style text out. As these cases show, each CRLF becomes "; ",
    // so an empty line adds a lone "; ". A last line with no line end gets nothing added. A
    // comment is dropped and the spaces around it are kept, as in "color: red ; ".
    const Case cases[] = {
        {"color: red\r\nmargin: 0\r\n", "color: red; margin: 0; "},
        {"", ""},
        {"color: red", "color: red"},
        {"/* note */\r\ncolor: red\r\n", "; color: red; "},
        {"color: red /* why */\r\n", "color: red ; "},
        {"background: url(a.png)\r\n\r\n", "background: url(a.png); ; "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(styleText(c.declarations), c.style) << c.declarations;
}

// ------------------------------------------------------------ sample page

TEST(BuildSamplePage, ShowsEachSampleWithIdClaseInTheTemplate)
{
    // Two CRLF-ended lines, so their style text is "color: red; margin: 0; ".
    const std::string declarations = "color: red\r\nmargin: 0\r\n";
    for (const SampleCase &c : sampleCases()) {
        // The body sample has no element in the template; it gets its own test below.
        if (c.element.empty())
            continue; // Body: its own page, below
        SCOPED_TRACE(c.name);
        // Expected page: the style text plus one ";" of the builder's own, giving "color: red;
        // margin: 0; ;". Then the scroll script filled with 12 and 34 goes right after the body
        // opens, before the sample. In the sample, the empty style attribute has become
        // id="clase".
        EXPECT_EQ(buildSamplePage(c.before, c.after, declarations, 12, 34), kTemplateHead + "color: red; margin: 0; ;" +
                                                                                kTemplateMiddle + scriptAt(12, 34) +
                                                                                c.element + kTemplateTail);
    }
}

TEST(BuildSamplePage, BodySampleIsItsOwnPageWithoutTheTemplate)
{
    // The body sample is first in the menu order.
    const SampleCase &body = sampleCases().front();
    // With no template, the page is "<html>", then the script, then the body element with the
    // style text inside its own attribute. The builder adds no ";" there.
    EXPECT_EQ(buildSamplePage(body.before, body.after, "color: red\r\nmargin: 0\r\n", 0, 0),
              "<html>" + scriptAt(0, 0) + "<BODY style=\"color: red; margin: 0; \">Some text on the body.</body>");
    // Any element opening a body counts as the body, letter case ignored.
    EXPECT_EQ(buildSamplePage("<body class=\"x\" style=\"", "\">", "", 5, 6),
              "<html>" + scriptAt(5, 6) + "<body class=\"x\" style=\"\">");
}

// An empty declaration text still gives the rule its ";", so the "#clase" rule is never empty.
TEST(BuildSamplePage, WithoutDeclarationsTheRuleHoldsASemicolon)
{
    const auto &button = sampleElements().at(size_t(defaultSampleIndex()));
    const std::string page = buildSamplePage(button.before, button.after, "", 0, 0);
    // Here "%STL%" becomes just ";".
    EXPECT_EQ(page, kTemplateHead + ";" + kTemplateMiddle + scriptAt(0, 0) +
                        "<input type=\"Button\" id=\"clase\" value=\"Button\">" + kTemplateTail);
    // The filled script holds the two position declarations next to each other, px first.
    EXPECT_NE(page.find("var px = 0;\r\nvar py = 0;\r\n"), std::string::npos);
}

// The placeholders and the empty style attribute are taken where the
// template and the sample have them, never from what the author wrote.
TEST(BuildSamplePage, DeclarationsThatLookLikePlaceholdersStayAsWritten)
{
    const auto &button = sampleElements().at(size_t(defaultSampleIndex()));
    // The declaration line gets "; " from its CRLF, and the template's ";" follows. None of the
    // placeholder-like text inside it is replaced.
    const std::string declarations = "content: \"%CNT% %PX% %PY% style=\"\" \"\r\n";
    EXPECT_EQ(buildSamplePage(button.before, button.after, declarations, 7, 8),
              kTemplateHead + "content: \"%CNT% %PX% %PY% style=\"\" \"; ;" + kTemplateMiddle + scriptAt(7, 8) +
                  "<input type=\"Button\" id=\"clase\" value=\"Button\">" + kTemplateTail);
}

// -------------------------------------------------------------- host page

struct HostCase {
    // Case label, printed when the expectation fails.
    const char *name;
    // The page as the author wrote it.
    std::string page;
    std::string opened; // stylesheet opened through the open dialog
    // Expected prepareHostPage output.
    std::string prepared;
};

// "no head" and "no html" show the html tag coming back as "<HTML><HEAD>" plus the placeholder
// plus "</HEAD>". A page that already has a plain "<head>" has that tag turned into "<HEAD>"
// followed by the placeholder. A missing body is wrapped as "<BODY>" at the head's end and
// "</BODY>" at the very end of the page.
TEST(PrepareHostPage, PutsThePlaceholderInTheHeadAndCompletesThePage)
{
    // The placeholder stands on its own line, and buildHostPage later replaces it with the
    // stylesheet link.
    const std::string ph = "\r\n%CSSFILE%\r\n";
    // The link cases show the first "<link" in lower case renamed to "<removed_link", and an
    // upper-case "<LINK" kept. The opened stylesheet's link, written exactly as the test builders
    // write it, is dropped whole.
    const HostCase cases[] = {
        {"whole page", "<html><head><title>T</title></head><body>x</body></html>", "",
         "<html><HEAD>" + ph + "<title>T</title></head><body>x</body></html>"},
        {"upper-case page", "<HTML><HEAD></HEAD><BODY></BODY></HTML>", "",
         "<HTML><HEAD>" + ph + "</HEAD><BODY></BODY></HTML>"},
        {"no head", "<html><body>x</body></html>", "", "<HTML><HEAD>" + ph + "</HEAD><body>x</body></html>"},
        {"no html", "<body>x</body>", "", "<HTML><HEAD>" + ph + "</HEAD><body>x</body>"},
        {"no body", "<html><head></head>text</html>", "", "<html><HEAD>" + ph + "</HEAD><BODY>text</html></BODY>"},
        {"plain text", "Hello", "", "<HTML><HEAD>" + ph + "</HEAD><BODY>Hello</BODY>"},
        {"empty", "", "", "<HTML><HEAD>" + ph + "</HEAD><BODY></BODY>"},
        {"closing head only", "<html><head id=\"h\"><title>T</title></head><body></body></html>", "",
         "<HTML><HEAD>" + ph + "<head id=\"h\"><title>T</title></head><body></body></html>"},
        // An html tag with attributes is kept, and the head follows it.
        {"html with attributes, no head", "<html lang=\"es\"><body>x</body></html>", "",
         "<html lang=\"es\"><HEAD>" + ph + "</HEAD><body>x</body></html>"},
        {"html with attributes, head", "<html lang=\"es\"><head><title>T</title></head><body></body></html>", "",
         "<html lang=\"es\"><HEAD>" + ph + "<title>T</title></head><body></body></html>"},
        {"html and head with attributes", "<html lang=\"es\"><head profile=\"p\"></head><body></body></html>", "",
         "<html lang=\"es\"><HEAD>" + ph + "<head profile=\"p\"></head><body></body></html>"},
        {"html tag over two lines", "<!DOCTYPE html>\r\n<html\r\n lang=\"en\">\r\n<body></body></html>", "",
         "<!DOCTYPE html>\r\n<html\r\n lang=\"en\"><HEAD>" + ph + "</HEAD>\r\n<body></body></html>"},
        // "<header>" is no head.
        {"header element", "<html lang=\"en\"><body><header>x</header></body></html>", "",
         "<html lang=\"en\"><HEAD>" + ph + "</HEAD><body><header>x</header></body></html>"},
        {"two stylesheet links",
         "<html><head><link href=\"site.css\" rel=\"stylesheet\"><LINK href=\"print.css\" rel=\"stylesheet\">"
         "</head><body></body></html>",
         "",
         "<html><HEAD>" + ph +
             "<removed_link href=\"site.css\" rel=\"stylesheet\"><LINK href=\"print.css\" rel=\"stylesheet\">"
             "</head><body></body></html>"},
        {"opened stylesheet link removed",
         "<html><head><link rel=\"icon\" href=\"i.png\"><link href=\"my.css\" type=\"text/css\" "
         "rel=\"StyleSheet\"><link href=\"other.css\" type=\"text/css\" rel=\"StyleSheet\"></head><body></body>"
         "</html>",
         "my.css",
         "<html><HEAD>" + ph +
             "<removed_link rel=\"icon\" href=\"i.png\"><link href=\"other.css\" type=\"text/css\" "
             "rel=\"StyleSheet\"></head><body></body></html>"},
        {"opened stylesheet not linked",
         "<html><head><link href=\"a.css\" rel=\"x\"><link href=\"b.css\" type=\"text/css\" rel=\"StyleSheet\">"
         "</head><body></body></html>",
         "my.css",
         "<html><HEAD>" + ph +
             "<removed_link href=\"a.css\" rel=\"x\"><link href=\"b.css\" type=\"text/css\" rel=\"StyleSheet\">"
             "</head><body></body></html>"},
        // The opened stylesheet's link is only found written exactly so.
        {"opened stylesheet link as first link",
         "<html><head><link href=\"my.css\" type=\"text/css\" "
         "rel=\"StyleSheet\"></head><body></body></html>",
         "my.css",
         "<html><HEAD>" + ph +
             "<removed_link href=\"my.css\" type=\"text/css\" rel=\"StyleSheet\"></head><body></body></html>"},
    };
    // The second argument is the stylesheet opened through the dialog; empty means none.
    for (const HostCase &c : cases)
        EXPECT_EQ(prepareHostPage(c.page, c.opened), c.prepared) << c.name;
}

// Building fills the placeholder with the link and puts the filled script with "\r\n</HEAD>" where
// "</head>" stood. The marker goes before the body end, which comes out as lower-case "</body>".
// Without a body end the marker goes at the very end of the page.
TEST(BuildHostPage, LinksTheStylesheetAddsTheScriptAndTheScreenMarker)
{
    const std::string ph = "\r\n%CSSFILE%\r\n";
    struct Case {
        const char *name;
        std::string prepared;
        std::string page;
    };
    // The original head end is replaced, and it comes back in upper case after the script.
    const std::string script = scriptAt(5, 7) + "\r\n</HEAD>";
    // The last two arguments of buildHostPage set the marker's left and top.
    const std::string mark = marker(1920, 1080);
    const Case cases[] = {
        {"whole page", "<html><HEAD>" + ph + "<title>T</title></head><body>x</body></html>",
         "<html><HEAD>\r\n" + kRelativeLink + "\r\n<title>T</title>" + script + "<body>x" + mark + "</body></html>"},
        {"upper-case body end", "<HTML><HEAD>" + ph + "</HEAD><BODY>x</BODY></HTML>",
         "<HTML><HEAD>\r\n" + kRelativeLink + "\r\n" + script + "<BODY>x" + mark + "</body></HTML>"},
        {"no body end", "<HTML><HEAD>" + ph + "</HEAD><BODY>x",
         "<HTML><HEAD>\r\n" + kRelativeLink + "\r\n" + script + "<BODY>x" + mark},
        // A page edited by hand may have lost its placeholder or its head.
        {"no placeholder, no head end", "<p>x</p>", "<p>x" + std::string("</p>") + mark},
        {"own placeholders stay", "<html><HEAD>" + ph + "<title>%PX% %PY%</title></head><body></body></html>",
         "<html><HEAD>\r\n" + kRelativeLink + "\r\n<title>%PX% %PY%</title>" + script + "<body>" + mark +
             "</body></html>"},
    };
    // Arguments: prepared page, link form, preview folder, scroll position 5 and 7, marker
    // position 1920 and 1080.
    for (const Case &c : cases)
        EXPECT_EQ(buildHostPage(c.prepared, LinkForm::Relative, "/site/", 5, 7, 1920, 1080), c.page) << c.name;
}

TEST(BuildHostPage, FileAddressLinkNamesTheStylesheetInThePreviewFolder)
{
    struct Case {
        const char *folder;
        const char *href;
    };
    // Expected file addresses: backslashes turned into slashes after a drive letter, and space,
    // "#" and "%" percent-escaped. For example, "/home/C#/50%/" becomes "/home/C%23/50%25/".
    const Case cases[] = {
        {"/home/ana/site/", "file:///home/ana/site/~tmp.css"},
        {"/home/a b/site/", "file:///home/a%20b/site/~tmp.css"},
        {"c:\\web\\site\\", "file:///c:/web/site/~tmp.css"},
        {"/home/C#/50%/", "file:///home/C%23/50%25/~tmp.css"},
    };
    for (const Case &c : cases) {
        // A prepared page holding the placeholder, an upper-case head end and a body end.
        const std::string page = buildHostPage("<html><HEAD>\r\n%CSSFILE%\r\n</HEAD><BODY></BODY></html>",
                                               LinkForm::FileAddress, c.folder, 0, 0, 800, 600);
        // The link is built with the file address in its href, then comes the script at position
        // 0,0, then the marker at 800 by 600.
        EXPECT_EQ(page, "<html><HEAD>\r\n<link href=\"" + std::string(c.href) +
                            "\" type=\"text/css\" rel=\"StyleSheet\">\r\n" + scriptAt(0, 0) + "\r\n</HEAD><BODY>" +
                            marker(800, 600) + "</body></html>")
            << c.folder;
    }
}

TEST(BuildHostPage, PreparedPagesWithoutHeadOrHtmlGetEverything)
{
    // Pages without a head, without any tags, and with an html tag carrying attributes.
    for (const char *page : {"<body>x</body>", "x", "<html lang=\"es\"><body>x</body></html>"}) {
        // Runs both steps in order, as a page goes from prepareHostPage to buildHostPage.
        const std::string built = buildHostPage(prepareHostPage(page, ""), LinkForm::Relative, "/s/", 1, 2, 3, 4);
        // Exactly one link, one script followed by the head end, and one marker followed by the
        // body end: nothing is missing or doubled.
        EXPECT_EQ(occurrences(built, kRelativeLink), 1u) << page;
        EXPECT_EQ(occurrences(built, scriptAt(1, 2) + "\r\n</HEAD>"), 1u) << page;
        EXPECT_EQ(occurrences(built, marker(3, 4) + "</body>"), 1u) << page;
        // No placeholder is left for the browser to show.
        EXPECT_EQ(built.find("%CSSFILE%"), std::string::npos) << page;
    }
}

// --------------------------------------------------------- scroll message

TEST(ParseScrollMessage, ReadsThePositionAndLeavesOtherAddressesAlone)
{
    struct Case {
        const char *address;
        bool isScroll;
        int px;
        int py;
    };
    // The message may follow any folder, and its bars may be raw or written "%7C" in either letter
    // case. The marker must be upper case and begin with a bar. A field that is not a plain
    // decimal number, such as one with spaces, a fraction or one too long for int, reads as 0; a
    // minus sign is kept.
    const Case cases[] = {
        {"|STOPPOS|0|0|", true, 0, 0},
        {"file:///c:/x/|STOPPOS|120|40|", true, 120, 40},
        {"file:///tmp/x/%7CSTOPPOS%7C120%7C40%7C", true, 120, 40},
        {"file:///tmp/x/%7cSTOPPOS%7c3%7c4%7c", true, 3, 4},
        {"file:///home/a%20b/%7CSTOPPOS%7C0%7C2500%7C", true, 0, 2500},
        // A folder may hold "|" itself: the message is the last part.
        {"file:///tmp/a|b/%7CSTOPPOS%7C9%7C8%7C", true, 9, 8},
        {"file:///tmp/a%7Cb%7C/|STOPPOS|9|8|", true, 9, 8},
        // Fields that are not numbers count as 0.
        {"|STOPPOS|x|40|", true, 0, 40},
        {"|STOPPOS|120|", true, 120, 0},
        {"|STOPPOS|", true, 0, 0},
        {"|STOPPOS|12.5|7|", true, 0, 7},
        {"|STOPPOS| 12|7 |", true, 0, 0},
        {"|STOPPOS|99999999999999999999|1|", true, 0, 1},
        {"|STOPPOS|-3|4|", true, -3, 4},
        {"|STOPPOS|%ZZ|4|", true, 0, 4},
        // Ordinary navigations.
        {"file:///tmp/x/~tmp.htm", false, 0, 0},
        {"about:blank", false, 0, 0},
        {"https://example.org/a|b|c", false, 0, 0},
        {"|stoppos|1|2|", false, 0, 0},
        {"STOPPOS|1|2|", false, 0, 0},
        {"file:///home/a|STOPPOS|x/~tmp.htm", false, 0, 0},
        {"", false, 0, 0},
    };
    // All three fields are compared even for ordinary navigations, so those must come back with
    // both coordinates 0.
    for (const Case &c : cases) {
        const ScrollMessage message = parseScrollMessage(c.address);
        EXPECT_EQ(message.isScroll, c.isScroll) << c.address;
        EXPECT_EQ(message.px, c.px) << c.address;
        EXPECT_EQ(message.py, c.py) << c.address;
    }
}

// -------------------------------------------------------- external browsers

TEST(ParseBrowsers, ReadsCaptionCommandAndIconAndSkipsBadLines)
{
    struct Case {
        const char *name;
        const char *navs;
        std::vector<ExternalBrowser> browsers;
    };
    // Lines are split at CRLF, LF or a lone CR. Fields are separated by tabs: caption, command,
    // icon number. Quotes and spaces in the command are kept. A line whose icon is missing, not a
    // number, or has a leading space is skipped, as is an empty line. Fields after the third are
    // ignored.
    const Case cases[] = {
        {"empty", "", {}},
        {"one", "Firefox\tfirefox\t3", {{"Firefox", "firefox", 3}}},
        {"line ends of every kind",
         "Firefox\tfirefox -new-window\t0\r\nChromium\t\"/opt/My Apps/chromium\"\t1\nLynx\tlynx\t2\rLast\tlast\t4\r\n",
         {{"Firefox", "firefox -new-window", 0},
          {"Chromium", "\"/opt/My Apps/chromium\"", 1},
          {"Lynx", "lynx", 2},
          {"Last", "last", 4}}},
        {"icon not a number skipped, the rest read",
         "Firefox\tfirefox\t0\r\nBroken\tbroken\tX\r\nNoIcon\tnoicon\r\n\r\nOpera\topera\t "
         "2\r\nKonqueror\tkonqueror\t5",
         {{"Firefox", "firefox", 0}, {"Konqueror", "konqueror", 5}}},
        {"extra fields ignored", "A\ta\t1\tmore", {{"A", "a", 1}}},
    };
    for (const Case &c : cases) {
        const auto browsers = parseBrowsers(c.navs);
        // ASSERT, so the loop never indexes past the expected list when the counts differ.
        ASSERT_EQ(browsers.size(), c.browsers.size()) << c.name;
        for (size_t i = 0; i < browsers.size(); ++i) {
            EXPECT_EQ(browsers[i].caption, c.browsers[i].caption) << c.name;
            EXPECT_EQ(browsers[i].command, c.browsers[i].command) << c.name;
            EXPECT_EQ(browsers[i].icon, c.browsers[i].icon) << c.name;
        }
    }
}

TEST(BrowserPageAddress, IsTheFileAddressOfThePreviewPage)
{
    struct Case {
        const char *folder;
        const char *address;
    };
    const Case cases[] = {
        {"/home/a b/", "file:///home/a%20b/~tmp.htm"},
        {"/tmp/site/", "file:///tmp/site/~tmp.htm"},
        {"/home/a  b/c d/", "file:///home/a%20%20b/c%20d/~tmp.htm"},
        // A folder with a drive letter keeps its backslashes.
        {"c:\\My Site\\", "file:///c:\\My%20Site\\~tmp.htm"},
        // Bytes that would end the path or start an escape are escaped too.
        {"/home/C#/50%/what?/", "file:///home/C%23/50%25/what%3F/~tmp.htm"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(browserPageAddress(c.folder), c.address) << c.folder;
}

TEST(WithBaseAddress, GoesRightAfterTheHeadOrHtmlTagElseFirst)
{
    // The base tag names the folder as a file address, with space escaped as "%20" and the double
    // quote as "%22", so the quote cannot close the href.
    const std::string base = "<base href=\"file:///site/a%20b/%22q%22/\">";
    // Each case is page in, expected page out. The base tag goes right after a head tag that has
    // attributes, otherwise right after the html tag, otherwise at the very start. "<header>" does
    // not count as a head tag.
    const std::pair<const char *, std::string> cases[] = {
        {"<html><head><title>x</title></head><body>", "<html><head>" + base + "<title>x</title></head><body>"},
        {"<HTML lang=\"es\"><HEAD class=\"h\"><body>", "<HTML lang=\"es\"><HEAD class=\"h\">" + base + "<body>"},
        {"<html><header>x</header>", "<html>" + base + "<header>x</header>"},
        {"<p>no tags</p>", base + "<p>no tags</p>"},
    };
    for (const auto &[page, expected] : cases)
        EXPECT_EQ(withBaseAddress(page, "/site/a b/\"q\"/"), expected) << page;
}

} // namespace
