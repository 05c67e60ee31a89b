/*
 * Checks the built-in property catalog row by row: its 177 tab-separated rows, the order and size
 * of its groups, and each column, from editor types, value lists and support answers to reference
 * anchors, vendor codes, flags and parent shorthands. The helpers in the anonymous namespace read
 * columns through FieldOf with a tab separator, numbered from 1. Every test walks catalogRows() in
 * stored order, so expectations are written either in catalog order or keyed by property name.
 * Several tests also check the reverse direction: each expected name must exist in the catalog,
 * and each catalog row must have an expectation, so neither side can drift silently. The
 * editor-type tables tlist and rtype, and the lookups editorIndexOf, editorIconOf and
 * groupIconOfVendor, are pinned with literal tables.
 */
#include "core/catalog.h"
#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

// Columns are numbered from 1, which the loops below rely on when they run up to fieldCount
// inclusive or from 1 to 31. Tests name columns through the kCatalog constants rather than
// literals, except where a whole row is walked.
std::string field(std::string_view row, int n) { return FieldOf(row, n, '\t'); }

// A row with k tabs has k + 1 fields. A trailing tab therefore counts as one empty last field, and
// an empty string counts as one field; a 31-field row holds 30 tabs.
int fieldCount(std::string_view row) { return int(std::count(row.begin(), row.end(), '\t')) + 1; }

// Fields 10 onwards joined: the support answers as one string.
std::string supportOf(std::string_view row)
{
    std::string answers;
    // For a 31-field row this yields 22 letters, and for the 28-field volume row 19. The length
    // holds only while each answer is a single letter, which SupportFieldsAreSingleLetters checks
    // separately.
    for (int n = kCatalogSupport; n <= fieldCount(row); ++n)
        answers += field(row, n);
    return answers;
}

// Every row of a property, in catalog order (two for the duplicated ones).
std::vector<std::string_view> rowsOf(std::string_view name)
{
    std::vector<std::string_view> found;
    // Linear scan over all rows. An unknown name yields an empty vector, which the callers treat
    // as a failure, and a duplicated property yields both of its rows in stored order.
    for (auto row : catalogRows())
        if (field(row, kCatalogName) == name)
            found.push_back(row);
    return found;
}

// A group's rows in the compact form "name Type", with the flag in quotes
// after it when there is one, joined by ", ".
std::map<std::string, std::string> rowsByGroup()
{
    std::map<std::string, std::string> groups;
    for (auto row : catalogRows()) {
        // operator[] creates an empty entry the first time a group is seen, so the separator is
        // only added before the second and later rows of that group.
        std::string &text = groups[field(row, kCatalogGroup)];
        if (!text.empty())
            text += ", ";
        text += field(row, kCatalogName);
        // A row with an empty type contributes only its name and flag, e.g. border becomes border
        // "*", while font-stretch becomes font-stretch Mlist "X".
        if (!field(row, kCatalogEditorType).empty())
            text += " " + field(row, kCatalogEditorType);
        if (!field(row, kCatalogFlag).empty())
            text += " \"" + field(row, kCatalogFlag) + "\"";
    }
    // Keys come back in std::map order, not catalog order, but the order inside each value follows
    // the catalog, which is what the group test compares.
    return groups;
}

} // namespace

TEST(Catalog, RowsAreTabSeparatedLinesOf31Fields)
{
    // A wrong total stops the test before the per-row checks run.
    ASSERT_EQ(catalogRows().size(), 177u);
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        // volume is the only row allowed 28 fields; every other row must have exactly 31, so a
        // column added or dropped in any row changes this count.
        EXPECT_EQ(fieldCount(row), name == "volume" ? 28 : 31) << name;
        // A carriage return or newline inside a row would make it span lines, so find_first_of
        // must find neither character.
        EXPECT_EQ(row.find_first_of("\r\n"), std::string_view::npos) << name;
    }
}

TEST(Catalog, FirstRowIsStoredExactly)
{
    // Pins every column of the first row byte for byte, including its empty columns and all 22
    // support letters, so column order and separators are fixed against one fully written-out row.
    EXPECT_EQ(catalogRows().front(), "BackGround\tbackground-attachment\t\tMlist\tBackGround\tfixed|scroll\t0\t"
                                     "/colors.html#propdef-background-attachment\t\t"
                                     "Y\tY\tY\tN\tY\tY\tY\tY\tY\tN\tN\tY\tY\tY\tY\tY\tY\tY\tY\tY\tY\tY");
}

TEST(Catalog, GroupsInOrderWithTheirRowCounts)
{
    // The counts add up to 177, the row total asserted in RowsAreTabSeparatedLinesOf31Fields; the
    // two largest groups hold 25 and 26 rows.
    const std::vector<std::pair<std::string, int>> expected = {
        {"BackGround", 5},
        {"Borders", 13},
        {"Font && Text", 18},
        {"Visual", 13},
        {"More Visual", 12},
        {"Scrollbars", 8},
        {"Padding", 4},
        {"Margin", 4},
        {"Table", 5},
        {"Outline", 3},
        {"List", 8},
        {"Internet Explorer Extensions", 25},
        {"Mozilla Extensions", 26},
        {"Opera Extensions", 6},
        {"Printing", 7},
        {"Aural", 20},
    };
    // Consecutive runs: a group caption never comes back after another one.
    std::vector<std::pair<std::string, int>> runs;
    for (auto row : catalogRows()) {
        const std::string group = field(row, kCatalogGroup);
        // A new run starts whenever the caption differs from the previous row's. A group split
        // into two stretches would therefore appear twice in runs and fail to match expected,
        // which lists each caption once.
        if (runs.empty() || runs.back().first != group)
            runs.push_back({group, 0});
        ++runs.back().second;
    }
    // Vector equality checks caption order, caption text and row counts in one comparison.
    EXPECT_EQ(runs, expected);
}

