// The text work of the value editor pages: how a value splits into a page's
// controls and what the controls stand for, case by case.

#include "editors/pagetext.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace velmora;

// splitSize trims and cuts a plain value into number and unit: "-1.5em" gives "-1.5" and "em", a
// keyword such as "auto" goes to the unit with no number, and empty text gives the default unit
// "px". Anything that is not one number followed by one unit (calc(), a slash, an inner blank, a
// lone "-") stays whole in the number with an empty unit.
TEST(SizeText, SplitsPlainValuesAndKeepsOthersWhole)
{
    const struct {
        const char *value;
        const char *number;
        const char *unit;
    } cases[] = {
        {"12px", "12", "px"},
        {"-1.5em", "-1.5", "em"},
        {" 50% ", "50", "%"},
        {"auto", "", "auto"},
        {"medium", "", "medium"},
        {"0", "0", ""},
        {"", "", "px"},
        {".5rem", ".5", "rem"},
        // Never cut into a number and a unit: shown as it is.
        {"calc(100% - 2px)", "calc(100% - 2px)", ""},
        {"var(--gap)", "var(--gap)", ""},
        {"min(10px, 5vw)", "min(10px, 5vw)", ""},
        {"12px/1.5", "12px/1.5", ""},
        {"1px solid", "1px solid", ""},
        {"12 px", "12 px", ""},
        {"-", "-", ""},
        {"1-2px", "1-2px", ""},
    };
    for (const auto &c : cases) {
        const SizeParts parts = splitSize(c.value);
        EXPECT_EQ(parts.number, c.number) << c.value;
        EXPECT_EQ(parts.unit, c.unit) << c.value;
    }
}

