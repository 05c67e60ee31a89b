// Value pickers: cutting a value into words and reducing it to the part an
// editor type can show (PickTyped for the grid rows, PickShorthandPart for the
// shorthand expanders), plus the number/unit filters.

#include "core/pickers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// Gives each instantiated case its own name field as the gtest parameter name, so a failure names
// the case instead of an index. gtest accepts only non-empty, unique names made of letters, digits
// and underscores, so every table below must keep to that.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------
// Word splitting

struct SplitCase {
    // Case label, used by caseName as the test name and printed first by PrintTo.
    std::string name;
    // Raw value handed to splitValueWords, blanks included.
    std::string value;
    // Expected words in order. It is an empty vector when the value is empty or only blanks,
    // because runs of blanks and blanks at either edge never yield empty words.
    std::vector<std::string> words;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a failing parameter
// instead of dumping the struct's bytes. The guillemets make leading and trailing blanks in the
// value visible.
void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name << " «" << c.value << "»"; }

class SplitValueWords : public testing::TestWithParam<SplitCase> {};

// Blanks cut words only at parenthesis depth zero, so "calc(1em - 2px) 3px" gives two words. When
// the value holds "rgb(" in any letter case, every ", " in the whole value is closed to ",", even
// outside the call. So "a, b rgb(1, 2, 3)" gives "a,b" and "rgb(1,2,3)". Without rgb, "Verdana,
// Arial" keeps its comma on the first word and still splits at the blank.
TEST_P(SplitValueWords, CutsAtBlanksOutsideParentheses)
{
    const auto &c = GetParam();
    EXPECT_EQ(splitValueWords(c.value), c.words);
}

// Each case's name becomes the last part of its reported test name, for example
// Pickers/SplitValueWords.CutsAtBlanksOutsideParentheses/RgbCommaBlanksClosed. Parenthesis depth
// decides where cuts happen. "f(g(a b) c) d" cuts only after the outer ")" closes. A stray ")" at
// depth zero does not glue the following words. An unclosed "(" keeps everything after it in one
// word.
INSTANTIATE_TEST_SUITE_P(
    Pickers, SplitValueWords,
    testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", "    ", {}}, SplitCase{"SingleWord", "solid", {"solid"}},
        SplitCase{"EdgeAndRepeatedBlanksGiveNoWords", "  1px   solid  red ", {"1px", "solid", "red"}},
        SplitCase{"CommaBlankKeptWithoutRgb", "Verdana, Arial", {"Verdana,", "Arial"}},
        SplitCase{"RgbCommaBlanksClosed", "rgb(1, 2, 3)", {"rgb(1,2,3)"}},
        SplitCase{"RgbUpperCaseCommaBlanksClosed", "1px RGB(10, 20, 30) solid", {"1px", "RGB(10,20,30)", "solid"}},
        SplitCase{"RgbElsewhereClosesEveryCommaBlank", "a, b rgb(1, 2, 3)", {"a,b", "rgb(1,2,3)"}},
        SplitCase{"CalcBlanksStayInsideWord", "calc(1em - 2px) 3px", {"calc(1em - 2px)", "3px"}},
        SplitCase{"NestedParentheses", "f(g(a b) c) d", {"f(g(a b) c)", "d"}},
        SplitCase{"RectWithBlanksIsOneWord", "rect(1px 2px 3px 4px)", {"rect(1px 2px 3px 4px)"}},
        SplitCase{"UrlWithBlankIsOneWord", "url(my pic.png) no-repeat", {"url(my pic.png)", "no-repeat"}},
        SplitCase{"StrayClosingParenthesisDoesNotGlue", ") a b", {")", "a", "b"}},
        SplitCase{"UnclosedParenthesisRunsToTheEnd", "calc(1em - 2px 3px", {"calc(1em - 2px 3px"}}),
    caseName<SplitCase>);

// ---------------------------------------------------------------------------
// PickTyped

