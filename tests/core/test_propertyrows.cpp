/*
 * Tests for the path between a rule's declaration lines, the property grid and the stylesheet
 * node. cssToTree fills the rows' values from the lines. TouchValue marks rows as changed by name.
 * cssfromTree writes the assigned rows back into the lines and into the node's Definition.
 * loadRule and loadEveryRule run this for a selected node or for every node of a sheet. Most tests
 * start from the same small grid, so the expected values follow from the shorthand lists given
 * there.
 */
#include "core/cssparse.h"
#include "core/pickers.h"
#include "core/propertyrows.h"
#include "core/writer.h"
#include "testutil.h"

#include <gtest/gtest.h>

using namespace velmora;
using test::def;

namespace {

// A caption row: its editor index is -1 and it has no shorthands or value list; the tests skip
// such rows through isGroup.
TPropertyRow groupRow(const char *caption)
{
    TPropertyRow row;
    row.PropName = caption;
    row.EditorIndex = -1;
    return row;
}

// Shorthands is a "|"-separated list of names tried in order after the row's own name, valueList
// holds the keywords the row may pick, and exact is stored as 1 or 0.
TPropertyRow propertyRow(const char *name, int editor, const char *shorthands = "", const char *valueList = "",
                         bool exact = false)
{
    TPropertyRow row;
    row.PropName = name;
    row.EditorIndex = editor;
    row.Shorthands = shorthands;
    row.ValueList = valueList;
    row.IsExact = exact ? 1 : 0;
    return row;
}

// A small grid: two groups, rows read directly and through shorthands.
PropertyRows sampleRows()
{
    return {
        groupRow("Colors"),
        propertyRow("color", EdColor),
        propertyRow("background-color", EdColor, "background"),
        groupRow("Text"),
        propertyRow("font-size", EdSize, "font"),
        propertyRow("font-style", EdMList, "font", "normal|italic|oblique", true),
        propertyRow("border-top-width", EdSize, "border-top|border-width|border"),
    };
}

// Returns the first row whose name matches exactly; it throws with the name so that a mistyped
// name fails the test instead of reading a wrong row.
const TPropertyRow &row(const PropertyRows &rows, const char *name)
{
    for (const auto &r : rows)
        if (r.PropName == name)
            return r;
    throw std::runtime_error(name);
}

} // namespace

// "italic bold 12px Verdana" gives font-size its size token and font-style the keyword from its
// value list. border-top-width has no border-top line, so it falls to border-width, next in its
// list. color has no line and stays empty.
TEST(CssToTree, ReadsOwnNameThenShorthandsInOrder)
{
    PropertyRows rows = sampleRows();
    cssToTree(rows, {"font: italic bold 12px Verdana", "background: url(a.png) #ff0000", "border-width: 2px"});
    EXPECT_EQ(row(rows, "font-size").Value, "12px");
    EXPECT_EQ(row(rows, "font-style").Value, "italic"); // the keyword among the shorthand's words
    EXPECT_EQ(row(rows, "background-color").Value, "#ff0000");
    EXPECT_EQ(row(rows, "border-top-width").Value, "2px");
    EXPECT_EQ(row(rows, "color").Value, "");
}

TEST(CssToTree, OwnDeclarationBeforeShorthand)
{
    PropertyRows rows = sampleRows();
    // font-size's own line wins over the earlier font line. border-top is listed before border, so
    // 3px wins over 9px even though both lines are present.
    cssToTree(rows, {"font: 10px serif", "font-size: 2em", "border-top: 3px solid #000", "border: 9px solid #000"});
    EXPECT_EQ(row(rows, "font-size").Value, "2em");
    EXPECT_EQ(row(rows, "border-top-width").Value, "3px");
}

// Every row is first given "old" and marked assigned, to show that the load clears both. Only the
// Colors group gets a value (color), so only Colors is expanded.
TEST(CssToTree, ClearsOldValuesAndFlagsAndOpensGroupsWithValues)
{
    PropertyRows rows = sampleRows();
    for (auto &r : rows)
        if (!r.isGroup())
            r.assign("old");
    bool updating = false;
    cssToTree(rows, {"color: #123456"}, &updating);
    EXPECT_FALSE(updating);
    EXPECT_EQ(row(rows, "color").Value, "#123456");
    EXPECT_EQ(row(rows, "font-size").Value, "");
    for (const auto &r : rows)
        EXPECT_FALSE(r.Assigned) << r.PropName;
    EXPECT_TRUE(row(rows, "Colors").Expanded);
    EXPECT_FALSE(row(rows, "Text").Expanded);
}