// sizeValue trims both boxes and joins them. An empty number gives an empty value, a keyword unit
// stands alone, and a number that is not plain, like calc(...), is written as is without the unit.
// Unit case is kept: "3" and "REM" give "3REM".
TEST(SizeText, BuildsTheValueOfTheBoxes)
{
    const struct {
        const char *number;
        const char *unit;
        const char *value;
    } cases[] = {
        {"12", "px", "12px"},
        {" 14 ", " em ", "14em"},
        {"", "px", ""},
        {"  ", "px", ""},
        {"10", " auto", "auto"}, // a keyword stands alone, never 10auto
        {"10", "medium", "medium"},
        {"", " auto", "auto"},
        {"0", "", "0"},
        {"1.5", "%", "1.5%"},
        {"calc(1px + 2px)", "px", "calc(1px + 2px)"},
        {"12px/1.5", "", "12px/1.5"},
        {"3", "REM", "3REM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sizeValue(c.number, c.unit), c.value) << c.number << " | " << c.unit;
}

// A keyword unit would hide a typed number, so unitAfterNumberEdit swaps it for "px"; an empty or
// partial number such as "calc(" keeps the keyword, and real or empty units are left alone.
TEST(SizeText, ANumberReplacesAKeywordUnitWithPx)
{
    EXPECT_EQ(unitAfterNumberEdit("10", " auto"), "px");
    EXPECT_EQ(unitAfterNumberEdit("10", "medium"), "px");
    EXPECT_EQ(unitAfterNumberEdit("10", "em"), "em");
    EXPECT_EQ(unitAfterNumberEdit("10", ""), "");
    EXPECT_EQ(unitAfterNumberEdit("", "auto"), "auto");
    EXPECT_EQ(unitAfterNumberEdit("calc(", "auto"), "auto");
}

// isCssUnit and isUnitKeyword ignore case and outer blanks, and blank text is not a keyword. The
// size list has ten entries ending with " auto"; the rect list has nine units and no keyword.
TEST(SizeText, UnitsAndKeywords)
{
    for (const char *unit : {"px", "EM", " % ", "vh", "rem", "deg", "ms"}) {
        EXPECT_TRUE(isCssUnit(unit)) << unit;
        EXPECT_FALSE(isUnitKeyword(unit)) << unit;
    }
    for (const char *keyword : {"auto", " auto", "medium", "thin", "inherit"})
        EXPECT_TRUE(isUnitKeyword(keyword)) << keyword;
    EXPECT_FALSE(isUnitKeyword(""));
    EXPECT_FALSE(isUnitKeyword("  "));
    EXPECT_EQ(sizeUnitItems().size(), 10);
    EXPECT_EQ(sizeUnitItems().last(), " auto");
    EXPECT_EQ(rectUnitItems(), QStringList({"em", "ex", "px", "in", "cm", "mm", "pt", "pc", "%"}));
}

// openPercentage accepts a whole number with or without "%", and "normal" or empty text open as 0.
// Fractions, commas, calc(), two values, other units and numbers past the int range fail; number
// is checked only when ok.
TEST(PercentageText, OpensWholeNumbersAndKeywords)
{
    const struct {
        const char *value;
        bool ok;
        int number;
    } cases[] = {
        {"150%", true, 150},   {"300%", true, 300}, {"0%", true, 0},
        {"normal", true, 0},   {"", true, 0},       {"42", true, 42},
        {"12.5%", false, 0},   {"12,5%", false, 0}, {"calc(10% + 2px)", false, 0},
        {"50% 50%", false, 0}, {"10px", false, 0},  {"99999999999%", false, 0},
    };
    for (const auto &c : cases) {
        const PercentageOpening opening = openPercentage(c.value);
        EXPECT_EQ(opening.ok, c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(opening.number, c.number) << c.value;
        }
    }
    EXPECT_EQ(percentageValue(150), "150%");
}

// Each "\r" and each "\n" becomes a blank and the ends are trimmed while inner blanks stay, so
// "one\r\ntwo\r\n" becomes "one  two" with two blanks.
TEST(TextText, LinesAreJoinedWithBlanks)
{
    EXPECT_EQ(joinedTextValue("\"a\"\n\"b\""), "\"a\" \"b\"");
    EXPECT_EQ(joinedTextValue("one\r\ntwo\r\n"), "one  two");
    EXPECT_EQ(joinedTextValue("  keep  inner  "), "keep  inner");
    EXPECT_FALSE(joinedTextValue("a\rb\nc").contains('\r'));
}

// chosenWords splits on runs of blanks and drops empty pieces; holdsWord matches whole words in
// any case, so "line" is not in "line-through"; chosenValue joins with one blank.
TEST(MultiChoiceText, WholeWordsDecide)
{
    EXPECT_EQ(chosenWords("underline  overline "), QStringList({"underline", "overline"}));
    EXPECT_TRUE(chosenWords("").isEmpty());
    const QStringList words{"underline", "overline"};
    EXPECT_TRUE(holdsWord(words, "underline"));
    EXPECT_TRUE(holdsWord(words, "Underline"));
    EXPECT_FALSE(holdsWord(words, "line"));
    EXPECT_FALSE(holdsWord({"line-through"}, "line"));
    EXPECT_EQ(chosenValue(words), "underline overline");
}

// parseRect takes rect( in any case, a trailing ";" and comma or blank separators, and lower-cases
// units ("2Em" gives "em"). A side without a unit keeps an empty one and "auto" goes to the unit;
// sides missing from the text, or all four when there is no rect(), get an empty number and "px",
// except that a bare "auto" fills the first side.
TEST(RectText, ReadsCommaAndBlankSeparatedSides)
{
    const struct {
        const char *value;
        const char *numbers[4];
        const char *units[4];
    } cases[] = {
        {"rect(10px, 20px, 30px, 40px)", {"10", "20", "30", "40"}, {"px", "px", "px", "px"}},
        {"RECT(1PX,2Em,3px,4px);", {"1", "2", "3", "4"}, {"px", "em", "px", "px"}},
        {"rect(0 0 0 0)", {"0", "0", "0", "0"}, {"", "", "", ""}},
        {"rect(auto, 5px, auto, 0)", {"", "5", "", "0"}, {"auto", "px", "auto", ""}},
        {"rect(1px, 2px)", {"1", "2", "", ""}, {"px", "px", "px", "px"}},
        {"auto", {"", "", "", ""}, {"auto", "px", "px", "px"}},
    };
    for (const auto &c : cases) {
        const RectSides sides = parseRect(c.value);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sides.side[i].number, c.numbers[i]) << c.value << " side " << i;
            EXPECT_EQ(sides.side[i].unit, c.units[i]) << c.value << " side " << i;
        }
    }
}

// rectValue trims each side and writes "auto" for an empty number or for a keyword unit even with
// a number ("5" and "auto"); a number without a unit, like "0", is written bare, and sides are
// joined by commas without blanks.
TEST(RectText, EmptySidesAreAuto)
{
    SizeParts sides[4] = {{"0", "px"}, {"100", "px"}, {"50", "px"}, {"0", "px"}};
    EXPECT_EQ(rectValue(sides), "rect(0px,100px,50px,0px)");
    SizeParts partly[4] = {{"5", "px"}, {"", "px"}, {"", ""}, {"", "auto"}};
    EXPECT_EQ(rectValue(partly), "rect(5px,auto,auto,auto)");
    SizeParts keyword[4] = {{"5", "auto"}, {" 1 ", " em "}, {"0", ""}, {"2", "%"}};
    EXPECT_EQ(rectValue(keyword), "rect(auto,1em,0,2%)");
}

