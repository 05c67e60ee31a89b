/*
 * Checks the property grid built from the catalog. filltree builds group and property rows marked
 * for one compatibility column, findnode and groupOf locate rows, and loadRule copies a parsed
 * rule's declarations into the rows and a memo of declaration lines. Values pass through the
 * pickers on the way in, and cssfromTree writes edited rows back into the memo. Filtering, row
 * text colours, the compatibility menu with recompat, the choice of value editor and the wizard
 * lookups are each checked on rows built this way. A duplicated property is two adjacent rows, so
 * several tests reach the second one by stepping one past findnode's result.
 */
#include "core/catalog.h"
#include "core/compat.h"
#include "core/cssparse.h"
#include "core/pickers.h"
#include "core/propertygrid.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmora;

namespace {

// Throws with the row name instead of returning null, so a missing row fails the test with a
// readable message rather than a crash. Like findnode, it gives the first of duplicated rows.
const TPropertyRow &rowNamed(PropertyRows &rows, std::string_view name)
{
    TPropertyRow *row = findnode(rows, name);
    if (!row)
        throw std::runtime_error(std::string(name));
    return *row;
}

// Group row captions in row order, used to check the order in which filltree lays out the groups.
std::vector<std::string> groupCaptions(const PropertyRows &rows)
{
    std::vector<std::string> captions;
    for (const auto &row : rows)
        if (row.isGroup())
            captions.push_back(row.PropName);
    return captions;
}

// Loads a rule's declarations into freshly built rows, as a selection does.
PropertyRows loaded(const char *css, int compatibility = 0)
{
    // Parsed from scratch for each call, so tests sharing this helper never see each other's
    // declarations.
    Stylesheet sheet;
    Parse(sheet, css);
    // The compatibility column decides each row's Compatible mark before any value is loaded.
    PropertyRows rows = filltree(compatibility);
    LineList memo;
    // Only the first node in tree order is loaded, so the css text must begin with the rule under
    // test. The memo's lines are dropped here.
    loadRule(sheet, *sheet.nodesInTreeOrder().front(), rows, memo);
    return rows;
}

} // namespace

// The first row is the first group, followed directly by its first property. Every property row
// sits under its group, and "volume" closes the last group.
TEST(Filltree, GroupsAndRowsInCatalogOrder)
{
    PropertyRows rows = filltree(0);
    EXPECT_EQ(groupCaptions(rows),
              (std::vector<std::string>{"BackGround", "Borders", "Font && Text", "Visual", "More Visual", "Scrollbars",
                                        "Padding", "Margin", "Table", "Outline", "List", "Internet Explorer Extensions",
                                        "Mozilla Extensions", "Opera Extensions", "Printing", "Aural"}));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].PropName, "BackGround");
    EXPECT_EQ(rows[1].PropName, "background-attachment");
    EXPECT_EQ(rows.back().PropName, "volume");
    // 176 properties (all but the shorthand-only border row) under 16 groups.
    EXPECT_EQ(rows.size(), 176u + 16u);
    EXPECT_EQ(findnode(rows, "border"), nullptr);
    // Freshly built rows carry no values until loadRule fills them.
    for (const auto &row : rows)
        EXPECT_TRUE(row.Value.empty()) << row.PropName;
}

// On a group row, EditorCode holds the vendor icon number instead of an editor, EditorIndex is -1,
// and the row is marked compatible with empty Group and Anchor.
TEST(Filltree, GroupRowsCarryTheVendorIcon)
{
    PropertyRows rows = filltree(0);
    const std::pair<const char *, int> icons[] = {
        {"BackGround", 11},         {"Font && Text", 11},    {"Aural", 11}, {"Internet Explorer Extensions", 14},
        {"Mozilla Extensions", 13}, {"Opera Extensions", 19}};
    for (const auto &[caption, icon] : icons) {
        const TPropertyRow &group = rowNamed(rows, caption);
        EXPECT_EQ(group.EditorCode, icon) << caption;
        EXPECT_EQ(group.EditorIndex, -1);
        EXPECT_EQ(group.Compatible, 1);
        EXPECT_TRUE(group.Group.empty());
        EXPECT_TRUE(group.Anchor.empty());
    }
}

