#include "cssscan.h"

#include <cstdint>
#include <cstring>

namespace velmora {

size_t skipComment(std::string_view text, size_t i)
{
    // Look for the "/" of the closer: banners of "*" make a search for "*" slow.
    const size_t n = text.size();
    for (size_t j = i + 3; j < n;) {
        const void *slash = std::memchr(text.data() + j, '/', n - j);
        if (!slash)
            break;
        j = static_cast<const char *>(slash) - text.data();
        if (text[j - 1] == '*')
            return j + 1;
        ++j;
    }
    return n;
}

namespace {

// Bytes that end a plain stretch inside a string or a parenthesised group.
struct StopBytes {
    bool inString[256] = {};
    bool inParens[256] = {};
    constexpr StopBytes()
    {
        for (unsigned char c : std::string_view("\"'\\\n\r\f"))
            inString[c] = true;
        for (unsigned char c : std::string_view("()\"'\\/"))
            inParens[c] = true;
    }
};
constexpr StopBytes kStops;

size_t skipString(std::string_view text, size_t i)
{
    const char quote = text[i];
    const size_t n = text.size();
    const char *p = text.data();
    size_t j = i + 1;
    while (j < n) {
        j = skipToStop(text, j, kStops.inString);
        if (j >= n)
            break;
        const char c = p[j];
        if (c == quote)
            return j + 1;
        if (c == '\\') {
            // An escaped line break continues the string; CR LF counts as one.
            j += (j + 2 < n && p[j + 1] == '\r' && p[j + 2] == '\n') ? 3 : 2;
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\f')
            return j; // an unclosed string ends with its line
        ++j;          // the other quote
    }
    return n;
}

} // namespace

size_t skipOpaque(std::string_view text, size_t i)
{
    const size_t n = text.size();
    const char *p = text.data();
    switch (p[i]) {
    case '"':
    case '\'':
        return skipString(text, i);
    case '\\':
        return i + 2 < n ? i + 2 : n;
    case '/':
        return i + 1 < n && p[i + 1] == '*' ? skipComment(text, i) : i + 1;
    case '(': {
        int depth = 1;
        size_t j = i + 1;
        while (j < n) {
            j = skipToStop(text, j, kStops.inParens);
            if (j >= n)
                break;
            const char c = p[j];
            if (c == ')') {
                if (--depth == 0)
                    return j + 1;
                ++j;
            } else if (c == '(') {
                ++depth;
                ++j;
            } else if (c == '/' && !(j + 1 < n && p[j + 1] == '*')) {
                ++j;
            } else {
                j = skipOpaque(text, j); // a string, escape or comment: never another "("
            }
        }
        return n;
    }
    default:
        return i + 1;
    }
}

// True when any of the eight bytes of x is below 14 (TAB, LF and CR are).
static inline bool hasByteBelow14(uint64_t x)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    return ((x - ones * 14) & ~x & highs) != 0;
}

void appendAsOneLine(std::string &out, std::string_view piece)
{
    const size_t n = piece.size();
    const char *p = piece.data();
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (!hasByteBelow14(word)) {
                i += 8;
                continue;
            }
        }
        const char c = p[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            out.append(p + start, i - start);
            out.push_back(' ');
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    out.append(p + start, n - start);
}

} // namespace velmora