// fontFamilyPart drops the style, weight and size words before the families, a "/line-height"
// included; a value that is only a size is kept whole, and digits inside a quoted name do not
// count as a size.
TEST(FontText, FamilyPartOfAShorthand)
{
    const struct {
        const char *value;
        const char *families;
    } cases[] = {
        {"italic bold 12px/30px Georgia, serif", "Georgia, serif"},
        {"bold 1.2em \"Times New Roman\", serif", "\"Times New Roman\", serif"},
        {"large Arial", "Arial"},
        {"'Times New Roman', Arial", "'Times New Roman', Arial"},
        {"Arial, Verdana, serif", "Arial, Verdana, serif"},
        {" Verdana ", "Verdana"},
        {"12px", "12px"},
        {"'Font 12px', serif", "'Font 12px', serif"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fontFamilyPart(c.value), c.families) << c.value;
}

// familyRows strips quotes and drops empty entries between commas. familyText double-quotes a name
// that has a blank, starts with a digit or "--", or holds punctuation such as "!"; hyphens,
// underscores and non-ASCII letters stay bare.
TEST(FontText, RowsAndRebuiltText)
{
    EXPECT_EQ(familyRows("'Times New Roman', Arial"), QStringList({"Times New Roman", "Arial"}));
    EXPECT_EQ(familyRows("\"A B\" ,, c,"), QStringList({"A B", "c"}));
    EXPECT_TRUE(familyRows("").isEmpty());
    EXPECT_EQ(familyText({"Verdana", "serif"}), "Verdana, serif");
    EXPECT_EQ(familyText({"Times New Roman", "Arial"}), "\"Times New Roman\", Arial");
    EXPECT_EQ(familyText({"sans-serif", "Noto_Sans", "Ünïcode", "3Dumb", "Font!", "--x"}),
              "sans-serif, Noto_Sans, Ünïcode, \"3Dumb\", \"Font!\", \"--x\"");
}

// addFamily trims what was typed and ignores it when empty, when it holds a comma, or when the
// list already has it in any case; those rows return the list text unchanged, single quotes
// included. Otherwise the list is rebuilt through familyText, so "'Arial Black'" comes back
// double-quoted.
TEST(FontText, AddingAFamily)
{
    const struct {
        const char *families;
        const char *typed;
        const char *result;
    } cases[] = {
        {"", "Arial", "Arial"},
        {"Arial", "Times New Roman", "Arial, \"Times New Roman\""},
        {"Arial", " Verdana ", "Arial, Verdana"},
        {"Arial", "Arial", "Arial"},
        {"Arial", "arial", "Arial"},
        {"'Arial Black'", "Arial", "\"Arial Black\", Arial"},
        {"Arial", "", "Arial"},
        {"", "  ", ""},
        {"'Times New Roman', Arial", "Arial", "'Times New Roman', Arial"},
        {"Arial", "a, b", "Arial"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(addFamily(c.families, c.typed), c.result) << c.families << " + " << c.typed;
}

// pictureValue writes the file inside url('...') relative to the stylesheet folder, with or
// without a trailing slash, climbing with "../" when the file lies outside it. Quote, double
// quote, percent sign, tab and backslash are percent-encoded (' as %27, % as %25) while blanks
// stay.
TEST(PictureText, RelativeOrFileUrl)
{
    // QDir::rootPath keeps every path absolute on any platform.
    const QString root = QDir::rootPath();
    const struct {
        QString file;
        QString folder;
        QString value;
    } cases[] = {
        {root + "site/img/a.gif", root + "site", "url('img/a.gif')"},
        {root + "site/img/a.gif", root + "site/", "url('img/a.gif')"},
        {root + "pics/b.png", root + "site", "url('../pics/b.png')"},
        {root + "site/it's \"x\".png", root + "site", "url('it%27s %22x%22.png')"},
        {root + "site/50%.png", root + "site", "url('50%25.png')"},
        {root + "site/a\tb.png", root + "site", "url('a%09b.png')"},
        {root + "site/a\\b.png", root + "site", "url('a%5Cb.png')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pictureValue(c.file, c.folder), c.value) << c.file.toStdString();
    // No stylesheet folder (an unsaved sheet): a file: URL.
    const QString unsaved = pictureValue(root + "pics/b'c.png", QString());
    // Only the start and the end are checked, because the middle depends on the platform's root
    // path.
    EXPECT_TRUE(unsaved.startsWith("url('file:///")) << unsaved.toStdString();
    EXPECT_TRUE(unsaved.endsWith("pics/b%27c.png')")) << unsaved.toStdString();
    EXPECT_FALSE(unsaved.endsWith(' '));
}