TEST(Catalog, RowsOfEveryGroupInOrderWithTypeAsStored)
{
    // Types are compared with the spelling each row stores, so Mlist and MList stay distinct here
    // even though editorIndexOf maps both to one index. The -moz- group lists its two duplicated
    // properties twice.
    const std::map<std::string, std::string> expected = {
        {"BackGround", "background-attachment Mlist, background-color Color, background-image Img, "
                       "background-position Mlist, background-repeat Mlist"},
        {"Borders", "border-bottom-color Color, border-bottom-style Mlist, border-bottom-width Size, "
                    "border-left-color Color, border-left-style Mlist, border-left-width Size, "
                    "border-right-color Color, border-right-style Mlist, border-right-width Size, "
                    "border-top-color Color, border-top-style Mlist, border-top-width Size, border \"*\""},
        {"Font && Text", "font-family Font, font-size Size, font-size-adjust Size, font-stretch Mlist \"X\", "
                         "font-style Mlist \"X\", font-variant Mlist \"X\", font-weight Mlist \"X\", "
                         "letter-spacing Mlist, ruby-align MList, ruby-overhang MList, ruby-position MList, "
                         "text-align Mlist, text-decoration Xlist, text-indent Size, text-shadow Text, "
                         "text-transform Mlist, white-space Mlist, word-spacing Mlist"},
        {"Visual", "bottom Size, color Color, cursor Mlist, display Mlist, float Mlist, height Size, left Size, "
                   "overflow Mlist, position Mlist, right Size, top Size, visibility Mlist, width Size"},
        {"More Visual", "clear Mlist, clip Rect, direction Mlist, line-break MList, line-height Mlist, "
                        "max-height Size, max-width Size, min-height Size, min-width Size, unicode-bidi Mlist, "
                        "vertical-align Mlist, z-index Mlist"},
        {"Scrollbars", "scrollbar-3dlight-color Color, scrollbar-arrow-color Color, scrollbar-base-color Color, "
                       "scrollbar-darkshadow-color Color, scrollbar-face-color Color, "
                       "scrollbar-highlight-color Color, scrollbar-shadow-color Color, scrollbar-track-color Color"},
        {"Padding", "padding-bottom Size, padding-left Size, padding-right Size, padding-top Size"},
        {"Margin", "margin-bottom ASize, margin-left ASize, margin-right ASize, margin-top ASize"},
        {"Table", "border-collapse Mlist, border-spacing Size, caption-side Mlist, empty-cells Mlist, "
                  "table-layout Mlist"},
        {"Outline", "outline-color Color, outline-style Mlist, outline-width Size"},
        {"List", "content Text, counter-increment Text, counter-reset Text, list-style-image Img, "
                 "list-style-position Mlist, list-style-type Mlist, marker-offset Size, quotes Text"},
        {"Internet Explorer Extensions",
         "accelerator MList, background-position-x Size, background-position-y Size, behavior Text, "
         "filter Filter, ime-mode MList, layout-flow MList, layout-grid Text, layout-grid-char MList, "
         "layout-grid-char-spacing Size, layout-grid-line MList, layout-grid-mode MList, layout-grid-type MList, "
         "overflow-x MList, overflow-y MList, text-align-last MList, text-autospace MList, text-justify MList, "
         "text-kashida-space Size, text-overflow MList, text-underline-position MList, word-break MList, "
         "word-wrap MList, writing-mode MList, zoom Perc"},
        {"Mozilla Extensions",
         "-moz-binding MList, -moz-border-bottom-colors Color, -moz-border-bottom-colors Color, "
         "-moz-border-left-colors Color, -moz-border-left-colors Color, -moz-border-radius Text, "
         "-moz-border-radius-bottomleft Size, -moz-border-radius-bottomright Size, "
         "-moz-border-radius-topleft Size, -moz-border-radius-topright Size, -moz-border-right-colors Color, "
         "-moz-border-top-colors Color, -moz-box-sizing Mlist, -moz-opacity Text, -moz-outline Text, "
         "-moz-outline-color Color, -moz-outline-style Mlist, -moz-outline-width Size, -moz-resizer Text, "
         "-moz-user-focus Mlist, -moz-user-input Mlist, -moz-user-modify Mlist, -moz-user-select Mlist, "
         "include-source Text, layer-background-color Color, layer-background-image MList"},
        {"Opera Extensions", "-o-replace Text, -o-set-link-source Text, -o-use-link-source Text, -replace Text, "
                             "-set-link-source Text, -use-link-source Text"},
        {"Printing", "marks MList, orphans Text, page-break-after MList, page-break-before MList, "
                     "page-break-inside MList, size MList, widows Text"},
        {"Aural", "azimuth MList, cue MList, cue-after MList, cue-before MList, elevation MList, pause Text, "
                  "pause-after Text, pause-before Text, pitch MList, pitch-range Text, play-during MList, "
                  "richness Text, speak MList, speak-header MList, speak-numeral MList, speak-punctuation MList, "
                  "speech-rate MList, stress Text, voice-family MList, volume MList"},
    };
    const auto actual = rowsByGroup();
    // Each expected group must exist before its text is compared, because at() on a missing key
    // would throw instead of reporting a mismatch.
    for (const auto &[group, rows] : expected) {
        ASSERT_TRUE(actual.count(group)) << group;
        EXPECT_EQ(actual.at(group), rows) << group;
    }
    // Checked after the loop so that an extra group in the catalog, which the loop over expected
    // never visits, still fails.
    EXPECT_EQ(actual.size(), expected.size());
}