struct TypedCase {
    // Case label and test name.
    std::string name;
    // Declaration value as the grid row holds it, possibly a whole shorthand such as "italic bold
    // 12px Verdana".
    std::string value;
    // Keywords separated by "|". Blanks inside a keyword are part of it, so "solid " and " italic"
    // come back with their blanks. Empty keywords between "||" do not match a blank value.
    std::string valueList;
    // Editor code, one of the Ed constants or a plain 0. The comments above each table give the
    // number each constant stands for.
    int editor;
    // When true, a value with no part the editor can show gives "". When false, the keyword list
    // falls back to the trimmed value, and the size and margin-size editors fall back to the
    // untrimmed value. Colour, picture and rectangle editors give "" either way.
    bool exact;
    // Text the editor is expected to be handed for this row.
    std::string expected;
};

// Prints the call with its arguments in the order PickTyped takes them, so a failing case can be
// rerun by hand.
void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name << ": PickTyped(«" << c.value << "», «" << c.valueList << "», " << c.editor << ", " << c.exact << ")";
}

class PickTypedTable : public testing::TestWithParam<TypedCase> {};

// For EdMList the value is compared word by word, ignoring letter case, against whole keywords,
// and the last matching word wins; the returned text keeps the list's spelling. So "italic bold"
// against "normal|italic|bold" gives "bold", and "ital" or "italics" match nothing. EdColor takes
// the last word holding "#", starting "rgb(" or naming a system colour, but not "red" or
// "transparent". EdImg takes the last "url(" word, keeping its case and inner blanks.
TEST_P(PickTypedTable, PicksWhatTheEditorShows)
{
    const auto &c = GetParam();
    // EdSize takes the last word that has a unit or only number characters, so "2px 0" gives "0";
    // "thin", "inherit" and "inset" count as sizes but "medium" does not. EdASize refuses a bare 0
    // and also accepts a word found case-sensitively inside the list, so "ut" against "auto" gives
    // "ut". EdRect takes a "rect(" word in any case. Text, font and every other editor get the
    // trimmed value. A value holding lower-case "expression" is returned whole and untrimmed for
    // every editor.
    EXPECT_EQ(PickTyped(c.value, c.valueList, c.editor, c.exact), c.expected);
}

// E = 1, keyword lists.
INSTANTIATE_TEST_SUITE_P(
    KeywordList, PickTypedTable,
    testing::Values(
        TypedCase{"ExactKeyword", "italic", "normal|italic|oblique", EdMList, true, "italic"},
        TypedCase{"UpperCaseValueGivesListSpelling", "ITALIC", "normal|italic|oblique", EdMList, true, "italic"},
        TypedCase{"ListSpellingWins", "bold", "Normal|Bold|Lighter", EdMList, true, "Bold"},
        TypedCase{"ValueTrimmedBeforeCompare", "  italic  ", "normal|italic", EdMList, true, "italic"},
        TypedCase{"TrailingBlankOfKeywordKept", "solid", "none|solid |dashed", EdMList, true, "solid "},
        TypedCase{"LeadingBlankOfKeywordKept", "italic", "normal| italic", EdMList, true, " italic"},
        TypedCase{"LastKeywordOfList", "oblique", "normal|italic|oblique", EdMList, true, "oblique"},
        TypedCase{"KeywordNotAPrefixMatch", "ital", "normal|italic", EdMList, true, ""},
        TypedCase{"ShorthandValueGivesItsLastKeyword", "italic bold", "normal|italic|bold", EdMList, true, "bold"},
        TypedCase{"FontShorthandFeedsTheStyleRow", "italic bold 12px Verdana", "normal|italic|oblique ", EdMList, true,
                  "italic"},
        TypedCase{"KeywordWordKeepsTheListSpelling", "url(a.png) NO-REPEAT", "repeat|no-repeat", EdMList, false,
                  "no-repeat"},
        TypedCase{"KeywordNotASubstringMatch", "italics bolder", "normal|italic|bold", EdMList, true, ""},
        TypedCase{"ExactNoMatchGivesEmpty", "12px", "normal|italic", EdMList, true, ""},
        TypedCase{"NonExactNoMatchGivesTrimmedValue", "  12px auto ", "normal|italic", EdMList, false, "12px auto"},
        TypedCase{"NonExactMatchStillGivesKeyword", "NORMAL", "normal|italic", EdMList, false, "normal"},
        TypedCase{"NonExactBlankValueGivesValueItself", "   ", "normal|italic", EdMList, false, "   "},
        TypedCase{"EmptyValueWithEmptyKeywordIsEmpty", "", "a||b", EdMList, false, ""},
        TypedCase{"BlankValueDoesNotMatchEmptyKeyword", "  ", "a||b", EdMList, true, ""},
        TypedCase{"EmptyListExact", "auto", "", EdMList, true, ""}),
    caseName<TypedCase>);

