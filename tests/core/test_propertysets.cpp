/*
 * Tests for the property-set lookups. propertiesShare tells whether two property names set any
 * longhand in common, and longhandsSetBy lists the longhands a name sets. PropertyIds turns names
 * into integer ids whose overlap must agree with propertiesShare. One table of name pairs drives
 * three parameterized checks: both argument orders, changed case with blanks, and ids. The
 * compiled table rows, each a name, a tab and space-separated longhands, are also parsed directly
 * to check the table and the lookup against each other.
 */
#include "core/propertysets.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>

namespace velmora::detail {
// The compiled-in rows, to check the table as a whole.
extern const std::string_view kPropertySetRows[];
// These extern declarations reach into the detail namespace so the tests can read the compiled
// table that backs the lookups.
extern const std::size_t kPropertySetRowCount;
} // namespace velmora::detail

using namespace velmora;

namespace {

// Builds an ASCII upper-case copy, character by character, with upperAscii.
std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

// One pair of property names and the expected answer. The operator<< below lets gtest print a
// failing parameter readably.
struct ShareCase {
    const char *a;
    const char *b;
    bool shares;
};

std::ostream &operator<<(std::ostream &os, const ShareCase &c)
{
    return os << c.a << " / " << c.b << (c.shares ? " share" : " do not share");
}

// Each pair is checked in both orders, so a case holds for b with a as well. Note the false
// entries among relatives, such as border-color and border-width, which are siblings under border
// yet set no longhand in common, and the empty name, which shares with nothing, not even itself.
const ShareCase kShareCases[] = {
    // A shorthand and what it sets, down through shorthands it lists.
    {"font", "line-height", true},
    {"font", "font-variant-ligatures", true},
    {"font", "font-kerning", true}, // reset by font though not written in it
    {"inset", "top", true},
    {"place-items", "justify-items", true},
    {"place-items", "align-items", true},
    {"gap", "row-gap", true},
    {"columns", "column-count", true},
    {"border", "border-left-color", true},
    {"border", "border-top", true},
    {"border-color", "border-width", false},
    {"padding", "padding-top", true},
    {"grid", "row-gap", true},
    {"white-space", "text-wrap-mode", true},
    {"vertical-align", "baseline-shift", true},
    {"text-decoration", "text-decoration-color", true},
    // Flow-relative properties set every physical longhand of their box.
    {"inset-inline", "left", true},
    {"inset-block-start", "right", true},
    {"margin-inline-start", "margin-left", true},
    {"margin-inline-start", "margin-top", true},
    {"margin-block-start", "margin-inline-end", true},
    {"padding", "padding-block-end", true},
    {"inline-size", "height", true},
    {"max-block-size", "max-width", true},
    {"border-start-start-radius", "border-bottom-right-radius", true},
    {"border-inline-start-width", "border-top-width", true},
    {"border-inline-start-width", "border-top-color", false},
    {"overflow-inline", "overflow-y", true},
    {"overflow-inline", "overflow-wrap", false},
    {"inline-size", "min-width", false},
    // Aliases and legacy names.
    {"grid-gap", "column-gap", true},
    {"grid-row-gap", "gap", true},
    {"grid-column-gap", "row-gap", false},
    {"word-wrap", "overflow-wrap", true},
    {"page-break-before", "break-before", true},
    {"-moz-border-radius", "border-top-left-radius", true},
    {"-moz-border-radius-topleft", "-moz-border-radius", true},
    {"-moz-border-radius-topleft", "border-top-right-radius", false},
    {"-moz-outline", "outline-color", true},
    {"-webkit-margin-start", "margin-right", true},
    {"-webkit-border-before-color", "-webkit-border-before", true},
    // Vendor names: the table's own, and others standing for their standard name.
    {"-webkit-box-shadow", "box-shadow", true},
    {"-webkit-box-shadow", "-moz-box-shadow", true},
    {"-webkit-box-shadow", "text-shadow", false},
    {"-webkit-mask-image", "mask", true},
    {"-webkit-made-up", "-moz-made-up", true},
    {"-webkit-made-up", "made-up", true},
    {"-webkit-made-up", "-webkit-other", false},
    // `all` shares with every property.
    {"all", "color", true},
    {"all", "made-up", true},
    {"all", "--x", true},
    {"all", "all", true},
    // Nothing in common.
    {"color", "background-color", false},
    {"margin-top", "margin-left", false},
    {"margin", "padding-left", false},
    {"inset", "margin-top", false},
    {"font", "color", false},
    {"font-size", "line-height", false},
    {"margin-trim", "margin-top", false},
    {"place-items", "align-content", false},
    {"border", "border-radius", false},
    {"border", "border-image", true}, // the shorthand resets it
    {"border", "border-collapse", false},
    {"border", "border-spacing", false},
    // Custom properties are their own, case-sensitively; so are unknown names.
    {"--x", "--y", false},
    {"--x", "--x", true},
    {"--x", "--X", false},
    {"--color", "color", false},
    {"made-up", "made-up", true},
    {"made-up", "Made-Up", true},
    {"made-up", "other-made-up", false},
    {"made-up", "color", false},
    {"color", "color", true},
    {"", "color", false},
    {"", "", false},
};

class PropertiesShare : public testing::TestWithParam<ShareCase> {};

// Sharing must be symmetric: both argument orders give the expected answer.
TEST_P(PropertiesShare, EitherWayRound)
{
    const ShareCase &c = GetParam();
    EXPECT_EQ(propertiesShare(c.a, c.b), c.shares);
    EXPECT_EQ(propertiesShare(c.b, c.a), c.shares);
}

TEST_P(PropertiesShare, InAnyLetterCaseAndWithBlanksAround)
{
    const ShareCase &c = GetParam();
    // Custom properties are passed as written because they are case-sensitive. Every other name is
    // upper-cased and padded with a space and a tab, and only the first argument is changed.
    const std::string a = std::string(c.a).starts_with("--") ? c.a : " " + upper(c.a) + "\t";
    EXPECT_EQ(propertiesShare(a, c.b), c.shares) << a;
}

// Ids are what the rule-order check compares: they must agree with
// propertiesShare, `all` meeting every id.
TEST_P(PropertiesShare, IdsMeetExactlyWhenTheNamesShare)
{
    // The two names share exactly when either list holds kAll or some id of a also appears in b.
    const ShareCase &c = GetParam();
    PropertyIds ids;
    std::vector<int> a, b;
    ids.appendLonghands(c.a, a);
    ids.appendLonghands(c.b, b);
    const auto isAll = [](int id) { return id == PropertyIds::kAll; };
    bool meet = std::any_of(a.begin(), a.end(), isAll) || std::any_of(b.begin(), b.end(), isAll);
    for (const int id : a)
        meet = meet || std::find(b.begin(), b.end(), id) != b.end();
    EXPECT_EQ(meet, c.shares);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PropertiesShare, testing::ValuesIn(kShareCases));

// The four names come out in alphabetical order (bottom, left, right, top), the order
// longhandsSetBy is expected to return.
std::vector<std::string> sides(const std::string &before, const std::string &after)
{
    return {before + "bottom" + after, before + "left" + after, before + "right" + after, before + "top" + after};
}

TEST(LonghandsSetBy, Table)
{
    const std::vector<std::string> radii = {"border-bottom-left-radius", "border-bottom-right-radius",
                                            "border-top-left-radius", "border-top-right-radius"};
    std::vector<std::string> border;
    for (const std::string suffix : {"-color", "-style", "-width"})
        for (const auto &longhand : sides("border-", suffix))
            border.push_back(longhand);
    for (const char *image : {"border-image-outset", "border-image-repeat", "border-image-slice", "border-image-source",
                              "border-image-width"})
        border.push_back(image);
    // The border-image names fall between border-bottom-* and border-left-*, so the list is sorted
    // to match the lookup's sorted output.
    std::sort(border.begin(), border.end());
    std::vector<std::string> marginInlineStart = sides("margin-", "");
    // Inserting at index 1 keeps the order sorted: bottom, inline-start, left, right, top.
    marginInlineStart.insert(marginInlineStart.begin() + 1, "margin-inline-start");

    const struct {
        const char *name;
        std::vector<std::string> expected;
    } cases[] = {
        {"border", border},
        {"BORDER", border},
        {"padding", sides("padding-", "")},
        {"margin", sides("margin-", "")},
        {"inset", sides("", "")},
        {"place-items", {"align-items", "justify-items"}},
        {"gap", {"column-gap", "row-gap"}},
        {"grid-gap", {"column-gap", "row-gap"}},
        {"border-radius", radii},
        {"-moz-border-radius", radii},
        {"margin-inline-start", marginInlineStart},
        {"inline-size", {"height", "inline-size", "width"}},
        {"word-wrap", {"overflow-wrap"}},
        {"color", {"color"}},
        {"-webkit-box-shadow", {"box-shadow"}},
        {"Made-Up", {"made-up"}},
        {"-webkit-Made-Up", {"made-up"}},
        {"--My-Var", {"--My-Var"}},
        {"all", {"all"}},
    };
    // The output is compared as an ordered vector. The cases show that names are lowered
    // ("BORDER", "Made-Up"), that an unknown vendor name maps to its lowered standard name, that a
    // custom name keeps its case, and that all maps to itself.
    for (const auto &c : cases)
        EXPECT_EQ(longhandsSetBy(c.name), c.expected) << c.name;
}

TEST(LonghandsSetBy, ShorthandsListedInsideShorthandsAreFollowedDownToLonghands)
{
    // Nested shorthands are replaced by their longhands: font yields line-height and
    // font-variant-caps but never the shorthand font-variant itself.
    const auto font = longhandsSetBy("font");
    for (const char *longhand :
         {"font-style", "font-variant-caps", "font-weight", "font-stretch", "font-size", "line-height", "font-family"})
        EXPECT_NE(std::find(font.begin(), font.end(), longhand), font.end()) << longhand;
    EXPECT_EQ(std::find(font.begin(), font.end(), "font-variant"), font.end());
    const auto columns = longhandsSetBy("columns");
    for (const char *longhand : {"column-width", "column-count"})
        EXPECT_NE(std::find(columns.begin(), columns.end(), longhand), columns.end()) << longhand;
}

// The rows as the build compiled them in.
std::map<std::string, std::set<std::string>> tableRows()
{
    // Each row splits at the tab, and FieldOf takes the space-separated words from index 1 until
    // an empty word. Rows that repeat a name merge into one set.
    std::map<std::string, std::set<std::string>> rows;
    for (size_t i = 0; i < detail::kPropertySetRowCount; ++i) {
        const std::string_view row = detail::kPropertySetRows[i];
        const size_t tab = row.find('\t');
        EXPECT_NE(tab, std::string_view::npos) << row;
        auto &set = rows[std::string(row.substr(0, tab))];
        for (int n = 1;; ++n) {
            const std::string word = FieldOf(row.substr(tab + 1), n, ' ');
            if (word.empty())
                break;
            set.insert(word);
        }
    }
    return rows;
}

TEST(PropertySetTable, EveryListedLonghandIsAPropertyThatSetsItself)
{
    // A name listed as set must be a longhand: a shorthand listed there would
    // stand for its longhands without them being compared.
    const auto rows = tableRows();
    // More than 500 rows guards against an empty or truncated compiled table. Each row must also
    // be non-empty and lower case.
    ASSERT_GT(rows.size(), size_t(500));
    for (const auto &[name, set] : rows) {
        EXPECT_FALSE(set.empty()) << name;
        EXPECT_EQ(name, toLower(name));
        for (const auto &longhand : set) {
            const auto own = rows.find(longhand);
            ASSERT_NE(own, rows.end()) << name << " sets " << longhand << ", which has no row";
            EXPECT_TRUE(own->second.count(longhand)) << name << " sets " << longhand << ", a shorthand";
        }
    }
}

TEST(PropertySetTable, TheLookupGivesEachRowAsWritten)
{
    // The lookup is compared as a set, so neither order nor duplicates in the row matter.
    for (const auto &[name, set] : tableRows()) {
        const auto got = longhandsSetBy(name);
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), set) << name;
    }
}