// EditorIndex follows the catalog's type name regardless of its letter case ("Mlist" and "MList"
// both give 1). The icon is a separate number that differs from the index for several types, for
// example text-shadow with index 5 and icon 7.
TEST(Filltree, EditorIndexAndIconByTypeName)
{
    PropertyRows rows = filltree(0);
    const struct {
        const char *property;
        int index;
        int icon;
    } cases[] = {
        {"background-attachment", 1, 1}, // "Mlist"
        {"ruby-align", 1, 1},            // "MList"
        {"background-color", 2, 2},
        {"background-image", 3, 3},
        {"font-size", 4, 4},
        {"text-shadow", 5, 7},
        {"margin-top", 6, 3},
        {"clip", 7, 5},
        {"font-family", 8, 6},
        {"zoom", 11, 8},
        {"filter", 12, 9},
        {"text-decoration", 13, 30},
    };
    for (const auto &c : cases) {
        const TPropertyRow &row = rowNamed(rows, c.property);
        EXPECT_EQ(row.EditorIndex, c.index) << c.property;
        EXPECT_EQ(row.EditorCode, c.icon) << c.property;
    }
}

// The catalog's keyword text is kept as written, trailing blank of "oblique " included, and
// Shorthands lists the owning shorthands separated by "|".
TEST(Filltree, RowFieldsComeFromTheCatalog)
{
    PropertyRows rows = filltree(0);
    const TPropertyRow &style = rowNamed(rows, "font-style");
    EXPECT_EQ(style.IsExact, 1);
    EXPECT_EQ(style.ValueList, "normal|italic|oblique ");
    EXPECT_EQ(style.Shorthands, "Font");
    EXPECT_EQ(style.Group, "Font && Text");
    EXPECT_EQ(style.Anchor, "/fonts.html#propdef-font-style");
    EXPECT_EQ(rowNamed(rows, "color").IsExact, 0);
    EXPECT_EQ(rowNamed(rows, "border-top-width").Shorthands, "Border|Border-top");
}

// Both copies sit in the same group but point to different anchors. That is the only field these
// tests use to tell them apart.
TEST(Filltree, DuplicatedPropertiesAreAdjacentRows)
{
    PropertyRows rows = filltree(0);
    for (const char *name : {"-moz-border-bottom-colors", "-moz-border-left-colors"}) {
        const auto first = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.PropName == name; });
        ASSERT_NE(first, rows.end());
        ASSERT_NE(first + 1, rows.end());
        EXPECT_EQ((first + 1)->PropName, name);
        EXPECT_EQ(first->Group, "Mozilla Extensions");
        EXPECT_NE(first->Anchor, (first + 1)->Anchor);
    }
}

// Column 0 marks every row compatible. Column 1 drops later properties such as max-width, and
// columns 19 to 21 leave volume unmarked.
TEST(Filltree, CompatibilityColumn)
{
    PropertyRows all = filltree(0);
    for (const auto &row : all)
        EXPECT_EQ(row.Compatible, 1) << row.PropName;
    PropertyRows css1 = filltree(1);
    EXPECT_EQ(rowNamed(css1, "max-width").Compatible, 0);
    EXPECT_EQ(rowNamed(css1, "color").Compatible, 1);
    for (int t : {19, 20, 21}) {
        PropertyRows opera = filltree(t); // the volume row has no answer for these
        EXPECT_EQ(rowNamed(opera, "volume").Compatible, 0) << t;
    }
}

// Names must match exactly, letter case included. For a duplicated property findnode returns the
// first copy, and the next row is the second.
TEST(Findnode, FirstMatchExactName)
{
    PropertyRows rows = filltree(0);
    ASSERT_NE(findnode(rows, "Visual"), nullptr);
    EXPECT_TRUE(findnode(rows, "Visual")->isGroup());
    EXPECT_EQ(findnode(rows, "background-attachment"), &rows[1]);
    EXPECT_EQ(findnode(rows, "COLOR"), nullptr); // letter case counts
    TPropertyRow *first = findnode(rows, "-moz-border-left-colors");
    EXPECT_EQ((first + 1)->PropName, "-moz-border-left-colors");
    EXPECT_EQ(groupOf(rows, *first)->PropName, "Mozilla Extensions");
}