// E = 2, colours.
INSTANTIATE_TEST_SUITE_P(
    Color, PickTypedTable,
    testing::Values(TypedCase{"HashWordOfBorder", "1px solid #ff0000", "", EdColor, false, "#ff0000"},
                    TypedCase{"RgbCommaBlanksClosed", "rgb(255, 0, 0)", "", EdColor, false, "rgb(255,0,0)"},
                    TypedCase{"UpperCaseRgb", "RGB(1, 2, 3)", "", EdColor, false, "RGB(1,2,3)"},
                    TypedCase{"NamedColourIsNotAColour", "red", "", EdColor, false, ""},
                    TypedCase{"TransparentIsNotAColour", "transparent", "", EdColor, false, ""},
                    TypedCase{"SystemColourLowerCase", "buttonface", "", EdColor, false, "buttonface"},
                    TypedCase{"SystemColourUpperCase", "1px solid WINDOWTEXT", "", EdColor, false, "WINDOWTEXT"},
                    TypedCase{"SystemColourMustBeWholeWord", "windows", "", EdColor, true, ""},
                    TypedCase{"LastColourWins", "#111111 #222222", "", EdColor, false, "#222222"},
                    TypedCase{"SystemColourAfterHash", "#111111 Highlight", "", EdColor, false, "Highlight"},
                    TypedCase{"HashInsideAnyWord", "url(a.png#x) red", "", EdColor, false, "url(a.png#x)"},
                    TypedCase{"NoFallback", "inherit", "", EdColor, false, ""}),
    caseName<TypedCase>);

// E = 3, pictures.
INSTANTIATE_TEST_SUITE_P(
    Image, PickTypedTable,
    testing::Values(TypedCase{"UrlWordOfBackground", "#fff url(a.png) no-repeat", "", EdImg, false, "url(a.png)"},
                    TypedCase{"UpperCaseUrlKeepsCase", "URL(A.PNG)", "", EdImg, false, "URL(A.PNG)"},
                    TypedCase{"NoneGivesEmpty", "none", "", EdImg, false, ""},
                    TypedCase{"UrlWithBlankStaysWhole", "url(my pic.png) repeat-x", "", EdImg, false,
                              "url(my pic.png)"},
                    TypedCase{"LastUrlWins", "url(a.png) url(b.png)", "", EdImg, true, "url(b.png)"}),
    caseName<TypedCase>);

// E = 4, sizes.
INSTANTIATE_TEST_SUITE_P(
    Size, PickTypedTable,
    testing::Values(TypedCase{"SizeWordOfBorder", "1px solid #ff0000", "", EdSize, false, "1px"},
                    TypedCase{"SizeWordOfFont", "italic bold 12px Verdana", "", EdSize, false, "12px"},
                    TypedCase{"LastSizeWins", "1px 2em 3%", "", EdSize, true, "3%"},
                    TypedCase{"UpperCaseUnit", "12PT", "", EdSize, true, "12PT"},
                    TypedCase{"NumberOnlyWord", "0", "", EdSize, true, "0"},
                    TypedCase{"NumberCharactersOnly", "-1,5", "", EdSize, true, "-1,5"},
                    TypedCase{"NumberAfterUnitWins", "2px 0", "", EdSize, true, "0"},
                    TypedCase{"DoubleQuotesRemovedFromSize", "\"12px\"", "", EdSize, true, "12px"},
                    TypedCase{"SingleQuotesStay", "'12px'", "", EdSize, true, "'12px'"},
                    TypedCase{"QuotedNumberIsNoSize", "\"12\"", "", EdSize, true, ""},
                    TypedCase{"ThinCountsAsSize", "thin", "", EdSize, true, "thin"},
                    TypedCase{"InheritCountsAsSize", "inherit", "", EdSize, true, "inherit"},
                    TypedCase{"InsetCountsAsSize", "2px inset", "", EdSize, true, "inset"},
                    TypedCase{"MediumIsNoSize", "medium", "", EdSize, true, ""},
                    TypedCase{"AutoFallsBackWhenNotExact", "auto", "", EdSize, false, "auto"},
                    TypedCase{"AutoEmptyWhenExact", "auto", "", EdSize, true, ""},
                    TypedCase{"FallbackIsUntrimmedValue", " auto ", "", EdSize, false, " auto "},
                    TypedCase{"CalcLastSizeWord", "calc(1em - 2px) 3px", "", EdSize, false, "3px"},
                    TypedCase{"CalcWholeWhenLast", "3px calc(1em - 2px)", "", EdSize, true, "calc(1em - 2px)"}),
    caseName<TypedCase>);

