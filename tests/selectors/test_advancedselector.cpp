// The advanced selector builder's text work: reading a simple selector into
// the builder's controls, writing the controls back, and the rows of the
// attribute and class list.

#include "selectors/advancedselector.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

using namespace velmora;

namespace {

// Turns a list of box constants into a PseudoTicks value with exactly those boxes set, so a case
// can name only the boxes it expects. An empty list gives the same value as PseudoTicks{}, and a
// box named twice is simply set twice.
PseudoTicks ticks(std::initializer_list<int> boxes)
{
    // The empty braces value-initialise every box to false, so only the listed boxes end up true
    // and the whole value can be compared with EXPECT_EQ.
    PseudoTicks ticked{};
    for (int box : boxes)
        ticked[box] = true;
    return ticked;
}

} // namespace

// The count of 87 is pinned so that adding or removing a tag name fails here. The star comes
// first, ahead of the tag names, which run from "A" to "WBR".
TEST(ElementTypes, StarThenTheTagNames)
{
    const QStringList &types = elementTypes();
    ASSERT_EQ(types.size(), 87);
    EXPECT_EQ(types.at(0), "*");
    EXPECT_EQ(types.at(1), "A");
    EXPECT_EQ(types.last(), "WBR");
}

// The box constants index kPseudoSuffixes. The case "pseudo suffixes in the fixed order" below
// shows this index order is also the order in which rgenerate writes the ticked suffixes.
TEST(PseudoSuffixes, FixedOrder)
{
    const char *expected[] = {":first-child", ":active", ":hover", ":focus",        ":link",
                              ":visited",     ":before", ":after", ":first-letter", ":first-line"};
    for (int box = 0; box < kPseudoBoxCount; ++box)
        EXPECT_STREQ(kPseudoSuffixes[box], expected[box]);
}

namespace {

// One expected reading of a text. The pseudo field lists box constants that ticks turns into a
// PseudoTicks value. id and lang are compared only when their flag is set, because parse can leave
// an earlier text in those fields while the flag is false.
struct ParseCase {
    const char *text;
    const char *element;
    QStringList rows;
    std::initializer_list<int> pseudo;
    bool hasId;
    const char *id;
    bool hasLang;
    const char *lang;
};

} // namespace

TEST(AdvancedSelectorParse, ReadsTextIntoControls)
{
    // Worked example: in "A[href=\"a.b#c\"].ext" the bracket group is taken first, giving rows
    // "[href=\"a.b#c\"]" then "ext", with no ID. "P.a..b" keeps the empty class between the two
    // dots as a row of its own. In "A:nth-child(2)", "A[foo" and "FOO.bar" the element comes out
    // empty.
    const ParseCase cases[] = {
        {"A:hover", "A", {}, {kHover}, false, "", false, ""},
        {"a:hover", "A", {}, {kHover}, false, "", false, ""}, // element matched ignoring case
        {"P.a.b", "P", {"a", "b"}, {}, false, "", false, ""},
        {"INPUT[type][name=\"q\"]", "INPUT", {"[type]", "[name=\"q\"]"}, {}, false, "", false, ""},
        {"P:lang(fr)", "P", {}, {}, false, "", true, "fr"},
        {"P.intro#main:first-line", "P", {"intro"}, {kFirstLine}, true, "main", false, ""},
        {"INPUT[name=\"q\"]:focus", "INPUT", {"[name=\"q\"]"}, {kFocus}, false, "", false, ""},
        {"*", "*", {}, {}, false, "", false, ""},
        {".menu", "", {"menu"}, {}, false, "", false, ""},
        {"#top", "", {}, {}, true, "top", false, ""},
        {"", "", {}, {}, false, "", false, ""},
        {"A:first-child:active:hover:focus:link:visited:before:after:first-letter:first-line",
         "A",
         {},
         {kFirstChild, kActive, kHover, kFocus, kLink, kVisited, kBefore, kAfter, kFirstLetter, kFirstLine},
         false,
         "",
         false,
         ""},
        // Suffixes are found anywhere, in any order.
        {"A:visited:link", "A", {}, {kLink, kVisited}, false, "", false, ""},
        {"LI:first-letter.x", "LI", {"x"}, {kFirstLetter}, false, "", false, ""},
        // Bracket groups go first, so "." and "#" inside values are theirs.
        {"A[href=\"a.b#c\"].ext", "A", {"[href=\"a.b#c\"]", "ext"}, {}, false, "", false, ""},
        // A class after the ID is a class, not part of the ID.
        {"P#main.x", "P", {"x"}, {}, true, "main", false, ""},
        {"DIV#main.x.y:hover", "DIV", {"x", "y"}, {kHover}, true, "main", false, ""},
        // Text not recognised selects no element type.
        {"A:nth-child(2)", "", {}, {}, false, "", false, ""},
        {"FOO.bar", "", {"bar"}, {}, false, "", false, ""},
        // A "[" without its "]" is not a condition; an unclosed lang runs to the end.
        {"A[foo", "", {}, {}, false, "", false, ""},
        {"P:lang(en", "P", {}, {}, false, "", true, "en"},
        {"P.a..b", "P", {"a", "", "b"}, {}, false, "", false, ""},
    };
    // Every case runs in one test, so SCOPED_TRACE tags each failure with the text that caused it.
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        // QString::fromLatin1 is used because these case texts are plain char arrays.
        const AdvancedSelector s = AdvancedSelector::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(s.element, QString::fromLatin1(c.element));
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.pseudo, ticks(c.pseudo));
        EXPECT_EQ(s.hasId, c.hasId);
        // With hasId false the id text is left unchecked, since it may be kept from a previous
        // state.
        if (c.hasId) {
            EXPECT_EQ(s.id, QString::fromLatin1(c.id));
        }
        EXPECT_EQ(s.hasLang, c.hasLang);
        if (c.hasLang) {
            EXPECT_EQ(s.lang, QString::fromLatin1(c.lang));
        }
    }
}

