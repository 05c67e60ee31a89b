// Declaration access on a line list: which lines count as declaring a name,
// which of several declaring lines each operation takes, and what it does to
// letter case and blanks.

#include "core/declarations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace velmora;

namespace {

// Supplies the suffix of each generated test name from the case's own name field. GoogleTest
// requires these suffixes to be unique within one instantiation and to use only letters, digits
// and underscores, so every case name in the tables below follows that form.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// Wraps each line in guillemets so that empty lines and leading or trailing blanks show up in
// failure output. For example, {"a", " "} prints as [ «a» « » ].
void printLines(const LineList &lines, std::ostream *os)
{
    *os << "[";
    for (const auto &l : lines)
        *os << " «" << l << "»";
    *os << " ]";
}

// ---------------------------------------------------------------------------
// The line test shared by every operation

struct MatchCase {
    std::string name;
    std::string line;
    std::string property;
    // The expected answer of declaresProperty for this line and name.
    bool declares;
};

// GoogleTest finds this overload through argument-dependent lookup, because it sits in the same
// namespace as MatchCase. It uses it to print the parameter when a case fails, in place of raw
// bytes.
void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.line << "» declares «" << c.property << "»?";
}

class DeclaresProperty : public testing::TestWithParam<MatchCase> {};

// The rule that the whole table pins down: skip leading spaces or tabs, then the name must follow
// in any letter case, directly followed by a colon. A blank before the colon, a longer name, a
// leading "-" or "--", or the name appearing only inside the value all fail the test.
TEST_P(DeclaresProperty, PrefixAfterLeadingBlanks)
{
    const auto &c = GetParam();
    EXPECT_EQ(declaresProperty(c.line, c.property), c.declares);
}

// "NameInValueOnly" shows that only the start of the line is examined. "border-color: color:red"
// begins with "border-color", so "color" later in the line does not count.
INSTANTIATE_TEST_SUITE_P(Declarations, DeclaresProperty,
                         testing::Values(MatchCase{"NoBlank", "color:red", "color", true},
                                         MatchCase{"IndentedUpperCase", "  COLOR: red", "color", true},
                                         MatchCase{"TabIndent", "\tcolor: red", "color", true},
                                         MatchCase{"EmptyValue", "color:", "color", true},
                                         MatchCase{"BlankBeforeColon", "color : red", "color", false},
                                         MatchCase{"LongerProperty", "background-color: red", "color", false},
                                         MatchCase{"NameWithoutColon", "color red", "color", false},
                                         MatchCase{"NameOnly", "color", "color", false},
                                         MatchCase{"PrefixOfLongerName", "colors: red", "color", false},
                                         MatchCase{"CustomPropertyEndingInName", "--x-padding: 1px", "padding", false},
                                         MatchCase{"VendorPrefixed", "-moz-outline-width: 2px", "outline-width", false},
                                         MatchCase{"NameInValueOnly", "border-color: color:red", "color", false},
                                         MatchCase{"EmptyLine", "", "color", false}),
                         caseName<MatchCase>);

// ---------------------------------------------------------------------------
// GetValue: last declaring line, lower-cased, trimmed

struct GetCase {
    std::string name;
    LineList lines;
    std::string property;
    std::string expected;
};

void PrintTo(const GetCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.property << "» in ";
    printLines(c.lines, os);
}

class GetValueTable : public testing::TestWithParam<GetCase> {};