TEST(Catalog, SupportAnswersOfEveryProperty)
{
    // Each entry pairs one answer string with every property that carries it. Letter i of a string
    // is the answer stored in field kCatalogSupport + i.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"YYYNYYYYYNNYYYYYYYYYYY",
         {"background-attachment", "background-position", "font-variant", "letter-spacing", "height",
          "list-style-image", "list-style-position"}},
        {"YYYNYYYYYNYYYYYYYYYYYY",
         {"background-color", "background-image", "background-repeat", "text-transform", "display", "float", "width",
          "clear", "vertical-align", "padding-bottom", "padding-left", "padding-right", "padding-top", "margin-bottom",
          "margin-left", "margin-right", "margin-top", "list-style-type"}},
        {"YNYNYYYYYNNYYYYYYYYYYY",
         {"border-bottom-color", "border-bottom-style", "border-bottom-width", "border-left-color", "border-left-style",
          "border-left-width", "border-right-color", "border-right-style", "border-right-width", "border-top-color",
          "border-top-style", "border-top-width", "border-collapse", "border-spacing"}},
        {"YNNNNNNNNNNNNNNNNNNNNN", {"border"}},
        {"YYYYYYYYYNYYYYYYYYYYYY",
         {"font-family", "font-size", "font-style", "font-weight", "text-align", "color", "line-height"}},
        {"YNYNNNNNNNNNNNNNNNNNNN",
         {"font-size-adjust",
          "font-stretch",
          "text-shadow",
          "marker-offset",
          "marks",
          "azimuth",
          "cue",
          "cue-after",
          "cue-before",
          "elevation",
          "pause",
          "pause-after",
          "pause-before",
          "pitch",
          "pitch-range",
          "play-during",
          "richness",
          "speak",
          "speak-header",
          "speak-numeral",
          "speak-punctuation",
          "speech-rate",
          "stress",
          "voice-family"}},
        {"YNNNNYYYYNNNNNNNNNNNNN",
         {"ruby-align", "ruby-overhang", "ruby-position", "line-break", "accelerator", "background-position-x",
          "background-position-y", "behavior", "layout-grid", "layout-grid-char", "layout-grid-char-spacing",
          "layout-grid-line", "layout-grid-mode", "layout-grid-type", "overflow-x", "overflow-y", "text-autospace",
          "word-break"}},
        {"YYYYYYYYYYNYYYYYYYYYYY", {"text-decoration", "text-indent"}},
        {"YYYNNNYYYNYYYYYYNYYYYY", {"white-space"}},
        {"YYYNNNNYYNNYYYYYYYYYYY", {"word-spacing"}},
        {"YNYNNYYYNNNYYYYYNYYYYN", {"bottom"}},
        {"YNYNYYYYYNNYYYYYNNNNYY", {"cursor"}},
        {"YNYNYYYYYNYYYYYYNYYYYY", {"left", "position", "top", "visibility", "z-index"}},
        {"YNYNYYYYYNNYYYYYNYYYYY", {"overflow"}},
        {"YNYNNYYYYNNYYYYYNYYYYY", {"right"}},
        {"YNYNYYYYYNYYYYYYNNNNYY", {"clip"}},
        {"YNYNNYYYYNNYYYYYNNNNNN", {"direction"}},
        {"YNYNNNNNNNNYYYYYNYYYYY",
         {"max-height", "max-width", "min-width", "caption-side", "empty-cells", "content", "quotes"}},
        {"YNYNNNNYYNNYYYYYNYYYYY", {"min-height"}},
        {"YNYNNYYYYNNNNNNNNNNNNN", {"unicode-bidi"}},
        {"YNNNNNYYYNNNNNNNNNNNYY",
         {"scrollbar-3dlight-color", "scrollbar-arrow-color", "scrollbar-base-color", "scrollbar-darkshadow-color",
          "scrollbar-face-color", "scrollbar-highlight-color", "scrollbar-shadow-color", "scrollbar-track-color"}},
        {"YNYNNYYYYNNYYYYYNNNNYY", {"table-layout"}},
        {"YNYNNNNNNNNNNNNNNNNNYY", {"outline-color", "outline-style", "outline-width"}},
        {"YNYNNNNNNNNNNNNNNYYYYY", {"counter-increment", "counter-reset", "size"}},
        {"YNNNYYYYYNNNNNNNNNNNNN", {"filter"}},
        {"YNNNNNYYYNNNNNNNNNNNNN",
         {"ime-mode", "layout-flow", "text-align-last", "text-justify", "text-kashida-space", "text-underline-position",
          "word-wrap", "writing-mode", "zoom"}},
        {"YNNNNNNYYNNNNNNNNNNNNN", {"text-overflow"}},
        {"YNNNNNNNNNNYYYYYNNNNNN",
         {"-moz-binding",
          "-moz-border-bottom-colors",
          "-moz-border-left-colors",
          "-moz-border-radius",
          "-moz-border-radius-bottomleft",
          "-moz-border-radius-bottomright",
          "-moz-border-radius-topleft",
          "-moz-border-radius-topright",
          "-moz-border-right-colors",
          "-moz-border-top-colors",
          "-moz-box-sizing",
          "-moz-opacity",
          "-moz-outline",
          "-moz-outline-color",
          "-moz-outline-style",
          "-moz-outline-width",
          "-moz-resizer",
          "-moz-user-focus",
          "-moz-user-input",
          "-moz-user-modify",
          "-moz-user-select"}},
        {"YNNNNNNNNNYNNNNNNNNNNN", {"include-source", "layer-background-color", "layer-background-image"}},
        {"YNNNNNNNNNNNNNNNNNNNYY", {"-o-replace", "-o-set-link-source", "-o-use-link-source"}},
        {"YNNNNNNNNNNNNNNNNYYYNN", {"-replace", "-set-link-source", "-use-link-source"}},
        {"YNYNNNNNNNNNNNNNYYYYYY", {"orphans", "page-break-inside", "widows"}},
        {"YYNYYYYYNNNYNYYYYYYYYN", {"page-break-after"}},
        {"YNYNYYYYYNNNYNYYYYYYYY", {"page-break-before"}},
        // Stops at t = 18: the row has no fields 29 to 31.
        {"YNYNNNNNNNNNNNNNNNN", {"volume"}},
    };
    std::set<std::string> listed;
    for (const auto &[answers, names] : table) {
        for (const auto &name : names) {
            // insert returns false for a name already placed under another answer string, so each
            // name must appear in exactly one entry of the table.
            EXPECT_TRUE(listed.insert(name).second) << name << " listed twice";
            // For the two duplicated properties, both rows must carry the same answers.
            const auto rows = rowsOf(name);
            EXPECT_FALSE(rows.empty()) << name;
            for (auto row : rows)
                EXPECT_EQ(supportOf(row), answers) << name;
        }
    }
    // Reverse pass: any catalog row whose name appears in no entry fails, so the table must cover
    // every distinct name in the catalog.
    for (auto row : catalogRows())
        EXPECT_TRUE(listed.count(field(row, kCatalogName))) << field(row, kCatalogName) << " has no answers";
}