// The second argument to parse is the previous state. Only its ID and language texts can survive:
// the flags still follow the new text.
TEST(AdvancedSelectorParse, IdAndLanguageTextsStayWhenTheTextHasNone)
{
    AdvancedSelector previous = AdvancedSelector::parse("P#main:lang(fr)");
    ASSERT_TRUE(previous.hasId);
    ASSERT_TRUE(previous.hasLang);

    // "" has no ID or language, so both flags drop while the texts "main" and "fr" stay behind for
    // the controls.
    AdvancedSelector next = AdvancedSelector::parse("", previous);
    EXPECT_FALSE(next.hasId);
    EXPECT_FALSE(next.hasLang);
    EXPECT_EQ(next.id, "main");
    EXPECT_EQ(next.lang, "fr");
    // The unticked boxes are not written.
    next.pseudo[kHover] = true;
    // Trace: element is empty, the ID and language are unticked and only hover is ticked, so the
    // output is just ":hover". The kept texts "main" and "fr" are not written.
    EXPECT_EQ(next.rgenerate(), ":hover");

    // A text with its own ID and language replaces them.
    next = AdvancedSelector::parse("#nav:lang(de)", previous);
    EXPECT_EQ(next.id, "nav");
    EXPECT_EQ(next.lang, "de");
    // Everything else comes from the text alone.
    previous.rows = {"old"};
    previous.element = "A";
    previous.pseudo[kActive] = true;
    next = AdvancedSelector::parse("P", previous);
    EXPECT_EQ(next.element, "P");
    EXPECT_TRUE(next.rows.isEmpty());
    EXPECT_EQ(next.pseudo, PseudoTicks{});
}

// From the cases, the write order is: element; bracket rows in list order; then class rows in list
// order; then the ID, the ticked suffixes and finally the language. The ID and language keep only
// letters and digits, so "my-box" becomes "#mybox" and "e-" becomes "e". Either part is dropped
// when unticked or when nothing is left after filtering.
TEST(AdvancedSelectorGenerate, WritesControlsInTheFixedOrder)
{
    const struct {
        const char *label;
        AdvancedSelector state;
        const char *text;
    } cases[] = {
        {"tag, class, ID, pseudo-element",
         {"P", {"intro"}, ticks({kFirstLine}), true, "main", false, ""},
         "P.intro#main:first-line"},
        {"tag, attribute, pseudo-class",
         {"INPUT", {"[name=\"q\"]"}, ticks({kFocus}), false, "", false, ""},
         "INPUT[name=\"q\"]:focus"},
        {"attributes before classes, each in list order",
         {"A", {"x", "[href]", "y", "[title]"}, {}, false, "", false, ""},
         "A[href][title].x.y"},
        {"pseudo suffixes in the fixed order",
         {"A", {}, ticks({kFirstLine, kHover, kFirstChild, kAfter}), false, "", false, ""},
         "A:first-child:hover:after:first-line"},
        {"language last", {"P", {}, ticks({kHover}), false, "", true, "fr"}, "P:hover:lang(fr)"},
        {"ID and language keep letters and digits", {"", {}, {}, true, "my-box", true, "e-"}, "#mybox:lang(e)"},
        {"unticked ID and language are not written", {"P", {}, {}, false, "main", false, "fr"}, "P"},
        {"ticked but empty after the filter", {"P", {}, {}, true, "--", true, "_"}, "P"},
        {"nothing chosen", {}, ""},
        {"star", {"*", {"x"}, {}, false, "", false, ""}, "*.x"},
    };
    // "nothing chosen" aggregate-initialises an empty state, and rgenerate gives "" for it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.state.rgenerate(), QString::fromLatin1(c.text));
    }
}

// These texts are already in rgenerate's order, so parsing and writing them again must give back
// the same text.
TEST(AdvancedSelectorGenerate, TextsBuiltHereReadBackUnchanged)
{
    for (const char *text :
         {"P.intro#main:first-line", "INPUT[name=\"q\"]:focus", "A:link", "P.a.b:active", "INPUT[type][name=\"q\"]",
          "P:lang(fr)", "*.x#y:hover:lang(en)", "UL", "A[class~=\"ab\"].c#d:first-child:before"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AdvancedSelector::parse(QString::fromLatin1(text)).rgenerate(), QString::fromLatin1(text));
    }
}