// GetValue picks the last declaring line, takes the text after its first colon, trims it and
// lower-cases it. It returns "" both for an absent name and for an empty value.
TEST_P(GetValueTable, ReadsLastDeclaration)
{
    const auto &c = GetParam();
    EXPECT_EQ(GetValue(c.lines, c.property), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, GetValueTable,
    testing::Values(GetCase{"EmptyList", {}, "color", ""}, GetCase{"Absent", {"margin: 0"}, "color", ""},
                    GetCase{"NoBlank", {"color:red"}, "color", "red"},
                    GetCase{"ValueLowerCased", {"font-family: Verdana, Arial"}, "font-family", "verdana, arial"},
                    GetCase{"NameAnyCase", {"Font-Family: Arial"}, "font-family", "arial"},
                    GetCase{"ValueTrimmed", {"   COLOR:   Red   "}, "color", "red"},
                    GetCase{"EmptyValue", {"color:"}, "color", ""},
                    GetCase{"LongerPropertyNotRead", {"background-color: red"}, "color", ""},
                    GetCase{"BlankBeforeColonNotRead", {"color : red"}, "color", ""},
                    GetCase{"LastDeclarationWins", {"color: red", "margin: 0", "color: Blue"}, "color", "blue"},
                    GetCase{"LaterEmptyDeclarationWins", {"color: red", "color:"}, "color", ""},
                    GetCase{"LaterOtherPropertyIgnored", {"color: red", "background-color: blue"}, "color", "red"},
                    GetCase{
                        "ColonInsideValue", {"background: URL(http://a/b.png)"}, "background", "url(http://a/b.png)"}),
    caseName<GetCase>);

// ---------------------------------------------------------------------------
// SetValue: every declaring line replaced, appended when absent, empty lines gone

struct SetCase {
    std::string name;
    LineList lines;
    std::string property;
    std::string value;
    LineList expected;
};

void PrintTo(const SetCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.property << "» = «" << c.value << "» on ";
    printLines(c.lines, os);
}

class SetValueTable : public testing::TestWithParam<SetCase> {};

TEST_P(SetValueTable, RewritesLines)
{
    const auto &c = GetParam();
    // The parameter is const, and SetValue rewrites the list in place, so it works on a copy.
    LineList lines = c.lines;
    SetValue(lines, c.property, c.value);
    EXPECT_EQ(lines, c.expected);
}

// With a non-empty value, every declaring line becomes "name: value", with the name lower-cased
// and the value's case kept. If no line declares the name, that text is appended at the end. With
// an empty value, every declaring line goes and nothing is appended. In every case all empty lines
// are dropped: for example, {"", "color: red", "", ""} with "blue" ends as {"color: blue"}. A line
// with a blank before the colon is not a declaration, so it stays and a new line is added.
INSTANTIATE_TEST_SUITE_P(
    Declarations, SetValueTable,
    testing::Values(
        SetCase{"EmptyMemo", {}, "color", "red", {"color: red"}},
        SetCase{"AppendedAtEnd", {"margin: 0"}, "color", "red", {"margin: 0", "color: red"}},
        SetCase{"ReplacedInPlace", {"a: 1", "  Color:Green", "b: 2"}, "color", "red", {"a: 1", "color: red", "b: 2"}},
        SetCase{
            "DuplicatesAllReplaced", {"COLOR:red", "color: green"}, "color", "blue", {"color: blue", "color: blue"}},
        SetCase{"ValueCaseKept", {"color: red"}, "color", "Red", {"color: Red"}},
        SetCase{"NameLowerCased", {}, "Color", "Red", {"color: Red"}},
        SetCase{
            "EmptyValueRemovesDeclarationAndEmptyLines", {"color: red", "", "margin: 0"}, "color", "", {"margin: 0"}},
        SetCase{
            "EmptyValueRemovesEveryDuplicate", {"color: red", "margin: 0", "COLOR: blue"}, "color", "", {"margin: 0"}},
        SetCase{"EmptyValueAbsentAppendsNothing", {"margin: 0", ""}, "color", "", {"margin: 0"}},
        SetCase{"EarlierEmptyLinesRemovedOnAppend", {"", "margin: 0", ""}, "color", "red", {"margin: 0", "color: red"}},
        SetCase{"EmptyLinesRemovedOnReplace", {"", "color: red", "", ""}, "color", "blue", {"color: blue"}},
        SetCase{"BlankBeforeColonIsNoDeclaration", {"color : red"}, "color", "blue", {"color : red", "color: blue"}},
        SetCase{"LongerPropertyUntouched",
                {"background-color: red"},
                "color",
                "blue",
                {"background-color: red", "color: blue"}},
        SetCase{
            "CustomPropertyUntouched", {"--x-padding: 1px"}, "padding", "2px", {"--x-padding: 1px", "padding: 2px"}},
        SetCase{"EmptyValueOnEmptyMemo", {}, "color", "", {}}),
    caseName<SetCase>);

// ---------------------------------------------------------------------------
// RemoveValue and DropDecl: the first declaring line only

struct RemoveCase {
    std::string name;
    LineList lines;
    std::string property;
    bool removed;
    LineList expected;
};

void PrintTo(const RemoveCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.property << "» from ";
    printLines(c.lines, os);
}

// Shared by RemoveValue and DropDecl, so both must delete the same line, and only the first
// declaring one. Unlike SetValue, they leave empty lines in place. The removed flag is checked
// only against DropDecl's return value.
const std::vector<RemoveCase> kRemoveCases = {
    {"FirstOfDuplicates", {"margin: 0", "margin: 1px"}, "margin", true, {"margin: 1px"}},
    {"IndentedUpperCase", {"x: 1", "  MARGIN:0", "y: 2"}, "margin", true, {"x: 1", "y: 2"}},
    {"EmptyValueLine", {"margin:", "x: 1"}, "margin", true, {"x: 1"}},
    {"SkipsLongerProperty", {"margin-top: 1px", "margin: 0"}, "margin", true, {"margin-top: 1px"}},
    {"SkipsVendorPrefixed",
     {"-moz-outline-width: 2px", "outline-width: 1px"},
     "outline-width",
     true,
     {"-moz-outline-width: 2px"}},
    {"SkipsCustomProperty", {"--x-padding: 1px", "padding: 2px"}, "padding", true, {"--x-padding: 1px"}},
    {"EmptyLinesStay", {"", "margin: 0", ""}, "margin", true, {"", ""}},
    {"Absent", {"padding: 0", ""}, "margin", false, {"padding: 0", ""}},
    {"OnlyCustomProperty", {"--x-padding: 1px"}, "padding", false, {"--x-padding: 1px"}},
    {"OnlyVendorPrefixed", {"-moz-outline-width: 2px"}, "outline-width", false, {"-moz-outline-width: 2px"}},
    {"BlankBeforeColon", {"margin : 0"}, "margin", false, {"margin : 0"}},
    {"EmptyList", {}, "margin", false, {}},
};

class RemoveValueTable : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveValueTable, DeletesFirstDeclaringLine)
{
    const auto &c = GetParam();
    LineList lines = c.lines;
    // RemoveValue takes the lines first. DropDecl and FindDecl below take the property first.
    RemoveValue(lines, c.property);
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Declarations, RemoveValueTable, testing::ValuesIn(kRemoveCases), caseName<RemoveCase>);