TEST(CssFromTree, WritesOnlyAssignedRows)
{
    PropertyRows rows = sampleRows();
    LineList memo = {"color: red", "font: 12px serif"};
    cssToTree(rows, memo); // color shows nothing ("red" is not a colour token), font-size "12px"
    Stylesheet sheet;
    TSelectorData &node = sheet.addRule("p", KindTag);
    // No row is assigned yet, so the lines come back unchanged and the node's Definition is built
    // from them.
    cssfromTree(rows, memo, &node);
    EXPECT_EQ(memo, (LineList{"color: red", "font: 12px serif"})); // nothing lost, nothing shortened
    EXPECT_EQ(node.Definition, def(memo));

    // The changed font-size is added as its own line after the font shorthand, which stays. The
    // emptied color removes the "color: red" line.
    TouchValue(rows, "font-size", "14px");
    TouchValue(rows, "color", "");
    cssfromTree(rows, memo, &node);
    EXPECT_EQ(memo, (LineList{"font: 12px serif", "font-size: 14px"}));
    EXPECT_EQ(node.Definition, def(memo));
}

// A value that differs only in letter case still counts as changed, so the line is rewritten.
TEST(CssFromTree, LetterCaseDifferenceIsRewritten)
{
    PropertyRows rows = {propertyRow("color", EdColor)};
    LineList memo = {"color: #abcdef"};
    cssToTree(rows, memo);
    rows[0].assign("#ABCDEF");
    cssfromTree(rows, memo, nullptr);
    EXPECT_EQ(memo, (LineList{"color: #ABCDEF"}));
}

// A node parsed from an @media block is kept only as Raw text: writing the rows leaves Definition
// empty and Raw as it was parsed.
TEST(CssFromTree, VerbatimNodeIsNeverWritten)
{
    Stylesheet sheet;
    Parse(sheet, "@media x{a{b:c}}");
    TSelectorData &node = *sheet.tagGroup().Children[0];
    PropertyRows rows = {propertyRow("color", EdColor)};
    LineList memo;
    TouchValue(rows, "color", "#000000");
    cssfromTree(rows, memo, &node);
    EXPECT_EQ(node.Definition, "");
    EXPECT_EQ(node.Raw, "@media x{a{b:c}}");
}

// Every row whose name matches with case is set and marked assigned; "Color" is left alone.
TEST(TouchValue, NameMatchesExactly)
{
    PropertyRows rows = {propertyRow("color", EdColor), propertyRow("color", EdColor), propertyRow("Color", EdColor)};
    TouchValue(rows, "color", "#111111");
    EXPECT_EQ(rows[0].Value, "#111111");
    EXPECT_EQ(rows[1].Value, "#111111");
    EXPECT_EQ(rows[2].Value, "");
    EXPECT_TRUE(rows[0].Assigned);
    EXPECT_FALSE(rows[2].Assigned);
}

// The border expands into twelve longhands, taken side by side in the order top, left, right,
// bottom and, per side, in the order style, color, width. outline and margin stay as written, and
// the blanks before ";" are trimmed. Rows load from the expanded lines, so border-top-width reads
// 1px.
TEST(LoadRule, ExpandsLoadsTrimsAndStoresTheRule)
{
    Stylesheet sheet;
    Parse(sheet, "p{ color: red; border: 1px solid #000000 ; outline: 1px solid #000000; margin: 0 auto }");
    TSelectorData &node = *sheet.tagGroup().Children[0];
    PropertyRows rows = sampleRows();
    LineList memo;
    loadRule(sheet, node, rows, memo);
    // The longhands stand where the border stood.
    const LineList expected = {"color: red",
                               "border-top-style: solid",
                               "border-top-color: #000000",
                               "border-top-width: 1px",
                               "border-left-style: solid",
                               "border-left-color: #000000",
                               "border-left-width: 1px",
                               "border-right-style: solid",
                               "border-right-color: #000000",
                               "border-right-width: 1px",
                               "border-bottom-style: solid",
                               "border-bottom-color: #000000",
                               "border-bottom-width: 1px",
                               "outline: 1px solid #000000",
                               "margin: 0 auto"};
    EXPECT_EQ(memo, expected);
    EXPECT_EQ(node.Definition, def(expected));
    EXPECT_EQ(row(rows, "border-top-width").Value, "1px");
    EXPECT_FALSE(sheet.Updating);
    // Saving compresses the border again, where the first border line stood.
    EXPECT_EQ(savedCssText(sheet), "p\r\n{\r\ncolor: red;\r\nborder: 1px solid #000000;\r\n"
                                   "outline: 1px solid #000000;\r\nmargin: 0 auto;\r\n\r\n}\r\n");
}

