/*
 * Converts stylesheet text between bytes and QString in one of two encodings, UTF-8 or
 * Windows-1252. loadDocumentText parses a file into a Stylesheet and takes its text from getCss.
 * It picks UTF-8 when those bytes decode without error and Windows-1252 otherwise, and returns
 * that encoding beside the decoded text; encodeText writes text back out in a given encoding.
 */
#include "documenttext.h"

#include "core/cssparse.h"
#include "core/stylesheet.h"
#include "core/writer.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include <array>

namespace velmora {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

QByteArrayView viewOf(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

char cp1252ByteOf(char16_t unit)
{
    // Units below 0x80 and in 0xA0..0xFF are the same byte in Windows-1252. The rest are searched
    // in kCp1252High, where index i stands for byte 0x80 + i, the inverse of decodeText's lookup.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    // Any unit the code page cannot hold, a lone surrogate included, becomes '?'.
    return '?';
}

} // namespace

TextEncoding detectEncoding(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Only the error flag is read and the decoded text is thrown away. Empty input raises no
    // error, so it counts as UTF-8.
    const QString ignored = decoder(viewOf(bytes));
    return decoder.hasError() ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

QString decodeText(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        return decoder(viewOf(bytes));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x41 stays U+0041, while a byte in 0x80..0x9F is replaced by kCp1252High[byte -
        // 0x80].
        text.append(QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte)));
    }
    return text;
}

std::string encodeText(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        const QByteArray utf8 = text.toUtf8();
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair is one character outside the code page: one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // For a pair, ch is still the high surrogate, which cp1252ByteOf turns into '?'.
        bytes.push_back(cp1252ByteOf(ch.unicode()));
    }
    return bytes;
}

DocumentText loadDocumentText(const QString &fileName)
{
    Stylesheet sheet;
    ParseFile(sheet, QFile::encodeName(fileName).toStdString());
    const std::string bytes = getCss(sheet);
    const TextEncoding encoding = detectEncoding(bytes);
    return {decodeText(bytes, encoding), encoding};
}

} // namespace velmora