class DropDeclTable : public testing::TestWithParam<RemoveCase> {};

TEST_P(DropDeclTable, DeletesFirstDeclaringLine)
{
    const auto &c = GetParam();
    LineList lines = c.lines;
    // DropDecl reports true exactly when a declaring line was deleted. A list holding only "-moz-"
    // or "--" variants of the name gives false and stays unchanged.
    EXPECT_EQ(DropDecl(c.property, lines), c.removed);
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Declarations, DropDeclTable, testing::ValuesIn(kRemoveCases), caseName<RemoveCase>);

// ---------------------------------------------------------------------------
// FindDecl: last declaring line, letter case kept, trimmed

struct FindCase {
    std::string name;
    LineList lines;
    std::string property;
    std::string expected;
};

void PrintTo(const FindCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.property << "» in ";
    printLines(c.lines, os);
}

class FindDeclTable : public testing::TestWithParam<FindCase> {};

// FindDecl reads the same line as GetValue, the last declaring one, and trims it too. It keeps
// letter case, so "\tPADDING: 2PX" after "padding: 1px" gives "2PX".
TEST_P(FindDeclTable, ReadsLastDeclaration)
{
    const auto &c = GetParam();
    EXPECT_EQ(FindDecl(c.property, c.lines), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, FindDeclTable,
    testing::Values(FindCase{"LastWins", {"border: 1px solid red", "border: 2px dashed"}, "border", "2px dashed"},
                    FindCase{"CaseKeptAndTrimmed", {"  Border-Color:   Red  "}, "border-color", "Red"},
                    FindCase{"LaterUpperCaseLineWins", {"padding: 1px", "\tPADDING: 2PX"}, "padding", "2PX"},
                    FindCase{"EmptyValue", {"border:"}, "border", ""},
                    FindCase{"VendorPrefixedNotFound", {"-moz-outline-width: 2px"}, "outline-width", ""},
                    FindCase{"VendorPrefixedAfterIgnored",
                             {"outline-width: 1px", "-moz-outline-width: 2px"},
                             "outline-width",
                             "1px"},
                    FindCase{"CustomPropertyNotFound", {"--x-padding: 1px"}, "padding", ""},
                    FindCase{"CustomPropertyAfterIgnored", {"padding: 3px", "--x-padding: 1px"}, "padding", "3px"},
                    FindCase{"LongerPropertyNotFound", {"padding-left: 1px"}, "padding", ""},
                    FindCase{"BlankBeforeColon", {"border : 1px"}, "border", ""},
                    FindCase{"Absent", {"color: red"}, "border", ""}, FindCase{"EmptyList", {}, "border", ""}),
    caseName<FindCase>);

// ---------------------------------------------------------------------------
// LoadVal: first declaring line, first ";" removed, then the value picker

struct LoadCase {
    std::string name;
    LineList lines;
    std::string property;
    // Passed on to the value picker. As the cases show, with exact set a value the picker cannot
    // match comes back empty.
    bool exact;
    // Which editor's picker reduces the value; the constants below give the indices.
    int editor;
    // "|"-separated choices for list editors. A value matching one of them in any case is returned
    // as listed, including a trailing blank.
    std::string valueList;
    std::string expected;
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name << ": «" << c.property << "» exact " << c.exact << " editor " << c.editor << " list «" << c.valueList
        << "» in ";
    printLines(c.lines, os);
}

class LoadValTable : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadValTable, ReadsFirstDeclarationThroughPicker)
{
    const auto &c = GetParam();
    EXPECT_EQ(LoadVal(c.lines, c.property, c.exact, c.editor, c.valueList), c.expected);
}

