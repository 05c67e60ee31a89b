// What the author wrote survives opening, showing, loading and saving: every
// comment where it stood, the text after the last block, statement at-rules,
// and declarations that hold comments or unclosed strings.

#include "core/cssparse.h"
#include "core/declarations.h"
#include "core/propertygrid.h"
#include "core/propertyrows.h"
#include "core/shorthands.h"
#include "core/writer.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmora;
using test::def;
using test::formatted;

namespace {

// Open, select every rule with the real property grid, save: what a user's
// open, click through and save does.
std::string savedAfterLoading(std::string_view text)
{
    Stylesheet sheet;
    Parse(sheet, text);
    PropertyRows rows = filltree(0);
    loadEveryRule(sheet, rows);
    return savedCssText(sheet);
}

// The comments of a text, outside strings, in order.
std::vector<std::string> commentsOf(std::string_view text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (text.substr(i, 2) == "/*") {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 2;
            out.emplace_back(text.substr(i, stop - i));
            i = stop;
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n' && text[j] != '\r')
                j += text[j] == '\\' ? 2 : 1;
            i = j + 1;
        } else {
            i += c == '\\' ? 2 : 1;
        }
    }
    return out;
}

struct FidelityCase {
    const char *name;
    std::string input;
};

std::ostream &operator<<(std::ostream &os, const FidelityCase &c) { return os << c.name; }

const FidelityCase kCases[] = {
    {"CommentsBetweenRules", "a{x:y}\n\n/**\n * The box.\n */\n\n.box{color:red}\n/* one */ /* two */\n#id{z:w}"},
    {"HeaderThenRuleDocumentation",
     "/*! licence */\n\n/* Section\n   ====== */\n\n/** 1. Correct it. */\nhtml{line-height:1.15}"},
    {"HeaderAndStatements", "/* a */\n@charset \"UTF-8\";\n/* b */\n@import \"x.css\";\n/* c */\nh1{x:y}"},
    {"CommentInSelectorList", "a, /* legacy */ b , c/**/d {x:y}"},
    {"SourceMapAtTheEnd", "a{x:y}\n/*# sourceMappingURL=bootstrap.css.map */\n"},
    {"ClosingBanner", "a{x:y}\n/* ===\n   end\n   === */"},
    {"FinalImportWithoutSemicolon", "a{x:y}\n@import \"x.css\""},
    {"FinalCharsetWithoutSemicolon", "a{x:y}\n@charset \"UTF-8\""},
    {"StrayTextAfterTheLastBlock", "a{x:y}\nb, c"},
    {"StatementsAfterTheFirstBlock", "a{x:y}\n@import \"x\";\n@layer base, theme;\n@namespace svg url(x);\n.b{z:w}"},
    {"CommentInFontList", "a{font-family: sans-serif,/**/serif}"},
    {"CommentWithSemicolonInValue", "a{color: a/* ; */ b}"},
    {"CommentBeforeImportant", ".p{padding: 1px/* sep */!important}"},
    {"CommentBetweenNameAndColon", "a{font-size/**/: big; margin: 0}"},
    {"CommentAloneBetweenDeclarations", "a{color: red; /* note; with } brace */ margin: 0 /* after */}"},
    {"MultiLineCommentInBody", "a {\n  /*\n   * why\n   */\n  color: red; /* 1 */\n  border: 1px solid red;\n}"},
    {"MultiLineCommentInValue", "a{font: 12px/* size\r\n and */ serif}"},
    {"CommentedOutDeclarations", "a{\n/*\ncolor: blue;\npadding: 1px 2px;\n*/\ncolor: red}"},
    {"EmptyComments", "/**/a/**/{/**/x:y/**/}/**/"},
    {"UnclosedStringInDeclaration", "a{content: \"abc\n; color: red}"},
    {"UnclosedStringAtTheEndOfTheBody", "a{content: 'abc\n}\nb{x:y}"},
    {"UnclosedCommentInBody", "a{color: red; /* open"},
    {"UnclosedCommentInValue", "a{color: red /* open"},
    {"UnclosedCommentAtTheEnd", "a{x:y}\n/* open"},
    {"OnlyAnUnclosedComment", "/* open"},
    {"CommentMarkersInStrings", "a{content: \"/* not a comment */\"; b: '*/'}"},
    {"BracesInComments", "/* { */ a /* } */ { /* } */ x: y /* { */ }"},
    {"CommentBeforeMedia", "a{x:y}\n/* print */\n@media print { a { x: z } }"},
    {"StrayCloserInBody", "a{x: y */ z}"},
    {"CrLfAndTabs", "/* a\r\n\tb */\r\na\t{\r\n\tcolor:\tred;\t/* c\r\n */\r\n}\r\n"},
    {"UnclosedParenthesisRunsToTheEnd",
     ".a { background: url(data:image/png;base64,iVBO { x: url(\"y\"); }\n.c { d: e; }\n"},
    {"StringLeftOpenInsideParentheses",
     ".b { background-image: url(den|dong\"); }\n.c { x: url( 'a}b;c.png' ) y; }\n.d { z: w f2\"); }\n"},
    {"CommentLeftOpenInsideParentheses",
     ".c { b: url( 'a}b;c.png' ( x; }\n@font-face { src: url(f.woff2?#ie*/ c: d; /* trailing\n"},
    {"ByteOrderMarkAndComments", "\xEF\xBB\xBF/* head */\n.a{x:y}\n/* tail */"},
};

