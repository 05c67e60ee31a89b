/*
 * Tests the text layer that turns stylesheet bytes into text and back. detectEncoding picks UTF-8
 * for input that is well-formed UTF-8, including empty input and a leading byte-order mark, and
 * picks Windows-1252 for anything else. decodeText and encodeText convert between bytes and
 * QString in the chosen encoding, and Windows-1252 must round-trip all 256 byte values.
 * loadDocumentText reads a file, detects its encoding and decodes it, and throws FileError for a
 * missing file. editorBytes and documentBytes give the UTF-8 bytes shown in text widgets, and
 * those bytes must agree with decodeText and encodeText.
 */
#include "document/documenttext.h"

#include "core/fileinput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace velmora;

namespace {

// Returns the 256 byte values 0 to 255 in ascending order, so one string exercises every
// single-byte code.
std::string allBytes()
{
    std::string bytes;
    // Values above 127 are stored through a char cast, so the string holds the raw byte whether
    // char is signed or not.
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// Writes the bytes raw: the file is opened without the Text flag, so the "\r\n" line ends in the
// stylesheets below reach disk unchanged.
void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Checks that the whole buffer was written, not just a prefix.
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

} // namespace

// Empty and pure ASCII input count as UTF-8, and so does a leading byte-order mark. Each malformed
// form falls back to Windows-1252: a lone high byte, an overlong NUL, an encoded surrogate, a code
// point above U+10FFFF, a sequence cut off at the end, or a stray continuation byte.
TEST(DetectEncoding, Table)
{
    struct Case {
        const char *name;
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"empty", "", TextEncoding::Utf8},
        {"ascii", "p { color: red; }", TextEncoding::Utf8},
        {"two-byte sequence", "Caf\xC3\xA9", TextEncoding::Utf8},
        {"four-byte sequence", "\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"byte-order mark", "\xEF\xBB\xBFp{}", TextEncoding::Utf8},
        {"latin letter", "Caf\xE9", TextEncoding::Windows1252},
        {"euro sign byte", "\x80", TextEncoding::Windows1252},
        {"overlong NUL", "\xC0\x80", TextEncoding::Windows1252},
        {"encoded surrogate", "\xED\xA0\x80", TextEncoding::Windows1252},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1252},
        {"cut off at the end", "a\xE2\x82", TextEncoding::Windows1252},
        {"lone continuation byte", "a\x80z", TextEncoding::Windows1252},
    };
    // The case name is streamed into the failure message, so a failing row names itself.
    for (const auto &c : cases)
        EXPECT_EQ(detectEncoding(c.bytes), c.expected) << c.name;
}

TEST(DecodeText, Utf8DropsTheByteOrderMark)
{
    // The three byte-order-mark bytes decode to nothing, leaving only "p".
    EXPECT_EQ(decodeText("\xEF\xBB\xBFp", TextEncoding::Utf8), QStringLiteral("p"));
    EXPECT_EQ(decodeText("Caf\xC3\xA9", TextEncoding::Utf8), QStringLiteral(u"Caf\u00E9"));
}

// Bytes that map to a letter are decoded to it, for example 0x80 to the euro sign and 0x8A to
// U+0160. The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D decode to the code point with the same number,
// which is what lets every byte round-trip further down.
TEST(DecodeText, Windows1252Table)
{
    struct Case {
        char byte;
        char16_t expected;
    } cases[] = {
        {'\x41', u'A'},      {'\x80', u'\u20AC'}, {'\x81', u'\u0081'}, {'\x8A', u'\u0160'}, {'\x8D', u'\u008D'},
        {'\x8F', u'\u008F'}, {'\x90', u'\u0090'}, {'\x92', u'\u2019'}, {'\x9D', u'\u009D'}, {'\x9F', u'\u0178'},
        {'\xA0', u'\u00A0'}, {'\xE9', u'\u00E9'}, {'\xFF', u'\u00FF'},
    };
    for (const auto &c : cases) {
        const QString text = decodeText(std::string(1, c.byte), TextEncoding::Windows1252);
        // Each single byte must become exactly one UTF-16 unit before its value is compared.
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), c.expected) << "byte " << int(static_cast<unsigned char>(c.byte));
    }
}

TEST(DecodeText, NulBytesAreKept)
{
    // The length argument is needed: built from the literal alone, the string would stop at the
    // embedded NUL.
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(decodeText(bytes, TextEncoding::Utf8).size(), 3);
    EXPECT_EQ(decodeText(bytes, TextEncoding::Windows1252).size(), 3);
}