// Editor indices as the catalog numbers them.
constexpr int kList = 1, kColor = 2, kSize = 4, kText = 5, kFont = 8;

// Trace of OnlyFirstSemicolonRemoved: the first declaring line's value "a;b;" loses its first ";"
// and becomes "ab;". In SemicolonRemovedAfterTrimming, "auto ;" is trimmed first, so the ";" is
// the last character; removing it leaves "auto " with its blank. FirstDeclarationWins reads
// "10px", the opposite of GetValue and FindDecl. The pair of "ExactFlag" cases shows the same
// "width: auto" giving "" with exact and "auto" without.
INSTANTIATE_TEST_SUITE_P(
    Declarations, LoadValTable,
    testing::Values(
        LoadCase{"SemicolonRemovedCaseKept", {"Color: Red;"}, "color", false, kText, "", "Red"},
        LoadCase{"KeywordAsListed", {"Color: Red;"}, "color", true, kList, "red|blue", "red"},
        LoadCase{"KeywordTrailingBlankKept",
                 {"  border-style:SOLID;"},
                 "border-style",
                 true,
                 kList,
                 "none|solid ",
                 "solid "},
        LoadCase{"FirstDeclarationWins", {"width: 10px", "width: 20px"}, "width", true, kSize, "", "10px"},
        LoadCase{"OnlyFirstSemicolonRemoved", {"font-family: a;b;"}, "font-family", false, kText, "", "ab;"},
        LoadCase{"SemicolonRemovedAfterTrimming", {"width: auto ;"}, "width", false, kSize, "", "auto "},
        LoadCase{"ValueCaseKept", {"FONT-FAMILY: Verdana"}, "font-family", false, kFont, "", "Verdana"},
        LoadCase{
            "PickerReducesValue", {"border-color: 1px solid #FF0000;"}, "border-color", false, kColor, "", "#FF0000"},
        LoadCase{"ExactFlagPassedOn", {"width: auto"}, "width", true, kSize, "", ""},
        LoadCase{"NonExactFallbackPassedOn", {"width: auto"}, "width", false, kSize, "", "auto"},
        LoadCase{"ExpressionWhole", {"width: expression(a;b)"}, "width", true, kSize, "", "expression(a;b)"},
        LoadCase{"EmptyValue", {"color:"}, "color", false, kList, "red", ""},
        LoadCase{"AbsentGivesEmptyEvenWithoutExact", {"margin: 0"}, "color", false, kList, "red", ""},
        LoadCase{"BlankBeforeColonNotRead", {"color : red"}, "color", false, kText, "", ""},
        LoadCase{
            "LongerPropertyNotRead", {"background-color: #fff", "color: #000"}, "color", false, kColor, "", "#000"},
        LoadCase{"CustomPropertyNotRead", {"--x-padding: 1px"}, "padding", false, kSize, "", ""}),
    caseName<LoadCase>);

