/*
 * Converts text between byte encodings and UTF-8. unicodeFormOf picks UTF-16 or UTF-32 in either
 * byte order from a leading mark. utf8FromUnicodeForm and unicodeFormFromUtf8 then convert code
 * unit by code unit, using unitAt and appendUnit for the byte order and appendUtf8 and
 * nextCodePoint for the UTF-8 side. Text without a mark is taken as UTF-8 when isValidUtf8 accepts
 * it, and as Windows-1252 otherwise. utf8ToWindows1252 converts back, and utf8Prefix cuts UTF-8
 * text only between characters.
 */
#include "encoding.h"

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

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The byte count follows the code point's range: U+00E9 gives 0xC3 0xA9. Code points above
// U+10FFFF are not checked here.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // Surrogates too: a lone one of a UTF-16 file is kept this way.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the UTF-8 sequence at `i` (surrogates accepted, as
// appendUtf8 writes them), moving `i` past it; a byte that starts no such
// sequence gives U+FFFD.
char32_t nextCodePoint(std::string_view utf8, std::size_t &i)
{
    const auto b = static_cast<unsigned char>(utf8[i++]);
    if (b < 0x80)
        return b;
    // 0xC2..0xDF lead 2 bytes, 0xE0..0xEF lead 3 and 0xF0..0xF4 lead 4. 0x80..0xC1 and 0xF5..0xFF
    // lead nothing, and neither does a sequence cut short by the end of the text.
    const int length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? (b <= 0xEF ? 3 : 0) : b >= 0xC2 ? 2 : 0;
    // On failure `i` has moved past the lead byte only, so each following continuation byte later
    // gives its own U+FFFD.
    if (length == 0 || utf8.size() - (i - 1) < std::size_t(length))
        return kReplacement;
    // 0x7F >> length keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07.
    char32_t code = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(utf8[i - 1 + k]);
        if (!isContinuation(c))
            return kReplacement;
        code = (code << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Overlong forms are rejected by the least value for each length: E0 80 80 decodes to 0, below
    // 0x800.
    if (code < least[length] || code > 0x10FFFF)
        return kReplacement;
    i += std::size_t(length - 1);
    return code;
}

// Every form other than the two UTF-16 ones counts as 4 bytes, so callers handle Utf8 before
// calling.
int unitBytes(UnicodeForm form) { return form == UnicodeForm::Utf16LE || form == UnicodeForm::Utf16BE ? 2 : 4; }

bool bigEndian(UnicodeForm form) { return form == UnicodeForm::Utf16BE || form == UnicodeForm::Utf32BE; }

// Precondition: at + unit size does not pass the end. For little-endian the last byte is read
// first, so 0x41 0x00 gives 0x0041.
char32_t unitAt(std::string_view bytes, std::size_t at, UnicodeForm form)
{
    const int size = unitBytes(form);
    char32_t unit = 0;
    for (int k = 0; k < size; ++k) {
        const auto byte = static_cast<unsigned char>(bytes[at + std::size_t(bigEndian(form) ? k : size - 1 - k)]);
        unit = (unit << 8) | byte;
    }
    return unit;
}

// For little-endian the low byte comes first: 0x20AC gives 0xAC 0x20.
void appendUnit(std::string &out, char32_t unit, UnicodeForm form)
{
    const int size = unitBytes(form);
    for (int k = 0; k < size; ++k) {
        const int shift = 8 * (bigEndian(form) ? size - 1 - k : k);
        out.push_back(static_cast<char>((unit >> shift) & 0xFF));
    }
}

std::string_view markOf(UnicodeForm form)
{
    switch (form) {
    case UnicodeForm::Utf16LE:
        return std::string_view("\xFF\xFE", 2);
    case UnicodeForm::Utf16BE:
        return std::string_view("\xFE\xFF", 2);
    case UnicodeForm::Utf32LE:
        return std::string_view("\xFF\xFE\0\0", 4);
    case UnicodeForm::Utf32BE:
        return std::string_view("\0\0\xFE\xFF", 4);
    case UnicodeForm::Utf8:
        break;
    }
    return {};
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Narrowing the second byte's range rejects overlong forms, surrogates and code points
        // above U+10FFFF, all of which nextCodePoint would accept: ED A0 80 fails because A0 is
        // above 9F.
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // overlong
            else if (b == 0xED)
                high = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90; // overlong
            else if (b == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the text makes the whole text invalid.
        if (n - i < length)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(p[i + k]))
                return false;
        }
        i += length;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // The reserve is a guess: each byte of 0x80 and up grows to two or three bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(c);
        else if (b < 0xA0)
            appendUtf8(out, kCp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

UnicodeForm unicodeFormOf(std::string_view bytes)
{
    // UTF-32's marks first: UTF-16 LE's is the start of UTF-32 LE's.
    for (const UnicodeForm form :
         {UnicodeForm::Utf32LE, UnicodeForm::Utf32BE, UnicodeForm::Utf16LE, UnicodeForm::Utf16BE}) {
        if (!bytes.starts_with(markOf(form)))
            continue;
        const std::size_t size = std::size_t(unitBytes(form));
        if (bytes.size() % size != 0)
            return UnicodeForm::Utf8; // not whole code units: kept as bytes
        if (size == 4) {
            // A single unit above U+10FFFF makes the whole text count as plain bytes.
            for (std::size_t at = size; at < bytes.size(); at += size) {
                if (unitAt(bytes, at, form) > 0x10FFFF)
                    return UnicodeForm::Utf8;
            }
        }
        return form;
    }
    return UnicodeForm::Utf8;
}

std::string utf8FromUnicodeForm(std::string_view bytes, UnicodeForm form)
{
    if (form == UnicodeForm::Utf8)
        return std::string(bytes);
    const std::size_t size = std::size_t(unitBytes(form));
    std::string out;
    out.reserve(bytes.size());
    // The mark is skipped. A partial unit at the end is dropped by the loop test, which
    // unicodeFormOf already rules out for the texts it picks.
    for (std::size_t at = markOf(form).size(); at + size <= bytes.size(); at += size) {
        char32_t code = unitAt(bytes, at, form);
        // A high surrogate followed by a low one is one character.
        if (size == 2 && code >= 0xD800 && code < 0xDC00 && at + 2 * size <= bytes.size()) {
            const char32_t low = unitAt(bytes, at + size, form);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += size;
            }
        }
        appendUtf8(out, code);
    }
    return out;
}

std::string unicodeFormFromUtf8(std::string_view utf8, UnicodeForm form)
{
    if (form == UnicodeForm::Utf8)
        return std::string(utf8);
    std::string out(markOf(form));
    out.reserve(utf8.size() * std::size_t(unitBytes(form)) + out.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = nextCodePoint(utf8, i);
        // U+1F600 splits into 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00. Surrogates read from
        // the UTF-8 are written as single units, so a lone one goes back as it came.
        if (unitBytes(form) == 2 && code >= 0x10000) {
            appendUnit(out, 0xD800 + ((code - 0x10000) >> 10), form);
            appendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), form);
        } else {
            appendUnit(out, code, form);
        }
    }
    return out;
}