TEST(EncodeText, EveryWindows1252ByteRoundTrips)
{
    const std::string bytes = allBytes();
    // Relies on every byte decoding to a distinct character that encodes back to the same byte,
    // including the five bytes mapped to same-numbered code points.
    EXPECT_EQ(encodeText(decodeText(bytes, TextEncoding::Windows1252), TextEncoding::Windows1252), bytes);
}

TEST(EncodeText, Windows1252ReplacesWhatItCannotHold)
{
    // U+0100 has no byte in the table. U+0080 has none either, because byte 0x80 decodes to the
    // euro sign rather than U+0080, so the result is two question marks.
    EXPECT_EQ(encodeText(QStringLiteral(u"\u0100\u0080"), TextEncoding::Windows1252), "??");
    // A character outside the basic plane is one "?", not one per surrogate.
    EXPECT_EQ(encodeText(QStringLiteral(u"a\U0001F600b"), TextEncoding::Windows1252), "a?b");
}

TEST(EncodeText, Utf8RoundTrips)
{
    // Mixes one-, two-, three- and four-byte sequences, so each sequence length survives the round
    // trip.
    const std::string bytes = "a \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(encodeText(decodeText(bytes, TextEncoding::Utf8), TextEncoding::Utf8), bytes);
}

TEST(LoadDocumentText, DecodesAUtf8Stylesheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("utf8.css"));
    // CRLF line ends and a two-byte UTF-8 letter, so detection has to look past plain ASCII.
    writeFile(path, "p\r\n{\r\n  font-family: \"Caf\xC3\xA9\";\r\n}\r\n");

    const DocumentText document = loadDocumentText(path);
    EXPECT_EQ(document.encoding, TextEncoding::Utf8);
    // The decoded text is printed on failure to show what the letter became.
    EXPECT_TRUE(document.text.contains(QStringLiteral(u"Caf\u00E9"))) << document.text.toStdString();
}

TEST(LoadDocumentText, FallsBackToWindows1252)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cp1252.css"));
    // 0xE9 and 0x80 are not valid UTF-8 here, so detection falls back. They must decode to é and
    // the euro sign.
    writeFile(path, "p\r\n{\r\n  font-family: \"Caf\xE9 \x80\";\r\n}\r\n");

    const DocumentText document = loadDocumentText(path);
    EXPECT_EQ(document.encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(document.text.contains(QStringLiteral(u"Caf\u00E9 \u20AC"))) << document.text.toStdString();
}

TEST(LoadDocumentText, MissingFileNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing.css"));
    // Falling through to FAIL means no exception was thrown. An exception of another type escapes
    // the try and fails the test as well.
    try {
        loadDocumentText(path);
        FAIL() << "no error for a missing file";
    } catch (const FileError &error) {
        // Only checks that the message contains the file name, not its exact wording.
        EXPECT_NE(std::string(error.what()).find("missing.css"), std::string::npos) << error.what();
    }
}

// The bytes the text widgets are given and read back agree with decodeText
// and encodeText, which they replace for whole stylesheets.
TEST(EditorBytes, AgreeWithDecodingAndRoundTrip)
{
    // The same mixed one- to four-byte string as the UTF-8 round trip above.
    const std::string utf8 = "a \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    struct Case {
        const char *what;
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-8", utf8, TextEncoding::Utf8},
        {"UTF-8 with NUL bytes", std::string("a\0b{c:\0}", 8), TextEncoding::Utf8},
        {"Windows-1252, every byte", allBytes(), TextEncoding::Windows1252},
        {"empty", "", TextEncoding::Utf8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // shown is what the text widget receives. Read as UTF-8, it must equal decodeText's
        // result, and documentBytes must turn it back into the original bytes exactly.
        const std::string shown = editorBytes(c.bytes, c.encoding);
        EXPECT_EQ(QString::fromUtf8(shown.data(), qsizetype(shown.size())), decodeText(c.bytes, c.encoding));
        EXPECT_EQ(documentBytes(shown, c.encoding), c.bytes);
    }
}

TEST(EditorBytes, Utf8DropsTheByteOrderMarkOnly)
{
    // A byte-order mark is removed only at the very start. The next check keeps one that sits
    // after "a", and the closing check feeds "\xC4\x80", the UTF-8 for U+0100, which Windows-1252
    // cannot hold.
    EXPECT_EQ(editorBytes("\xEF\xBB\xBF"
                          "a{}",
                          TextEncoding::Utf8),
              "a{}");
    EXPECT_EQ(editorBytes("a\xEF\xBB\xBF{}", TextEncoding::Utf8), "a\xEF\xBB\xBF{}");
    // What Windows-1252 cannot hold becomes "?", as encodeText does.
    EXPECT_EQ(documentBytes("\xC4\x80", TextEncoding::Windows1252), "?");
}