// ---------------------------------------------------------------------------
// doPretty

TEST(Declarations, DoPrettyTrimsEveryLineInPlace)
{
    // doPretty trims both ends of every line but keeps inner blanks, as in "a  b". Lines that hold
    // only blanks become empty and are not removed.
    LineList lines = {"  color: red  ", "\tmargin:0\t", "", "   ", "padding: 1px", " a  b "};
    doPretty(lines);
    EXPECT_EQ(lines, (LineList{"color: red", "margin:0", "", "", "padding: 1px", "a  b"}));
}

} // namespace

// The grid's write of one property: the first declaring line takes the new
// value, later ones stay as written, an empty value removes them all, every
// comment stays.
TEST(SetDeclaration, KeepsCommentsAndLeavesOneDeclaringLine)
{
    // One write: the lines before it, the property name, the new value, and the lines expected
    // after it.
    struct Case {
        LineList before;
        const char *name;
        const char *value;
        LineList after;
    };
    const Case cases[] = {
        {{"color: red", "width: 1px"}, "color", "#fff", {"color: #fff", "width: 1px"}},
        {{"width: 1px"}, "color", "#fff", {"width: 1px", "color: #fff"}},
        {{"width: 1px", "Width: 2px", "color: red"}, "width", "3px", {"width: 3px", "Width: 2px", "color: red"}},
        {{"display: -webkit-box", "display: flex"}, "display", "block", {"display: block", "display: flex"}},
        {{"width: 1px", "color: red", "width: 2px"}, "width", "", {"color: red"}},
        {{"color: red /* brand */"}, "color", "#fff", {"color: #fff /* brand */"}},
        {{"color: red /* brand */", "x: 1"}, "color", "", {"/* brand */", "x: 1"}},
        {{"color/* a */: red /* b"}, "color", "blue", {"color: blue /* a */ /* b */"}},
        {{"background: url(a/*b*/.png)"}, "background", "", {}},
        {{"color: red"}, "width", "", {"color: red"}},
        {{"color: #fff !important"}, "color", "#000 !important", {"color: #000 !important"}},
    };
    for (const Case &c : cases) {
        LineList lines = c.before;
        // Without a parameterised suite, streaming the name and value identifies which case
        // failed.
        setDeclaration(lines, c.name, c.value);
        EXPECT_EQ(lines, c.after) << c.name << ": " << c.value;
    }
}