// E = 5 text, E = 8 font and every other editor show the trimmed value.
INSTANTIATE_TEST_SUITE_P(
    WholeValue, PickTypedTable,
    testing::Values(TypedCase{"TextKeepsDoubleQuotes", "\"Times New Roman\"", "", EdText, false, "\"Times New Roman\""},
                    TypedCase{"TextKeepsSingleQuotes", "'x'", "", EdText, false, "'x'"},
                    TypedCase{"TextTrimmed", "  a  b  ", "", EdText, true, "a  b"},
                    TypedCase{"FontWholeText", "italic bold 12px Verdana", "", EdFont, false,
                              "italic bold 12px Verdana"},
                    TypedCase{"FontTrimmed", "  Verdana, Arial ", "", EdFont, true, "Verdana, Arial"},
                    TypedCase{"EditorZero", " 1px solid ", "", 0, true, "1px solid"},
                    TypedCase{"BorderEditor", " 1px solid red ", "", EdBorder, true, "1px solid red"},
                    TypedCase{"ScrollEditor", " #fff ", "", EdScroll, true, "#fff"},
                    TypedCase{"PercentEditor", " 50% ", "", EdPerc, true, "50%"},
                    TypedCase{"FilterEditor", " alpha(opacity=50) ", "", EdFilter, true, "alpha(opacity=50)"},
                    TypedCase{"ExtraListEditor", " a b ", "x|y", EdXlist, true, "a b"},
                    TypedCase{"TextEmpty", "", "", EdText, false, ""}),
    caseName<TypedCase>);

// E = 6, margin sizes.
INSTANTIATE_TEST_SUITE_P(
    MarginSize, PickTypedTable,
    testing::Values(TypedCase{"ZeroFallsBack", "0", "", EdASize, false, "0"},
                    TypedCase{"ZeroEmptyWhenExact", "0", "", EdASize, true, ""},
                    TypedCase{"SizeBeforeAuto", "10px auto", "", EdASize, false, "10px"},
                    TypedCase{"ListWordCounts", "10px auto", "auto", EdASize, true, "auto"},
                    TypedCase{"ListMatchIsCaseSensitive", "AUTO", "auto", EdASize, true, ""},
                    TypedCase{"ListMatchIsSubstring", "ut", "auto", EdASize, true, "ut"},
                    TypedCase{"FallbackIsUntrimmedValue", " AUTO ", "auto", EdASize, false, " AUTO "},
                    TypedCase{"CalcIsOneWord", "auto calc(1em - 2px)", "", EdASize, true, "calc(1em - 2px)"}),
    caseName<TypedCase>);

