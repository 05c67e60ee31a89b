#include "session/sourcecaret.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmora;

namespace {

// A text with the caret marked by "|", split there.
CaretText marked(std::string_view withCaret)
{
    const std::size_t caret = withCaret.find('|');
    return {withCaret.substr(0, caret), withCaret.substr(caret + 1)};
}

} // namespace

TEST(SourceCaret, RuleAroundOrAfterTheCaret)
{
    struct Case {
        const char *text; // "|" marks the caret
        bool inside;
        const char *current; // GetCurrentCss, asked only inside a rule
        const char *next;    // GetCssNext
    } cases[] = {
        {"a{color|:red}", true, "color:red", ""},
        {"|a{x:1} b{y:2}", false, "", "x:1"},
        {"a{x:1} |b{y:2}", false, "", "y:2"},
        {"a{x:1} b{y:2}|", false, "", ""},
        {"a{x:1}| b{y:2}", false, "", "y:2"},
        {"a{|x:1}", true, "x:1", "x:1"},
        {"a{x:1|}", true, "x:1", ""},
        {"a{x:1\r\ny:2|\r\n}", true, "x:1\r\ny:2\r\n", ""},
        {"a{x:|1", true, "", ""}, // no closing brace
        {"|", false, "", ""},     // empty text
        {"|{x:1}", false, "", "x:1"},
        {"{|x:1}", true, "x:1", "x:1"},
        {"a{x:1}|}", false, "", ""},
        {"p|", false, "", ""},
        {"a{é|:ü}", true, "é:ü", ""},     // the caret after a character of two bytes
        {"a{x:1}é|", false, "", ""},      // ... after the rule
        {"é{|x:1}ü", true, "x:1", "x:1"}, // ... and before it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CaretText m = marked(c.text);
        EXPECT_EQ(inCarets(m), c.inside);
        if (c.inside) {
            EXPECT_EQ(GetCurrentCss(m), c.current);
        }
        EXPECT_EQ(GetCssNext(m), c.next);
    }
}

// Braces inside comments, strings and escapes are no structure, also when
// the comment or string runs across the caret (the split between the two
// pieces of the text).
TEST(SourceCaret, BracesInCommentsAndStringsDoNotCount)
{
    struct Case {
        const char *text; // "|" marks the caret
        bool inside;
        const char *current; // GetCurrentCss, asked only inside a rule
        const char *next;    // GetCssNext
    } cases[] = {
        {"/* {| */ a{x:1}", false, "", "x:1"},
        {"/* | { */ a{x:1}", false, "", "x:1"},
        {"a{content:\"}\"; x|:1}", true, "content:\"}\"; x:1", ""},
        {"a{content:'{'; x|:1}", true, "content:'{'; x:1", ""},
        {"a{x:1} /* b{|y:2}", false, "", ""},    // an unclosed comment
        {"a{x:1 /* } |", true, "", ""},          // ... inside a rule
        {"a{x:1}|", false, "", ""},              // right after a "}"
        {"a{x:\"}\"}|b{y:2}", false, "", "y:2"}, // ... after a string holding one
        {"a{x /* {| } */ y}", true, "x /* { } */ y", ""},
        {"a{x:1}/|* { */ b{y:2}", false, "", "y:2"},                  // the caret splits "/*"
        {"a{x:1}/*{*|/ b{y:2}", false, "", "y:2"},                    // ... and "*/"
        {"a{content:\"{|}\"; x:1}", true, "content:\"{}\"; x:1", ""}, // a string across the caret
        {"a{content:\"\\|\"}\"; x:1}", true, "content:\"\\\"}\"; x:1", ""},
        {"a{content:\"ab|c\r\n}", true, "content:\"abc\r\n", ""}, // a string ends with its line
        {"a{content:\"ab}\r\n|}", true, "content:\"ab}\r\n", ""},
        {"a\\{|x}", false, "", ""},          // an escaped brace
        {"a\\|{x}b{y}", false, "", "y"},     // ... escaped across the caret
        {"/*/ { */|a{x}", false, "", "x"},   // "/*/" does not close a comment
        {"a{x:1}/*| b{y:2}", false, "", ""}, // unclosed from the caret on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CaretText m = marked(c.text);
        EXPECT_EQ(inCarets(m), c.inside);
        if (c.inside) {
            EXPECT_EQ(GetCurrentCss(m), c.current);
        }
        EXPECT_EQ(GetCssNext(m), c.next);
    }
}

TEST(SourceCaret, CaretInsideACommentOrString)
{
    struct Case {
        const char *text; // "|" marks the caret
        bool inside;
    } cases[] = {
        {"/* a| */", true},      {"/* a */|", false},       {"/*| a */", true},      {"/|* a */", false},
        {"/* a |", true},        {"\"ab|\"", true},         {"\"ab\"|", false},      {"|\"ab\"", false},
        {"\"ab|\r\n", true},     {"\"ab\r\n|", false},      {"'a\\|'b'", true},      {"a{x:1}|", false},
        {"a{x:\"(\"|)}", false}, {"a{x /* \" */|}", false}, {"a{x:\"/*\"|}", false}, {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CaretText m = std::string_view(c.text).empty() ? CaretText{} : marked(c.text);
        EXPECT_EQ(caretPlace(m).inCommentOrString, c.inside);
    }
}

// Where a new rule goes: after the rule the caret is in, never inside a body.
TEST(SourceCaret, NewRulePlace)
{
    struct Case {
        const char *text;   // "|" marks the caret
        const char *placed; // the text with "#" where the rule goes; null: outside any rule
    } cases[] = {
        {"a{x|:1}\r\nb{}", "a{x:1}\r\n#b{}"},
        {"a{x|:1}  \r\nb{}", "a{x:1}  \r\n#b{}"}, // blanks before the break are no text
        {"a{x|:1}\nb{}", "a{x:1}\n#b{}"},
        {"a{x|:1} b{}", "a{x:1}\r\n# b{}"}, // other text after the "}"
        {"a{x|:1}", "a{x:1}\r\n#"},         // nothing after it
        {"a{|}", "a{}\r\n#"},
        {"a{content:\"}\"; x|:1}\r\n", "a{content:\"}\"; x:1}\r\n#"},
        {"a{x|:1 /* } */}\r\nb{}", "a{x:1 /* } */}\r\n#b{}"},
        {"a{x:1}\r\nb{|y}\r\nc{}", "a{x:1}\r\nb{y}\r\n#c{}"},
        {"a{x|:1", "a{x:1\r\n#"}, // a body without its "}"
        {"a{x|:1\r\n", "a{x:1\r\n#"},
        {"a{x:1}|\r\n", nullptr},
        {"|", nullptr},
        {"/* a{| */", nullptr},
        {"a{x:1}\r\n|b{}", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CaretText m = marked(c.text);
        const RuleInsertion insertion = ruleInsertion(m);
        ASSERT_EQ(insertion.inRule, c.placed != nullptr);
        if (!c.placed)
            continue;
        std::string whole = std::string(m.before) + std::string(m.after);
        whole.insert(insertion.position, insertion.lineBreakFirst ? "\r\n#" : "#");
        EXPECT_EQ(whole, c.placed);
    }
}