TEST(Catalog, EveryPropertyIsSupportedUnderTheFirstChoice)
{
    // The first answer is Y on every row, matching the leading Y of every string in the answers
    // table above.
    for (auto row : catalogRows())
        EXPECT_EQ(field(row, kCatalogSupport), "Y") << field(row, kCatalogName);
}

TEST(Catalog, SupportFieldsAreSingleLetters)
{
    for (auto row : catalogRows())
        for (int n = kCatalogSupport; n <= fieldCount(row); ++n) {
            const std::string answer = field(row, n);
            EXPECT_TRUE(answer == "Y" || answer == "N") << field(row, kCatalogName) << " field " << n;
        }
}

TEST(Catalog, EditorTypeTables)
{
    // tlist is copied into views so the whole table, 13 names in order, compares in one
    // expectation, with the spellings REct and Xlist included.
    const std::vector<std::string_view> names(tlist.begin(), tlist.end());
    EXPECT_EQ(names, (std::vector<std::string_view>{"MList", "Color", "Img", "Size", "Text", "ASize", "REct", "Font",
                                                    "Border", "Scroll", "Perc", "Filter", "Xlist"}));
    // icons[i] is the number paired with tlist[i]. Each rtype entry must be that name, a tab and
    // the number, e.g. rtype[0] is MList\t1 and rtype[12] is Xlist\t30.
    const int icons[] = {1, 2, 3, 4, 7, 3, 5, 6, 15, 8, 8, 9, 30};
    for (size_t i = 0; i < rtype.size(); ++i)
        EXPECT_EQ(rtype[i], std::string(tlist[i]) + "\t" + std::to_string(icons[i])) << i;
}

TEST(Catalog, EditorIndexAndIconOfTypeNames)
{
    // index is the 1-based position in tlist that editorIndexOf returns, or 0 for no match; icon
    // is what editorIconOf gives for that index.
    struct Case {
        const char *typeName;
        int index;
        int icon;
    } cases[] = {
        // every type name as the catalog stores it
        {"Mlist", 1, 1},
        {"MList", 1, 1},
        {"Color", 2, 2},
        {"Img", 3, 3},
        {"Size", 4, 4},
        {"Text", 5, 7},
        {"ASize", 6, 3},
        {"Rect", 7, 5},
        {"Font", 8, 6},
        {"Perc", 11, 8},
        {"Filter", 12, 9},
        {"Xlist", 13, 30},
        // in the tables only
        {"Border", 9, 15},
        {"Scroll", 10, 8},
        {"REct", 7, 5},
        {"XLIST", 13, 30},
        // whole text only
        {"", 0, 0},
        {"List", 0, 0},
        {"MLis", 0, 0},
        {"MList ", 0, 0},
        {" Color", 0, 0},
        {"Size\t4", 0, 0},
    };
    for (const auto &c : cases) {
        // Matching ignores letter case but not extra text. Mlist, Rect and XLIST find MList, REct
        // and Xlist, while a prefix, a padded name or the rtype form Size\t4 all return 0.
        EXPECT_EQ(editorIndexOf(c.typeName), c.index) << '"' << c.typeName << '"';
        // Feeds the looked-up index back in: Text gives index 5 and icon 7, and ASize gives 6 and
        // 3. For the unmatched names this checks that index 0 maps to icon 0.
        EXPECT_EQ(editorIconOf(editorIndexOf(c.typeName)), c.icon) << '"' << c.typeName << '"';
    }
    // One past the 13 table entries and a negative index both give icon 0.
    EXPECT_EQ(editorIconOf(14), 0);
    EXPECT_EQ(editorIconOf(-1), 0);
}

TEST(Catalog, EveryTypeNameInTheCatalogIsKnown)
{
    std::set<std::string> stored;
    for (auto row : catalogRows()) {
        const std::string type = field(row, kCatalogEditorType);
        // Only rows flagged * may leave the type empty. border is the one such row according to
        // FlagsAndReservedMarks, and it is skipped so its empty type is never looked up.
        if (field(row, kCatalogFlag) == "*") {
            EXPECT_EQ(type, "") << field(row, kCatalogName);
            continue;
        }
        // Every other stored type must resolve to a nonzero index.
        EXPECT_NE(editorIndexOf(type), 0) << field(row, kCatalogName);
        stored.insert(type);
    }
    // Exactly these twelve spellings occur in the catalog. Border and Scroll exist only in the
    // tables, and the catalog stores Rect where tlist holds REct.
    EXPECT_EQ(stored, (std::set<std::string>{"ASize", "Color", "Filter", "Font", "Img", "MList", "Mlist", "Perc",
                                             "Rect", "Size", "Text", "Xlist"}));
}

TEST(Catalog, GroupIconOfVendorCode)
{
    struct Case {
        const char *vendor;
        int icon;
    } cases[] = {{"0", 11}, {"", 11}, {"1", 13}, {"2", 14}, {"3", 19}};
    for (const auto &c : cases)
        EXPECT_EQ(groupIconOfVendor(c.vendor), c.icon) << '"' << c.vendor << '"';
}