class Fidelity : public testing::TestWithParam<FidelityCase> {};

TEST_P(Fidelity, EveryCommentIsWrittenBack)
{
    const std::string &input = GetParam().input;
    const std::vector<std::string> wanted = commentsOf(input);
    for (const std::string &written : {formatted(input), savedAfterLoading(input)}) {
        std::vector<std::string> got = commentsOf(written);
        // An unclosed comment comes back closed, so that what follows it stays outside.
        for (const std::string &comment : wanted) {
            const auto it = std::find_if(got.begin(), got.end(), [&](const std::string &g) {
                return g == comment || (!comment.ends_with("*/") && g.starts_with(trimmedRight(comment)));
            });
            ASSERT_NE(it, got.end()) << "lost " << comment << " in\n" << written;
            got.erase(it);
        }
    }
}

TEST_P(Fidelity, SavingASavedFileChangesNothing)
{
    const std::string &input = GetParam().input;
    const std::string shown = formatted(input);
    EXPECT_EQ(formatted(shown), shown);
    const std::string saved = savedAfterLoading(input);
    EXPECT_EQ(savedAfterLoading(saved), saved);
    // The bytes the file had are back after a second read (byte-order mark included).
    Stylesheet once, twice;
    Parse(once, input);
    Parse(twice, savedAfterLoading(input));
    EXPECT_EQ(once.Epilogue, twice.Epilogue);
    EXPECT_EQ(once.Prologue, twice.Prologue);
}

TEST(Fidelity, BrokenInputIsStableToo)
{
    // Where a string left open swallows a comment, the comment is text of the
    // string: it has to stay one line with it, and nothing else may change.
    const std::string inputs[] = {
        ".q::before { content: utf-8\";\n/* a\n b */ color: red }\n.n { margin: 4px; }\n",
        ".q { a: \"x\n/* c\nd\n",
        ".q { a: url(\"x\n/* c\nd */) \"y\n/* e\nf */; b: c }",
        "a[title=\"x\n/* c\n*/] { d: e }",
        ".q, x\"a; b\" y, [data-x=\"\n}\"] { c: d }\n.n { e: f }",
        ".q { content: \"a\nfont-family: \"Times\", 'x}y'; }\n[data-x=\"}\"] { color: red; }",
        // A backslash at the end of a line would escape the ";" written after it.
        "body { x; \\\x01\x01 }\n.b { c: d }",
        "a { content: \"x\\",
        "a { b: url(c\\",
        "a { b: c\\\\; d: e\\ }",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "body { a: b; c { d",
        ".}\xEF\xBB\xBF#{", // regrouped, the rule with the mark comes first
        "{(\"\x0c",
        "a { b: \"c\x0c d: e }",           // a form feed ends a string, not a line
        "{border:px d #;border-width:(px", // closed where it is read, as loading sees it
        "{margin:'in %}",
        "{margin-top:;x;margin-bottom:\\\\\\\\'\\", // a backslash at the end of a string takes no line break
        "{border:px d #;padding-left:!px;padding-top:px;padding-right:px;padding-bottom:px,",
        ".x { padding: 1px \"2px }\" 3px; border: 1px solid \"#f}\" }", // strings are no words
        ".}/**//**/{",
        ".c{}\n/* one */\n\n/* two */ p{}", // regrouped first, the first comment is the header
        // Compressed only into what loading takes apart into the same longhands.
        ".b { padding: % 0px; padding-left: 4px; padding-top: le: solid; border-left-width: thin; }",
        ".b { border: 1px solid red; border-top-style: so lid; }",
        // Splitting a value into words merges blanks; a value it would change is not taken apart.
        "{margin:(in\n\n\n\xde",
        std::string("{padding:em \0"
                    "2em",
                    16),
        // A longhand declared twice is not merged: one of the two would go.
        "{padding-right:!;padding:0",
        ".f { margin-left: 1px; margin-left: 1rem; margin-top: 0; margin-right: 0; margin-bottom: 0 }",
        ".m { margin: calc(1px  +  2px) 0; padding: 1px 2px; border: 1px solid rgb(1,  2, 3) }",
        // The quote of a string inside a string of the other kind opens nothing.
        ".a { content: \" x '}\" y: 'open; }",
    };
    for (const auto &input : inputs) {
        const std::string shown = formatted(input);
        EXPECT_EQ(formatted(shown), shown) << input;
        const std::string saved = savedAfterLoading(input);
        EXPECT_EQ(savedAfterLoading(saved), saved) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Fidelity, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FidelityCase> &info) { return info.param.name; });

