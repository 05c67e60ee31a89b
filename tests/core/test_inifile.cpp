/*
 * Tests reading INI-style profile text and the encoding helpers that reading relies on. A named
 * table of byte strings drives IniFile::parse(...).value(section, key). Each row is its own
 * parameterised test, and together they pin down case-insensitive sections and keys, the first
 * occurrence winning, trimming, line ends, the byte-order mark, the Windows-1252 fallback and a
 * byte cap on values. Further tests cover key order and section lookup, and IniFile::load on a
 * real file, a missing path and a folder, each in a temporary directory per test. Table tests also
 * pin isValidUtf8, windows1252ToUtf8, utf8Prefix and utf8FromDetected.
 */
#include "core/encoding.h"
#include "core/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Names each parameterised instance after its row, so a failure reads ".../Plain" rather than an
// index. GoogleTest requires these names to be unique and made only of letters, digits and
// underscores.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------
// Looking up one value

struct LookupCase {
    std::string name;
    std::string bytes;
    std::string section;
    std::string key;
    // nullopt means value() must report the key as absent; an empty string is a key that is
    // present with no value.
    std::optional<std::string> expected;
};

// GoogleTest prints a failing parameter through this, so only the row name shows instead of values
// thousands of bytes long.
void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

// Longer than the 2047-byte cap, so the value must come back cut to exactly 2047 bytes.
const std::string kLong2100(2100, 'x');
// 2046 ASCII bytes then "ñ" (two bytes): the cut at 2047 would split it.
const std::string kLongSplit = std::string(2046, 'a') + "\xC3\xB1" + "zz";

// A repeated header, in any case, adds keys to the first section, but an earlier key keeps its
// first value. A "[T" line without "]" does not switch sections. A BOM does not force UTF-8 when
// the rest is invalid. The cap counts file bytes before conversion: 2046 "a" plus two single bytes
// is 2048 bytes, cut to 2047, and the kept byte widens to two, giving a 2048-byte value. In valid
// UTF-8, the cut backs off to 2046 rather than split a sequence.
const LookupCase kLookupCases[] = {
    {"Plain", "[Messages]\nAlert=Aviso\n", "Messages", "Alert", "Aviso"},
    {"SectionIgnoresCase", "[messages]\nAlert=Aviso\n", "MESSAGES", "Alert", "Aviso"},
    {"KeyIgnoresCase", "[Messages]\nALERT=Aviso\n", "Messages", "alert", "Aviso"},
    {"MissingKey", "[Messages]\nAlert=Aviso\n", "Messages", "New", std::nullopt},
    {"MissingSection", "[Messages]\nAlert=Aviso\n", "Translations", "Alert", std::nullopt},
    {"KeyInOtherSection", "[A]\nx=1\n[B]\ny=2\n", "A", "y", std::nullopt},
    {"FirstOccurrenceWins", "[S]\nk=first\nk=second\n", "S", "k", "first"},
    {"FirstOccurrenceWinsAcrossCase", "[S]\nKey=first\nKEY=second\n", "S", "key", "first"},
    {"RepeatedSectionContinues", "[S]\na=1\n[T]\n[s]\nb=2\na=3\n", "S", "b", "2"},
    {"RepeatedSectionKeepsFirstValue", "[S]\na=1\n[T]\n[s]\na=3\n", "S", "a", "1"},
    {"EmptyValueIsPresent", "[S]\nk=\n", "S", "k", ""},
    {"BlanksTrimmed", "[S]\n  k \t=  some value \t\n", "S", "k", "some value"},
    {"BlanksInsideValueKept", "[S]\nk=a  b\n", "S", "k", "a  b"},
    {"BlanksAroundSectionName", "  [  S  ]  \nk=v\n", "S", "k", "v"},
    {"EqualsInsideValue", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"QuotesKept", "[S]\nk=\"quoted\"\n", "S", "k", "\"quoted\""},
    {"MarkupKept", "[S]\nk=<b>Save</b> it?\n", "S", "k", "<b>Save</b> it?"},
    {"CommentLineIgnored", "[S]\n;k=comment\nk=real\n", "S", "k", "real"},
    {"IndentedCommentIgnored", "[S]\n  ;k=comment\n", "S", ";k", std::nullopt},
    {"LineWithoutEqualsIgnored", "[S]\njust text\nk=v\n", "S", "just text", std::nullopt},
    {"LineWithoutEqualsKeepsSection", "[S]\njust text\nk=v\n", "S", "k", "v"},
    {"EmptyKeyIgnored", "[S]\n=v\n", "S", "", std::nullopt},
    {"EntryBeforeAnySectionIgnored", "k=v\n[S]\n", "S", "k", std::nullopt},
    {"UnclosedHeaderIsNotASection", "[S]\n[T\nk=v\n", "S", "k", "v"},
    {"TextAfterHeaderIgnored", "[S] trailing\nk=v\n", "S", "k", "v"},
    {"CrLfLineEnds", "[S]\r\na=1\r\nb=2\r\n", "S", "b", "2"},
    {"CrOnlyLineEnds", "[S]\ra=1\rb=2\r", "S", "b", "2"},
    {"CrOnlyValueHasNoCr", "[S]\ra=1\rb=2\r", "S", "a", "1"},
    {"MixedLineEnds", "[S]\na=1\r\nb=2\rc=3", "S", "c", "3"},
    {"NoFinalLineEnd", "[S]\nk=v", "S", "k", "v"},
    {"BomSkipped", "\xEF\xBB\xBF[Messages]\nLngName=Espa\xC3\xB1ol\n", "Messages", "LngName", "Espa\xC3\xB1ol"},
    {"Utf8Kept", "[M]\nk=\xE2\x80\x9CHola\xE2\x80\x9D\n", "M", "k", "\xE2\x80\x9CHola\xE2\x80\x9D"},
    {"Windows1252Read", "[M]\nLngName=Espa\xF1ol\n", "M", "LngName", "Espa\xC3\xB1ol"},
    {"Windows1252HighRange", "[M]\nk=\x93hola\x94 \x80\n", "M", "k", "\xE2\x80\x9Chola\xE2\x80\x9D \xE2\x82\xAC"},
    {"Windows1252AfterBom", "\xEF\xBB\xBF[M]\nk=\xBFS\xED?\n", "M", "k", "\xC2\xBFS\xC3\xAD?"},
    {"Windows1252Key", "[M]\nA\xF1o=year\n", "M", "A\xC3\xB1o", "year"},
    {"ValueCappedAt2047Bytes", "[S]\nk=" + kLong2100 + "\n", "S", "k", std::string(2047, 'x')},
    {"ValueOf2047BytesWhole", "[S]\nk=" + std::string(2047, 'y') + "\n", "S", "k", std::string(2047, 'y')},
    {"CapNeverSplitsACharacter", "[S]\nk=" + kLongSplit + "\n", "S", "k", std::string(2046, 'a')},
    {"CapCountsWindows1252Bytes", "[S]\nk=" + std::string(2046, 'a') + "\xF1\xF1\n", "S", "k",
     std::string(2046, 'a') + "\xC3\xB1"},
    {"EmptyFile", "", "S", "k", std::nullopt},
};