// 177 entries: the 176 property rows plus "border", which has no row. Each insert text puts two
// blanks between the colon and the semicolon, and each display text adds the type icon and bold
// markup around the name. Duplicated properties are proposed twice.
TEST(AutofillElem, EveryCatalogRowIsProposed)
{
    const CompletionLists lists = autofill_elem();
    ASSERT_EQ(lists.insert.size(), 177u);
    ASSERT_EQ(lists.display.size(), 177u);
    EXPECT_EQ(lists.insert.front(), "background-attachment:  ; ");
    EXPECT_EQ(lists.display.front(), "\\image{2}\\style{+B} background-attachment\\style{-B}");
    EXPECT_EQ(std::count(lists.insert.begin(), lists.insert.end(), "border:  ; "), 1);
    EXPECT_EQ(std::count(lists.insert.begin(), lists.insert.end(), "-moz-border-bottom-colors:  ; "), 2);
    EXPECT_EQ(std::count(lists.insert.begin(), lists.insert.end(), "-moz-border-left-colors:  ; "), 2);
}

// The filter ignores letter case and matches within row names. Matching rows stay visible while
// every group row whose caption lacks the text is hidden. Groups holding a match are opened and
// others, such as Padding, stay closed.
TEST(Tryfiltertree, FilterTextShowsMatchingRowsUnderOpenedGroups)
{
    PropertyRows rows = filltree(0);
    tryfiltertree(rows, "COLOR");
    std::vector<std::string> shown;
    for (const auto &row : rows) {
        if (row.Visible)
            shown.push_back(row.PropName);
        if (row.isGroup()) {
            EXPECT_FALSE(row.Visible) << row.PropName; // no caption holds "color"
        }
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "background-color"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "color"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "scrollbar-face-color"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "-moz-border-top-colors"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "font-size"), shown.end());
    for (const auto &row : shown)
        EXPECT_NE(row.find("color"), std::string::npos) << row;
    EXPECT_TRUE(rowNamed(rows, "Scrollbars").Expanded);
    EXPECT_FALSE(rowNamed(rows, "Padding").Expanded);
}

// A group whose caption holds the filter text is shown as well as its matching rows.
TEST(Tryfiltertree, MatchingCaptionShowsTheGroupRow)
{
    PropertyRows rows = filltree(0);
    tryfiltertree(rows, "margin");
    EXPECT_TRUE(rowNamed(rows, "Margin").Visible);
    EXPECT_TRUE(rowNamed(rows, "margin-top").Visible);
    EXPECT_FALSE(rowNamed(rows, "Padding").Visible);
}

// Filtering with "" makes every row visible again. It also resets Expanded so that only groups
// holding a loaded value stay open, whatever the earlier "width" filter opened.
TEST(Tryfiltertree, EmptyFilterShowsAllAndOpensOnlyGroupsWithValues)
{
    PropertyRows rows = loaded("p{color:#ff0000}");
    tryfiltertree(rows, "width");
    tryfiltertree(rows, "");
    for (const auto &row : rows)
        EXPECT_TRUE(row.Visible) << row.PropName;
    EXPECT_TRUE(rowNamed(rows, "Visual").Expanded);
    EXPECT_FALSE(rowNamed(rows, "Borders").Expanded);
    EXPECT_FALSE(rowNamed(rows, "More Visual").Expanded);
}