std::string utf8FromDetected(std::string_view bytes)
{
    // Only text that passes the strict check is kept as it is; any other bytes are read as
    // Windows-1252.
    return isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
}

std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    // utf8[end] is the first byte cut off; while it is a continuation byte, the cut splits a
    // character. For 61 C3 A9 and maxBytes 2, end falls back to 1 and "a" is returned.
    std::size_t end = maxBytes;
    // Step back over the continuation bytes of a character the cut would split.
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    return utf8.substr(0, end);
}

std::string utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        // The decoding is lenient: the length comes from the lead byte alone, continuation bytes
        // are masked without checks, and a sequence cut short at the end uses the bytes there.
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < length && i + k < n; ++k)
            code = (code << 6) | (p[i + k] & 0x3F);
        i += length;
        char byte = '?';
        // Code points below 0x80 and from 0xA0 to 0xFF keep their value as a byte. Others are
        // looked up in the table, where index k gives byte 0x80 + k, and become '?' when absent.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            byte = static_cast<char>(code);
        } else {
            for (std::size_t k = 0; k < kCp1252High.size(); ++k)
                if (kCp1252High[k] == code)
                    byte = static_cast<char>(0x80 + k);
        }
        out.push_back(byte);
    }
    return out;
}

} // namespace velmora