// E = 7, clip rectangles.
INSTANTIATE_TEST_SUITE_P(Rectangle, PickTypedTable,
                         testing::Values(TypedCase{"CompactRect", "rect(1px,2px,3px,4px)", "", EdRect, false,
                                                   "rect(1px,2px,3px,4px)"},
                                         TypedCase{"RectWithBlanksStaysWhole", "rect(1px 2px 3px 4px)", "", EdRect,
                                                   false, "rect(1px 2px 3px 4px)"},
                                         TypedCase{"UpperCaseRect", "RECT(1px, 2px, 3px, 4px)", "", EdRect, true,
                                                   "RECT(1px, 2px, 3px, 4px)"},
                                         TypedCase{"AutoGivesEmpty", "auto", "", EdRect, false, ""}),
                         caseName<TypedCase>);

// "expression" anywhere takes the whole untrimmed value, whatever the editor.
INSTANTIATE_TEST_SUITE_P(
    Expression, PickTypedTable,
    testing::Values(TypedCase{"SizeExact", "expression(document.body.clientWidth)", "", EdSize, true,
                              "expression(document.body.clientWidth)"},
                    TypedCase{"KeywordListExact", "expression(a)", "normal|italic", EdMList, true, "expression(a)"},
                    TypedCase{"ColourBesideHash", "#fff expression(a)", "", EdColor, false, "#fff expression(a)"},
                    TypedCase{"TextUntrimmed", " expression(a) ", "", EdText, false, " expression(a) "},
                    TypedCase{"RectWithBlanks", "expression(x + 1)", "", EdRect, true, "expression(x + 1)"},
                    TypedCase{"CapitalisedIsNotExpression", "Expression(a)", "", EdImg, false, ""}),
    caseName<TypedCase>);

// Every one of the 28 system colour names is a colour for the grid's colour
// rows but not for the shorthand expanders.
struct SystemColourCase {
    // System colour name in its mixed-case spelling; it also serves as the test name.
    std::string name;
};

void PrintTo(const SystemColourCase &c, std::ostream *os) { *os << c.name; }

// Runs both tests below once for each of the 28 names in the instantiation at the end of this
// section.
class SystemColours : public testing::TestWithParam<SystemColourCase> {};

TEST_P(SystemColours, PickTypedTakesNameInAnyCase)
{
    const std::string &n = GetParam().name;
    // Lower- and upper-case copies of the name, to show that PickTyped matches system colours
    // regardless of letter case.
    std::string lower, upper;
    for (char ch : n) {
        // The cast to unsigned char keeps std::tolower and std::toupper defined for chars with the
        // high bit set.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    }
    // A value that is only the name must come back unchanged, in its mixed-case spelling.
    EXPECT_EQ(PickTyped(n, "", EdColor, true), n);
    // After "1px solid", the name is the last colour word, so it alone is picked in the caller's
    // lower-case spelling.
    EXPECT_EQ(PickTyped("1px solid " + lower, "", EdColor, true), lower);
    // "dashed" is not a colour, so the upper-case name is still the last colour word. With exact
    // false, this also shows that the colour editor needs no fallback to return it.
    EXPECT_EQ(PickTyped(upper + " dashed", "", EdColor, false), upper);
}

TEST_P(SystemColours, ShorthandPartIgnoresName)
{
    const std::string &n = GetParam().name;
    // The shorthand expander recognises colours only by "#" and "rgb(", so a system name yields ""
    // even though the last word is one.
    EXPECT_EQ(PickShorthandPart("1px solid " + n, "", EdColor, true), "");
}

// The 28 names here match the count stated above. Adding a name means adding one case, and its
// spelling must stay a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Pickers, SystemColours,
                         testing::Values(SystemColourCase{"ActiveBorder"}, SystemColourCase{"ActiveCaption"},
                                         SystemColourCase{"AppWorkspace"}, SystemColourCase{"Background"},
                                         SystemColourCase{"ButtonFace"}, SystemColourCase{"ButtonHighlight"},
                                         SystemColourCase{"ButtonShadow"}, SystemColourCase{"ButtonText"},
                                         SystemColourCase{"CaptionText"}, SystemColourCase{"GrayText"},
                                         SystemColourCase{"Highlight"}, SystemColourCase{"HighlightText"},
                                         SystemColourCase{"InactiveBorder"}, SystemColourCase{"InactiveCaption"},
                                         SystemColourCase{"InactiveCaptionText"}, SystemColourCase{"InfoBackground"},
                                         SystemColourCase{"InfoText"}, SystemColourCase{"Menu"},
                                         SystemColourCase{"MenuText"}, SystemColourCase{"Scrollbar"},
                                         SystemColourCase{"ThreeDDarkShadow"}, SystemColourCase{"ThreeDFace"},
                                         SystemColourCase{"ThreeDHighlight"}, SystemColourCase{"ThreeDLightShadow"},
                                         SystemColourCase{"ThreeDShadow"}, SystemColourCase{"Window"},
                                         SystemColourCase{"WindowFrame"}, SystemColourCase{"WindowText"}),
                         caseName<SystemColourCase>);