TEST(Catalog, GroupIconsFollowTheFirstRowOfEachGroup)
{
    const std::vector<std::pair<std::string, int>> expected = {
        {"BackGround", 11},
        {"Borders", 11},
        {"Font && Text", 11},
        {"Visual", 11},
        {"More Visual", 11},
        {"Scrollbars", 11},
        {"Padding", 11},
        {"Margin", 11},
        {"Table", 11},
        {"Outline", 11},
        {"List", 11},
        {"Internet Explorer Extensions", 14},
        {"Mozilla Extensions", 13},
        {"Opera Extensions", 19},
        {"Printing", 11},
        {"Aural", 11},
    };
    std::vector<std::pair<std::string, int>> actual;
    // Only the first row of each run decides the icon, so a group whose later rows carry another
    // vendor code keeps the icon of its first row. Font && Text holds ruby-align with code 2 but
    // starts with font-family at 0, giving 11.
    for (auto row : catalogRows())
        if (actual.empty() || actual.back().first != field(row, kCatalogGroup))
            actual.push_back({field(row, kCatalogGroup), groupIconOfVendor(field(row, kCatalogVendor))});
    // Comparing whole vectors also requires each caption to appear once, as in
    // GroupsInOrderWithTheirRowCounts.
    EXPECT_EQ(actual, expected);
}

TEST(Catalog, ValueListsAsStored)
{
    // Shared by the four border-side style rows and outline-style.
    const std::string none = "None|hidden|dotted|dashed|solid|double|groove|ridge|inset|outset";
    // Holds literal double quotes. It is reused whole by -moz-binding, layer-background-image and
    // the three cue rows, and as the first choice of play-during.
    const std::string url = "Url(\"\")";
    // Values are exact text: trailing spaces, a trailing separator, slash separators and
    // capitalised first choices are all expected as stored.
    const std::map<std::string, std::string> expected = {
        {"background-attachment", "fixed|scroll"},
        {"background-position",
         "top left|left top|top|top center|center top|right top|top right|left|left center|center left|center|"
         "center center|right|right center|center right|bottom left|left bottom|bottom|bottom center|"
         "center bottom|bottom right|right bottom|<length> <length>|<%> <%>"},
        {"background-repeat", "repeat|repeat-x|repeat-y|no-repeat"},
        {"border-bottom-style", none},
        {"border-left-style", none},
        {"border-right-style", none},
        {"border-top-style", none},
        {"font-size", "Size"},
        {"font-stretch", "normal|wider|narrower|ultra-condensed|extra-condensed|condensed|semi-condensed|"
                         "semi-expanded|expanded|extra-expanded|ultra-expanded"},
        {"font-style", "normal|italic|oblique "},
        {"font-variant", "normal|small-caps "},
        {"font-weight", "normal|bold|bolder|lighter|100|200|300|400|500|600|700|800|900"},
        {"letter-spacing", "Normal"},
        {"ruby-align", "auto|left|center|right|distribute-letter|distribute-space|line-edge|"},
        {"ruby-overhang", "auto|none|whitespace"},
        {"ruby-position", "above|inline"},
        {"text-align", "left|right|center|justify"},
        {"text-decoration", "none/underline/overline/line-through/blink"},
        {"text-indent", "Size"},
        {"text-shadow", "text-shadow"},
        {"text-transform", "capitalize|uppercase|lowercase|none "},
        {"white-space", "normal|pre|nowrap"},
        {"word-spacing", "Normal"},
        {"cursor", "auto|crosshair|default|pointer|move|e-resize|ne-resize|nw-resize|n-resize|se-resize|sw-resize|"
                   "s-resize|w-resize|text|wait|help|no-drop|not-allowed|progress|row-resize|vertical-text|"
                   "all-scroll|alias|cell|copy|count-down|count-up|count-up-down|grab|grabbing|spinning"},
        {"display", "inline|block|list-item|run-in|compact|marker|table|inline-table|table-row-group|"
                    "table-header-group|table-footer-group|table-row|table-column-group|table-column|table-cell|"
                    "table-caption|none"},
        {"float", "left|right|none "},
        {"overflow", "visible|hidden|scroll|auto"},
        {"position", "Static|relative|absolute|fixed "},
        {"right", "Size"},
        {"top", "Size"},
        {"visibility", "Visible|hidden|collapse"},
        {"width", "Size"},
        {"clear", "none|left|right|both "},
        {"direction", "ltr|rtl"},
        {"line-break", "normal|strict"},
        {"line-height", "Normal"},
        {"unicode-bidi", "Normal|embed|bidi-override "},
        {"vertical-align", "baseline|sub|super|top|text-top|middle|bottom|text-bottom"},
        {"z-index", "Auto"},
        {"border-collapse", "collapse|separate"},
        {"border-spacing", "Size"},
        {"caption-side", "top|bottom|left|right"},
        {"empty-cells", "show|hide"},
        {"table-layout", "auto|fixed"},
        {"outline-style", none},
        {"content", "Setcontent"},
        {"list-style-position", "Inside|outside "},
        {"list-style-type", "disc|circle|square|decimal|decimal-leading-zero|lower-roman|upper-roman|lower-greek|"
                            "lower-alpha|lower-latin|upper-alpha|upper-latin|hebrew|armenian|georgian|"
                            "cjk-ideographic|hiragana|katakana|hiragana-iroha|katakana-iroha|none"},
        {"accelerator", "true|false"},
        {"ime-mode", "auto|active|inactive|deactivated"},
        {"layout-flow", "horizontal|vertical-ideographic"},
        {"layout-grid-char", "none|auto|<length>|percentage"},
        {"layout-grid-line", "none|auto|<length>|percentage"},
        {"layout-grid-mode", "both|none|line|char"},
        {"layout-grid-type", "loose|strict|fixed"},
        {"overflow-x", "visible|hidden|scroll|auto"},
        {"overflow-y", "visible|hidden|scroll|auto"},
        {"text-align-last", "auto|center|inherit|justify|left|right"},
        {"text-autospace", "none|ideograph-alpha|ideograph-numeric|ideograph-parenthesis|ideograph-space"},
        {"text-justify", "auto|distribute|distribute-all-lines|distribute-center-last|inter-cluster|"
                         "inter-ideograph|inter-word|kashida|newspaper"},
        {"text-overflow", "ellipsis|clip"},
        {"text-underline-position", "auto|auto-pos|below|above"},
        {"word-break", "normal|break-all|keep-all"},
        {"word-wrap", "normal|break-word"},
        {"writing-mode", "lr-tb|tb-rl"},
        {"-moz-binding", url},
        {"-moz-box-sizing", "content-box"},
        {"-moz-outline-style", "Thin|Medium|Thick"},
        {"-moz-user-focus", "Inherit|Auto|Normal|None|Ignore"},
        {"-moz-user-input", "Inherit|Auto|None|Enabled|Disabled"},
        {"-moz-user-modify", "Inherit|Read-only|Read-write|Write-only"},
        {"-moz-user-select", "Inherit|None|Text|Element|Elements|All|Toggle|Tri-State-moz-all"},
        {"layer-background-image", url},
        {"marks", "Inherit|none|crop|cross"},
        {"page-break-after", "inherit|auto|avoid|left|right|always"},
        {"page-break-before", "inherit|auto|avoid|left|right|always"},
        {"page-break-inside", "inherit|auto|avoid|"},
        {"size", "inherit|auto|portrait|landscape|[size]"},
        {"azimuth", "<angle>|left-side|far-left|left|center-left|center|center-right|right|far-right|right-side|"
                    "behind|leftwards|rightwards"},
        {"cue", url},
        {"cue-after", url},
        {"cue-before", url},
        {"elevation", "<angle>|below|level|above|higher|lower"},
        {"pitch", "<frequency>|x-low|low|medium|high|x-high"},
        {"play-during", url + "|mix|repeat"},
        {"speak", "normal|none|spell-out"},
        {"speak-header", "once|always"},
        {"speak-numeral", "digits|continuous"},
        {"speak-punctuation", "code|none"},
        {"speech-rate", "<number>|x-slow|slow|medium|fast|x-fast|faster|slower"},
        {"voice-family", "male|female|child"},
        {"volume", "<number>|<percentage>|silent|x-soft|soft|medium|loud|x-loud"},
    };
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        const auto it = expected.find(name);
        // Any row missing from the map is expected to store an empty value list, so adding a list
        // to a row fails until its entry is added here.
        EXPECT_EQ(field(row, kCatalogValueList), it == expected.end() ? std::string() : it->second) << name;
    }
    // Guards the map itself: a misspelt key would otherwise just never match, so each key must
    // name an existing row.
    for (const auto &[name, values] : expected)
        EXPECT_FALSE(rowsOf(name).empty()) << name;
}

