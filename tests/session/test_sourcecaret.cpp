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
