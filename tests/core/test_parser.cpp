/*
 * Tests the CSS parser, which turns stylesheet text into a prologue of statements and rule nodes
 * kept in three groups: tags, classes and IDs. A named table of inputs drives Parse and compares
 * the prologue and a flattened node view. Further tests pin group headers and rule indexes, that a
 * new Parse replaces the old model, that a failed ParseFile leaves the model untouched, and
 * comment stripping. Others check that pathological inputs finish, and that a split parse and a
 * block-by-block file read give the same model as one pass over the whole text.
 */
#include "core/cssparse.h"
#include "core/cssscan.h"
#include "core/fileinput.h"
#include "core/writer.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace velmora;
using test::modelText;
using test::nodesOf;
using test::NodeView;
using test::parsedWith;

namespace {

struct ParseCase {
    const char *name;
    std::string input;
    // Statements and comments that stand before the first rule, each kept as written.
    std::vector<std::string> prologue;
    std::vector<NodeView> nodes; // tree order: tags, classes, IDs
};

// Prints only the case name, so a failure does not dump the whole input.
std::ostream &operator<<(std::ostream &os, const ParseCase &c) { return os << c.name; }

class ParseTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, BuildsTheTree)
{
    const ParseCase &c = GetParam();
    Stylesheet sheet;
    Parse(sheet, c.input);
    EXPECT_EQ(sheet.Prologue, c.prologue);
    EXPECT_EQ(nodesOf(sheet), c.nodes);
    // Parse must leave Updating cleared once it returns.
    EXPECT_FALSE(sheet.Updating);
}