TEST(Catalog, ReferenceAnchors)
{
    // Page of every property; on the pages marked bare the fragment is the
    // property name itself, elsewhere "propdef-" and the name.
    struct Page {
        const char *page;
        // true gives the fragment /page.html#name, and false gives /page.html#propdef-name.
        bool bare;
        std::vector<std::string> names;
    };
    // Each name belongs to one page. speak-header sits on the tables page even though its row is
    // in the Aural group.
    const std::vector<Page> pages = {
        {"colors",
         false,
         {"background-attachment", "background-color", "background-image", "background-position", "background-repeat",
          "color"}},
        {"box",
         false,
         {"border-bottom-color",
          "border-bottom-style",
          "border-bottom-width",
          "border-left-color",
          "border-left-style",
          "border-left-width",
          "border-right-color",
          "border-right-style",
          "border-right-width",
          "border-top-color",
          "border-top-style",
          "border-top-width",
          "border",
          "padding-bottom",
          "padding-left",
          "padding-right",
          "padding-top",
          "margin-bottom",
          "margin-left",
          "margin-right",
          "margin-top"}},
        {"fonts",
         false,
         {"font-family", "font-size", "font-size-adjust", "font-stretch", "font-style", "font-variant", "font-weight"}},
        {"text",
         false,
         {"letter-spacing", "text-align", "text-decoration", "text-indent", "text-shadow", "text-transform",
          "white-space", "word-spacing"}},
        {"visuren",
         false,
         {"bottom", "display", "float", "left", "position", "right", "top", "clear", "direction", "unicode-bidi",
          "z-index"}},
        {"ui", false, {"cursor"}},
        {"visudet",
         false,
         {"height", "width", "line-height", "max-height", "max-width", "min-height", "min-width", "vertical-align"}},
        {"visufx", false, {"overflow", "visibility", "clip"}},
        {"scrolllb",
         true,
         {"scrollbar-3dlight-color", "scrollbar-arrow-color", "scrollbar-base-color", "scrollbar-darkshadow-color",
          "scrollbar-face-color", "scrollbar-highlight-color", "scrollbar-shadow-color", "scrollbar-track-color"}},
        {"tables",
         false,
         {"border-collapse", "border-spacing", "caption-side", "empty-cells", "table-layout", "speak-header"}},
        {"generate",
         false,
         {"outline-color", "outline-style", "outline-width", "content", "counter-increment", "counter-reset",
          "list-style-image", "list-style-position", "list-style-type", "marker-offset", "quotes"}},
        {"page",
         false,
         {"marks", "orphans", "page-break-after", "page-break-before", "page-break-inside", "size", "widows"}},
        {"aural",
         false,
         {"azimuth", "cue", "cue-after", "cue-before", "elevation", "pause", "pause-after", "pause-before", "pitch",
          "pitch-range", "play-during", "richness", "speak", "speak-numeral", "speak-punctuation", "speech-rate",
          "stress", "voice-family", "volume"}},
        {"mscss",
         true,
         {"ruby-align",
          "ruby-overhang",
          "ruby-position",
          "line-break",
          "accelerator",
          "background-position-x",
          "background-position-y",
          "behavior",
          "filter",
          "ime-mode",
          "layout-flow",
          "layout-grid",
          "layout-grid-char",
          "layout-grid-char-spacing",
          "layout-grid-line",
          "layout-grid-mode",
          "layout-grid-type",
          "overflow-x",
          "overflow-y",
          "text-align-last",
          "text-autospace",
          "text-justify",
          "text-kashida-space",
          "text-overflow",
          "text-underline-position",
          "word-break",
          "word-wrap",
          "writing-mode",
          "zoom"}},
        {"mozcss",
         true,
         {"-moz-binding",
          "-moz-border-bottom-colors",
          "-moz-border-left-colors",
          "-moz-border-radius",
          "-moz-border-radius-bottomleft",
          "-moz-border-radius-bottomright",
          "-moz-border-radius-topleft",
          "-moz-border-radius-topright",
          "-moz-border-right-colors",
          "-moz-border-top-colors",
          "-moz-box-sizing",
          "-moz-opacity",
          "-moz-outline",
          "-moz-outline-color",
          "-moz-outline-style",
          "-moz-outline-width",
          "-moz-resizer",
          "-moz-user-focus",
          "-moz-user-input",
          "-moz-user-modify",
          "-moz-user-select",
          "include-source",
          "layer-background-color",
          "layer-background-image"}},
        {"opcss",
         true,
         {"-o-replace", "-o-set-link-source", "-o-use-link-source", "-replace", "-set-link-source",
          "-use-link-source"}},
    };
    // Rows whose anchors break the rule, every occurrence in catalog order.
    const std::map<std::string, std::vector<std::string>> exceptions = {
        {"border-bottom-color", {"/box.html#propdef-Border-Bottom-Color"}},
        {"border-bottom-style", {"/box.html#propdef-Border-Bottom-Style"}},
        {"border-bottom-width", {"/box.html#propdef-Border-Bottom-Width"}},
        {"border-left-color", {"/box.html#propdef-Border-Left-Color"}},
        {"border-left-style", {"/box.html#propdef-Border-Left-Style"}},
        {"border-left-width", {"/box.html#propdef-Border-Left-Width"}},
        {"border-right-color", {"/box.html#propdef-Border-Right-Color"}},
        {"border-right-style", {"/box.html#propdef-Border-Right-Style"}},
        {"border-right-width", {"/box.html#propdef-Border-Right-Width"}},
        {"border-top-color", {"/box.html#propdef-Border-top-Color"}},
        {"border-top-style", {"/box.html#propdef-Border-top-Style"}},
        {"border-top-width", {"/box.html#propdef-Border-top-Width"}},
        {"border", {"/box.html#propdef-Border"}},
        {"bottom", {"/visuren.html#propdef-Bottom"}},
        {"float", {"/visuren.html#propdef-Float"}},
        {"left", {"/visuren.html#propdef-Left"}},
        {"position", {"/visuren.html#propdef-Position"}},
        {"right", {"/visuren.html#propdef-Right"}},
        {"top", {"/visuren.html#propdef-Top"}},
        {"clear", {"/visuren.html#propdef-Clear"}},
        {"height", {"/visudet.html#propdef-Height"}},
        {"width", {"/visudet.html#propdef-Width"}},
        {"min-height", {"/visudet.html#propdef-Min-height"}},
        {"min-width", {"/visudet.html#propdef-Min-width"}},
        {"margin-bottom", {"/box.html#propdef-Margin-bottom"}},
        {"margin-left", {"/box.html#propdef-Margin-left"}},
        {"margin-right", {"/box.html#propdef-Margin-right"}},
        {"margin-top", {"/box.html#propdef-Margin-top"}},
        {"outline-color", {"/generate.html#propdef-Outline-Color"}},
        {"outline-style", {"/generate.html#propdef-Outline-Style"}},
        {"outline-width", {"/generate.html#propdef-Outline-Width"}},
        {"-moz-border-bottom-colors", {"/mozcss.html#-moz-border-bottom-colors", "/mozcss.html#-moz-border-"}},
        {"-moz-border-left-colors", {"/mozcss.html#-moz-border-left-colors", "/mozcss.html#-moz-border-"}},
        {"-moz-border-right-colors", {"/mozcss.html#-moz-border-"}},
        {"-moz-border-top-colors", {"/mozcss.html#-moz-border-"}},
        {"-moz-border-radius-bottomleft", {"/mozcss.html#-moz-border-radius"}},
        {"-moz-border-radius-bottomright", {"/mozcss.html#-moz-border-radius"}},
        {"-moz-border-radius-topleft", {"/mozcss.html#-moz-border-radius"}},
        {"-moz-border-radius-topright", {"/mozcss.html#-moz-border-radius"}},
        {"-o-replace", {"/opcss.html#-replace"}},
        {"-o-set-link-source", {"/opcss.html#-set-link-source"}},
        {"-o-use-link-source", {"/opcss.html#-use-link-source"}},
    };
    // Builds the rule anchor for each listed name, e.g. color on colors gives
    // /colors.html#propdef-color, and zoom on the bare mscss page gives /mscss.html#zoom.
    std::map<std::string, std::string> byRule;
    for (const auto &p : pages)
        for (const auto &name : p.names) {
            // A name listed on two pages would overwrite its first anchor, so it is reported
            // before the assignment.
            EXPECT_FALSE(byRule.count(name)) << name << " on two pages";
            byRule[name] = "/" + std::string(p.page) + ".html#" + (p.bare ? "" : "propdef-") + name;
        }

    std::map<std::string, size_t> seen;
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        // Post-increment yields 0 for a name's first row and 1 for its second, which indexes the
        // per-occurrence lists in exceptions.
        const size_t occurrence = seen[name]++;
        std::string expected;
        // An exception replaces the rule anchor entirely, even when the name is also listed on a
        // page. -moz-border-bottom-colors expects #-moz-border-bottom-colors on its first row and
        // #-moz-border- on its second.
        if (const auto it = exceptions.find(name); it != exceptions.end()) {
            // More rows for a name than listed anchors would index past the list, so the test
            // stops there.
            ASSERT_LT(occurrence, it->second.size()) << name;
            expected = it->second[occurrence];
        } else {
            // A row whose name is on no page and not among the exceptions has no expected anchor,
            // so the test stops.
            ASSERT_TRUE(byRule.count(name)) << name << " has no page";
            expected = byRule[name];
        }
        // The message numbers occurrences from 1, so the failing row of a duplicated pair can be
        // told apart.
        EXPECT_EQ(field(row, kCatalogAnchor), expected) << name << " #" << occurrence + 1;
    }
    // Also fails when a name has fewer rows than listed anchors. seen[name] inserts 0 for a name
    // never met, so a misspelt exception key fails here too.
    for (const auto &[name, anchors] : exceptions)
        EXPECT_EQ(seen[name], anchors.size()) << name;
}

