// The new selector dialog's text work: the name filter, the tag names and
// their completion, splitting a compound selector into parts and building it
// back.

#include "selectors/selectorparts.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace velmora;

// Only A to Z, a to z and 0 to 9 survive, and they keep their order. Blanks, punctuation and every
// non-ASCII character are dropped, so "menu.item#top" becomes "menuitemtop".
TEST(AlnumOnly, KeepsAsciiLettersAndDigitsInOrder)
{
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"main-nav_2", "mainnav2"},
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {" a b ", "ab"},
        {"-_.#:[]\"", ""},
        {"menu.item#top", "menuitemtop"},
        {"caf\xc3\xa9\xc3\x91o", "cafo"}, // letters outside ASCII go too
        {"\xd9\xa3x", "x"},               // so do digits of other scripts
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Both sides decode as UTF-8, so each multibyte sequence becomes one non-ASCII character
        // rather than several Latin-1 ones.
        EXPECT_EQ(alnumOnly(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept));
    }
}

// The list has 86 entries, starts with "A", ends with "WBR", is all upper case and has no
// duplicates. The sampled positions pin its order, which tag completion depends on.
TEST(TagNames, EightySixUpperCaseNamesInListOrder)
{
    const QStringList &names = tagNames();
    // ASSERT rather than EXPECT, so the indexed samples below never run on a shorter list.
    ASSERT_EQ(names.size(), 86);
    EXPECT_EQ(names.first(), "A");
    EXPECT_EQ(names.last(), "WBR");
    const struct {
        int index;
        const char *name;
    } samples[] = {{1, "ABBR"}, {11, "BLOCKQUOTE"}, {20, "DD"}, {23, "DIV"}, {30, "H1"},    {35, "H6"}, {39, "I"},
                   {59, "P"},   {62, "Q"},          {63, "S"},  {78, "TH"},  {79, "THEAD"}, {84, "VAR"}};
    for (const auto &s : samples)
        EXPECT_EQ(names.at(s.index), s.name) << s.index;
    for (const QString &name : names)
        EXPECT_EQ(name, name.toUpper());
    QStringList unique = names;
    // removeDuplicates returns how many entries it dropped, so zero means every name is unique. A
    // copy is used because the list returned is const.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

// completeTagName scans the tag list in order, and the first entry that starts with the typed
// text, ignoring case, decides. If that entry equals the text, nothing is completed. Otherwise the
// text becomes the typed part in upper case plus the rest of the entry, and the added rest is
// selected. For "bl" the first match is BLINK, giving "BLINK" with a selection that starts at 2
// and is 3 long. Without a completion the text comes back as typed.
TEST(TagCompletion, FirstMatchingItemInListOrderDecides)
{
    const struct {
        const char *typed;
        bool completed;
        const char *text;
        int selectionStart;
        int selectionLength;
    } cases[] = {
        {"d", true, "DD", 1, 1}, // DD comes before DEL, DFN, DIV...
        {"di", true, "DIV", 2, 1},
        {"Di", true, "DIV", 2, 1},
        {"bl", true, "BLINK", 2, 3}, // BLINK before BLOB and BLOCKQUOTE
        {"bloc", true, "BLOCKQUOTE", 4, 6},
        {"te", true, "TEXTAREA", 2, 6},
        {"h", true, "H1", 1, 1},
        {"th", false, "th", 0, 0}, // TH equals before THEAD begins with it
        {"p", false, "p", 0, 0},   // an exact name is left alone...
        {"P", false, "P", 0, 0},
        {"b", false, "b", 0, 0}, // ...even with longer names after it
        {"", false, "", 0, 0},
        {"x", false, "x", 0, 0}, // no tag begins with x
        {"divx", false, "divx", 0, 0},
        {"a:h", false, "a:h", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const Completion completion = completeTagName(QString::fromLatin1(c.typed));
        EXPECT_EQ(completion.completed, c.completed);
        EXPECT_EQ(completion.text, QString::fromLatin1(c.text));
        // The selection values only mean something for a completion, so they are not checked
        // otherwise.
        if (c.completed) {
            EXPECT_EQ(completion.selectionStart, c.selectionStart);
            EXPECT_EQ(completion.selectionLength, c.selectionLength);
        }
    }
}

// A list passed in replaces the tag names. "Cat" comes first, so "ca" becomes "CA" and gets the
// "t" as the list spells it, with only that letter selected; "camel" is never reached.
TEST(TagCompletion, AddsTheRestAsTheListSpellsIt)
{
    const Completion completion = completeTagName("ca", {"Cat", "camel"});
    EXPECT_TRUE(completion.completed);
    EXPECT_EQ(completion.text, "CAt");
    EXPECT_EQ(completion.selectionStart, 2);
    EXPECT_EQ(completion.selectionLength, 1);
}

// In these cases a deletion is a shorter text that is the old one with characters taken out, at
// the start, in the middle or at the end. A text of equal or greater length counts as typing, and
// so does a shorter one with a changed character, such as "ABC" to "AX".
TEST(TagCompletion, DeletionsAreToldFromTyping)
{
    const struct {
        const char *before;
        const char *after;
        bool deletion;
    } cases[] = {
        {"DIV", "DI", true},                                                // Backspace over the selected completion
        {"DIV", "D", true},     {"DIV", "", true},     {"DIV", "IV", true}, // Delete at the start
        {"DIV", "DV", true},                                                // in the middle
        {"DD", "Di", false},                                                // a letter typed over the selection
        {"DIV", "DIVX", false}, {"DIV", "DIV", false}, {"DIV", "DOV", false},
        {"", "d", false},       {"ABC", "AC", true},   {"ABC", "AX", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(isDeletion(QString::fromLatin1(c.before), QString::fromLatin1(c.after)), c.deletion);
    }
}

// Name and tag modes keep only ASCII letters and digits, with the case as typed, so "H1.X" gives
// "H1X" and "--" gives an empty name. Advanced text is returned untouched.
TEST(ConfirmedName, NamesAndTagsAreFilteredAdvancedTextIsNot)
{
    const struct {
        int mode;
        const char *text;
        const char *result;
    } cases[] = {
        {kModeName, "main-nav_2", "mainnav2"},
        {kModeName, "--", ""},
        {kModeTag, "DIV", "DIV"},
        {kModeTag, "H1.X", "H1X"},
        {kModeTag, "", ""},
        {kModeAdvanced, "UL > LI:hover, P", "UL > LI:hover, P"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(confirmedName(c.mode, QString::fromLatin1(c.text)), QString::fromLatin1(c.result));
    }
}

// The menu offers four combinators in this order. The stored texts carry blanks on both sides,
// except the grouping comma, which has one blank after it only. kGroupingChoice is the index of
// that comma entry.
TEST(Combinators, MenuItemsAndStoredTexts)
{
    ASSERT_EQ(kCombinatorChoices.size(), 4u);
    EXPECT_STREQ(kCombinatorChoices[0].menuText, "Indirecto (Espacio)");
    EXPECT_STREQ(kCombinatorChoices[0].combinator, " ");
    EXPECT_STREQ(kCombinatorChoices[1].menuText, "Directo ( > )");
    EXPECT_STREQ(kCombinatorChoices[1].combinator, " > ");
    EXPECT_STREQ(kCombinatorChoices[2].menuText, "Relativo ( + )");
    EXPECT_STREQ(kCombinatorChoices[2].combinator, " + ");
    EXPECT_STREQ(kCombinatorChoices[3].menuText, "Ninguno/Nueva Regla ( , )");
    EXPECT_STREQ(kCombinatorChoices[3].combinator, ", ");
    EXPECT_EQ(kGroupingChoice, 3);
}

// A part ending in the pseudo-element first-line, first-letter, before or after, written with one
// colon or two, can only be followed by grouping. Pseudo-classes, the empty part and a bare word
// without a colon are not limited.
TEST(Combinators, PseudoElementPartsAllowOnlyGrouping)
{
    const struct {
        const char *part;
        bool onlyGrouping;
    } cases[] = {
        {"A:first-line", true}, {"P:first-letter", true}, {"P:before", true},       {"DIV.x:after", true},
        {"P::before", true},    {"A:hover", false},       {"A:first-child", false}, {"", false},
        {"before", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(allowsOnlyGrouping(QString::fromLatin1(c.part)), c.onlyGrouping);
    }
}

namespace {

// The two lists run in parallel: combinator i is the one that follows part i.
struct SplitCase {
    const char *text;
    QStringList parts;
    QStringList combinators;
    const char *rebuilt;
};

} // namespace

// split cuts at runs of blanks and at ">", "+" and ",", storing them as " ", " > ", " + " and " ,
// ", with one combinator per part. The final combinator is " " unless the text ends in a
// combinator, and rgen never writes the last one, so "A," rebuilds as "A" and "A > B,C" as "A > B
// , C". Blanks next to a combinator merge into it. Two combinators in a row leave an empty part
// that still writes its combinator. Text inside brackets, parentheses and quotes, including a
// backslash-escaped quote, is never cut.
TEST(CompoundSelector, SplitsIntoPartsAndCombinatorsAndBuildsBack)
{
    const SplitCase cases[] = {
        {"UL LI > A:hover, P", {"UL", "LI", "A:hover", "P"}, {" ", " > ", " , ", " "}, "UL LI > A:hover , P"},
        {"A > B,C", {"A", "B", "C"}, {" > ", " , ", " "}, "A > B , C"},
        {"UL LI", {"UL", "LI"}, {" ", " "}, "UL LI"},
        {"H1+P", {"H1", "P"}, {" + ", " "}, "H1 + P"},
        {"DIV", {"DIV"}, {" "}, "DIV"},
        {"  DIV  ", {"DIV"}, {" "}, "DIV"},
        {"A  B", {"A", "B"}, {" ", " "}, "A B"},
        {"A     B", {"A", "B"}, {" ", " "}, "A B"},
        // Empty parts stay as rows; they add only their combinator.
        {"A > > B", {"A", "", "B"}, {" > ", " > ", " "}, "A >  > B"},
        {",A", {"", "A"}, {" , ", " "}, " , A"},
        {"A,", {"A"}, {" , "}, "A"},
        // However many blanks stand before a combinator, no empty part.
        {"A   > B", {"A", "B"}, {" > ", " "}, "A > B"},
        {"A    ,    B", {"A", "B"}, {" , ", " "}, "A , B"},
        {"", {}, {}, ""},
        {"   ", {}, {}, ""},
        // Brackets, parentheses and strings are parts of one simple selector,
        // kept as written.
        {"a[title=\"x, y\"]", {"a[title=\"x, y\"]"}, {" "}, "a[title=\"x, y\"]"},
        {"a[title='x  > y'] b", {"a[title='x  > y']", "b"}, {" ", " "}, "a[title='x  > y'] b"},
        {"li:nth-child(2n+1) > a", {"li:nth-child(2n+1)", "a"}, {" > ", " "}, "li:nth-child(2n+1) > a"},
        {"p:not(.a, .b) , i", {"p:not(.a, .b)", "i"}, {" , ", " "}, "p:not(.a, .b) , i"},
        {"input[type=text]", {"input[type=text]"}, {" "}, "input[type=text]"},
        {"h1~p", {"h1~p"}, {" "}, "h1~p"},
        {"a[title=\"\\\" >\"] b", {"a[title=\"\\\" >\"]", "b"}, {" ", " "}, "a[title=\"\\\" >\"] b"},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.text);
        const CompoundSelector split = CompoundSelector::split(QString::fromLatin1(c.text));
        EXPECT_EQ(split.parts(), c.parts);
        EXPECT_EQ(split.combinators(), c.combinators);
        // count is the number of rows, one per part.
        EXPECT_EQ(split.count(), c.parts.size());
        EXPECT_EQ(split.rgen(), QString::fromLatin1(c.rebuilt));
    }
}

// Splitting the rebuilt text again gives the same parts and the same text, so rgen's spacing does
// not change over another round.
TEST(CompoundSelector, RebuiltTextSplitsIntoTheSameParts)
{
    for (const char *text : {"UL LI > A:hover, P", "A > B,C", "DIV#main P.intro + SPAN", "TABLE TR>TD"}) {
        SCOPED_TRACE(text);
        const CompoundSelector first = CompoundSelector::split(QString::fromLatin1(text));
        const CompoundSelector again = CompoundSelector::split(first.rgen());
        EXPECT_EQ(again.parts(), first.parts());
        EXPECT_EQ(again.rgen(), first.rgen());
    }
}

// Each row operation changes a part and its combinator together. remove(1) on "UL LI A" leaves two
// rows, and an appended part takes " " as its combinator. Setting the last row's combinator
// changes nothing in the output, because rgen skips it.
TEST(CompoundSelector, RowOperationsKeepTheListsParallel)
{
    CompoundSelector selector = CompoundSelector::split("UL LI");
    selector.setCombinator(0, " > ");
    EXPECT_EQ(selector.rgen(), "UL > LI");

    selector = CompoundSelector::split("UL LI A");
    selector.remove(1);
    EXPECT_EQ(selector.parts(), QStringList({"UL", "A"}));
    EXPECT_EQ(selector.combinators(), QStringList({" ", " "}));
    EXPECT_EQ(selector.rgen(), "UL A");

    selector.append(" SPAN.x ");
    EXPECT_EQ(selector.combinators().last(), " ");
    EXPECT_EQ(selector.rgen(), "UL A SPAN.x"); // parts are written without their blanks

    selector.replacePart(0, "OL");
    selector.setCombinator(2, ", "); // the last combinator is not written
    EXPECT_EQ(selector.rgen(), "OL A SPAN.x");

    // Rows out of range change nothing.
    const CompoundSelector before = selector;
    selector.remove(-1);
    selector.remove(3);
    selector.replacePart(3, "X");
    selector.setCombinator(-1, " > ");
    EXPECT_EQ(selector.parts(), before.parts());
    EXPECT_EQ(selector.combinators(), before.combinators());

    // clear leaves no rows, so the rebuilt text is empty.
    selector.clear();
    EXPECT_TRUE(selector.isEmpty());
    EXPECT_EQ(selector.rgen(), "");
}