// Group follows the first character: "#" goes to IDs (3), "." to classes (2), anything else to
// tags (1), so "p#main" is a tag rule. Empty pieces between semicolons vanish, but blanks around
// declarations stay. Strings, escapes, brackets and parentheses hide braces and semicolons. An
// @-block or nested rule after the first rule becomes one verbatim node holding its text and the
// comment before it. An unclosed block, comment or string ends where the text ends.
const ParseCase kParseCases[] = {
    {"EmptyText", "", {}, {}},
    {"OnlyBlanks", " \r\n\t ", {}, {}},
    {"TwoRules", "a{color:red}b{}", {}, {{1, "a", {"color:red"}}, {1, "b", {}}}},
    {"BlankPiecesDroppedBlanksKept",
     ".x{ color: red; ; font-size: 2px }",
     {},
     {{2, ".x", {" color: red", " font-size: 2px "}}}},
    {"LeadingCommentGoesToPrologue", "/* head */ h1 { }", {"/* head */"}, {{1, "h1 ", {}}}},
    {"CommentInSelectorRemoved", "a{} h1 /* x */ , h2 {}", {}, {{1, "a", {}}, {1, "h1  , h2 ", {}}}},
    {"KindByFirstCharacter",
     "#main p{} p#main{} .c{} a.b{} #x .y{} *{} {}",
     {},
     {{1, "p#main", {}},
      {1, "a.b", {}},
      {1, "*", {}},
      {1, "", {}},
      {2, ".c", {}},
      {3, "#main p", {}},
      {3, "#x .y", {}}}},
    {"CommentKeptWholeWithItsSemicolon",
     "a{color: red; /* two; parts */ margin: 0}",
     {},
     {{1, "a", {"color: red", "/* two; parts */", "margin: 0"}}}},
    {"CommentInsideDeclarationStaysInItsLine",
     "a{color: red /* c */; x: y}",
     {},
     {{1, "a", {"color: red /* c */", " x: y"}}}},
    {"EmptyCommentKept", "a{/**/color:red}", {}, {{1, "a", {"/**/", "color:red"}}}},
    {"LastRuleWithoutBraceIsClosedAtTheEnd",
     "a{color:red}\nb{color:blue",
     {},
     {{1, "a", {"color:red"}}, {1, "b", {"color:blue "}}}},
    {"DuplicateSelectorsStaySeparate", "p{a:1}p{b:2}", {}, {{1, "p", {"a:1"}}, {1, "p", {"b:2"}}}},
    {"GroupedSelectorIsOneRule", "h1, h2{x:y}", {}, {{1, "h1, h2", {"x:y"}}}},
    {"LineBreaksAndTabsBecomeBlanks",
     "a\r\nb\t{color:\r\nred;\nmargin:\r0}",
     {},
     {{1, "a b ", {"color: red", " margin: 0"}}}},
    {"BraceInStringDoesNotSplit", "a{content:\"}\"}", {}, {{1, "a", {"content:\"}\""}}}},
    {"SingleQuotedBraceAndSemicolon", "a{content:'};{'}", {}, {{1, "a", {"content:'};{'"}}}},
    {"SemicolonInUrlKeepsTheLine",
     "b{background:url(data:image/png;base64,AA==)}",
     {},
     {{1, "b", {"background:url(data:image/png;base64,AA==)"}}}},
    {"CommentMarkerInStringIsText", "c{content:\"/*\"}", {}, {{1, "c", {"content:\"/*\""}}}},
    {"EscapedQuoteInsideString", "a{content:\"\\\"}\"}", {}, {{1, "a", {"content:\"\\\"}\""}}}},
    {"EscapedBraceInSelector", ".a\\{b{x:y}", {}, {{2, ".a\\{b", {"x:y"}}}},
    {"StringEndsWithItsLine", "a{content:\"abc\n;color:red}", {}, {{1, "a", {"content:\"abc ", "color:red"}}}},
    {"BraceInAttributeSelector", "a[title=\"}\"]{x:y}", {}, {{1, "a[title=\"}\"]", {"x:y"}}}},
    {"NestedParentheses", "a{x:calc((1px + 2px);)}b{}", {}, {{1, "a", {"x:calc((1px + 2px);)"}}, {1, "b", {}}}},
    {"UnmatchedParenthesisRunsToTheEnd", "a{}b:not(c{x:y}d{}", {}, {{1, "a", {}}}},
    {"StrayClosingBraceEndsAnEmptyRule", "a{} x } b{}", {}, {{1, "a", {}}, {1, "x ", {}}, {1, "b", {}}}},
    {"TextAfterTheLastRuleIsNoRule", "a{} trailing", {}, {{1, "a", {}}}},
    {"UnclosedCommentInBodyIsClosed", "a{color:red; /* open", {}, {{1, "a", {"color:red", "/* open */"}}}},
    {"StrayCommentCloserInBodyIsText", "a{x: y */ z}", {}, {{1, "a", {"x: y */ z"}}}},
    {"Prologue",
     "@charset \"UTF-8\";\n/* licence\n   text */\n@import url(\"a;b.css\") screen;\n@layer a, b;\nh1{x:y}",
     {"@charset \"UTF-8\";", "/* licence\n   text */", "@import url(\"a;b.css\") screen;", "@layer a, b;"},
     {{1, "h1", {"x:y"}}}},
    {"StatementAfterFirstBlockIsKeptAsWritten",
     "h1{} /* i */ @import \"x\"; h2{}",
     {},
     {{1, "h1", {}}, {1, "@import \"x\"", {}, true, "/* i */ @import \"x\";"}, {1, "h2", {}}}},
    {"CommentBetweenRulesIsRemovedFromSelector", "a{} /* note */ .b{}", {}, {{1, "a", {}}, {2, ".b", {}}}},
    {"MediaBlockIsVerbatim",
     "a{x:y}\n@media screen {\n  .b { color: blue }\n}\n.c{}",
     {},
     {{1, "a", {"x:y"}}, {1, "@media screen ", {}, true, "@media screen {\n  .b { color: blue }\n}"}, {2, ".c", {}}}},
    {"VerbatimKeepsCommentBeforeIt",
     "a{} /* m */ @media x{b{}}",
     {},
     {{1, "a", {}}, {1, "@media x", {}, true, "/* m */ @media x{b{}}"}}},
    {"NestedStyleRuleIsVerbatim",
     ".a{ color:red; &:hover{color:blue} }",
     {},
     {{2, ".a", {}, true, ".a{ color:red; &:hover{color:blue} }"}}},
    {"KeyframesIsVerbatim",
     "@keyframes spin{from{x:0}to{x:1}}",
     {},
     {{1, "@keyframes spin", {}, true, "@keyframes spin{from{x:0}to{x:1}}"}}},
    {"UnclosedNestedBlockRunsToTheEnd",
     "a{}@media x { b { c: d }",
     {},
     {{1, "a", {}}, {1, "@media x ", {}, true, "@media x { b { c: d }"}}},
    {"UnclosedNestedBlockLeavesTheFinalBlanks",
     "@media x { b { c: d }\r\n\r\n",
     {},
     {{1, "@media x ", {}, true, "@media x { b { c: d }"}}},
    {"MediaWithBraceInString",
     "@media x{a{content:\"}\"}}b{}",
     {},
     {{1, "@media x", {}, true, "@media x{a{content:\"}\"}}"}, {1, "b", {}}}},
    {"BytesAreKept",
     "p.\xC9t\xC9{font-family:\"Caf\xC3\xA9\"; COLOR:Red}",
     {},
     {{1, "p.\xC9t\xC9", {"font-family:\"Caf\xC3\xA9\"", " COLOR:Red"}}}},
    {"ByteOrderMarkIsNotPartOfTheSelector", "\xEF\xBB\xBFh1{}", {}, {{1, "h1", {}}}},
};