// Names missing from the table get fresh ids. The made-up name gets the same id in either case,
// the two custom names differ by case, and none of the six equals kAll.
TEST(PropertyIds, NamesTheTableLacksGetIdsOfTheirOwn)
{
    PropertyIds ids;
    std::vector<int> color, madeUp, madeUpAgain, other, custom, customUpper;
    ids.appendLonghands("color", color);
    ids.appendLonghands("made-up", madeUp);
    ids.appendLonghands("MADE-UP", madeUpAgain);
    ids.appendLonghands("other-made-up", other);
    ids.appendLonghands("--v", custom);
    ids.appendLonghands("--V", customUpper);
    for (const auto *set : {&color, &madeUp, &madeUpAgain, &other, &custom, &customUpper})
        ASSERT_EQ(set->size(), size_t(1));
    EXPECT_EQ(madeUp, madeUpAgain);
    const std::set<int> distinct = {color[0], madeUp[0], other[0], custom[0], customUpper[0], PropertyIds::kAll};
    EXPECT_EQ(distinct.size(), size_t(6));
}

TEST(PropertyIds, AppendsAfterWhatTheListHolds)
{
    // appendLonghands appends without clearing: -7 stays first, gap adds two distinct ids, a blank
    // name adds none, and all adds kAll, giving 1+2+0+1=4.
    PropertyIds ids;
    std::vector<int> out = {-7};
    ids.appendLonghands("gap", out);
    ids.appendLonghands("  ", out);
    ids.appendLonghands("all", out);
    ASSERT_EQ(out.size(), size_t(4));
    EXPECT_EQ(out[0], -7);
    EXPECT_NE(out[1], out[2]);
    EXPECT_EQ(out[3], PropertyIds::kAll);
}

} // namespace
