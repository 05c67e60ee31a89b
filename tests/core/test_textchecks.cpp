// Selectors and definitions the tree refuses: each case names the text and
// the problem found in it (None: accepted).

#include "core/textchecks.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace velmora;

namespace {

// Pairs a text with the problem the check must report for it; string_view lets each row refer to a
// literal without copying it.
struct Case {
    std::string_view text;
    TextProblem problem;
};

TEST(SelectorProblem, StructureAndOpenRegionsAreFound)
{
    // The structure characters {, } and ; count only outside strings, comments and escapes.
    // Brackets must close with the kind they opened, so a[b) is unbalanced even though one bracket
    // opens and one closes. An open comment, string or bracket at the end is reported.
    const Case cases[] = {
        {"a:hover", TextProblem::None},
        {".main-nav", TextProblem::None},
        {"input[type=text]", TextProblem::None},
        {"a[title=\"x, y\"]", TextProblem::None},
        {"a[title=\"{;}\"]", TextProblem::None}, // inside a string: text, not structure
        {"li:nth-child(2n+1) > a", TextProblem::None},
        {"h1 /* main */ + p", TextProblem::None},
        {"a\\{b", TextProblem::None}, // an escaped brace is part of the name
        {"", TextProblem::None},
        {"a{", TextProblem::StructureCharacter},
        {"a}b", TextProblem::StructureCharacter},
        {"a;b", TextProblem::StructureCharacter},
        {"a /* open", TextProblem::UnclosedComment},
        {"a[title=\"x]", TextProblem::UnclosedString},
        {"a[title=x", TextProblem::UnbalancedBracket},
        {"a:not(.b", TextProblem::UnbalancedBracket},
        {"a]", TextProblem::UnbalancedBracket},
        {"a[b)", TextProblem::UnbalancedBracket},
    };
    for (const Case &c : cases)
        EXPECT_EQ(selectorProblem(c.text), c.problem) << c.text;
}

TEST(ValueProblem, StructureCountsOnlyOutsideBrackets)
{
    // Unlike a selector, a value may hold ; or } inside url(...) or inside quotes. Only outside
    // brackets and strings do these characters make a structure problem.
    const Case cases[] = {
        {"12px", TextProblem::None},
        {"url(a;b.png)", TextProblem::None},
        {"url('a}b.png')", TextProblem::None},
        {"'Times New Roman', serif", TextProblem::None},
        {"calc(100% - (2 * 4px))", TextProblem::None},
        {"red;", TextProblem::StructureCharacter},
        {"red} a{color:blue", TextProblem::StructureCharacter},
        {"url(a.png", TextProblem::UnbalancedBracket},
        {"\"Times", TextProblem::UnclosedString},
        {"red /* note", TextProblem::UnclosedComment},
    };
    for (const Case &c : cases)
        EXPECT_EQ(valueProblem(c.text), c.problem) << c.text;
}

TEST(DefinitionProblem, BracesCommentsAndStringsMustClose)
{
    // A definition may nest a balanced rule. A } with nothing to close, or a {, comment or string
    // left open, is reported; strings in either quote style must close.
    const Case cases[] = {
        {"color: red;\r\n", TextProblem::None},
        {"", TextProblem::None},
        {"content: \"}\";\r\n", TextProblem::None},
        {"/* { */ color: red;\r\n", TextProblem::None},
        {"a { color: red; }\r\n", TextProblem::None}, // nested rule, balanced
        {"color: red; }\r\n", TextProblem::UnbalancedBrace},
        {"a { color: red;\r\n", TextProblem::UnbalancedBrace},
        {"color: red; /* open\r\n", TextProblem::UnclosedComment},
        {"content: \"open\r\n", TextProblem::UnclosedString},
        {"font-family: 'Open Sans;\r\n", TextProblem::UnclosedString},
    };
    for (const Case &c : cases)
        EXPECT_EQ(definitionProblem(c.text), c.problem) << c.text;
}

} // namespace