// Uses each row's name as the instance suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ParseTable, testing::ValuesIn(kParseCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Groups always come as tags, classes, IDs, each headed by a KindHeader node. RuleIndex follows
// position in the text, so "#i" is 0 although it sits in the ID group, and the @media block is
// rule 3 in the tag group.
TEST(Parse, HeadersInOrderAndRuleIndexes)
{
    Stylesheet sheet;
    Parse(sheet, "#i{} .c{} t{} @media x{a{}}");
    EXPECT_EQ(sheet.group(0).Header.Name, "HTML Tags");
    EXPECT_EQ(sheet.group(1).Header.Name, "Classes");
    EXPECT_EQ(sheet.group(2).Header.Name, "Unique IDs");
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(sheet.group(g).Header.Kind, KindHeader);
    EXPECT_EQ(sheet.idGroup().Children[0]->RuleIndex, 0);
    EXPECT_EQ(sheet.classGroup().Children[0]->RuleIndex, 1);
    EXPECT_EQ(sheet.tagGroup().Children[0]->RuleIndex, 2);
    EXPECT_EQ(sheet.tagGroup().Children[1]->RuleIndex, 3);
}

// The BOM flag and prologue from the first text must not survive the second Parse; only "#c"
// remains.
TEST(Parse, ReplacesThePreviousModelWholly)
{
    Stylesheet sheet;
    Parse(sheet, "\xEF\xBB\xBF@charset \"x\"; a{} .b{}");
    EXPECT_TRUE(sheet.HasBom);
    Parse(sheet, "#c{}");
    EXPECT_FALSE(sheet.HasBom);
    EXPECT_TRUE(sheet.Prologue.empty());
    EXPECT_EQ(sheet.ruleCount(), 1u);
}

TEST(ParseFile, UnreadableFileLeavesTheModelAsItWas)
{
    // A missing file, and a folder (which opens for reading on Linux and
    // reports a nonsense size).
    const std::string folder = ::testing::TempDir();
    // Each error message must contain both the file name and the system's reason text.
    const std::pair<std::string, const char *> cases[] = {
        {"/nonexistent/folder/missing.css", "No such file"},
        {folder, "Is a directory"},
    };
    for (const auto &[fileName, reason] : cases) {
        SCOPED_TRACE(fileName);
        Stylesheet sheet;
        // The model is filled first, so the test can see it unchanged after the failed read.
        Parse(sheet, "a{color:red}");
        try {
            ParseFile(sheet, fileName);
            // ParseFile must throw FileError; reaching this line means it did not.
            FAIL() << "no error";
        } catch (const FileError &e) {
            EXPECT_NE(std::string(e.what()).find(fileName), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        ASSERT_EQ(sheet.ruleCount(), 1u);
        EXPECT_EQ(sheet.tagGroup().Children[0]->Name, "a");
    }
}

TEST(Parse, OneLineRuleWithCommentsAndEmptyDeclarations)
{
    Stylesheet sheet;
    Parse(sheet, " /* c */ h1 { color: red; /* a */ ;; margin: 0 }");
    ASSERT_EQ(sheet.ruleCount(), 1u);
    const TSelectorData &rule = *sheet.tagGroup().Children[0];
    // The selector keeps the blank before "{".
    EXPECT_EQ(rule.Name, "h1 ");
    // The comment before the rule is the file's header; the comment inside
    // keeps a line of its own, and the empty declarations leave none.
    EXPECT_EQ(splitLines(rule.Definition), (LineList{" color: red", "/* a */", " margin: 0 "}));
}

TEST(StripComments, Table)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a /* x */ b", "a  b"},
        {"a/* x */b/*y*/c", "abc"},
        {"a /* open", "a "},
        {"a */ b", "a  b"},
        {"a \"/* kept */\" b", "a \"/* kept */\" b"},
        {"url(/*x*/)", "url(/*x*/)"},
        {"/**/", ""},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StripComments(in), out) << in;
}

TEST(Parse, PathologicalInputsFinish)
{
    // Each would take quadratic time or deep recursion in a naive scanner.
    const std::string inputs[] = {
        std::string(100000, '{'),
        [] {
            std::string s;
            for (int i = 0; i < 100000; ++i)
                s += "/*";
            return s;
        }(),
        [] {
            std::string s;
            for (int i = 0; i < 50000; ++i)
                s += "@media x{";
            return s;
        }(),
        std::string(100000, '('),
        std::string(100000, '}'),
    };
    // Passing only requires Parse and then getCss to return; their output is not checked.
    for (const auto &input : inputs) {
        Stylesheet sheet;
        Parse(sheet, input);
        getCss(sheet);
    }
    SUCCEED();
}

