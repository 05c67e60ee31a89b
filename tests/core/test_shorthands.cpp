/*
 * Table-driven tests fix how expandShorthands rewrites a list of declaration lines in place and
 * how CompressBorders folds longhands back into shorthands. A round-trip check and a byte-for-byte
 * check follow the tables. Each table row pairs a name with its input lines and the exact expected
 * lines, so the order of the produced lines matters as much as their text. The row name is used
 * both as the gtest case name and by operator<<. Expansion works on LineList values, while
 * compression works on definition text built with def. The round-trip test joins the two:
 * expanding a single shorthand and then compressing must give that shorthand back.
 */
#include "core/shorthands.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace velmora;
using test::def;

namespace {

// One row of the expansion table: a case name, and the declaration lines before and after
// expandShorthands.
struct ExpandCase {
    const char *name;
    LineList input;
    LineList expected;
};

// Lets gtest print a row by its name when it shows a parameter, rather than dumping its bytes.
std::ostream &operator<<(std::ostream &os, const ExpandCase &c) { return os << c.name; }

// Parameterised fixture; each row of kExpandCases becomes one Table test.
class Expand : public testing::TestWithParam<ExpandCase> {};

// Rules the rows fix beyond word counts: letter case and leading blanks in the name do not matter,
// and spaces inside rgb(0, 0, 255) are dropped to give rgb(0,0,255). calc(1em - 2px) counts as one
// word, and inherit counts as a size. A word like inset, which could be a size or a style, blocks
// expansion. Names that merely contain padding, such as --x-padding, are left alone, and so are
// outline, border-radius and border-image.
TEST_P(Expand, Table)
{
    // The row's input is copied because expandShorthands changes the list it is given.
    LineList lines = GetParam().input;
    // Radius rows: -moz-border-radius with one word or four words expands in the corner order
    // topleft, topright, bottomright, bottomleft, so 1px 2px 3px 4px gives them 1px to 4px in
    // turn. Two words, or a form with a slash, stay as they are.
    expandShorthands(lines);
    // Whole-list equality also fixes where the longhands land: in the place of the first line of
    // the family taken. In LonghandsTakeThePlaceOfTheFirstLineTaken, margin-left: 1px is replaced
    // by the four longhands of margin: 0, and width: 2px stays after them. A later declaration of
    // the same side overrides an earlier one, while a family followed by a line it cannot expand,
    // such as border-top: 0, is left whole.
    EXPECT_EQ(lines, GetParam().expected);
}

// The twelve longhands that border: 1px solid #000000 expands to, in the order the expander writes
// them: sides top, left, right, bottom, each with style, then colour, then width. Several rows in
// both tables reuse this list.
const LineList kTwelveBlack = {
    "border-top-style: solid",    "border-top-color: #000000",    "border-top-width: 1px",
    "border-left-style: solid",   "border-left-color: #000000",   "border-left-width: 1px",
    "border-right-style: solid",  "border-right-color: #000000",  "border-right-width: 1px",
    "border-bottom-style: solid", "border-bottom-color: #000000", "border-bottom-width: 1px"};

// A shorthand expands only when every word is understood. A named colour, a missing style or
// colour, !important, var() or env(), or an unsupported word count leaves the line as it is. Side
// words follow box order, so padding: 1px 2px 3px 4px gives top 1px, right 2px, bottom 3px and
// left 4px, yet the longhands come out as top, left, right, bottom. With two words, 1px 2px, top
// and bottom take 1px and left and right take 2px. With three words, the middle one serves both
// left and right.
const ExpandCase kExpandCases[] = {
    {"BorderToTwelveLonghands", {"border: 1px solid #000000"}, kTwelveBlack},
    {"BorderAnyLetterCase", {"  Border:1px solid #000000"}, kTwelveBlack},
    {"BorderWithNamedColourStays", {"border: 1px solid red"}, {"border: 1px solid red"}},
    {"InsetIsSizeAndStyleSoBorderStays", {"border: 2px inset #cccccc"}, {"border: 2px inset #cccccc"}},
    {"BorderWithoutColourStays", {"border: 1px solid"}, {"border: 1px solid"}},
    {"BorderWithoutStyleStays", {"border: 1px #000"}, {"border: 1px #000"}},
    {"BorderImportantStays", {"border: 1px solid #000 !important"}, {"border: 1px solid #000 !important"}},
    {"BorderWithVariableStays", {"border: var(--w) solid #000"}, {"border: var(--w) solid #000"}},
    {"BorderRgbColour",
     {"border-top: 2px dashed rgb(0, 0, 255)"},
     {"border-top-style: dashed", "border-top-color: rgb(0,0,255)", "border-top-width: 2px"}},
    {"BorderWidthTwoWordsStays", {"border-width: 1px 2px"}, {"border-width: 1px 2px"}},
    {"BorderWidthOneWord",
     {"border-width: 3px"},
     {"border-top-width: 3px", "border-left-width: 3px", "border-right-width: 3px", "border-bottom-width: 3px"}},
    {"BorderColorOneWord",
     {"border-color: #abc"},
     {"border-top-color: #abc", "border-left-color: #abc", "border-right-color: #abc", "border-bottom-color: #abc"}},
    {"BorderStyleLowerCaseNoneStays", {"border-style: none"}, {"border-style: none"}},
    {"SideLonghandsAreTakenWhole",
     {"color: red", "border-left-color: red", "border-left-width: thin"},
     {"color: red", "border-left-color: red", "border-left-width: thin"}},
    {"LaterSideLonghandOverridesShorthand",
     {"border: 1px solid #000000", "border-top-color: #ff0000"},
     {"border-top-style: solid", "border-top-color: #ff0000", "border-top-width: 1px", "border-left-style: solid",
      "border-left-color: #000000", "border-left-width: 1px", "border-right-style: solid",
      "border-right-color: #000000", "border-right-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000000", "border-bottom-width: 1px"}},
    {"LaterShorthandOverridesEarlierSideLonghand",
     {"border-top-color: #ff0000", "border-color: #0000ff"},
     {"border-top-color: #0000ff", "border-left-color: #0000ff", "border-right-color: #0000ff",
      "border-bottom-color: #0000ff"}},
    {"FamilyStaysWhenAnUnexpandableDeclarationFollows",
     {"border: 1px solid #000", "border-top: 0"},
     {"border: 1px solid #000", "border-top: 0"}},
    {"UnexpandableDeclarationBeforeIsPassedOver",
     {"border-top: 0", "border: 1px solid #000000"},
     {"border-top: 0", "border-top-style: solid", "border-top-color: #000000", "border-top-width: 1px",
      "border-left-style: solid", "border-left-color: #000000", "border-left-width: 1px", "border-right-style: solid",
      "border-right-color: #000000", "border-right-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000000", "border-bottom-width: 1px"}},
    {"ImportantLonghandStaysInPlace",
     {"border-top-color: red !important", "border-color: #00f"},
     {"border-top-color: red !important", "border-top-color: #00f", "border-left-color: #00f",
      "border-right-color: #00f", "border-bottom-color: #00f"}},
    {"RadiusAndImageAreNotPartOfTheBorderBox",
     {"border-top-color: #fff", "border-radius: 3px", "border-image: none"},
     {"border-top-color: #fff", "border-radius: 3px", "border-image: none"}},
    {"PaddingFourWordsInSideOrder",
     {"padding: 1px 2px 3px 4px"},
     {"padding-top: 1px", "padding-left: 4px", "padding-right: 2px", "padding-bottom: 3px"}},
    {"PaddingOneWord", {"padding: 0"}, {"padding-top: 0", "padding-left: 0", "padding-right: 0", "padding-bottom: 0"}},
    {"PaddingTwoWords",
     {"padding: 1px 2px"},
     {"padding-top: 1px", "padding-left: 2px", "padding-right: 2px", "padding-bottom: 1px"}},
    {"PaddingThreeWords",
     {"padding: 1px 2px 3px"},
     {"padding-top: 1px", "padding-left: 2px", "padding-right: 2px", "padding-bottom: 3px"}},
    {"MarginAutoStays", {"margin: 0 auto"}, {"margin: 0 auto"}},
    {"MarginFiveWordsStays", {"margin: 1px 1px 1px 1px 1px"}, {"margin: 1px 1px 1px 1px 1px"}},
    {"MarginImportantStays", {"margin: 0 !important"}, {"margin: 0 !important"}},
    {"InheritCountsAsSize",
     {"margin: inherit"},
     {"margin-top: inherit", "margin-left: inherit", "margin-right: inherit", "margin-bottom: inherit"}},
    {"CalcIsOneWord",
     {"padding: calc(1em - 2px) 3px"},
     {"padding-top: calc(1em - 2px)", "padding-left: 3px", "padding-right: 3px", "padding-bottom: calc(1em - 2px)"}},
    {"VariableIsNeverExpanded", {"padding: var(--a)"}, {"padding: var(--a)"}},
    {"EnvIsNeverExpanded", {"padding: env(safe-area-inset-top) 0"}, {"padding: env(safe-area-inset-top) 0"}},
    {"CustomPropertyIsNotPadding", {"--x-padding: 1px", "x-padding: 2px"}, {"--x-padding: 1px", "x-padding: 2px"}},
    {"LaterShorthandWins",
     {"padding-top: 9px", "padding: 0"},
     {"padding-top: 0", "padding-left: 0", "padding-right: 0", "padding-bottom: 0"}},
    {"LaterSideWins",
     {"padding: 0", "padding-top: 9px"},
     {"padding-top: 9px", "padding-left: 0", "padding-right: 0", "padding-bottom: 0"}},
    {"MarginStaysWhenAutoFollowsASide", {"margin-top: 5px", "margin: 0 auto"}, {"margin-top: 5px", "margin: 0 auto"}},
    {"MarginSideAfterAutoIsMoved", {"margin: 0 auto", "margin-top: 5px"}, {"margin: 0 auto", "margin-top: 5px"}},
    {"LogicalPropertyAfterASideKeepsTheFamily",
     {"padding-left: 1px", "padding-inline-start: 2px"},
     {"padding-left: 1px", "padding-inline-start: 2px"}},
    {"OutlineIsNeverExpanded",
     {"outline: 1px solid #000000", "outline-width: 2px"},
     {"outline: 1px solid #000000", "outline-width: 2px"}},
    {"RadiusOneWord",
     {"-moz-border-radius: 3px"},
     {"-moz-border-radius-topleft: 3px", "-moz-border-radius-topright: 3px", "-moz-border-radius-bottomright: 3px",
      "-moz-border-radius-bottomleft: 3px"}},
    {"RadiusFourWords",
     {"-moz-border-radius: 1px 2px 3px 4px"},
     {"-moz-border-radius-topleft: 1px", "-moz-border-radius-topright: 2px", "-moz-border-radius-bottomright: 3px",
      "-moz-border-radius-bottomleft: 4px"}},
    {"RadiusTwoWordsStays", {"-moz-border-radius: 1px 2px"}, {"-moz-border-radius: 1px 2px"}},
    {"RadiusEllipseStays", {"-moz-border-radius: 3px / 5px"}, {"-moz-border-radius: 3px / 5px"}},
    {"CommentsAndOtherDeclarationsStayInPlace",
     {"/* box */", "padding: 1px", "color: red"},
     {"/* box */", "padding-top: 1px", "padding-left: 1px", "padding-right: 1px", "padding-bottom: 1px", "color: red"}},
    {"LonghandsTakeThePlaceOfTheFirstLineTaken",
     {"color: red", "margin-left: 1px", "width: 2px", "margin: 0", "height: 3px"},
     {"color: red", "margin-top: 0", "margin-left: 0", "margin-right: 0", "margin-bottom: 0", "width: 2px",
      "height: 3px"}},
};

// Names each generated test after its row, so row names must be unique and made only of characters
// gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Cases, Expand, testing::ValuesIn(kExpandCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One row of the compression table; both line lists are turned into definition text with def,
// because CompressBorders takes and returns text.
struct CompressCase {
    const char *name;
    LineList input;
    LineList expected;
};

std::ostream &operator<<(std::ostream &os, const CompressCase &c) { return os << c.name; }

class Compress : public testing::TestWithParam<CompressCase> {};

// Compares whole texts, so the line separators in the CompressBorders output must match those def
// produces for the expected lines.
TEST_P(Compress, Table) { EXPECT_EQ(CompressBorders(def(GetParam().input)), def(GetParam().expected)); }

// Returns a copy of lines with first put at the front; lines is taken by value, so kTwelveBlack
// stays unchanged for the other rows.
LineList withBefore(LineList lines, std::string first)
{
    lines.insert(lines.begin(), std::move(first));
    return lines;
}

// For a border, all four sides must carry width, style and colour, none of them !important, and no
// other border declaration except border-radius may be present. Three equal sides give one border
// line plus a border-right line for the side that differs. Padding and margin need all four sides.
// One differing side gives padding: 1px followed by padding-left: 2px. Four different sides take
// the top value as the shorthand and keep the other three, but two pairs (1px, 2px, 1px, 2px) stay
// as they are. var() values are never folded.
const CompressCase kCompressCases[] = {
    {"TwelveLonghandsToOneLine", withBefore(kTwelveBlack, "color: red"), {"color: red", "border: 1px solid #000000"}},
    {"ThreeSidesEqualOneDiffers",
     {"border-top-width: 1px", "border-top-style: solid", "border-top-color: #000", "border-left-width: 1px",
      "border-left-style: solid", "border-left-color: #000", "border-right-width: 2px", "border-right-style: dashed",
      "border-right-color: #f00", "border-bottom-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000"},
     {"border: 1px solid #000", "border-right: 2px dashed #f00"}},
    {"BorderTwoAndTwoStays",
     {"border-top-width: 1px", "border-top-style: solid", "border-top-color: #000", "border-left-width: 2px",
      "border-left-style: solid", "border-left-color: #000", "border-right-width: 2px", "border-right-style: solid",
      "border-right-color: #000", "border-bottom-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000"},
     {"border-top-width: 1px", "border-top-style: solid", "border-top-color: #000", "border-left-width: 2px",
      "border-left-style: solid", "border-left-color: #000", "border-right-width: 2px", "border-right-style: solid",
      "border-right-color: #000", "border-bottom-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000"}},
    {"ColoursAloneAreNotCompressed",
     {"border-top-color: #abc", "border-left-color: #abc", "border-right-color: #abc", "border-bottom-color: #abc"},
     {"border-top-color: #abc", "border-left-color: #abc", "border-right-color: #abc", "border-bottom-color: #abc"}},
    {"SideMissingAStyleIsNotCompressed",
     {"border-top-width: 1px", "border-top-color: #000", "border-left-width: 1px", "border-left-style: solid",
      "border-left-color: #000", "border-right-width: 1px", "border-right-style: solid", "border-right-color: #000",
      "border-bottom-width: 1px", "border-bottom-style: solid", "border-bottom-color: #000"},
     {"border-top-width: 1px", "border-top-color: #000", "border-left-width: 1px", "border-left-style: solid",
      "border-left-color: #000", "border-right-width: 1px", "border-right-style: solid", "border-right-color: #000",
      "border-bottom-width: 1px", "border-bottom-style: solid", "border-bottom-color: #000"}},
    {"OtherBorderDeclarationBlocksCompression", withBefore(kTwelveBlack, "border: none"),
     withBefore(kTwelveBlack, "border: none")},
    {"RadiusDoesNotBlockNorMarkThePlace",
     withBefore(kTwelveBlack, "border-radius: 2px"),
     {"border-radius: 2px", "border: 1px solid #000000"}},
    {"UpperCaseLonghands",
     {"BORDER-TOP-WIDTH: 1px", "BORDER-TOP-STYLE: solid", "BORDER-TOP-COLOR: #000", "BORDER-LEFT-WIDTH: 1px",
      "BORDER-LEFT-STYLE: solid", "BORDER-LEFT-COLOR: #000", "BORDER-RIGHT-WIDTH: 1px", "BORDER-RIGHT-STYLE: solid",
      "BORDER-RIGHT-COLOR: #000", "BORDER-BOTTOM-WIDTH: 1px", "BORDER-BOTTOM-STYLE: solid",
      "BORDER-BOTTOM-COLOR: #000"},
     {"border: 1px solid #000"}},
    {"PaddingOneDiffers",
     {"padding-top: 1px", "padding-left: 2px", "padding-right: 1px", "padding-bottom: 1px"},
     {"padding: 1px", "padding-left: 2px"}},
    {"PaddingTwoAndTwoStays",
     {"padding-top: 1px", "padding-left: 2px", "padding-right: 1px", "padding-bottom: 2px"},
     {"padding-top: 1px", "padding-left: 2px", "padding-right: 1px", "padding-bottom: 2px"}},
    {"PaddingAllDifferentTakesTheFirst",
     {"padding-top: 1px", "padding-left: 4px", "padding-right: 2px", "padding-bottom: 3px"},
     {"padding: 1px", "padding-left: 4px", "padding-right: 2px", "padding-bottom: 3px"}},
    {"PaddingThreeSidesStay",
     {"padding-top: 1px", "padding-left: 1px", "padding-right: 1px"},
     {"padding-top: 1px", "padding-left: 1px", "padding-right: 1px"}},
    {"MarginAfterOtherDeclarations",
     {"color: red", "margin-top: 0", "margin-left: 0", "margin-right: 0", "margin-bottom: 0"},
     {"color: red", "margin: 0"}},
    {"MarginAutoDeclarationBlocksCompression",
     {"margin: 0 auto", "margin-top: 1px", "margin-left: 1px", "margin-right: 1px", "margin-bottom: 1px"},
     {"margin: 0 auto", "margin-top: 1px", "margin-left: 1px", "margin-right: 1px", "margin-bottom: 1px"}},
    {"VariableIsNeverCompressed",
     {"padding-top: var(--p)", "padding-left: var(--p)", "padding-right: var(--p)", "padding-bottom: var(--p)"},
     {"padding-top: var(--p)", "padding-left: var(--p)", "padding-right: var(--p)", "padding-bottom: var(--p)"}},
    {"ImportantBorderIsNotCompressed",
     {"border-top-width: 1px !important", "border-top-style: solid", "border-top-color: #000", "border-left-width: 1px",
      "border-left-style: solid", "border-left-color: #000", "border-right-width: 1px", "border-right-style: solid",
      "border-right-color: #000", "border-bottom-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000"},
     {"border-top-width: 1px !important", "border-top-style: solid", "border-top-color: #000", "border-left-width: 1px",
      "border-left-style: solid", "border-left-color: #000", "border-right-width: 1px", "border-right-style: solid",
      "border-right-color: #000", "border-bottom-width: 1px", "border-bottom-style: solid",
      "border-bottom-color: #000"}},
    {"NothingToCompress", {"color: red", "/* c */"}, {"color: red", "/* c */"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Compress, testing::ValuesIn(kCompressCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Each input is a single shorthand whose expansion compression can fold back; the streamed message
// names the input that failed.
TEST(Shorthands, ExpandThenCompressGivesTheShorthandBack)
{
    const LineList cases[] = {
        {"border: 1px solid #000000"},
        {"padding: 4px"},
        {"margin: 0"},
    };
    for (const auto &input : cases) {
        LineList lines = input;
        expandShorthands(lines);
        // The expanded list and the original are both turned into definition text, because
        // CompressBorders works on text.
        EXPECT_EQ(CompressBorders(def(lines)), def(input)) << input[0];
    }
}

TEST(Shorthands, CompressLeavesAnUnchangedTextByteForByte)
{
    const std::string text = "color: red\r\nmargin-top: 1px\r\n";
    // With nothing to fold, the text comes back with exactly the same bytes, CR LF endings
    // included.
    EXPECT_EQ(CompressBorders(text), text);
    // Empty text stays empty rather than gaining a line break.
    EXPECT_EQ(CompressBorders(""), "");
}