// "P#main.x" parses with "x" as a class row, and the writer puts classes before the ID.
TEST(AdvancedSelectorGenerate, ClassWrittenAfterIdIsKept)
{
    // Read back, the class moves before the ID: the same selector.
    EXPECT_EQ(AdvancedSelector::parse("P#main.x").rgenerate(), "P.x#main");
}

// Trace: with only :link ticked, :visited is disabled. With both ticked, as a parsed text can
// give, both stay enabled so either can be unticked. Every other box stays enabled in all of these
// cases.
TEST(PseudoBoxes, LinkAndVisitedExcludeEachOther)
{
    const struct {
        const char *label;
        PseudoTicks ticked;
        bool linkEnabled;
        bool visitedEnabled;
    } cases[] = {
        {"neither", {}, true, true},
        {":link ticked", ticks({kLink}), true, false},
        {":visited ticked", ticks({kVisited}), false, true},
        {"both ticked (read from a text): both can be unticked", ticks({kLink, kVisited}), true, true},
        {"others do not matter", ticks({kHover, kFocus, kActive}), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(pseudoBoxEnabled(c.ticked, kLink), c.linkEnabled);
        EXPECT_EQ(pseudoBoxEnabled(c.ticked, kVisited), c.visitedEnabled);
        // These eight boxes are all the boxes except :link and :visited, checked against every
        // case.
        for (int box : {kFirstChild, kActive, kHover, kFocus, kBefore, kAfter, kFirstLetter, kFirstLine})
            EXPECT_TRUE(pseudoBoxEnabled(c.ticked, box)) << kPseudoSuffixes[box];
    }
}

// The fields are: is-class, class text, attribute name, operator, value. A row without brackets
// reads as a class. Quotes around the value are removed, an unquoted value such as next is
// accepted, and "=" inside a quoted value stays part of the value.
TEST(AttributeRows, ReadsStoredRows)
{
    const struct {
        const char *row;
        AttributeRow read;
    } cases[] = {
        {"intro", {true, "intro", "", "", ""}},
        {"[type]", {false, "", "type", "", ""}},
        {"[name=\"q\"]", {false, "", "name", "=", "q"}},
        {"[class~=\"ab\"]", {false, "", "class", "~=", "ab"}},
        {"[lang|=\"en\"]", {false, "", "lang", "|=", "en"}},
        {"[rel=next]", {false, "", "rel", "=", "next"}},
        {"[a=\"x=y\"]", {false, "", "a", "=", "x=y"}},
        {"[a~=\"x=y\"]", {false, "", "a", "~=", "x=y"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(AttributeRow::read(QString::fromLatin1(c.row)), c.read);
    }
}

// build returns no row when the class or the attribute name is empty after filtering. A class row
// ignores the attribute fields. Class, name and value lose every character that is not a letter or
// digit ("en-US" becomes "enUS"). The operator and value are written only when both are non-empty,
// otherwise the row is just "[name]".
TEST(AttributeRows, BuildsRowsWithLettersAndDigitsOnly)
{
    const struct {
        const char *label;
        AttributeRow edit;
        std::optional<QString> row;
    } cases[] = {
        {"class", {true, "intro", "ignored", "=", "x"}, QString("intro")},
        {"class filtered", {true, "my-box", "", "", ""}, QString("mybox")},
        {"name only", {false, "", "type", "", ""}, QString("[type]")},
        {"with operator and value", {false, "", "name", "=", "q"}, QString("[name=\"q\"]")},
        {"value a b", {false, "", "class", "~=", "a b"}, QString("[class~=\"ab\"]")},
        {"dash operator", {false, "", "lang", "|=", "en-US"}, QString("[lang|=\"enUS\"]")},
        {"operator without value", {false, "", "name", "=", "--"}, QString("[name]")},
        {"value without operator", {false, "", "name", "", "q"}, QString("[name]")},
        {"name filtered", {false, "", "data-x", "=", "1"}, QString("[datax=\"1\"]")},
        {"empty class adds nothing", {true, "-", "name", "", ""}, std::nullopt},
        {"empty attribute adds nothing", {false, "", "", "=", "q"}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.edit.build(), c.row);
    }
}

// These edits are already filtered, so read must rebuild the identical fields.
TEST(AttributeRows, BuiltRowsReadBack)
{
    for (const AttributeRow &edit :
         {AttributeRow{true, "intro", "", "", ""}, AttributeRow{false, "", "type", "", ""},
          AttributeRow{false, "", "name", "=", "q"}, AttributeRow{false, "", "class", "~=", "ab"},
          AttributeRow{false, "", "lang", "|=", "en"}}) {
        const std::optional<QString> row = edit.build();
        // ASSERT stops the case before *row is dereferenced if build produced nothing.
        ASSERT_TRUE(row.has_value());
        // SCOPED_TRACE needs a string type it can print, hence toStdString.
        SCOPED_TRACE(row->toStdString());
        EXPECT_EQ(AttributeRow::read(*row), edit);
    }
}