TEST(Catalog, DuplicatedRowsAreAdjacentAndDifferOnlyInTheAnchor)
{
    // These are the two names listed twice in the group expectations.
    for (const char *name : {"-moz-border-bottom-colors", "-moz-border-left-colors"}) {
        const auto &rows = catalogRows();
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](std::string_view row) { return field(row, kCatalogName) == name; });
        ASSERT_NE(first, rows.end()) << name;
        // The next row must exist before it is dereferenced.
        ASSERT_NE(first + 1, rows.end()) << name;
        const std::string_view second = *(first + 1);
        EXPECT_EQ(field(second, kCatalogName), name);
        // Fields 1 to 31 are compared directly, so every column except the anchor must be
        // identical between the pair.
        for (int n = 1; n <= 31; ++n) {
            if (n == kCatalogAnchor)
                continue;
            EXPECT_EQ(field(*first, n), field(second, n)) << name << " field " << n;
        }
        // Together with the neighbour check, this makes the two rows adjacent and rules out a
        // third copy.
        EXPECT_EQ(rowsOf(name).size(), 2u) << name;
    }
}

TEST(Catalog, VendorCodes)
{
    // Every row in one of the three vendor extension groups carries its group's code.
    const std::map<std::string, std::string> byGroup = {
        {"Internet Explorer Extensions", "2"},
        {"Mozilla Extensions", "1"},
        {"Opera Extensions", "3"},
    };
    // Internet Explorer properties listed among the standard ones.
    const std::set<std::string> explorerInStandardGroups = {"ruby-align", "ruby-overhang", "ruby-position",
                                                            "line-break"};
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        const auto it = byGroup.find(field(row, kCatalogGroup));
        // The group code applies first, then the four listed names, then 0 for every other row;
        // e.g. ruby-align in Font && Text expects 2, while font-family in the same group expects
        // 0.
        const std::string expected = it != byGroup.end()                    ? it->second
                                     : explorerInStandardGroups.count(name) ? "2"
                                                                            : "0";
        EXPECT_EQ(field(row, kCatalogVendor), expected) << name;
    }
}

