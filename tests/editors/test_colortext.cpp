// The colour readers and writer: hex colours, rgb() in its comma, blank and
// percentage forms, what reads as no colour, the "#RRGGBB" written back, and
// the system colour names.

#include "editors/colortext.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace velmora;

namespace {

// "invalid" or "#RRGGBB", for readable failures.
std::string shown(const QColor &color) { return color.isValid() ? colorText(color).toStdString() : "invalid"; }

// One row of the hex table: the text given to hexToColor and the colour it should read as,
// compared through colorText so upper- and lower-case input meet in one form.
struct HexCase {
    const char *text;
    const char *expected; // "#RRGGBB", or nullptr: not a colour
};

// Lets GoogleTest show a failing row by its quoted text instead of the raw bytes of the struct; it
// is found by argument-dependent lookup next to the struct.
void PrintTo(const HexCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class HexToColor : public ::testing::TestWithParam<HexCase> {};

// hexToColor reports success and writes into its out argument. Only "#" followed by exactly three
// or six hex digits counts: "#f80" doubles each digit to FF, 88 and 00, giving "#FF8800". Four or
// eight digits, a missing "#", stray blanks or a trailing ";" all fail.
TEST_P(HexToColor, ReadsExactlySixOrThreeDigits)
{
    const HexCase &c = GetParam();
    // No row reads as this colour, so a failed read that still wrote to out shows up as a change.
    const QColor before(1, 2, 3);
    QColor out = before;
    const bool read = hexToColor(QString::fromUtf8(c.text), out);
    if (c.expected) {
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(colorText(out), QString::fromUtf8(c.expected)) << c.text;
    } else {
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(out, before) << c.text << ": a failed read leaves the colour alone";
    }
}

// Rows pair each accepted spelling with its written form; the nullptr rows cover 0, 1, 2, 4 and 8
// digits after "#", non-hex digits, and any text before or after the colour.
INSTANTIATE_TEST_SUITE_P(Table, HexToColor,
                         ::testing::Values(HexCase{"#f80", "#FF8800"}, HexCase{"#F80", "#FF8800"},
                                           HexCase{"#ff8800", "#FF8800"}, HexCase{"#AbCdEf", "#ABCDEF"},
                                           HexCase{"#000", "#000000"}, HexCase{"#fff", "#FFFFFF"},
                                           HexCase{"abcd", nullptr}, HexCase{"1234", nullptr},
                                           HexCase{"abcdef", nullptr}, HexCase{"#ff000080", nullptr},
                                           HexCase{"#ff00", nullptr}, HexCase{"#ff", nullptr}, HexCase{"#", nullptr},
                                           HexCase{"", nullptr}, HexCase{"#ggg", nullptr}, HexCase{" #fff", nullptr},
                                           HexCase{"#fff ", nullptr}, HexCase{"#fff;", nullptr},
                                           HexCase{"x#fff", nullptr}, HexCase{"#12345g", nullptr}));

// One row of the rgb() table; a negative r marks text that must give an invalid QColor, and g and
// b are then unused.
struct RgbCase {
    const char *text;
    int r, g, b; // r < 0: not an rgb() colour
};

void PrintTo(const RgbCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class RgbToColor : public ::testing::TestWithParam<RgbCase> {};

// rgbToColor signals failure with an invalid QColor, not a flag. Channels are clamped and rounded:
// "300" gives 255, "-5" gives 0, "10%" is 25.5 of 255 and rounds to 26, "50%" rounds 127.5 to 128,
// and "127.5" rounds to 128. Any alpha, after a fourth comma or a "/", is accepted and dropped.
TEST_P(RgbToColor, ReadsTheRgbFunction)
{
    const RgbCase &c = GetParam();
    const QColor colour = rgbToColor(QString::fromUtf8(c.text));
    if (c.r < 0) {
        EXPECT_FALSE(colour.isValid()) << c.text << " read as " << shown(colour);
        return;
    }
    ASSERT_TRUE(colour.isValid()) << c.text;
    EXPECT_EQ(colour, QColor(c.r, c.g, c.b)) << c.text << " read as " << shown(colour);
}

// Accepted: comma or blank separators, rgb and rgba in any case, outer blanks. Rejected: two or
// five values, mixed separators, a missing ")", trailing text, units other than %, empty slots,
// var(), other functions such as hsl(), and empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, RgbToColor,
    ::testing::Values(RgbCase{"rgb(0, 128, 255)", 0, 128, 255}, RgbCase{"rgb(0,128,255)", 0, 128, 255},
                      RgbCase{"rgb( 0 , 128 , 255 )", 0, 128, 255}, RgbCase{"rgb(100%,0%,50%)", 255, 0, 128},
                      RgbCase{"rgb(10%, 20%, 30%)", 26, 51, 77}, RgbCase{"rgb(300,20,10)", 255, 20, 10},
                      RgbCase{"rgb(-5, 20, 10)", 0, 20, 10}, RgbCase{"rgb(150%, 0%, 0%)", 255, 0, 0},
                      RgbCase{"rgb(255 0 0)", 255, 0, 0}, RgbCase{"rgb(255 0 0 / 50%)", 255, 0, 0},
                      RgbCase{"rgb(255 0 0/0.5)", 255, 0, 0}, RgbCase{"RGB(1,2,3)", 1, 2, 3},
                      RgbCase{"Rgb(1,2,3)", 1, 2, 3}, RgbCase{"rgba(10, 20, 30, 0.5)", 10, 20, 30},
                      RgbCase{"RGBA(10 20 30 / 40%)", 10, 20, 30}, RgbCase{"rgb(10, 20, 30, 1)", 10, 20, 30},
                      RgbCase{"rgb(127.5, 0.4, 254.6)", 128, 0, 255}, RgbCase{"  rgb(1,2,3)  ", 1, 2, 3},
                      RgbCase{"rgb(1,2)", -1, 0, 0}, RgbCase{"rgb(1,2,3,4,5)", -1, 0, 0}, RgbCase{"rgb(1 2)", -1, 0, 0},
                      RgbCase{"rgb(1 2 3 4)", -1, 0, 0}, RgbCase{"rgb(1, 2 3)", -1, 0, 0},
                      RgbCase{"rgb(1,2,3", -1, 0, 0}, RgbCase{"rgb(1,2,3) x", -1, 0, 0},
                      RgbCase{"rgb(a,b,c)", -1, 0, 0}, RgbCase{"rgb(1px,2,3)", -1, 0, 0},
                      RgbCase{"rgb(1 2 3 /)", -1, 0, 0}, RgbCase{"rgb(1,,3)", -1, 0, 0},
                      RgbCase{"rgb(var(--r),0,0)", -1, 0, 0}, RgbCase{"rgb()", -1, 0, 0},
                      RgbCase{"hsl(0, 100%, 50%)", -1, 0, 0}, RgbCase{"rgb", -1, 0, 0}, RgbCase{"", -1, 0, 0}));

// One row for htmlToColor: the text, and the colour expected, or nullptr when the fallback must
// come back.
struct HtmlCase {
    const char *text;
    const char *expected; // "#RRGGBB", or nullptr: the default (here #123456)
};

void PrintTo(const HtmlCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class HtmlToColor : public ::testing::TestWithParam<HtmlCase> {};

// htmlToColor trims the text and reads hex, rgb() and colour names in any case ("Red" is
// "#FF0000"); system names such as ButtonFace, currentColor, inherit, var() and eight-digit hex
// all give the fallback.
TEST_P(HtmlToColor, GivesTheColourOrTheDefault)
{
    const HtmlCase &c = GetParam();
    // A distinctive fallback, written "#123456", so a row that wrongly reads as black or white
    // cannot pass.
    const QColor fallback(0x12, 0x34, 0x56);
    const QColor colour = htmlToColor(fallback, QString::fromUtf8(c.text));
    EXPECT_EQ(colorText(colour), QString::fromUtf8(c.expected ? c.expected : "#123456")) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, HtmlToColor,
                         ::testing::Values(HtmlCase{"#f80", "#FF8800"}, HtmlCase{" #f80 ", "#FF8800"},
                                           HtmlCase{"rgb(0, 128, 255)", "#0080FF"}, HtmlCase{"red", "#FF0000"},
                                           HtmlCase{"Red", "#FF0000"}, HtmlCase{"rebeccapurple", "#663399"},
                                           HtmlCase{"", nullptr}, HtmlCase{"   ", nullptr}, HtmlCase{"zz", nullptr},
                                           HtmlCase{"abcd", nullptr}, HtmlCase{"#ff000080", nullptr},
                                           HtmlCase{"var(--c)", nullptr}, HtmlCase{"ButtonFace", nullptr},
                                           HtmlCase{"currentColor", nullptr}, HtmlCase{"inherit", nullptr},
                                           HtmlCase{"#12", nullptr}));

// The fallback comes back unchanged, alpha included; this is compared as a QColor because
// colorText would drop the alpha of 40 and hide a change.
TEST(HtmlToColor, UnreadableTextGivesTheDefaultAsIs)
{
    EXPECT_EQ(htmlToColor(Qt::black, QStringLiteral("zz")), QColor(Qt::black));
    const QColor translucent(10, 20, 30, 40);
    EXPECT_EQ(htmlToColor(translucent, QString()), translucent);
}

// One row for readColorText: the text, the kind it must be sorted into, the colour for Color rows,
// and the system index, which every other kind must report as -1.
struct ReadingCase {
    const char *text;
    ColorTextKind kind;
    const char *colour; // for kind Color
    int system;         // for kind System
};

void PrintTo(const ReadingCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class ReadColorText : public ::testing::TestWithParam<ReadingCase> {};

// readColorText sorts text into Empty (blank), System (a system colour name, with its index into
// systemColorNames, found after trimming and in any case, so " WINDOWTEXT " is 27), Color and
// Unknown. The system field is checked for every kind, so non-System readings must keep it at -1.
TEST_P(ReadColorText, TellsTheKindOfValue)
{
    const ReadingCase &c = GetParam();
    const ColorReading reading = readColorText(QString::fromUtf8(c.text));
    ASSERT_EQ(reading.kind, c.kind) << c.text;
    if (c.kind == ColorTextKind::Color) {
        EXPECT_EQ(colorText(reading.color), QString::fromUtf8(c.colour)) << c.text;
    }
    EXPECT_EQ(reading.system, c.system) << c.text;
}

// "transparent" is a Color written as "#000000" because colorText drops alpha; "Button" and "light
// blue" are not whole names and stay Unknown, as does the five-digit "#00ff0".
INSTANTIATE_TEST_SUITE_P(Table, ReadColorText,
                         ::testing::Values(ReadingCase{"", ColorTextKind::Empty, nullptr, -1},
                                           ReadingCase{"  ", ColorTextKind::Empty, nullptr, -1},
                                           ReadingCase{"buttonface", ColorTextKind::System, nullptr, 4},
                                           ReadingCase{" WINDOWTEXT ", ColorTextKind::System, nullptr, 27},
                                           ReadingCase{"#f00", ColorTextKind::Color, "#FF0000", -1},
                                           ReadingCase{"rgb(255 0 0)", ColorTextKind::Color, "#FF0000", -1},
                                           ReadingCase{"lime", ColorTextKind::Color, "#00FF00", -1},
                                           ReadingCase{"transparent", ColorTextKind::Color, "#000000", -1},
                                           ReadingCase{"#ff000080", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"var(--c)", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"currentColor", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"inherit", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"#00ff0", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"light blue", ColorTextKind::Unknown, nullptr, -1},
                                           ReadingCase{"Button", ColorTextKind::Unknown, nullptr, -1}));

// colorText writes "#" and six upper-case hex digits in each case here: the alpha of QColor(1, 2,
// 3, 4) is dropped, and an HSV colour is written by its RGB value.
TEST(ColorText, WritesUpperCaseSixDigitsWithoutAlpha)
{
    EXPECT_EQ(colorText(QColor(255, 136, 0)), QStringLiteral("#FF8800"));
    EXPECT_EQ(colorText(QColor(0, 0, 0)), QStringLiteral("#000000"));
    EXPECT_EQ(colorText(QColor(1, 2, 3, 4)), QStringLiteral("#010203"));
    EXPECT_EQ(colorText(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000"));
}

// Each colour written by colorText must read back equal through hexToColor; every alpha here is
// 255, so QColor equality can hold.
TEST(ColorText, RoundTripsThroughTheHexReader)
{
    for (const QColor &colour : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(18, 52, 86), QColor(171, 205, 239)}) {
        QColor read;
        ASSERT_TRUE(hexToColor(colorText(colour), read)) << shown(colour);
        EXPECT_EQ(read, colour);
    }
}

// The 28 names match the indices readColorText reports (4 is ButtonFace, 27 is WindowText), and
// systemColorIndex finds each name at its own index in any letter case.
TEST(SystemColors, TwentyEightNamesInOrder)
{
    const QStringList &names = systemColorNames();
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names.first(), QStringLiteral("ActiveBorder"));
    EXPECT_EQ(names[4], QStringLiteral("ButtonFace"));
    EXPECT_EQ(names.last(), QStringLiteral("WindowText"));
    QStringList distinct = names;
    // removeDuplicates returns how many entries it removed, so 0 proves the names are distinct.
    EXPECT_EQ(distinct.removeDuplicates(), 0);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(systemColorIndex(names[i]), i) << names[i].toStdString();
        EXPECT_EQ(systemColorIndex(names[i].toUpper()), i) << names[i].toStdString();
        EXPECT_EQ(systemColorIndex(names[i].toLower()), i) << names[i].toStdString();
    }
}

// systemColorIndex neither trims nor matches prefixes: a leading blank, a partial, extended or
// split name, or a plain colour all give -1.
TEST(SystemColors, OnlyWholeNamesCount)
{
    for (const char *text : {"", "Button", "ButtonFaces", " ButtonFace", "Button Face", "red", "#fff"})
        EXPECT_EQ(systemColorIndex(QString::fromUtf8(text)), -1) << text;
}

} // namespace