namespace {

// Builds count distinct class rules, one per line, each with two declarations. With count 1 the
// result is ".r0 { color: #100000; margin: 0 }".
std::string manyRules(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ".r" + std::to_string(i) + " { color: #" + std::to_string(100000 + i) + "; margin: 0 }\n";
    return text;
}

} // namespace

TEST(Parse, TwoThreadsSplitLikeOne)
{
    // The second thread starts after a "}" near the middle; wherever that
    // "}" really stands, the rules must come out as one thread splits them.
    const std::string half = manyRules(200);
    const std::string middles[] = {
        "",
        "/* } a closing brace in a comment } */\n",
        ".s { content: \"} }\" }\n",
        "@media print { .a { x: y } .b { x: } }\n",
        "@media print { .a { x: y }\n .b { x: z } .c { x: \"}\" } }\n",
        "a:not(.x}) { x: y }\n",
        "/* unclosed comment } .x { y: z }\n",
        ".u { content: \"unclosed } string\n}\n",
        "}}}\n",
        "@supports (x: y) { @media z { .q { a: b } } }\r.cr { a: b }\r",
    };
    for (const auto &middle : middles) {
        // Each middle is tried between two halves, after a BOM and @charset prologue, and at the
        // very end.
        for (const std::string &text :
             {half + middle + half, "\xEF\xBB\xBF@charset \"x\";\n" + half + middle + half, half + middle}) {
            // The middles put "}" inside comments, strings, nested blocks, a selector and an
            // unclosed string, and use CR-only line ends. Both calls must give an equal model for
            // every one of them.
            EXPECT_EQ(parsedWith(text, 0), parsedWith(text, SIZE_MAX)) << middle;
        }
    }
}

TEST(ParseFile, ReadsAsParseSplitsWhateverTheBlockSize)
{
    // The file is split block by block; rules, comments, strings and line
    // breaks cut by a block's end must come out as from the whole text.
    std::vector<std::string> inputs;
    // Starts with every parse-table input, then adds each tricky middle around rules, at the end,
    // and after a BOM and prologue.
    for (const auto &c : kParseCases)
        inputs.push_back(c.input);
    const std::string rules = manyRules(3);
    for (const char *middle :
         {"/* } a comment } */\n", ".s { content: \"} }\" }\r\n", "@media print { .a { x: y } }\r",
          "a:not(.x}) { x: y }\n", "/* unclosed comment } .x { y: z }\n", ".u { content: \"unclosed } string\n}\n",
          "}}}\n", ".a{x:y}\r\n\r\n", "/* doc\r\n of .d */ .d /* in */ { a: b /* c\n */ }\n@import \"x\";\n",
          "/*# sourceMappingURL=x.map */\n", "@charset \"UTF-8\"", "@media x { b { c: d }\r\n", ".e { a: b\\\r\n c }",
          ".open { a: b"}) {
        inputs.push_back(rules + middle + rules);
        inputs.push_back(rules + middle);
        inputs.push_back("\xEF\xBB\xBF/* head */\r\n@charset \"x\";\r\n@import url(a;b);" + rules + middle + rules);
    }
    // A bare BOM, a BOM missing its last byte, a lone comment and a prologue with no rule test the
    // edges where no rule ever starts.
    inputs.push_back("\xEF\xBB\xBF");
    inputs.push_back("\xEF\xBB");
    inputs.push_back("/* only a comment */");
    inputs.push_back("@import x;\n@import y;\n/* c */\n@import z");

    // One temporary file is overwritten for each input and removed at the end.
    const std::string path = ::testing::TempDir() + "velmora_blocks.css";
    for (const auto &input : inputs) {
        {
            // trunc keeps a shorter input from inheriting the tail of the previous one, and the
            // scope closes the file before it is read.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << input;
        }
        Stylesheet whole;
        Parse(whole, input);
        // The expected model comes from a one-pass Parse of the same text.
        const std::string expected = modelText(whole);
        // Sizes from 1 to 61 bytes cut through tokens, BOMs and CR LF pairs. 1 << 20 exceeds every
        // input here, so the file is read in one block.
        for (size_t block : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(7), size_t(16), size_t(61),
                             size_t(1) << 20}) {
            // Threshold 0: a second thread splits from the first "}" of the
            // second half, wherever it stands.
            for (size_t threshold : {SIZE_MAX, size_t(0)}) {
                Stylesheet sheet;
                // The model starts with an old rule, so anything left over after ParseFile shows
                // up as a difference.
                Parse(sheet, "old{rule:1}");
                ParseFile(sheet, path, block, threshold);
                EXPECT_EQ(modelText(sheet), expected)
                    << "block " << block << ", threshold " << threshold << ", input " << input;
                EXPECT_FALSE(sheet.Updating);
            }
        }
    }
    std::remove(path.c_str());
}