// An empty fixture whose only job is to bind LookupCase rows to TEST_P.
class IniLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(IniLookup, FindsTheProfileValue)
{
    const auto &c = GetParam();
    // value returns an optional, so one comparison checks both absence and content.
    EXPECT_EQ(IniFile::parse(c.bytes).value(c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IniLookup, testing::ValuesIn(kLookupCases), caseName<LookupCase>);

// Keys come in first-seen order, each once, under the spelling it first had ("A" hides the later
// "a"). Keys of the repeated "[s]" header are included, and the section is looked up ignoring
// case. Comment lines and lines without "=" add none.
TEST(IniFile, KeysInFileOrderFirstSpellingOnce)
{
    const IniFile ini = IniFile::parse("[S]\nb=1\nA=2\na=3\n; c=4\nd\n[s]\ne=5\n");
    EXPECT_EQ(ini.keys("s"), (std::vector<std::string>{"b", "A", "e"}));
    // An unknown section gives an empty list, not an error.
    EXPECT_TRUE(ini.keys("Missing").empty());
}

TEST(IniFile, SectionsFoundIgnoringCase)
{
    const IniFile ini = IniFile::parse("[Translations]\n[Messages]\nk=v\n");
    EXPECT_TRUE(ini.hasSection("translations"));
    EXPECT_TRUE(ini.hasSection("MESSAGES"));
    EXPECT_FALSE(ini.hasSection("Other"));
}

// ---------------------------------------------------------------------------
// Loading from disk

class TempDir {
public:
    // Each test gets a folder named after its suite, test and the run's random seed, so tests do
    // not share files. A leftover folder of the same name is removed before the new one is
    // created.
    TempDir()
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() /
                 ("velmora-inifile-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // Removes the folder and everything written in it when the test ends.
    ~TempDir() { fs::remove_all(m_path); }
    // An empty name yields a path to the folder itself, which the folder test relies on.
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

TEST(IniFileLoad, ReadsTheFileBytes)
{
    TempDir dir;
    const std::string path = dir.file("spanish.lng");
    {
        std::ofstream out(path, std::ios::binary);
        out << "[Messages]\r\nLngName=Espa\xF1ol\r\n";
    }
    // A Windows-1252 byte read from disk converts as parse converts it, with section and key
    // matched ignoring case.
    EXPECT_EQ(IniFile::load(path).value("messages", "lngname"), "Espa\xC3\xB1ol");
}

TEST(IniFileLoad, MissingFileIsEmpty)
{
    TempDir dir;
    // A missing file loads as an empty IniFile rather than throwing.
    const IniFile ini = IniFile::load(dir.file("missing.lng"));
    EXPECT_FALSE(ini.hasSection("Messages"));
    EXPECT_EQ(ini.value("Messages", "Alert"), std::nullopt);
}

TEST(IniFileLoad, FolderInsteadOfFileIsEmpty)
{
    TempDir dir;
    EXPECT_FALSE(IniFile::load(dir.file("")).hasSection("Messages"));
}

// ---------------------------------------------------------------------------
// Encoding helpers

struct Utf8Case {
    std::string name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case &c, std::ostream *os) { *os << c.name; }

// Rejected inputs cover overlong two-, three- and four-byte forms, the surrogate range, code
// points above the last, an invalid lead byte, and missing or bad continuation bytes. A BOM alone
// counts as valid.
const Utf8Case kUtf8Cases[] = {
    {"Empty", "", true},
    {"Ascii", "plain text", true},
    {"TwoBytes", "Espa\xC3\xB1ol", true},
    {"ThreeBytes", "\xE2\x82\xAC", true},
    {"FourBytes", "\xF0\x9F\x98\x80", true},
    {"Bom", "\xEF\xBB\xBF", true},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
    {"LoneLatin1Byte", "Espa\xF1ol", false},
    {"LoneContinuation", "\x80", false},
    {"TruncatedAtEnd", "ab\xC3", false},
    {"TruncatedThreeBytes", "\xE2\x82", false},
    {"OverlongTwoBytes", "\xC0\xAF", false},
    {"OverlongThreeBytes", "\xE0\x80\xAF", false},
    {"OverlongFourBytes", "\xF0\x80\x80\xAF", false},
    {"Surrogate", "\xED\xA0\x80", false},
    {"AboveLastCodePoint", "\xF4\x90\x80\x80", false},
    {"InvalidLeadByte", "\xFF", false},
    {"BadContinuation", "\xE2\x28\xA1", false},
};

class ValidUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8, Table)
{
    const auto &c = GetParam();
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Table, ValidUtf8, testing::ValuesIn(kUtf8Cases), caseName<Utf8Case>);

// Bytes below 0x80 pass through, and 0xA0 to 0xFF map to the same code point. 0x80 to 0x9F follow
// the code page, except unassigned ones, which become control characters.
TEST(Windows1252ToUtf8, Table)
{
    struct Case {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\xF1", "\xC3\xB1"},
        {"\xA0", "\xC2\xA0"},
        {"\xFF", "\xC3\xBF"},
        {"\x80", "\xE2\x82\xAC"},
        {"\x9F", "\xC5\xB8"},
        {"\x81", "\xC2\x81"}, // unassigned: the control character of the same number
        {"\x9D", "\xC2\x9D"},
        {"\xBFQu\xE9?", "\xC2\xBFQu\xC3\xA9?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.utf8) << "bytes «" << c.bytes << "»";
}

// All 256 byte values, the unassigned ones included, must convert to valid UTF-8.
TEST(Windows1252ToUtf8, EveryByteGivesValidUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_TRUE(isValidUtf8(windows1252ToUtf8(all)));
}

// The result is the longest prefix of at most max bytes that ends on a character boundary. With
// max 2, "a" followed by a two-byte sequence gives just "a".
TEST(Utf8Prefix, Table)
{
    struct Case {
        std::string text;
        std::size_t max;
        std::string prefix;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xB1", 2, "a"},
        {"a\xC3\xB1", 3, "a\xC3\xB1"},
        {"a\xE2\x82\xAC", 3, "a"},
        {"a\xF0\x9F\x98\x80", 4, "a"},
        {"\xC3\xB1", 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8Prefix(c.text, c.max), c.prefix) << "«" << c.text << "» at " << c.max;
}

// Valid UTF-8 is returned as it is; anything else is read as Windows-1252 and converted.
TEST(Utf8FromDetected, ChoosesByValidity)
{
    EXPECT_EQ(utf8FromDetected("Espa\xC3\xB1ol"), "Espa\xC3\xB1ol");
    EXPECT_EQ(utf8FromDetected("Espa\xF1ol"), "Espa\xC3\xB1ol");
}

} // namespace