// An empty rule clears the stale lines, and its Definition is just the writer's closing line
// break.
TEST(LoadRule, EmptyRuleGetsTheWritersFinalLineBreak)
{
    Stylesheet sheet;
    Parse(sheet, "b{}");
    PropertyRows rows;
    LineList memo = {"stale"};
    loadRule(sheet, *sheet.tagGroup().Children[0], rows, memo);
    EXPECT_TRUE(memo.empty());
    EXPECT_EQ(sheet.tagGroup().Children[0]->Definition, "\r\n");
}

// For a verbatim block the lines and the rows are both cleared (color loses its #000000), and the
// node keeps its Raw text with an empty Definition.
TEST(LoadRule, VerbatimBlockIsLeftUntouched)
{
    Stylesheet sheet;
    Parse(sheet, "@media x { a { padding: 1px } }");
    TSelectorData &node = *sheet.tagGroup().Children[0];
    PropertyRows rows = sampleRows();
    rows[1].assign("#000000");
    LineList memo = {"stale"};
    loadRule(sheet, node, rows, memo);
    EXPECT_TRUE(memo.empty());
    EXPECT_EQ(node.Definition, "");
    EXPECT_EQ(node.Raw, "@media x { a { padding: 1px } }");
    EXPECT_EQ(row(rows, "color").Value, "");
}

// The input mixes odd spacing, a comment and a vendor name. Loading a second time must give the
// Definition the first load produced.
TEST(LoadRule, SecondLoadChangesNothing)
{
    Stylesheet sheet;
    Parse(sheet, ".a{  padding:1px 2px ; /* note */ -moz-border-radius: 2px; color : red }");
    TSelectorData &node = *sheet.classGroup().Children[0];
    PropertyRows rows = sampleRows();
    LineList memo;
    loadRule(sheet, node, rows, memo);
    const std::string once = node.Definition;
    loadRule(sheet, node, rows, memo);
    EXPECT_EQ(node.Definition, once);
}

// Both a flat and a nested large sheet are checked. The one-by-one side loads the nodes in tree
// order, so its rows end as the last node leaves them, and the shared loader must match this for
// each row's value and expansion.
TEST(LoadRule, EveryRuleOfALargeSheetLoadsAsOneAtATime)
{
    // A large sheet is loaded by two threads: the rules, the rows (left as
    // the last rule leaves them) and the flag must come out as when every
    // rule is selected in turn.
    for (bool nested : {false, true}) {
        const std::string text = test::largeSheetText(nested);
        Stylesheet shared, oneByOne;
        Parse(shared, text);
        Parse(oneByOne, text);
        PropertyRows sharedRows = sampleRows(), oneByOneRows = sampleRows();
        loadEveryRule(shared, sharedRows);
        LineList memo;
        for (TSelectorData *node : oneByOne.nodesInTreeOrder())
            loadRule(oneByOne, *node, oneByOneRows, memo);
        EXPECT_TRUE(test::nodesOf(shared) == test::nodesOf(oneByOne)) << "nested " << nested;
        for (size_t k = 0; k < sharedRows.size(); ++k) {
            EXPECT_EQ(sharedRows[k].Value, oneByOneRows[k].Value) << sharedRows[k].PropName;
            EXPECT_EQ(sharedRows[k].Expanded, oneByOneRows[k].Expanded) << sharedRows[k].PropName;
        }
        EXPECT_EQ(row(sharedRows, "border-top-width").Value, "");
        EXPECT_EQ(row(sharedRows, "color").Value, "#123"); // the last rule is an ID
        EXPECT_FALSE(shared.Updating);
    }
}