TEST(Catalog, FlagsAndReservedMarks)
{
    // Each of the five flagged rows expects its own flag, and every other row an empty flag field.
    const std::map<std::string, std::string> flags = {
        {"border", "*"}, {"font-stretch", "X"}, {"font-style", "X"}, {"font-variant", "X"}, {"font-weight", "X"},
    };
    // The reserved column holds * for these three rows only and is empty everywhere else.
    const std::set<std::string> reserved = {"background-position", "text-transform", "-moz-border-radius"};
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        const auto it = flags.find(name);
        EXPECT_EQ(field(row, kCatalogFlag), it == flags.end() ? "" : it->second) << name;
        EXPECT_EQ(field(row, kCatalogReserved), reserved.count(name) ? "*" : "") << name;
    }
}

TEST(Catalog, ParentShorthandsAsStored)
{
    // A value may list several shorthands separated by |, as the border sides do with Border and
    // their own side. The -moz- outline rows name -moz-outline in lower case, while the standard
    // rows use capitalised names.
    const std::map<std::string, std::string> expected = {
        {"background-attachment", "BackGround"},
        {"background-color", "BackGround"},
        {"background-image", "BackGround"},
        {"background-position", "BackGround"},
        {"background-repeat", "BackGround"},
        {"border-bottom-color", "Border|Border-bottom"},
        {"border-bottom-style", "Border|Border-bottom"},
        {"border-bottom-width", "Border|Border-bottom"},
        {"border-left-color", "Border|Border-left"},
        {"border-left-style", "Border|Border-left"},
        {"border-left-width", "Border|Border-left"},
        {"border-right-color", "Border|Border-right"},
        {"border-right-style", "Border|Border-right"},
        {"border-right-width", "Border|Border-right"},
        {"border-top-color", "Border|Border-top"},
        {"border-top-style", "Border|Border-top"},
        {"border-top-width", "Border|Border-top"},
        {"font-family", "Font"},
        {"font-size", "Font"},
        {"font-stretch", "Font"},
        {"font-style", "Font"},
        {"font-variant", "Font"},
        {"font-weight", "Font"},
        {"outline-color", "Outline"},
        {"outline-style", "Outline"},
        {"outline-width", "Outline"},
        {"-moz-outline-color", "-moz-outline"},
        {"-moz-outline-style", "-moz-outline"},
        {"-moz-outline-width", "-moz-outline"},
    };
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        const auto it = expected.find(name);
        // Rows not listed in the map must store an empty shorthand field.
        EXPECT_EQ(field(row, kCatalogShorthands), it == expected.end() ? std::string() : it->second) << name;
    }
}

TEST(Catalog, PropertyNamesAreLowerCase)
{
    for (auto row : catalogRows()) {
        const std::string name = field(row, kCatalogName);
        // A name must come back from toLower unchanged. An empty name would pass that check
        // trivially, so it is rejected separately.
        EXPECT_EQ(name, toLower(name));
        EXPECT_FALSE(name.empty());
    }
}