// Compatible with a value is blue, compatible and empty is black, incompatible with a value is
// red, and incompatible and empty is grey. The loaded rows below check the same table through the
// CSS 1.0 column, where a group row stays black.
TEST(RowTextColour, ByCompatibilityAndValue)
{
    const struct {
        int compatible;
        const char *value;
        RowColour colour;
    } cases[] = {
        {1, "10px", RowColour::Blue}, {1, "", RowColour::Black}, {0, "10px", RowColour::Red}, {0, "", RowColour::Grey}};
    for (const auto &c : cases) {
        TPropertyRow row;
        row.Compatible = c.compatible;
        row.Value = c.value;
        EXPECT_EQ(rowTextColour(row), c.colour) << c.compatible << " " << c.value;
    }
    PropertyRows css1 = loaded("p{max-width:10px}", 1);
    EXPECT_EQ(rowTextColour(rowNamed(css1, "max-width")), RowColour::Red);
    EXPECT_EQ(rowTextColour(rowNamed(css1, "max-height")), RowColour::Grey);
    EXPECT_EQ(rowTextColour(rowNamed(css1, "Visual")), RowColour::Black);
    PropertyRows all = loaded("p{max-width:10px}", 0);
    EXPECT_EQ(rowTextColour(rowNamed(all, "max-width")), RowColour::Blue);
}

// Each longhand receives the part its editor can show. font-family gets the whole trimmed font
// value because its editor shows text, and font-variant stays empty because no word of the value
// matches its keywords. border-top feeds border-top-width at load, and a group that received
// values opens.
TEST(CatalogRows, ShorthandsFeedTheirLonghands)
{
    PropertyRows rows = loaded("p{font: italic bold 12px Verdana; background: url(a.png) no-repeat #ff0000;"
                               " outline: 2px dashed #00ff00; border-top: 3px solid #0000ff}");
    EXPECT_EQ(rowNamed(rows, "font-size").Value, "12px");
    EXPECT_EQ(rowNamed(rows, "font-style").Value, "italic");
    EXPECT_EQ(rowNamed(rows, "font-weight").Value, "bold");
    EXPECT_EQ(rowNamed(rows, "font-family").Value, "italic bold 12px Verdana");
    EXPECT_EQ(rowNamed(rows, "font-variant").Value, "");
    EXPECT_EQ(rowNamed(rows, "background-color").Value, "#ff0000");
    EXPECT_EQ(rowNamed(rows, "background-image").Value, "url(a.png)");
    EXPECT_EQ(rowNamed(rows, "background-repeat").Value, "no-repeat");
    EXPECT_EQ(rowNamed(rows, "outline-width").Value, "2px");
    EXPECT_EQ(rowNamed(rows, "outline-color").Value, "#00ff00");
    EXPECT_EQ(rowNamed(rows, "border-top-width").Value, "3px"); // expanded on load
    EXPECT_TRUE(rowNamed(rows, "Outline").Expanded);
}

// Both copies show the declared value. After only the second copy is assigned, cssfromTree writes
// a single "name: value" line for it, and the first copy keeps the old value until the rule is
// loaded again.
TEST(CatalogRows, DuplicatesShowTheSameValueAndOnlyAnEditedOneIsWritten)
{
    Stylesheet sheet;
    Parse(sheet, "p{-moz-border-bottom-colors: #111111}");
    TSelectorData &node = *sheet.tagGroup().Children[0];
    PropertyRows rows = filltree(0);
    LineList memo;
    loadRule(sheet, node, rows, memo);
    TPropertyRow *first = findnode(rows, "-moz-border-bottom-colors");
    TPropertyRow *second = first + 1;
    EXPECT_EQ(first->Value, "#111111");
    EXPECT_EQ(second->Value, "#111111");
    second->assign("#222222");
    cssfromTree(rows, memo, &node);
    EXPECT_EQ(memo, (LineList{"-moz-border-bottom-colors: #222222"}));
    EXPECT_EQ(first->Value, "#111111"); // shows the old value until the rule is loaded again
}

// Compatibility choice ---------------------------------------------------

TEST(Compat, ItemsInMenuOrder)
{
    // 36 menu items, from the "all" item to the last one. No item selects column 8 or 9.
    ASSERT_EQ(kCompatItems.size(), 36u);
    EXPECT_EQ(kCompatItems.front().name, "tbAll");
    EXPECT_EQ(kCompatItems.back().name, "tbi6");
    for (const auto &item : kCompatItems) {
        EXPECT_NE(item.t, 8) << item.name;
        EXPECT_NE(item.t, 9) << item.name;
    }
}

