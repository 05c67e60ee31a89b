/*
 * Tests writing a parsed Stylesheet back out. getCss gives the source text and savedCssText gives
 * the file text, which also compresses shorthands. writingOrder decides the order of the rules.
 * saveCssTree and writeFileAtomically put the text on disk through a temporary file beside the
 * target, or into the file itself when no such file can be made. UTF-16 and UTF-32 files are read
 * and written back in their own form. TempDir gives each test a folder of its own, and readAll
 * reads a file back as raw bytes for exact comparison.
 */
#include "core/atomicfile.h"
#include "core/cssparse.h"
#include "core/encoding.h"
#include "core/fileinput.h"
#include "core/propertyrows.h"
#include "core/ruleorder.h"
#include "core/twohalves.h"
#include "core/writer.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace velmora;
using test::def;
using test::formatted;
using test::roundTripped;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, named from the run's random seed and the test's name, and
// removes the folder with everything in it when the object goes out of scope.
class TempDir {
public:
    TempDir()
    {
        m_path = fs::temp_directory_path() /
                 ("velmora-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same seed and name, so entryCount sees
        // only what this test made.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string file(const std::string &name) const { return (m_path / name).string(); }
    // Counts only the entries directly in the folder; tests expect a count of 1 to show that no
    // temporary file was left beside the target.
    size_t entryCount() const { return std::distance(fs::directory_iterator(m_path), fs::directory_iterator()); }

private:
    fs::path m_path;
};

std::string readAll(const std::string &path)
{
    // Binary mode keeps CR LF and any NUL bytes, so comparisons see exactly the bytes on disk.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(GetCss, EmptyTreeGivesEmptyText)
{
    Stylesheet sheet;
    // An empty sheet gives empty text from both writers, without even a line break.
    EXPECT_EQ(getCss(sheet), "");
    EXPECT_EQ(savedCssText(sheet), "");
}

TEST(GetCss, FixedLayout)
{
    Stylesheet sheet;
    sheet.addRule("p", KindTag).Definition = def({"color: red", "margin: 0"});
    // The source layout is: the selector, a { on its own line, each definition line with ; added,
    // an empty line, and }. Every line ends in CR LF.
    EXPECT_EQ(getCss(sheet), "p\r\n{\r\ncolor: red;\r\nmargin: 0;\r\n\r\n}\r\n");
}

TEST(GetCss, AppendsTheMissingFinalCrLfToTheNode)
{
    Stylesheet sheet;
    TSelectorData &node = sheet.addRule("a", KindTag);
    node.Definition = "color: red";
    EXPECT_EQ(getCss(sheet), "a\r\n{\r\ncolor: red;\r\n\r\n}\r\n");
    // getCss writes into the node: a Definition without a final CR LF gets one, so a second call
    // finds it there and adds nothing.
    EXPECT_EQ(node.Definition, "color: red\r\n");
    EXPECT_EQ(getCss(sheet), getCss(sheet)); // the CR LF is not appended twice
    EXPECT_EQ(node.Definition, "color: red\r\n");
}

TEST(GetCss, CommentLineTakesNoSemicolon)
{
    Stylesheet sheet;
    sheet.addRule("a", KindTag).Definition = def({"/* note */", "color: red /* why */", "/* a */ /* b */"});
    // A line holding only comments takes no ;. A declaration followed by a comment gets its ;
    // after the comment, at the end of the line.
    EXPECT_EQ(getCss(sheet), "a\r\n{\r\n/* note */\r\ncolor: red /* why */;\r\n/* a */ /* b */\r\n\r\n}\r\n");
}

TEST(Writers, EmptyRuleDiffersBetweenSourceAndFile)
{
    Stylesheet sheet;
    TSelectorData &node = sheet.addRule("b", KindTag);
    EXPECT_EQ(getCss(sheet), "b\r\n{\r\n\r\n}\r\n");
    // An empty rule's Definition becomes a single CR LF, which is the empty line written before }.
    EXPECT_EQ(node.Definition, "\r\n");
    // The saved text writes a lone ; line where the source has nothing.
    EXPECT_EQ(savedCssText(sheet), "b\r\n{\r\n;\r\n\r\n}\r\n");
}

TEST(Writers, EmptyLineInsideDefinitionIsDroppedFromSourceOnly)
{
    Stylesheet sheet;
    sheet.addRule("b", KindTag).Definition = "x: 1\r\n\r\ny: 2\r\n";
    // The source drops the empty line between x and y, while the saved text keeps it as a lone ;.
    EXPECT_EQ(getCss(sheet), "b\r\n{\r\nx: 1;\r\ny: 2;\r\n\r\n}\r\n");
    EXPECT_EQ(savedCssText(sheet), "b\r\n{\r\nx: 1;\r\n;\r\ny: 2;\r\n\r\n}\r\n");
}

TEST(Writers, SelectorTrailingBlanksAreNotWritten)
{
    Stylesheet sheet;
    Parse(sheet, "h1   {x:y}");
    // Parse keeps the blanks before { in the node's Name; only the writer trims them.
    EXPECT_EQ(sheet.tagGroup().Children[0]->Name, "h1   "); // the model keeps them
    EXPECT_EQ(getCss(sheet), "h1\r\n{\r\nx:y;\r\n\r\n}\r\n");
}

TEST(Writers, RepeatedCyclesDoNotChangeTheText)
{
    const std::string source = "/* top */\n@import url(x.css);\nh1 , h2 { color : red; border: 1px solid #000000 }\n"
                               ".a{ padding: 1px 2px; margin:0 auto }\n@media print { .a { display:none } }\n"
                               "#b{ }\n.c { -moz-border-radius: 3px; border-color: #fff }\n";
    // One pass of formatting, or of saving and reading back, must reach a fixed point. A second
    // pass gives the same text, with shorthands, @import, @media and an empty rule all present.
    const std::string once = formatted(source);
    EXPECT_EQ(formatted(once), once);
    const std::string saved = roundTripped(source);
    EXPECT_EQ(roundTripped(saved), saved);
}

TEST(Writers, UnclosedBlocksAreStableAcrossCycles)
{
    // These sources end inside a rule, a @media block or a string. Whatever the first pass makes
    // of them, the second pass must not change it.
    const std::string sources[] = {"a{color:red", "@media x { a { b: c }\n",
                                   ".a { content: \"x; }\n.b { color: red; }\n"};
    for (const auto &source : sources) {
        const std::string once = formatted(source);
        EXPECT_EQ(formatted(once), once) << source;
        const std::string saved = roundTripped(source);
        EXPECT_EQ(roundTripped(saved), saved) << source;
    }
}

TEST(Writers, PrologueFirstThenRulesAndVerbatimBlocks)
{
    const std::string source = "\xEF\xBB\xBF@charset \"UTF-8\";\n/* licence */\na{x:y}\n"
                               "@media screen {\n  b { z: 1;\r\n;\r\n }\n}\n";
    Stylesheet sheet;
    Parse(sheet, source);
    // Prologue items, @charset and the licence comment, come first as lines of their own. The
    // @media block is copied with its inner LF and CR LF endings as read, and only a CR LF is
    // added after it.
    const std::string body = "@charset \"UTF-8\";\r\n/* licence */\r\na\r\n{\r\nx:y;\r\n\r\n}\r\n"
                             "@media screen {\n  b { z: 1;\r\n;\r\n }\n}\r\n";
    EXPECT_EQ(getCss(sheet), body);                        // no byte-order mark, raw text untouched
    EXPECT_EQ(savedCssText(sheet), "\xEF\xBB\xBF" + body); // the file gets its mark back
}

TEST(Writers, PrologueItemsKeepTheirBytes)
{
    const std::string source = "/* a\n   b */ @import 'x;y' ;\nz{}";
    // A prologue comment over two lines, and an @import whose quoted value holds ;, keep their
    // bytes, including the blank before ;. Each item only gains a CR LF after it.
    EXPECT_EQ(formatted(source), "/* a\n   b */\r\n@import 'x;y' ;\r\nz\r\n{\r\n\r\n}\r\n");
}

TEST(Writers, SaveCompressesAndStoresTheCompressedDefinition)
{
    Stylesheet sheet;
    TSelectorData &node = sheet.addRule("a", KindTag);
    node.Definition = def({"padding-top: 1px", "padding-left: 1px", "padding-right: 1px", "padding-bottom: 1px"});
    // savedCssText folds the four padding sides into one line and stores that result in
    // node.Definition, so saving changes the model as well as producing text.
    EXPECT_EQ(savedCssText(sheet), "a\r\n{\r\npadding: 1px;\r\n\r\n}\r\n");
    EXPECT_EQ(node.Definition, def({"padding: 1px"}));
}

TEST(Writers, BytesRoundTripUnchanged)
{
    // Windows-1252 and UTF-8 text side by side, upper-case non-ASCII bytes.
    const std::string source = "p.\xC9T\xC9{font-family:\"Caf\xC3\xA9\xC9\"}";
    // Non-ASCII bytes pass through parsing and writing untouched, neither case-folded nor
    // re-encoded; only the layout changes.
    EXPECT_EQ(roundTripped(source), "p.\xC9T\xC9\r\n{\r\nfont-family:\"Caf\xC3\xA9\xC9\";\r\n\r\n}\r\n");
}

// Rule order ---------------------------------------------------------------

namespace {

// One row of the rule-order table: the source, and the selector names writingOrder must yield,
// with trailing blanks trimmed.
struct OrderCase {
    const char *name;
    const char *source;
    std::vector<std::string> expectedOrder; // selector names as written
};

std::ostream &operator<<(std::ostream &os, const OrderCase &c) { return os << c.name; }

class WritingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(WritingOrder, Table)
{
    Stylesheet sheet;
    Parse(sheet, GetParam().source);
    std::vector<std::string> names;
    // trimmedRight removes the blanks that the model keeps at the end of a Name.
    for (const TSelectorData *node : writingOrder(sheet))
        names.emplace_back(trimmedRight(node->Name));
    EXPECT_EQ(names, GetParam().expectedOrder);
}

const OrderCase kOrderCases[] = {
    {"DifferentSpecificityIsRegrouped", "#c{color:red} .b{color:red} a{color:red}", {"a", ".b", "#c"}},
    {"EqualSpecificitySharedPropertyKeepsFileOrder", ".nav a{color:blue} a:hover{color:red}", {".nav a", "a:hover"}},
    {"EqualSpecificityOtherPropertyIsRegrouped", ".nav a{color:blue} a:hover{margin:0}", {"a:hover", ".nav a"}},
    {"ShorthandSharesWithItsLonghand", ".x{border-top-color:red} :hover{border:0}", {".x", ":hover"}},
    {"OldMozillaRadiusIsNotPartOfTheBorder", ".x{-moz-border-radius:1px} :hover{border:0}", {":hover", ".x"}},
    {"CustomPropertiesWithOtherNames", ".x{--a-b:1} :hover{--a-c:2}", {":hover", ".x"}},
    {"CustomPropertiesWithTheSameName", ".x{--a:1} :hover{--a:2}", {".x", ":hover"}},
    {"CustomPropertiesDifferingInLetterCase", ".x{--a:1} :hover{--A:2}", {":hover", ".x"}},
    {"AnyVerbatimBlockKeepsFileOrder", ".b{x:1} a{y:1} @media print{a{}}", {".b", "a", "@media print"}},
    {"ParenthesisMeansUnknownSpecificity", ".b{color:red} a:not(.x){color:blue}", {".b", "a:not(.x)"}},
    {"UnknownSpecificityOtherProperty", ".b{color:red} a:not(.x){margin:0}", {"a:not(.x)", ".b"}},
    {"UnknownSpecificityShorthand", ".b{line-height:2} a:not(.x){font:12px serif}", {".b", "a:not(.x)"}},
    {"EarlierUnknownSpecificityShorthand", ".b:is(p){line-height:2} a:hover{font:12px serif}", {".b:is(p)", "a:hover"}},
    {"SelectorListMatchesAnyMember", "#i{color:red} .c, a#j{color:red}", {".c, a#j", "#i"}},
    {"PseudoElementsCountAsTypes",
     ".b{color:red} a::before, p:first-line{color:blue}",
     {"a::before, p:first-line", ".b"}},
    {"AttributeCountsAsClass", ".b{color:red} [type]{color:blue}", {".b", "[type]"}},
    {"UniversalSelectorHasNoWeight", ".b{color:red} *.c, a{color:red}", {".b", "*.c, a"}},
    {"RulesWithoutDeclarationsNeverConflict", ".b{} :hover{}", {":hover", ".b"}},
    // What a declaration sets, not how its name begins: each pair below, an
    // earlier class rule and a later rule of the tag group at an equal
    // specificity, can override each other and must stay in file order.
    {"FontSetsLineHeight", ".x{line-height:2} [type=text]{font:12px serif}", {".x", "[type=text]"}},
    {"FontInAnyLetterCase", ".x{LINE-HEIGHT:2} [type=text]{Font:12px serif}", {".x", "[type=text]"}},
    {"InsetSetsTop", ".x{top:0} :hover{inset:0}", {".x", ":hover"}},
    {"FlowRelativeInsetSetsLeft", ".x{left:0} :hover{inset-inline:0}", {".x", ":hover"}},
    {"FlowRelativeMarginSetsEveryPhysicalMargin", ".x{margin-top:0} :hover{margin-inline-start:1px}", {".x", ":hover"}},
    {"FlowRelativeSizeSetsWidthAndHeight", ".x{height:1px} :hover{inline-size:2px}", {".x", ":hover"}},
    {"FlowRelativeBorderSetsThePhysicalSides",
     ".x{border-top-width:0} :hover{border-inline-start-width:1px}",
     {".x", ":hover"}},
    {"PlaceItemsSetsJustifyItems", ".x{justify-items:start} :hover{place-items:center}", {".x", ":hover"}},
    {"GapSetsRowGap", ".x{row-gap:1px} :hover{gap:2px}", {".x", ":hover"}},
    {"OldGridGapIsGap", ".x{column-gap:1px} :hover{grid-gap:2px}", {".x", ":hover"}},
    {"ColumnsSetsColumnCount", ".x{column-count:2} :hover{columns:3}", {".x", ":hover"}},
    {"AllSetsEveryProperty", ".x{color:red} :hover{all:unset}", {".x", ":hover"}},
    {"EveryPropertyMeetsAnEarlierAll", ".x{all:unset} :hover{--made-up:1}", {".x", ":hover"}},
    {"VendorNameStandsForItsStandardName",
     ".x{box-shadow:none} :hover{-webkit-box-shadow:0 0 1px red}",
     {".x", ":hover"}},
    {"OldMozillaRadiusSetsTheCorners", ".x{border-top-left-radius:0} :hover{-moz-border-radius:3px}", {".x", ":hover"}},
    {"LaterClassRuleMovingAheadOfAnIdRule", "#i .x{line-height:2} .x #i{font:12px serif}", {"#i .x", ".x #i"}},
    // Sharing matters only at an equal specificity, and only when shared.
    {"SharedAtDifferentSpecificityIsRegrouped", "#c{font:12px serif} .b{line-height:2}", {".b", "#c"}},
    {"FontSizeAndLineHeightAreRegrouped", ".x{line-height:2} :hover{font-size:2px}", {":hover", ".x"}},
    {"ColourAndBackgroundColourAreRegrouped", ".x{color:red} :hover{background-color:red}", {":hover", ".x"}},
    {"TwoPhysicalMarginsAreRegrouped", ".x{margin-top:0} :hover{margin-left:0}", {":hover", ".x"}},
    {"BorderAndBorderRadiusAreRegrouped", ".x{border-radius:0} :hover{border:0}", {":hover", ".x"}},
    {"PhysicalWidthAndBlockMarginAreRegrouped", ".x{width:0} :hover{margin-block-start:0}", {":hover", ".x"}},
    // A comment is no declaration, and does not hide the name next to it.
    {"CommentedOutShorthandIsNoDeclaration",
     ".x{line-height:2} :hover{/* font: 1px a; */ color:red}",
     {":hover", ".x"}},
    {"NameNextToACommentStillCounts", ".x{line-height:2} :hover{/* big */ font:12px serif}", {".x", ":hover"}},
    {"NameWithACommentInsideStillCounts", ".x{line-height:2} :hover{font/**/:12px serif}", {".x", ":hover"}},
    {"CommentOverSeveralLinesIsNoDeclaration",
     ".x{line-height:2} :hover{/* note\nfont: 1px a */ color:red}",
     {":hover", ".x"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WritingOrder, testing::ValuesIn(kOrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(Writers, LargeSheetIsWrittenAsItsRulesOneByOne)
{
    // A large sheet is written by two threads; the text must still be the
    // header followed by each rule's own text, in writing order, and saving
    // must store each rule's compressed Definition.
    for (bool nested : {false, true}) {
        Stylesheet sheet;
        Parse(sheet, test::largeSheetText(nested));
        std::string expectedSource = "/* head */\r\n";
        std::string expectedSaved = expectedSource;
        std::vector<std::string> savedDefinitions;
        // The expected text is built rule by rule. Each node is copied into a sheet of its own and
        // written alone, so the two-thread writer must give exactly the head comment followed by
        // these single-rule texts.
        for (const TSelectorData *node : writingOrder(sheet)) {
            Stylesheet single;
            single.addNode(std::make_unique<TSelectorData>(*node));
            expectedSource += getCss(single);
            expectedSaved += savedCssText(single);
            // Saving the single copy also compresses its Definition; that is what the large
            // sheet's own nodes must hold after its save.
            savedDefinitions.push_back(single.nodesInFileOrder()[0]->Definition);
        }
        // Checks the premise: at least 1 << 20 = 1048576 bytes of source, a sheet large enough to
        // be written by two threads.
        ASSERT_GT(expectedSource.size(), size_t(1) << 20);
        // EXPECT_TRUE on == keeps gtest from printing both megabyte texts when they differ.
        EXPECT_TRUE(getCss(sheet) == expectedSource) << "nested " << nested;
        EXPECT_TRUE(savedCssText(sheet) == expectedSaved) << "nested " << nested;
        std::vector<std::string> definitions;
        for (const TSelectorData *node : writingOrder(sheet))
            definitions.push_back(node->Definition);
        EXPECT_TRUE(definitions == savedDefinitions) << "nested " << nested;
    }
}

TEST(Writers, LargeSheetSinkFailureStopsBothThreadsAndKeepsTheRules)
{
    // A write that fails while a second thread is still compressing must end
    // both threads and leave every rule whole: the next save writes them all.
    Stylesheet reference;
    Parse(reference, test::largeSheetText(false));
    const std::string expected = savedCssText(reference);
    // The sink fails at the first byte, a third and two thirds of the way through, and one byte
    // before the end, so the failure falls before, during and at the last piece.
    for (size_t failAfter : {size_t(0), expected.size() / 3, expected.size() * 2 / 3, expected.size() - 1}) {
        Stylesheet sheet;
        Parse(sheet, test::largeSheetText(false));
        // Makes sure the rules reach kParallelThreshold, so this save really runs with a second
        // thread.
        ASSERT_GE(definitionBytes(writingOrder(sheet)), kParallelThreshold); // saved by two threads
        size_t taken = 0;
        // Counts accepted bytes and throws once a piece would pass failAfter; with failAfter 0,
        // the first non-empty piece throws.
        const TextSink failing = [&](std::string_view piece) {
            if (taken + piece.size() > failAfter)
                throw std::runtime_error("disk full");
            taken += piece.size();
        };
        EXPECT_THROW(writeSavedCss(sheet, failing), std::runtime_error) << failAfter;
        // After the failed save the same sheet still saves to the reference text, so every rule
        // was kept whole.
        EXPECT_TRUE(savedCssText(sheet) == expected) << failAfter;
    }
}

TEST(WritingOrder, CreatedRulesFollowTheFileRulesInCreationOrder)
{
    Stylesheet sheet;
    Parse(sheet, ".nav a{color:blue} a:hover{color:red}");
    // Rules added after parsing come after every parsed rule, in the order they were added: #new,
    // an id, before b, a tag.
    sheet.addRule("#new", KindId);
    sheet.addRule("b", KindTag);
    std::vector<std::string> names;
    for (const TSelectorData *node : writingOrder(sheet))
        names.push_back(node->Name);
    EXPECT_EQ(names, (std::vector<std::string>{".nav a", "a:hover", "#new", "b"}));
}

TEST(WritingOrder, NodesCreatedAsIdClassTagAreWrittenTagClassId)
{
    Stylesheet sheet;
    sheet.addRule("#c", KindId);
    sheet.addRule(".b", KindClass);
    sheet.addRule("a", KindTag);
    // With no parsed rules, the created rules are written tag, class, id, the reverse of the order
    // in which they were added here.
    EXPECT_EQ(getCss(sheet), "a\r\n{\r\n\r\n}\r\n.b\r\n{\r\n\r\n}\r\n#c\r\n{\r\n\r\n}\r\n");
}

// Specificity is counted as (ids, classes, types): a:hover is (0,1,1). The one-colon :after counts
// as a type like ::after, giving (0,0,2), and text inside a quoted attribute value counts for
// nothing. Combinators and * add no weight. A list gives one entry per member, but a member with
// parentheses sets unknown and adds no entry, so a:not(.b), p yields only p's (0,0,1).
TEST(Specificity, Table)
{
    struct Case {
        const char *selector;
        std::vector<Specificity> expected;
        bool unknown;
    } cases[] = {
        {"a", {{0, 0, 1}}, false},
        {"#x .y p", {{1, 1, 1}}, false},
        {"a:hover", {{0, 1, 1}}, false},
        {"a::after", {{0, 0, 2}}, false},
        {"a:after", {{0, 0, 2}}, false},
        {"input[type=\"a.b#c\"]", {{0, 1, 1}}, false},
        {"ul > li + li ~ p", {{0, 0, 4}}, false},
        {"*", {{0, 0, 0}}, false},
        {"h1, .x", {{0, 0, 1}, {0, 1, 0}}, false},
        {"a:not(.b), p", {{0, 0, 1}}, true},
    };
    for (const auto &c : cases) {
        // Reset for each case, since the call is checked for whether it sets the flag.
        bool unknown = false;
        EXPECT_EQ(selectorSpecificities(c.selector, unknown), c.expected) << c.selector;
        EXPECT_EQ(unknown, c.unknown) << c.selector;
    }
}

// Saving -------------------------------------------------------------------

TEST(SaveCssTree, WritesTheFileAndClearsTheModifiedFlag)
{
    TempDir dir;
    Stylesheet sheet;
    Parse(sheet, "a{x:y}");
    sheet.Modified = true;
    // The file gets the saved layout, and a successful save clears Modified.
    saveCssTree(sheet, dir.file("out.css"));
    EXPECT_EQ(readAll(dir.file("out.css")), "a\r\n{\r\nx:y;\r\n\r\n}\r\n");
    EXPECT_FALSE(sheet.Modified);
    EXPECT_EQ(dir.entryCount(), 1u); // no temporary file left behind
}

TEST(SaveCssTree, FailureLeavesTheTargetAndTheFlag)
{
    TempDir dir;
    // The target is a folder holding a file: it cannot be replaced by a file.
    const std::string target = dir.file("taken.css");
    // A non-empty folder at the target path cannot be replaced by a file, so the save must fail
    // and leave it alone.
    fs::create_directories(target);
    std::ofstream(target + "/keep.txt") << "keep";
    Stylesheet sheet;
    Parse(sheet, "a{x:y}");
    sheet.Modified = true;
    try {
        saveCssTree(sheet, target);
        FAIL() << "no error";
    } catch (const FileError &e) {
        // The message starts with the target path and ": ", followed by a non-empty reason.
        EXPECT_EQ(std::string(e.what()).rfind(target + ": ", 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), target.size() + 2);
    }
    // A failed save keeps Modified set, so the sheet still counts as unsaved.
    EXPECT_TRUE(sheet.Modified);
    EXPECT_EQ(readAll(target + "/keep.txt"), "keep");
    // Only the folder itself is in dir, so no temporary file was left.
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(SaveCssTree, MissingFolderIsReported)
{
    TempDir dir;
    Stylesheet sheet;
    sheet.Modified = true;
    // Three levels of folders are missing; the save must report this and make nothing.
    const std::string target = dir.file("no/such/folder/out.css");
    EXPECT_THROW(saveCssTree(sheet, target), FileError);
    EXPECT_TRUE(sheet.Modified);
    EXPECT_FALSE(fs::exists(target));
}

// Permissions bind a user other than root only.
#define SKIP_AS_ROOT()                                                                                                 \
    if (::geteuid() == 0)                                                                                              \
    GTEST_SKIP() << "root may write any file and folder: run the tests as another user to check this"

TEST(SaveCssTree, FileTheUserMayNotWriteIsRefused)
{
    SKIP_AS_ROOT();
    TempDir dir;
    const std::string target = dir.file("locked.css");
    std::ofstream(target) << "old";
    // Read-only for everyone, so opening the file for writing fails with EACCES.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Stylesheet sheet;
    Parse(sheet, "a{x:y}");
    sheet.Modified = true;
    try {
        saveCssTree(sheet, target);
        FAIL() << "no error";
    } catch (const FileError &e) {
        // The message is exactly the path, ": " and the system's text for EACCES.
        EXPECT_EQ(std::string(e.what()), target + ": " + std::strerror(EACCES));
    }
    EXPECT_TRUE(sheet.Modified);
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(SaveCssTree, FolderThatTakesNoNewFileGetsTheFileWrittenInPlace)
{
    SKIP_AS_ROOT();
    TempDir dir;
    const std::string folder = dir.file("shared");
    fs::create_directories(folder);
    const std::string target = folder + "/site.css";
    // Old content longer than the new text checks that the file is cut to the new length, not only
    // overwritten at its start.
    std::ofstream(target) << "old and longer than the new text";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The folder loses write permission, so no temporary file can be made beside the target, yet
    // the target itself stays writable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Stylesheet sheet;
    Parse(sheet, "a{x:y}");
    EXPECT_NO_THROW(saveCssTree(sheet, target));
    EXPECT_EQ(readAll(target), "a\r\n{\r\nx:y;\r\n\r\n}\r\n");
    // Writing in place keeps the file's own permissions, owner read and write plus group read.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A new file in that folder still fails, naming itself.
    const std::string fresh = folder + "/new.css";
    try {
        saveCssTree(sheet, fresh);
        FAIL() << "no error";
    } catch (const FileError &e) {
        EXPECT_EQ(std::string(e.what()), fresh + ": " + std::strerror(EACCES));
    }
    // Write permission is given back so TempDir can remove the folder; a count of one shows the
    // failed new.css left nothing behind.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailedWriteInPlaceLeavesTheOldFile)
{
    SKIP_AS_ROOT();
    TempDir dir;
    const std::string folder = dir.file("shared");
    fs::create_directories(folder);
    const std::string target = folder + "/site.css";
    std::ofstream(target) << "old text of the file";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The callback writes part of the text and then throws; although the folder forces writing in
    // place, the target must keep its old text.
    EXPECT_THROW(writeFileAtomically(target,
                                     [](const auto &write) {
                                         write("new");
                                         throw std::runtime_error("stopped halfway");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(readAll(target), "old text of the file");
    // Restores write permission so the folder can be removed.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST(SaveCssTree, ReplacingKeepsThePermissionsOfTheFile)
{
    TempDir dir;
    const std::string target = dir.file("private.css");
    std::ofstream(target) << "old";
    // Owner read and write only; the saved file must keep that mode after the save.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    Stylesheet sheet;
    Parse(sheet, "a{}");
    saveCssTree(sheet, target);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The saved text of an empty rule, with its lone ; line.
    EXPECT_EQ(readAll(target), "a\r\n{\r\n;\r\n\r\n}\r\n");
}

// ---------------------------------------------------------------- targets that are not plain files

namespace {

// What the save writes, for the cases below.
void writeText(const std::string &fileName, const std::string &text, NotRegularFile notRegular = NotRegularFile::Refuse)
{
    // The callback gets a write function and sends the whole text in one piece; notRegular says
    // what to do when the target is not a regular file.
    writeFileAtomically(
        fileName, [&](const auto &write) { write(text); }, notRegular);
}

// The temporary files of saves in `folder`.
std::vector<std::string> temporaries(const std::string &folder)
{
    // Collects the names in folder that begin with .~velmora-, the mark of a save's temporary
    // files; an empty result shows nothing was left behind.
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".~velmora-"))
            names.push_back(name);
    }
    return names;
}

} // namespace

// A pipe (like /dev/null or /dev/stdout) is never replaced by a file: the
// editor refuses it, the command line writes into it.
TEST(WriteFileAtomically, PipeIsWrittenIntoOrRefusedNeverReplaced)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe.css");
    // A FIFO with mode 0600; link.css points to it, so both the pipe and a link to it are checked.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = dir.file("link.css");
    fs::create_symlink(pipe, link);

    for (const std::string &target : {pipe, link}) {
        SCOPED_TRACE(target);
        // With the default Refuse, the save must throw a FileError that says the target is not a
        // regular file.
        try {
            writeText(target, "a{}");
            ADD_FAILURE() << "a pipe was written by the editor's save";
        } catch (const FileError &error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(fs::is_fifo(fs::status(pipe)));

        std::string received;
        // Opening a FIFO for writing blocks until a reader opens it, so a thread reads the pipe to
        // its end while the save writes into it.
        std::thread reader([&] { received = readAll(pipe); });
        writeText(target, "b{}", NotRegularFile::WriteInto);
        reader.join();
        EXPECT_EQ(received, "b{}");
        // The pipe was written into, not replaced by a regular file.
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    // dir.file("") names the folder itself.
    EXPECT_TRUE(temporaries(dir.file("")).empty());
}

TEST(WriteFileAtomically, FolderIsRefusedEitherWay)
{
    TempDir dir;
    const std::string folder = dir.file("styles.css");
    fs::create_directory(folder);
    // A folder is refused both by default and with WriteInto.
    EXPECT_THROW(writeText(folder, "a{}"), FileError);
    EXPECT_THROW(writeText(folder, "a{}", NotRegularFile::WriteInto), FileError);
    EXPECT_TRUE(fs::is_directory(folder));
}

// Through a symbolic link the file it names gets the new text, written
// beside it; the link stays a link.
TEST(WriteFileAtomically, LinksStayLinksAndTheirFileIsWritten)
{
    TempDir dir;
    fs::create_directories(dir.file("real"));
    fs::create_directories(dir.file("links"));
    const std::string real = dir.file("real/site.css");
    std::ofstream(real) << "old";
    // The relative link is resolved from the links folder, so ../real/site.css names the same
    // file. The chained link goes through abs.css.
    const struct {
        const char *what;
        std::string link;
        std::string pointsTo;
    } cases[] = {
        {"absolute link", dir.file("links/abs.css"), real},
        {"relative link", dir.file("links/rel.css"), "../real/site.css"},
        {"link to a link", dir.file("links/chain.css"), dir.file("links/abs.css")},
    };
    // Each round writes a different text, from new 1 to new 3, so each check proves that this
    // round's write reached the real file.
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.pointsTo, c.link);
        const std::string text = "new " + std::to_string(++round);
        writeText(c.link, text);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.link)));
        EXPECT_EQ(readAll(real), text);
        // The real file stays a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
    }
    EXPECT_TRUE(temporaries(dir.file("links")).empty());
    EXPECT_TRUE(temporaries(dir.file("real")).empty());

    // A link to a file not there yet makes that file.
    const std::string dangling = dir.file("links/new.css");
    // The link points to a file that does not exist yet; the save must create that file and keep
    // the link.
    fs::create_symlink("../real/new.css", dangling);
    writeText(dangling, "made");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dangling)));
    EXPECT_EQ(readAll(dir.file("real/new.css")), "made");

    // A loop of links is reported, not followed forever.
    fs::create_symlink(dir.file("links/loop2.css"), dir.file("links/loop1.css"));
    // loop1 and loop2 point at each other; resolving them must end in a FileError.
    fs::create_symlink(dir.file("links/loop1.css"), dir.file("links/loop2.css"));
    EXPECT_THROW(writeText(dir.file("links/loop1.css"), "x"), FileError);
}

// A file with several names keeps them all: every name sees the new text.
TEST(WriteFileAtomically, HardLinkedFileKeepsItsOtherNames)
{
    TempDir dir;
    const std::string first = dir.file("site.css");
    const std::string second = dir.file("copy-of-site.css");
    std::ofstream(first) << "old";
    fs::create_hard_link(first, second);
    writeText(first, "new text");
    EXPECT_EQ(readAll(second), "new text");
    // The count stays 2, so first still shares its file with second; a new file put in first's
    // place would have split the two names apart.
    EXPECT_EQ(fs::hard_link_count(first), 2u);
    EXPECT_TRUE(temporaries(dir.file("")).empty());
}

// While it is written, the temporary copy is no more readable than the file
// it replaces; a new file gets the user's default.
TEST(WriteFileAtomically, TemporaryCopyHasTheFilesPermissionsFromTheStart)
{
    TempDir dir;
    const std::string target = dir.file("private.css");
    std::ofstream(target) << "secret";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // Runs one save of file and, between two writes, finds the single temporary file in dir and
    // records its permissions while it is being written.
    const auto permissionsWhileWriting = [&](const std::string &file) {
        fs::perms seen = fs::perms::unknown;
        writeFileAtomically(file, [&](const auto &write) {
            write("part one, ");
            const std::vector<std::string> names = temporaries(dir.file(""));
            EXPECT_EQ(names.size(), 1u);
            if (!names.empty())
                seen = fs::status(dir.file(names.front())).permissions() & fs::perms::all;
            write("part two");
        });
        return seen;
    };
    // The temporary copy of an owner-only file is owner-only from the first write.
    EXPECT_EQ(permissionsWhileWriting(target), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readAll(target), "part one, part two");

    // umask returns the old mask, which is restored afterwards. With 022, a new file gets 0666 &
    // ~022 = 0644.
    const mode_t mask = ::umask(022);
    const fs::perms created = permissionsWhileWriting(dir.file("new.css"));
    ::umask(mask);
    EXPECT_EQ(created, fs::perms(0644));
}

// Root saving a user's file leaves it the user's.
TEST(WriteFileAtomically, OwnerAndGroupAreKept)
{
    // Only root can give a file to another owner, so other users skip this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    const std::string target = dir.file("theirs.css");
    std::ofstream(target) << "old";
    // Gives the file to user and group id 65534 before the save.
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    writeText(target, "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The saved file keeps the owner and group the old file had.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

// A killed save leaves its temporary copy; the next save of the same file
// removes it, but not one a save under way holds, nor another file's.
TEST(WriteFileAtomically, LeftoversOfKilledSavesOfTheSameFileGo)
{
    TempDir dir;
    const std::string target = dir.file("site.css");
    // Temporary names for saves of one target share this prefix; other.css has its own prefix.
    const std::string prefix = temporaryNamePrefix(target);
    const std::string leftover = dir.file(prefix + "111111.tmp");
    const std::string underWay = dir.file(prefix + "222222.tmp");
    const std::string otherFiles = dir.file(temporaryNamePrefix(dir.file("other.css")) + "333333.tmp");
    for (const std::string &name : {leftover, underWay, otherFiles})
        std::ofstream(name) << "half a save";
    // An exclusive flock on underWay stands for a save still running; the save must leave a locked
    // file alone.
    const int held = ::open(underWay.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The save must delete leftover, keep underWay because it is locked, and keep otherFiles
    // because it belongs to other.css.
    writeText(target, "saved");
    EXPECT_EQ(readAll(target), "saved");
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(underWay));
    EXPECT_TRUE(fs::exists(otherFiles));
    ::close(held);
}

// The temporary name is short whatever the file's: a name of 250 bytes saves.
TEST(WriteFileAtomically, LongestFileNamesSave)
{
    TempDir dir;
    // Total name lengths of length - 4 x's plus .css, up to 255 bytes, the usual limit for one
    // folder entry.
    for (const size_t length : {100u, 233u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string target = dir.file(std::string(length - 4, 'x') + ".css");
        writeText(target, "a{}");
        EXPECT_EQ(readAll(target), "a{}");
        // The prefix plus 11 more bytes stays under 64, however long the target's name.
        EXPECT_LT(temporaryNamePrefix(target).size() + 11, 64u);
    }
}

// ---------------------------------------------------------------- UTF-16 and UTF-32 files

TEST(UnicodeForms, MarkTellsTheForm)
{
    // Each row pairs raw bytes with the form their leading mark selects. An odd-length UTF-16
    // body, a UTF-32 unit beyond U+10FFFF, or empty input gives Utf8 and is read as bytes.
    const struct {
        const char *what;
        std::string bytes;
        UnicodeForm form;
    } cases[] = {
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         UnicodeForm::Utf16LE},
        {"UTF-16 BE", std::string("\xFE\xFF\0a", 4), UnicodeForm::Utf16BE},
        {"UTF-32 LE",
         std::string("\xFF\xFE\0\0"
                     "a\0\0\0",
                     8),
         UnicodeForm::Utf32LE},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0a", 8), UnicodeForm::Utf32BE},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "a{}",
         UnicodeForm::Utf8},
        {"no mark", "a{}", UnicodeForm::Utf8},
        {"UTF-16 of an odd length: bytes",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         UnicodeForm::Utf8},
        {"UTF-32 beyond U+10FFFF: bytes", std::string("\0\0\xFE\xFF\0\x11\0\0", 8), UnicodeForm::Utf8},
        {"empty", "", UnicodeForm::Utf8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unicodeFormOf(c.bytes), c.form);
    }
}

// A stylesheet in UTF-16 or UTF-32 is read as text and saved in its own form
// and byte order with its mark: a saved file comes back byte for byte,
// characters beyond the Basic Multilingual Plane and a lone surrogate
// included.
TEST(UnicodeForms, FilesRoundTripInTheirOwnForm)
{
    TempDir dir;
    // Text as a save writes it, so that saving it again changes nothing.
    const std::string saved = roundTripped(
        "/* caf\xC3\xA9 \xF0\x9F\x98\x80 */\nh1 { content: \"\xE2\x82\xAC\"; color: red }\n.b { margin: 0 }\n");
    // saved is already in save layout, so the only thing a further save could change is the
    // encoding.
    ASSERT_EQ(roundTripped(saved), saved);
    for (const UnicodeForm form :
         {UnicodeForm::Utf16LE, UnicodeForm::Utf16BE, UnicodeForm::Utf32LE, UnicodeForm::Utf32BE}) {
        SCOPED_TRACE(int(form));
        // The file bytes in the form under test; ParseFile must recognise the form from them.
        std::string file = unicodeFormFromUtf8(saved, form);
        if (form == UnicodeForm::Utf16LE)
            file += std::string("\x00\xD8", 2); // a lone high surrogate at the end
        const std::string path = dir.file("sheet.css");
        std::ofstream(path, std::ios::binary) << file;

        Stylesheet sheet;
        ParseFile(sheet, path);
        EXPECT_EQ(sheet.Form, form);
        EXPECT_EQ(sheet.nodesInFileOrder().size(), 2u); // read as text, not as bytes with NULs
        PropertyRows rows;
        // Loads every rule into PropertyRows before the save, so the round trip passes through
        // that step too.
        loadEveryRule(sheet, rows);
        saveCssTree(sheet, path);
        // The saved file equals the bytes written, lone surrogate included, in the same form and
        // byte order.
        EXPECT_EQ(readAll(path), file);
    }
}