// A wizard's write: the last declaring line (the one that takes effect) is
// read and replaced, earlier ones stay; "!important" of the replaced line is
// kept.
TEST(EffectiveDeclaration, ReadsAndWritesTheLastDeclaringLine)
{
    // The third line shows how declaration values are read: LastDecl stops at the ";" that ends
    // the declaration, drops the trailing comment, and keeps "!important" as part of the value.
    // FirstDecl reads the first line instead, and an absent name gives std::nullopt rather than
    // "".
    const LineList pair = {"color: red", "x: 1", "color: var(--c) !important; /* brand */"};
    EXPECT_EQ(LastDecl(pair, "color"), std::optional<std::string>("var(--c) !important"));
    EXPECT_EQ(FirstDecl(pair, "color"), std::optional<std::string>("red"));
    EXPECT_EQ(LastDecl(pair, "width"), std::nullopt);

    struct Case {
        LineList before;
        std::vector<PropertyEdit> edits;
        LineList after;
    };
    // Edits apply in order, and each absent name is appended. So {"a: 1"} with b=2 and then a=3
    // becomes {"a: 3", "b: 2"}. A new value without "!important" inherits the replaced line's
    // "!important" and comment. A new value that already has one, matched in any case, is not
    // given a second.
    const Case cases[] = {
        {pair, {{"color", "blue"}}, {"color: red", "x: 1", "color: blue !important /* brand */"}},
        {pair, {{"color", ""}}, {"x: 1", "/* brand */"}},
        {{"a: 1"}, {{"b", "2"}, {"a", "3"}}, {"a: 3", "b: 2"}},
        {{"a: 1 !IMPORTANT"}, {{"a", "2 !important"}}, {"a: 2 !important"}},
        {{"a: 1"}, {}, {"a: 1"}},
    };
    for (const Case &c : cases) {
        LineList lines = c.before;
        applyPropertyEdits(lines, c.edits);
        // Guards front(), because one case applies an empty edit list.
        EXPECT_EQ(lines, c.after) << (c.edits.empty() ? "" : c.edits.front().property);
    }
}

TEST(CommentsOf, OutsideStringsAndParentheses)
{
    EXPECT_EQ(commentsOf("color: red"), "");
    EXPECT_EQ(commentsOf("/* a */ color: red /* b */"), "/* a */ /* b */");
    EXPECT_EQ(commentsOf("content: \"/* no */\" /* yes */"), "/* yes */");
    EXPECT_EQ(commentsOf("color: red /* open"), "/* open */");
}

// Only a trailing "!important" is removed, in any case, with blanks allowed between "!" and the
// word and after it. A value that is nothing but "!important" keeps it, and so does one where it
// sits inside quotes.
TEST(WithoutImportant, TrailingImportantOnly)
{
    EXPECT_EQ(withoutImportant("#fff !important"), "#fff");
    EXPECT_EQ(withoutImportant("#fff!IMPORTANT  "), "#fff");
    EXPECT_EQ(withoutImportant("#fff ! important"), "#fff");
    EXPECT_EQ(withoutImportant("#fff"), "#fff");
    EXPECT_EQ(withoutImportant("important"), "important");
    EXPECT_EQ(withoutImportant("!important"), "!important");
    EXPECT_EQ(withoutImportant("'!important' x"), "'!important' x");
}

TEST(FirstDecl, FirstDeclaringLineWithoutItsSemicolon)
{
    // The first line's blank before its ";" survives, so FirstDecl gives "1px ". The ";" inside
    // the quoted content value belongs to the string and is kept.
    const LineList lines{"width: 1px ;", "color: red", "width: 2px", "content: 'a;b'"};
    EXPECT_EQ(FirstDecl(lines, "width"), "1px ");
    EXPECT_EQ(FirstDecl(lines, "content"), "'a;b'");
    EXPECT_EQ(FirstDecl(lines, "height"), std::nullopt);
}