// Exact texts where the place of a comment or of kept text matters.
struct ShownCase {
    const char *name;
    std::string input;
    std::string shown; // getCss
};

std::ostream &operator<<(std::ostream &os, const ShownCase &c) { return os << c.name; }

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsWrittenSo) { EXPECT_EQ(formatted(GetParam().input), GetParam().shown); }

const ShownCase kShown[] = {
    {"CommentsLeadTheirRule", "a{x:y}\n\n/* doc\n   of b */\n/* more */\nb{z:w}",
     "a\r\n{\r\nx:y;\r\n\r\n}\r\n/* doc\n   of b */\n/* more */\r\nb\r\n{\r\nz:w;\r\n\r\n}\r\n"},
    {"FirstCommentIsTheHeaderTheNextLeadsTheRule", "/*! head */\n\n/* doc */\nhtml{x:y}",
     "/*! head */\r\n/* doc */\r\nhtml\r\n{\r\nx:y;\r\n\r\n}\r\n"},
    {"SelectorKeepsItsComment", "a, /* legacy */ b {x:y}", "a, /* legacy */ b\r\n{\r\nx:y;\r\n\r\n}\r\n"},
    {"TextAfterTheLastBlockIsWrittenLast", "a{x:y}\n/*# sourceMappingURL=a.map */\n",
     "a\r\n{\r\nx:y;\r\n\r\n}\r\n/*# sourceMappingURL=a.map */\n"},
    {"FinalImportKept", "a{x:y}\n  @import \"x.css\"", "a\r\n{\r\nx:y;\r\n\r\n}\r\n@import \"x.css\""},
    {"StatementInItsPlace", "a{x:y}\n@layer base, theme;\n.b{z:w}",
     "a\r\n{\r\nx:y;\r\n\r\n}\r\n@layer base, theme;\r\n.b\r\n{\r\nz:w;\r\n\r\n}\r\n"},
    {"CommentInDeclarationStaysInItsLine", "a{font-family: sans-serif,/**/serif;color: a/* ; */ b}",
     "a\r\n{\r\nfont-family: sans-serif,/**/serif;\r\ncolor: a/* ; */ b;\r\n\r\n}\r\n"},
    {"CommentAloneTakesNoSemicolon", "a{color: red; /* note */ margin: 0}",
     "a\r\n{\r\ncolor: red;\r\n/* note */\r\nmargin: 0;\r\n\r\n}\r\n"},
    {"MultiLineCommentKeepsItsLines", "a {\n  /*\n   * why\n   */\n  color: red;\n}",
     "a\r\n{\r\n/*\n   * why\n   */\r\ncolor: red;\r\n\r\n}\r\n"},
    {"UnclosedStringTakesItsSemicolonOnTheNextLine", "a{content: \"abc\n; color: red}",
     "a\r\n{\r\ncontent: \"abc\r\n;\r\ncolor: red;\r\n\r\n}\r\n"},
    {"DeclarationAfterAStringLeftOpenKeepsItsLine", "a{content: \"abc\n  font-family: \"Times\"; color: red}",
     "a\r\n{\r\ncontent: \"abc\r\n;\r\nfont-family: \"Times\";\r\ncolor: red;\r\n\r\n}\r\n"},
    {"SelectorKeepsTheBreakThatEndsAStringLeftOpen", "a[title=\"x\n] { d: e }",
     "a[title=\"x\n]\r\n{\r\nd: e ;\r\n\r\n}\r\n"},
    {"EscapedLineBreakInAStringStandsForNothing", "a{content: \"ab\\\ncd\"; b: 'p\\\r\nq'}",
     "a\r\n{\r\ncontent: \"abcd\";\r\nb: 'pq';\r\n\r\n}\r\n"},
    {"UnclosedCommentIsClosed", "a{color: red; /* open", "a\r\n{\r\ncolor: red;\r\n/* open */\r\n\r\n}\r\n"},
    {"UnclosedCommentAfterTheLastBlockStaysLast", "a{x:y}\n/* open", "a\r\n{\r\nx:y;\r\n\r\n}\r\n/* open"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShownText, testing::ValuesIn(kShown),
                         [](const testing::TestParamInfo<ShownCase> &info) { return info.param.name; });

TEST(Fidelity, ModelNamesAreWithoutComments)
{
    Stylesheet sheet;
    Parse(sheet, "a{}\n/* doc */ .b, /* old */ .c /* x */ {}\n/* end */");
    const TSelectorData &node = *sheet.classGroup().Children[0];
    EXPECT_EQ(node.leading(), "/* doc */");
    EXPECT_EQ(node.Name, ".b,  .c  "); // what the tree shows and the search matches, trimmed
    EXPECT_EQ(node.nameWithComments(), ".b, /* old */ .c /* x */ ");
    EXPECT_EQ(node.Kind, KindClass);
    EXPECT_EQ(sheet.Epilogue, "/* end */");

    TSelectorData renamed = node;
    renamed.rename(".d");
    EXPECT_EQ(renamed.Name, ".d");
    EXPECT_TRUE(renamed.nameWithComments().empty()); // the comments of the old selector go with it
    EXPECT_EQ(renamed.leading(), "/* doc */");       // the rule's documentation stays
}

TEST(Fidelity, LeadingCommentsMoveWithTheirRuleWhenRegrouped)
{
    // Nothing shared: the ID rule and the class rule are written after the tag.
    const std::string shown = formatted("/*! head */\n#i{a:1}\n/* about .c */\n.c{b:2}\n/* about p */\np{c:3}");
    EXPECT_EQ(
        shown,
        "/*! head */\r\n/* about p */\r\np\r\n{\r\nc:3;\r\n\r\n}\r\n/* about .c */\r\n.c\r\n{\r\nb:2;\r\n\r\n}\r\n"
        "#i\r\n{\r\na:1;\r\n\r\n}\r\n");
}

TEST(Fidelity, DeclarationsHoldingCommentsAreNeverTakenApart)
{
    // Expansion on loading and compression on saving leave them as written.
    const std::string saved = savedAfterLoading(".p{padding: 1px/* sep */!important}\n"
                                                ".q{margin: 1px /* all */ 2px}\n"
                                                ".r{border: 1px solid red /* frame */}\n"
                                                ".s{padding-top: 1px; padding-right: 1px /* r */; padding-bottom: 1px;"
                                                " padding-left: 1px}");
    EXPECT_NE(saved.find("padding: 1px/* sep */!important;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("margin: 1px /* all */ 2px;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("border: 1px solid red /* frame */;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("padding-right: 1px /* r */;"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("padding: 1px;"), std::string::npos) << saved;
}

TEST(Fidelity, ACommentLeftOpenSwallowsNothingWrittenAfterIt)
{
    // At the end of a file, inside a parenthesis left open: closed where it
    // is read, or what loading or editing puts after it would end up in it.
    const std::string saved = savedAfterLoading(".b { x: y(re /* never ends");
    EXPECT_EQ(saved, ".b\r\n{\r\nx: y(re /* never ends */);\r\n\r\n}\r\n");
    Stylesheet sheet;
    Parse(sheet, ".b { x: y(re /* never ends");
    LineList memo = declarationLines(sheet.classGroup().Children[0]->Definition);
    SetValue(memo, "color", "red");
    sheet.classGroup().Children[0]->Definition = joinLines(memo);
    EXPECT_EQ(getCss(sheet), ".b\r\n{\r\nx: y(re /* never ends */);\r\ncolor: red;\r\n\r\n}\r\n");
}

TEST(Fidelity, ALonghandDeclaredTwiceIsNotMergedAway)
{
    const std::string saved = savedAfterLoading(".f { padding-right: !; padding: 0 }\n"
                                                ".g { margin-left: 1px; margin-left: 1rem; margin-top: 0; "
                                                "margin-right: 0; margin-bottom: 0 }");
    EXPECT_NE(saved.find("padding-right: !;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("margin-left: 1px;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("margin-left: 1rem;"), std::string::npos) << saved;
}

TEST(Fidelity, BorderKeepsResettingTheBorderImage)
{
    // "border" resets border-image: taken apart after one, or moved ahead of
    // a rule that sets one, it would let the image show again.
    const std::string saved = savedAfterLoading(".a { border-image: url(x.png) 30; border: 1px solid red }");
    EXPECT_NE(saved.find("border-image: url(x.png) 30;\r\nborder: 1px solid red;"), std::string::npos) << saved;
    Stylesheet sheet;
    Parse(sheet, ".x { border-image: url(x.png) 30 }\n[type=text] { border: 1px solid red }");
    EXPECT_EQ(writingOrder(sheet)[0]->Name, ".x ");
}

TEST(Fidelity, DeclarationAccessReadsValuesWithoutComments)
{
    const LineList lines = {"font-family: sans-serif,/**/serif", "font-size/**/: Big", "/* color: blue */",
                            "color: a/* ; */ b"};
    EXPECT_EQ(GetValue(lines, "font-family"), "sans-serif,serif");
    EXPECT_EQ(GetValue(lines, "font-size"), "big");
    EXPECT_EQ(FindDecl("font-size", lines), "Big");
    EXPECT_EQ(GetValue(lines, "color"), "a b");
    EXPECT_TRUE(declaresProperty("font-size/**/: big", "font-size"));
    EXPECT_FALSE(declaresProperty("/* color: blue */", "color"));
    EXPECT_FALSE(declaresProperty("/* x */ color: blue", "color")); // a comment line
    EXPECT_EQ(LoadVal(lines, "font-family", false, 5, ""), "sans-serif,serif");
}

TEST(Fidelity, LoadValRemovesOnlyTheSemicolonThatEndsTheDeclaration)
{
    struct Case {
        std::string line, expected;
    };
    const Case cases[] = {
        {"content: \"a;b}c\"", "\"a;b}c\""},
        {"content: 'a;b';", "'a;b'"},
        {"background-image: url(\"data:image/png;base64,AA==\")", "url(\"data:image/png;base64,AA==\")"},
        {"background-image: url(data:image/png;base64,AA==);", "url(data:image/png;base64,AA==)"},
        {"content: Red;", "Red"},
    };
    for (const auto &c : cases) {
        const std::string name = c.line.substr(0, c.line.find(':'));
        EXPECT_EQ(LoadVal({c.line}, name, false, 5, ""), c.expected) << c.line;
    }
}

TEST(Fidelity, MultiLineCommentIsOneLineOfTheMemo)
{
    const std::string text = "/*\r\n   * why\r\n   */\r\n  color: red /* a\r\n b */\r\npadding: 1px\r\n";
    EXPECT_EQ(declarationLines(text),
              (LineList{"/*\r\n   * why\r\n   */", "  color: red /* a\r\n b */", "padding: 1px"}));
    EXPECT_EQ(declarationLines("a: \"/*\"\r\nb: c\r\n"), (LineList{"a: \"/*\"", "b: c"})); // not a comment

    // Loading the rule trims the lines' ends, never the inside of a comment.
    Stylesheet sheet;
    Parse(sheet, "a {\n  /*\n   * why\n   */\n  color: red;\n}");
    PropertyRows rows = filltree(0);
    LineList memo;
    loadRule(sheet, *sheet.tagGroup().Children[0], rows, memo);
    EXPECT_EQ(memo, (LineList{"/*\n   * why\n   */", "color: red"}));
    EXPECT_EQ(sheet.tagGroup().Children[0]->Definition, "/*\n   * why\n   */\r\ncolor: red\r\n");
}

TEST(Fidelity, CommentedOutDeclarationsAreNotDeclarations)
{
    const LineList memo = declarationLines("/*\r\ncolor: blue;\r\npadding: 1px;\r\n*/\r\ncolor: red\r\n");
    ASSERT_EQ(memo.size(), 2u);
    EXPECT_EQ(GetValue(memo, "color"), "red");
    EXPECT_EQ(GetValue(memo, "padding"), "");
    LineList expanded = memo;
    expandShorthands(expanded);
    EXPECT_EQ(expanded, memo);
}

} // namespace