TEST(Compat, ItemsSharingANumberKeepTheirOwnCaptionAndName)
{
    CompatChoice choice;
    // Finds an item's position by its name, or -1; chooseCompat takes the position, not the name.
    const auto index = [](std::string_view name) {
        for (size_t i = 0; i < kCompatItems.size(); ++i)
            if (kCompatItems[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    // chooseCompat returns the chosen item's name and fills the choice with that item's column,
    // caption and icon.
    EXPECT_EQ(chooseCompat(choice, index("TBXItem21")), "TBXItem21");
    EXPECT_EQ(choice.t, 15);
    EXPECT_EQ(choice.caption, "Firefox 1.0+");
    EXPECT_EQ(choice.icon, 14);
    PropertyRows firefox = filltree(choice.t);
    // The second item shares column 15 with the first but keeps its own caption and icon, and the
    // rows built for the two choices are marked alike row by row.
    EXPECT_EQ(chooseCompat(choice, index("TBXItem22")), "TBXItem22");
    EXPECT_EQ(choice.t, 15);
    EXPECT_EQ(choice.caption, "Netscape 8.x");
    EXPECT_EQ(choice.icon, 12);
    PropertyRows netscape = filltree(choice.t);
    for (size_t i = 0; i < firefox.size(); ++i)
        EXPECT_EQ(firefox[i].Compatible, netscape[i].Compatible) << firefox[i].PropName;
}

TEST(Compat, RestoringTheStoredChoice)
{
    // A stored item name restores that item's column, caption, icon and menu position.
    const CompatChoice mozilla = restoreCompat("TBXItem16");
    EXPECT_EQ(mozilla.t, 15);
    EXPECT_EQ(mozilla.caption, "Mozilla 1.5+");
    EXPECT_EQ(mozilla.icon, 8);
    EXPECT_EQ(kCompatItems[mozilla.checked].name, "TBXItem16");
    for (const char *stored : {"", "tbNothing", "tbcss1"}) {
        const CompatChoice designed = restoreCompat(stored);
        EXPECT_EQ(designed.checked, -1) << stored;
        EXPECT_EQ(designed.t, 0);
        EXPECT_EQ(designed.caption, "Todos ");
        EXPECT_EQ(designed.icon, 0);
    }
}

// recompat remarks the rows already built, without rebuilding them. Both copies of a duplicated
// property must follow it. Each loop pass ends back on column 1 so the next name starts from the
// same marking.
TEST(Compat, RecompatRecoloursBothRowsOfADuplicatedProperty)
{
    PropertyRows rows = filltree(0);
    recompat(rows, 1); // CSS 1.0 lacks every Mozilla extension
    for (const char *name : {"-moz-border-bottom-colors", "-moz-border-left-colors"}) {
        SCOPED_TRACE(name);
        TPropertyRow *first = findnode(rows, name);
        ASSERT_NE(first, nullptr);
        ASSERT_EQ((first + 1)->PropName, name);
        EXPECT_EQ(first->Compatible, 0);
        EXPECT_EQ((first + 1)->Compatible, 0);
        recompat(rows, 15); // and Mozilla 1.5 has them all
        EXPECT_EQ(first->Compatible, 1);
        EXPECT_EQ((first + 1)->Compatible, 1);
        recompat(rows, 1);
    }
    EXPECT_EQ(rowNamed(rows, "max-width").Compatible, 0);
    EXPECT_EQ(rowNamed(rows, "color").Compatible, 1);
    recompat(rows, 20);
    EXPECT_EQ(rowNamed(rows, "volume").Compatible, 0);
    recompat(rows, 0);
    EXPECT_EQ(rowNamed(rows, "max-width").Compatible, 1);
}

// Choosing again marks the rows as building them for that choice does, from
// any earlier choice: no row keeps an earlier marking.
TEST(Compat, RecompatMarksAsFilltreeDoes)
{
    const int columns[] = {0, 1, 2, 4, 7, 10, 13, 15, 20};
    for (const int before : columns)
        for (const int after : columns) {
            SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
            PropertyRows rows = filltree(before);
            recompat(rows, after);
            const PropertyRows expected = filltree(after);
            ASSERT_EQ(rows.size(), expected.size());
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].Compatible, expected[i].Compatible) << i << " " << rows[i].PropName;
        }
}

// What a row's cell shows and how editing it goes, from the declaration.
TEST(ValueEditFor, TypedPageOnlyWhenItShowsTheWholeDeclaration)
{
    struct Case {
        const char *css;
        const char *row;
        const char *property; // written to
        const char *value;    // handed to the editor
        int kind;
    };
    const Case cases[] = {
        // The typed page, "!important" included (the editor keeps it aside).
        {"a { color: #fff }", "color", "color", "#fff", EdColor},
        {"a { color: #fff !important }", "color", "color", "#fff !important", EdColor},
        {"a { filter: alpha(opacity=50) !important }", "filter", "filter", "alpha(opacity=50) !important", EdFilter},
        {"a { filter: progid:DXImageTransform.Microsoft.Alpha(Opacity=5) }", "filter", "filter",
         "progid:DXImageTransform.Microsoft.Alpha(Opacity=5)", EdFilter},
        {"a { width: 10px }", "width", "width", "10px", EdSize},
        {"a { color: rgb(1, 2, 3) }", "color", "color", "rgb(1, 2, 3)", EdColor},
        {"a { background-image: url(a.png) }", "background-image", "background-image", "url(a.png)", EdImg},
        // Functions the typed page does not own: the text page, whole.
        {"a { width: calc(100% - 2px) }", "width", "width", "calc(100% - 2px)", EdText},
        {"a { width: min(10px, 5vw) !important }", "width", "width", "min(10px, 5vw) !important", EdText},
        {"a { color: var(--c) }", "color", "color", "var(--c)", EdText},
        {"a { color: rgb(var(--r), 0, 0) }", "color", "color", "rgb(var(--r), 0, 0)", EdText},
        {"a { color: color-mix(in srgb, red, blue) }", "color", "color", "color-mix(in srgb, red, blue)", EdText},
        {"a { display: var(--d) }", "display", "display", "var(--d)", EdText},
        // What the picker cannot show at all.
        {"a { color: red }", "color", "color", "red", EdText},
        // A second background layer, a shorthand's other parts.
        {"a { background-image: url(a.png), url(b.png) }", "background-image", "background-image",
         "url(a.png), url(b.png)", EdText},
        {"a { background: #fff url(a.png) }", "background-color", "background", "#fff url(a.png)", EdText},
        // Nothing declared: the typed page, empty.
        {"a { color: #fff }", "width", "width", "", EdSize},
        {"a { width: expression(document.body.clientWidth) }", "width", "width",
         "expression(document.body.clientWidth)", EdText},
        // A function name inside a string is text.
        {"a { font-family: \"calc(x)\", serif }", "font-family", "font-family", "\"calc(x)\", serif", EdFont},
    };
    for (const Case &c : cases) {
        PropertyRows rows = loaded(c.css);
        const ValueEdit edit = valueEditFor(rowNamed(rows, c.row), false);
        EXPECT_EQ(edit.property, c.property) << c.css;
        EXPECT_EQ(edit.value, c.value) << c.css;
        EXPECT_EQ(edit.kind, c.kind) << c.css;
        // "Editar como texto" hands the same text to the text page.
        const ValueEdit asText = valueEditFor(rowNamed(rows, c.row), true);
        EXPECT_EQ(asText.value, c.value) << c.css;
        EXPECT_EQ(asText.kind, EdText) << c.css;
    }
}

// Each page owns some function names, matched regardless of letter case: the colour page owns rgb,
// the image page url, and the rectangle page rect. Any other name is foreign, so rgba, hsl or
// image-set send the value to the text page. Names inside strings or comments are ignored, and a
// bare "(" without a name is not a function.
TEST(HoldsForeignFunction, ByTheFunctionsEachPageOwns)
{
    EXPECT_FALSE(holdsForeignFunction("rgb(1,2,3)", EdColor));
    EXPECT_TRUE(holdsForeignFunction("rgba(1,2,3,0.5)", EdColor));
    EXPECT_TRUE(holdsForeignFunction("RGB(1,2,3) hsl(1 2% 3%)", EdColor));
    EXPECT_FALSE(holdsForeignFunction("URL(a.png)", EdImg));
    EXPECT_TRUE(holdsForeignFunction("url(a.png)", EdColor));
    EXPECT_TRUE(holdsForeignFunction("image-set(url(a.png) 1x)", EdImg));
    EXPECT_FALSE(holdsForeignFunction("rect(1px 2px 3px 4px)", EdRect));
    EXPECT_TRUE(holdsForeignFunction("env(safe-area-inset-top)", EdSize));
    EXPECT_FALSE(holdsForeignFunction("alpha(opacity=50) blur(add=1)", EdFilter));
    EXPECT_FALSE(holdsForeignFunction("'a(b)' /* calc(x) */", EdFont));
    EXPECT_FALSE(holdsForeignFunction("10px (2px)", EdSize));
}

// A named colour gives the colour row no picked Value, yet the row counts as declared. It shows
// "red" as written, is coloured blue and opens its group, while an undeclared row such as height
// stays black.
TEST(ShownValue, DeclarationThePickerCannotShowIsSetAndShownAsWritten)
{
    PropertyRows rows = loaded("a { color: red; width: 10px; scrollbar-face-color: transparent }");
    const TPropertyRow &color = rowNamed(rows, "color");
    EXPECT_EQ(color.Value, "");
    EXPECT_TRUE(shownAsDeclared(color));
    EXPECT_EQ(shownValue(color), "red");
    EXPECT_EQ(rowTextColour(color), RowColour::Blue);
    EXPECT_TRUE(groupOf(rows, color)->Expanded) << "a group holding it opens";
    const TPropertyRow &width = rowNamed(rows, "width");
    EXPECT_FALSE(shownAsDeclared(width));
    EXPECT_EQ(shownValue(width), "10px");
    EXPECT_EQ(rowTextColour(rowNamed(rows, "height")), RowColour::Black);

    // Under a generation lacking the property it is red, not grey.
    int firefox = -1;
    // The column is found by caption instead of a fixed number, so the test follows the menu
    // table.
    for (const CompatItem &item : kCompatItems)
        if (item.caption == "Firefox 1.0+")
            firefox = item.t;
    ASSERT_GE(firefox, 0);
    PropertyRows lacking = loaded("a { scrollbar-face-color: red }", firefox);
    const TPropertyRow &face = rowNamed(lacking, "scrollbar-face-color");
    ASSERT_EQ(face.Compatible, 0);
    EXPECT_EQ(rowTextColour(face), RowColour::Red);
}

// groupWizard matches group captions exactly, letter case included; "More Visual" has no wizard.
// rowWizards reports, row by row, which wizards a property's row offers, and a row such as width
// offers none.
TEST(GridWizards, ByGroupCaptionAndPropertyName)
{
    EXPECT_EQ(groupWizard("Visual"), GridWizard::Visual);
    EXPECT_EQ(groupWizard("More Visual"), GridWizard::None);
    EXPECT_EQ(groupWizard("Scrollbars"), GridWizard::Scrollbar);
    EXPECT_EQ(groupWizard("Borders"), GridWizard::BorderAndBox);
    EXPECT_EQ(groupWizard("Box Model"), GridWizard::BorderAndBox);
    EXPECT_EQ(groupWizard("borders"), GridWizard::None) << "letter case counts";
    EXPECT_EQ(groupWizard("Fonts"), GridWizard::TextStyle);

    PropertyRows rows = filltree(0);
    const RowWizards face = rowWizards(rowNamed(rows, "scrollbar-face-color"));
    EXPECT_TRUE(face.scrollbar);
    EXPECT_FALSE(face.textStyle);
    EXPECT_TRUE(rowWizards(rowNamed(rows, "border-top-width")).borderAndBox);
    EXPECT_TRUE(rowWizards(rowNamed(rows, "letter-spacing")).textStyle);
    EXPECT_TRUE(rowWizards(rowNamed(rows, "white-space")).textStyle);
    const RowWizards width = rowWizards(rowNamed(rows, "width"));
    EXPECT_FALSE(width.scrollbar || width.borderAndBox || width.textStyle);
}
