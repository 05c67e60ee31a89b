#include "session/sourcecaret.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// A text with the caret marked by "|".
struct Marked {
    QString text;
    qsizetype caret;
};

Marked marked(const char *withCaret)
{
    QString text = QString::fromUtf8(withCaret);
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    return {text, caret};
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
        {"p|", false, "", ""},
        {"a{é|:ü}", true, "é:ü", ""}, // characters, not bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Marked m = marked(c.text);
        EXPECT_EQ(inCarets(m.text, m.caret), c.inside);
        if (c.inside) {
            EXPECT_EQ(GetCurrentCss(m.text, m.caret), QString::fromUtf8(c.current));
        }
        EXPECT_EQ(GetCssNext(m.text, m.caret), QString::fromUtf8(c.next));
    }
}
