/*
 * Tests the text helpers: splitting into lines at CR LF, LF or CR, joining with CR LF after every
 * line, picking a numbered field by separator, and case folding and search that touch only ASCII
 * letters.
 */
#include "core/text.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(LineList, SplitsAtEveryLineBreakStyle)
{
    // Each of CR LF, LF and CR ends a line, so mixed endings split alike.
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (LineList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (LineList{"a"})); // a final break adds no line
    EXPECT_EQ(splitLines("a\r\n\r\n"), (LineList{"a", ""}));
    // A lone break gives one empty line, whereas empty text gives no lines at all.
    EXPECT_EQ(splitLines("\r\n"), (LineList{""}));
    EXPECT_EQ(splitLines(""), LineList{});
    EXPECT_EQ(splitLines("\n\r"), (LineList{"", ""})); // LF then CR: two breaks
}

TEST(LineList, TextEndsEveryLineWithCrLf)
{
    // Even the last line gets CR LF, and an empty line in the middle becomes a bare CR LF.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(FieldOf, Table)
{
    struct Case {
        const char *text;
        int n;
        char sep;
        const char *expected;
    } cases[] = {
        {"a|b|c", 1, '|', "a"},
        {"a|b|c", 3, '|', "c"},
        {"a|b|c", 4, '|', ""},
        {"a|b|c", 0, '|', ""},
        {"a|b|c", -1, '|', ""},
        {"a||c", 2, '|', ""},
        {"a||c", 3, '|', "c"},
        {" a \tb", 1, '\t', " a "},
        {"|STOPPOS|10|20", 3, '|', "10"},
        {"name=value=x", 2, '=', "value"},
        {"color: red", 2, ':', " red"},
        {"", 1, '|', ""},
        {"abc", 1, '|', "abc"},
        {"abc|", 2, '|', ""},
    };
    // Fields are numbered from 1. A number of 0, a negative number or one past the end gives an
    // empty string. Two adjacent separators make an empty field. A field keeps its spaces, as
    // field 2 of color: red, which is " red", shows.
    for (const auto &c : cases)
        EXPECT_EQ(FieldOf(c.text, c.n, c.sep), c.expected) << c.text << " field " << c.n;
}

TEST(Text, CaseFoldingTouchesAsciiLettersOnly)
{
    // Only A to Z are lowered; bytes outside ASCII pass through, so a letter written with such
    // bytes keeps its case.
    EXPECT_EQ(toLower("ÀBC\xC9z"), "Àbc\xC9z");
    EXPECT_TRUE(equalsNoCase("Color", "cOLOR"));
    EXPECT_FALSE(equalsNoCase("\xC9", "\xE9"));
    // Returns the byte offset of the match found regardless of case, here 2.
    EXPECT_EQ(findNoCase("xxBorDer", "border"), 2u);
}