// ---------------------------------------------------------------------------
// PickShorthandPart

struct ShorthandCase {
    // Case label and test name.
    std::string name;
    // Shorthand value being expanded into one of its longhands.
    std::string value;
    // Keyword text the expander passes. Words are searched as case-sensitive substrings of it, not
    // as whole "|" items.
    std::string keywords;
    // Editor code of the longhand row; only EdMList, EdColor and EdSize are exercised here.
    int editor;
    // Unlike PickTyped's exact flag, true here means no fallback. When false, an unmatched
    // non-empty value comes back untrimmed for EdMList only; an empty value still gives "".
    bool noFallback;
    // Part of the shorthand expected for the longhand.
    std::string expected;
};

// Prints the call with its arguments in PickShorthandPart's order.
void PrintTo(const ShorthandCase &c, std::ostream *os)
{
    *os << c.name << ": PickShorthandPart(«" << c.value << "», «" << c.keywords << "», " << c.editor << ", "
        << c.noFallback << ")";
}

class PickShorthandPartTable : public testing::TestWithParam<ShorthandCase> {};

// For EdMList a word counts when it occurs case-sensitively anywhere in the keyword text. So "out"
// matches inside "outset", "None" matches, and "none" or "SOLID" do not; the last counting word
// wins. EdColor accepts words with "#" or starting "rgb(" in any case, with comma-blanks closed.
// EdSize picks like PickTyped but keeps double quotes and never falls back. A value holding
// "expression" is returned whole and untrimmed.
TEST_P(PickShorthandPartTable, PicksThePartForTheLonghand)
{
    const auto &c = GetParam();
    EXPECT_EQ(PickShorthandPart(c.value, c.keywords, c.editor, c.noFallback), c.expected);
}

// The keyword text the border-style expander passes.
const std::string kBorderStyles = "None|hidden|dotted|dashed|solid|double|groove|ridge|inset|outset";

