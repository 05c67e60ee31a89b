// The HTML tokenizer and the template built from a page: attributes read as
// browsers read them, references, raw style text, the page's encoding,
// which names become rules, and the template's file name.

#include "core/cssparse.h"
#include "core/htmltemplate.h"
#include "core/writer.h"

#include <gtest/gtest.h>

#include <set>

using namespace velmora;

namespace {

// The selectors of the rules a template of `page` holds, as parsed.
std::vector<std::string> templateRules(std::string_view page)
{
    // The template text is parsed back into a stylesheet, so rules are compared as the CSS parser
    // reads them, not as raw text.
    Stylesheet sheet;
    Parse(sheet, templateFromPage(page));
    std::vector<std::string> names;
    // Trimming drops the blanks the parser keeps in selector names, so "p " compares equal to "p".
    for (const TSelectorData *node : sheet.nodesInTreeOrder())
        names.push_back(std::string(trimmed(node->Name)));
    // Sorting makes the expected lists alphabetical ("#main" before ".box") instead of following
    // the tags/classes/IDs group order.
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

// Tag names come out upper-cased while attribute names keep their spelling. Tab and newline
// separate attributes like blanks do. The four items are the div, the decoded text, the closing
// tag with a "/" prefix, and "<br/>" as one tag.
TEST(HyperParse, TagsAttributesAndText)
{
    THyperParse page;
    ASSERT_TRUE(page.ParseText("<div\tid=\"main\"\nCLASS='a b' hidden data-x=1>Hi &amp; bye</DIV><br/>"));
    ASSERT_EQ(page.Count(), 4u);
    // Raw keeps the attribute as written, quotes included; Name and Value are split from it with
    // the quotes removed.
    const THtmlInfo &div = page.Items[0];
    EXPECT_EQ(div.IsTag, 1);
    EXPECT_EQ(div.TagName, "DIV");
    ASSERT_EQ(div.Params.size(), 4u);
    EXPECT_EQ(div.Params[0].Raw, "id=\"main\"");
    EXPECT_EQ(div.Params[0].Name, "id");
    EXPECT_EQ(div.Params[0].Value, "main");
    EXPECT_EQ(div.Params[1].Name, "CLASS");
    EXPECT_EQ(div.Params[1].Value, "a b");
    // A bare attribute has an empty Value, and its Raw is the name alone.
    EXPECT_EQ(div.Params[2].Raw, "hidden");
    EXPECT_EQ(div.Params[2].Value, "");
    EXPECT_EQ(div.Params[3].Value, "1");
    EXPECT_EQ(page.Items[1].IsTag, 0);
    EXPECT_EQ(page.Items[1].Text, "Hi & bye");
    EXPECT_EQ(page.Items[2].TagName, "/DIV");
    EXPECT_EQ(page.Items[3].TagName, "BR");
}

// A ">" inside a quoted value does not end the tag, and a "<" followed by a blank stays text. A
// comment is one "!--" item, so its inner tag is never read. Script and style content is raw text
// up to the closing tag, even "</script >" with a blank, so the "</b>" inside it and "&amp;" stay
// untouched.
TEST(HyperParse, QuotedGreaterThanCommentsAndRawText)
{
    THyperParse page;
    ASSERT_TRUE(page.ParseText("<a title=\"x > y\" id=q>1 < 2</a><!-- <b id=c> --><script>if (a<b) x='</b>';"
                               "</script ><style>ul > li { content: \"&amp;\" }</style>"));
    std::vector<std::string> tags;
    std::vector<std::string> texts;
    // Items are split into two lists by kind, keeping their order within each list.
    for (const THtmlInfo &item : page.Items)
        (item.IsTag ? tags : texts).push_back(item.IsTag ? item.TagName : item.Text);
    EXPECT_EQ(tags, (std::vector<std::string>{"A", "/A", "!--", "SCRIPT", "/SCRIPT", "STYLE", "/STYLE"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"1 < 2", "if (a<b) x='</b>';", "ul > li { content: \"&amp;\" }"}));
    EXPECT_EQ(page.Items[0].Params[0].Value, "x > y");
    EXPECT_EQ(page.Items[0].Params[1].Value, "q");
}

// Numeric references take decimal or hex with either "x" case, and "&#X43" shows the semicolon is
// optional for them. The nbsp reference and "&#160;" both become plain blanks, as does "&#9;".
// Numbers outside Unicode, empty numbers, unknown names, a lone "&" and "&amp" without ";" stay as
// written. Named references match case: "Eacute" and "eacute" give different results.
TEST(DecodeEntities, NamedAndNumericReferences)
{
    const std::pair<const char *, const char *> cases[] = {
        {"&amp;&lt;&gt;&quot;", "&<>\""},
        {"caf&eacute; &copy; &yuml;", "caf\xC3\xA9 \xC2\xA9 \xC3\xBF"},
        {"a&nbsp;b&#9;c&#160;d", "a b c d"},
        {"&#65;&#x42;&#X43", "ABC"},
        {"&#8364; &#x1F600;", "\xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"&#xD800; &#x110000; &#; &#x;", "&#xD800; &#x110000; &#; &#x;"},
        {"&bogus; a & b &amp", "&bogus; a & b &amp"},
        {"&Eacute;&eacute;", "\xC3\x89\xC3\xA9"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(decodeEntities(in), out) << in;
}

// Encoding is chosen in this order: a UTF-8 mark is stripped, a UTF-16 little-endian mark
// converts, and a meta charset in either form is obeyed. Without any hint, valid UTF-8 is kept and
// other bytes are read as Windows-1252.
TEST(PageText, EncodingFromMarkMetaOrBytes)
{
    EXPECT_EQ(pageTextAsUtf8("\xEF\xBB\xBF<p>\xC3\xA9"), "<p>\xC3\xA9");
    // The length is given explicitly because the text holds zero bytes, which would end a C string
    // early.
    EXPECT_EQ(pageTextAsUtf8(std::string("\xFF\xFE<\0p\0>\0", 8)), "<p>");
    // The declared charset wins even over valid UTF-8, so each byte of the two-byte sequence
    // becomes its own character.
    EXPECT_EQ(pageTextAsUtf8("<meta charset=\"windows-1252\"><p>\xC3\xA9"),
              "<meta charset=\"windows-1252\"><p>\xC3\x83\xC2\xA9");
    EXPECT_EQ(pageTextAsUtf8("<meta http-equiv=Content-Type content='text/html; charset=ISO-8859-1'>\xE9"),
              "<meta http-equiv=Content-Type content='text/html; charset=ISO-8859-1'>\xC3\xA9");
    EXPECT_EQ(pageTextAsUtf8("<p>\xC3\xA9"), "<p>\xC3\xA9");
    EXPECT_EQ(pageTextAsUtf8("<p>\xE9t\xE9"), "<p>\xC3\xA9t\xC3\xA9");
}

// A leading digit, alone or after a leading hyphen, becomes its hex code plus a blank ("1st" gives
// "\31 st"). A lone hyphen, punctuation and blanks get a backslash. Tab becomes "\9 ", while
// non-ASCII bytes, "_" and inner hyphens pass unchanged.
TEST(CssIdentifier, EscapesWhatCssWouldReadOtherwise)
{
    const std::pair<const char *, const char *> cases[] = {
        {"main", "main"},
        {"1st", "\\31 st"},
        {"a.b", "a\\.b"},
        {"-2x", "-\\32 x"},
        {"-", "\\-"},
        {"a:b", "a\\:b"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"_x-y", "_x-y"},
        {"a b", "a\\ b"},
        {"tab\there", "tab\\9 here"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(cssIdentifier(in), out) << in;
}

// Which rules a page gives.
TEST(BuildTemplate, RulesOfAPage)
{
    struct Case {
        const char *page;
        Names rules;
    };
    // Each distinct id gives a "#" rule and each distinct class gives a "." rule. The class "box"
    // used twice, or an id already written in a style block, still yields one rule.
    const Case cases[] = {
        {"<div id=\"main\" class=\"box\"><p class=\"box\">", {"#main", ".box"}},
        // Whole names: neither a longer name nor the page's CSS text hides one.
        {"<a class=\"nav-item\"><a class=\"nav\">", {".nav", ".nav-item"}},
        {"<style>p { color: #fff }</style><div id=\"fff\">", {"#fff", "p"}},
        {"<style>#main { color: red }</style><div id=main>", {"#main"}},
        // Only the attributes named id and class, any letter case.
        {"<object classid=\"x\" data-id=\"y\" valid=\"z\"><b CLASS=\"Up\" ID=\"Top\">", {"#Top", ".Up"}},
        // Several classes: one rule each.
        {"<p class=\" a\tb\nc  \">", {".a", ".b", ".c"}},
        // Nothing to name: empty, absent, server markup, comments.
        {"<p class=\"\" id><p id=\"<?php echo $id ?>\" class=\"<%= c %>\"><!-- <div id=\"c\"> -->", {}},
        // Escaped as identifiers, references decoded first.
        {"<p id=\"1st\" class=\"a.b caf&eacute;\">", {"#\\31 st", ".a\\.b", ".caf\xC3\xA9"}},
        // Unquoted and single-quoted values.
        {"<p id=one class='two three'>", {"#one", ".three", ".two"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(templateRules(c.page), c.rules) << c.page;
}

// Style content is copied byte for byte, CR LF and ">" included, and the HTML comment markers
// around it are dropped. Class "b", already defined there, is not added a second time, so four
// rules result.
TEST(BuildTemplate, StyleBlocksAreTakenOverAsWritten)
{
    const std::string css = "a::before { content: \"x > y; {\" }\r\n"
                            "ul > li { color: red }\r\n"
                            ".b { background: url(data:image/png;base64,AA==) } /* &amp; */";
    const std::string page = "<html><head><style type=\"text/css\">\r\n<!--\r\n" + css +
                             "\r\n-->\r\n</style></head><body class=\"b k\"></body></html>";
    const std::string text = templateFromPage(page);
    EXPECT_NE(text.find(css), std::string::npos) << text;
    EXPECT_EQ(text.find("<!--"), std::string::npos);
    EXPECT_EQ(templateRules(page), (Names{".b", ".k", "a::before", "ul > li"}));
    // The rules stay where the page has them: the style block first.
    EXPECT_LT(text.find("ul > li"), text.find(".k"));
}

// The callback returns false on its third call, which makes templateFromPage give up and return an
// empty string. No report follows that refusal, so reports stays at 3. Each call must have done no
// greater than total.
TEST(BuildTemplate, StopsWhenProgressSaysSo)
{
    std::string page;
    // 20000 distinct classes give enough work to reach at least three progress reports.
    for (int i = 0; i < 20000; ++i)
        page += "<div class=\"c" + std::to_string(i) + "\"></div>";
    size_t reports = 0;
    EXPECT_EQ(templateFromPage(page,
                               [&](size_t done, size_t total) {
                                   EXPECT_LE(done, total);
                                   return ++reports < 3;
                               }),
              "");
    EXPECT_EQ(reports, 3u);
    EXPECT_FALSE(templateFromPage(page, [](size_t, size_t) { return true; }).empty());
}

// Only the extension after the last dot of the file name is replaced ("a.b.php" gives "a.b.css").
// A dot in the folder ("/w.d") is not an extension. When a name is taken, "[n]" goes before
// ".css", with n counting up from 1 until exists says no.
TEST(TemplateFileName, FirstFreeName)
{
    std::set<std::string> files;
    // The lambda answers from the set, so the test decides which names count as taken.
    const auto exists = [&](const std::string &name) { return files.count(name) > 0; };
    EXPECT_EQ(templateFileName("/w/page.html", exists), "/w/page.css");
    files = {"/w/page.css", "/w/page[1].css"};
    EXPECT_EQ(templateFileName("/w/page.html", exists), "/w/page[2].css");
    EXPECT_EQ(templateFileName("/w.d/index", exists), "/w.d/index.css");
    EXPECT_EQ(templateFileName("/w/a.b.php", exists), "/w/a.b.css");
}

} // namespace