// kBorderStyles starts with capitalised "None", which is why lower-case "none" in a border value
// finds no style.
INSTANTIATE_TEST_SUITE_P(
    Pickers, PickShorthandPartTable,
    testing::Values(
        // E = 1, keywords as substrings of the keyword text, case-sensitive.
        ShorthandCase{"StyleOfBorder", "1px solid red", kBorderStyles, EdMList, true, "solid"},
        ShorthandCase{"LowerCaseNoneNotRecognised", "1px none red", kBorderStyles, EdMList, true, ""},
        ShorthandCase{"CapitalisedNoneRecognised", "None", kBorderStyles, EdMList, true, "None"},
        ShorthandCase{"UpperCaseSolidNotRecognised", "SOLID", kBorderStyles, EdMList, true, ""},
        ShorthandCase{"LastKeywordWins", "dotted 1px dashed", kBorderStyles, EdMList, true, "dashed"},
        ShorthandCase{"PartOfKeywordCounts", "1px out", kBorderStyles, EdMList, true, "out"},
        ShorthandCase{"FallbackToValue", "1px none", kBorderStyles, EdMList, false, "1px none"},
        ShorthandCase{"FallbackKeepsBlanks", " 1px none ", kBorderStyles, EdMList, false, " 1px none "},
        ShorthandCase{"NoFallbackForEmptyValue", "", kBorderStyles, EdMList, false, ""},
        ShorthandCase{"MatchNeedsNoFallback", "1px groove", kBorderStyles, EdMList, false, "groove"},
        // E = 2, "#" and "rgb(" only.
        ShorthandCase{"RgbOfBorder", "1px dashed rgb(0, 0, 255)", "", EdColor, false, "rgb(0,0,255)"},
        ShorthandCase{"HashOfBorder", "1px solid #ff0000", "", EdColor, true, "#ff0000"},
        ShorthandCase{"LastColourWins", "#111 RGB(1, 2, 3)", "", EdColor, true, "RGB(1,2,3)"},
        ShorthandCase{"NamedColourIgnored", "1px solid red", "", EdColor, false, ""},
        ShorthandCase{"SystemColourIgnored", "1px solid buttonface", "", EdColor, false, ""},
        // E = 4, sizes; quotes stay, no fallback.
        ShorthandCase{"SizeOfBorder", "1px solid red", "", EdSize, true, "1px"},
        ShorthandCase{"LastSizeWins", "1px 2em", "", EdSize, true, "2em"},
        ShorthandCase{"NumberOnly", "solid 0", "", EdSize, true, "0"},
        ShorthandCase{"ThinIsSize", "thin solid", "", EdSize, true, "thin"},
        ShorthandCase{"InsetIsSize", "1px inset", "", EdSize, true, "inset"},
        ShorthandCase{"QuotesStay", "\"12px\"", "", EdSize, true, "\"12px\""},
        ShorthandCase{"NoSizeNoFallback", "solid red", "", EdSize, false, ""},
        ShorthandCase{"CalcIsOneWord", "calc(1em - 2px) solid", "", EdSize, true, "calc(1em - 2px)"},
        // "expression" anywhere takes the whole value.
        ShorthandCase{"ExpressionKeyword", "expression(a) solid", kBorderStyles, EdMList, true, "expression(a) solid"},
        ShorthandCase{"ExpressionColour", "expression(a)", "", EdColor, true, "expression(a)"},
        ShorthandCase{"ExpressionSize", " expression(a) ", "", EdSize, true, " expression(a) "}),
    caseName<ShorthandCase>);

// ---------------------------------------------------------------------------
// NumberPart / UnitPart

struct SizeTextCase {
    // Case label and test name.
    std::string name;
    // Size text handed to both NumberPart and UnitPart.
    std::string text;
    // Expected number characters, in the order they occur.
    std::string number;
    // Expected remaining characters, in order, blanks and signs other than "-" included.
    std::string unit;
};

void PrintTo(const SizeTextCase &c, std::ostream *os) { *os << c.name << " «" << c.text << "»"; }

class NumberAndUnit : public testing::TestWithParam<SizeTextCase> {};

// NumberPart keeps every digit, ".", "," and "-" wherever it sits, and UnitPart keeps every other
// character. Together they split the text's characters into two ordered subsequences without
// parsing a number. So "1a2b.3" gives "12.3" and "ab", and "+3px" gives "3" and "+px". An empty
// text gives two empty strings.
TEST_P(NumberAndUnit, SplitsNumberCharactersFromTheRest)
{
    const auto &c = GetParam();
    EXPECT_EQ(NumberPart(c.text), c.number);
    EXPECT_EQ(UnitPart(c.text), c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, NumberAndUnit,
    testing::Values(SizeTextCase{"Decimal", "1.5em", "1.5", "em"}, SizeTextCase{"Pixels", "12.5px", "12.5", "px"},
                    SizeTextCase{"Negative", "-3em", "-3", "em"}, SizeTextCase{"DecimalComma", "1,5cm", "1,5", "cm"},
                    SizeTextCase{"Percent", "50%", "50", "%"},
                    SizeTextCase{"PlusSignIsNotANumberCharacter", "+3px", "3", "+px"},
                    SizeTextCase{"CharactersKeptInOrder", "1a2b.3", "12.3", "ab"},
                    SizeTextCase{"BlankGoesToUnit", "1 px", "1", " px"}, SizeTextCase{"UnitOnly", "auto", "", "auto"},
                    SizeTextCase{"NumberOnly", "0", "0", ""}, SizeTextCase{"Empty", "", "", ""}),
    caseName<SizeTextCase>);

} // namespace
