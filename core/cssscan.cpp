// Scanning the opaque regions of stylesheet text (see cssscan.h).

#include "cssscan.h"

#include "text.h"

#include <bit>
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

// Bytes that end a plain stretch inside a string or a parenthesised group,
// and those a search for comments stops at.
struct StopBytes {
    bool inString[256] = {};
    bool inParens[256] = {};
    bool comment[256] = {}; // comment markers and opaque openers
    constexpr StopBytes()
    {
        for (unsigned char c : std::string_view("\"'\\\n\r\f"))
            inString[c] = true;
        for (unsigned char c : std::string_view("()\"'\\/"))
            inParens[c] = true;
        for (unsigned char c : std::string_view("/*\"'\\("))
            comment[c] = true;
    }
};
constexpr StopBytes kStops;

} // namespace

size_t skipString(std::string_view text, size_t i, bool &closed)
{
    closed = false;
    const char quote = text[i];
    const size_t n = text.size();
    const char *p = text.data();
    size_t j = i + 1;
    while (j < n) {
        j = skipToStop(text, j, kStops.inString);
        if (j >= n)
            break;
        const char c = p[j];
        if (c == quote) {
            closed = true;
            return j + 1;
        }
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

size_t skipOpaque(std::string_view text, size_t i)
{
    const size_t n = text.size();
    const char *p = text.data();
    switch (p[i]) {
    case '"':
    case '\'': {
        bool closed = false;
        return skipString(text, i, closed);
    }
    case '\\':
        return i + 2 < n ? i + 2 : n;
    case '/':
        return i + 1 < n && p[i + 1] == '*' ? skipComment(text, i) : i + 1;
    case '(': {
        bool needsCare = false;
        return skipParens(text, i, needsCare);
    }
    default:
        return i + 1;
    }
}

void appendGroupAsOneLine(std::string &out, std::string_view group)
{
    const size_t n = group.size();
    size_t copyStart = 0;
    int depth = 0;      // parentheses open
    char openQuote = 0; // a string left open at the end
    bool openComment = false;
    for (size_t j = 0; j < n;) {
        const char c = group[j];
        if (c == '"' || c == '\'') {
            bool closed = false;
            const size_t end = skipString(group, j, closed);
            if (!closed && end < n && (group[end] == '\r' || group[end] == '\n')) {
                const size_t after = end + (group[end] == '\r' && end + 1 < n && group[end + 1] == '\n' ? 2 : 1);
                appendAsOneLine(out, group.substr(copyStart, end - copyStart));
                out.append(group.substr(end, after - end));
                copyStart = j = after;
                continue;
            }
            openQuote = !closed && end >= n ? c : 0;
            j = end;
        } else if (c == '/' && j + 1 < n && group[j + 1] == '*') {
            const size_t end = skipComment(group, j);
            openComment = !isClosedComment(group, j, end);
            j = end;
        } else if (c == '\\') {
            j = skipOpaque(group, j);
        } else {
            depth += c == '(' ? 1 : c == ')' && depth > 0 ? -1 : 0;
            ++j;
        }
    }
    appendAsOneLine(out, group.substr(copyStart));
    // What runs to the end of the text is closed there, as the end of a
    // file closes it: written after it, the rest of the sheet would be in it.
    if (openComment)
        closeComment(out);
    if (depth > 0) {
        if (openQuote)
            out += openQuote;
        out.append(size_t(depth), ')');
    }
}

size_t skipParens(std::string_view text, size_t i, bool &needsCare)
{
    const size_t n = text.size();
    const char *p = text.data();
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
        } else if (c == '"' || c == '\'') {
            bool closed = false;
            j = skipString(text, j, closed);
            needsCare = needsCare || (!closed && j < n);
        } else {
            j = skipOpaque(text, j); // an escape or a comment: never another "("
        }
    }
    needsCare = true; // left open: closed where it is read
    return n;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// The high bit of each byte of x below 14 (TAB, LF and CR are) is set, and
// possibly that of a byte right above such a byte; none when no byte is.
inline uint64_t bytesBelow14(uint64_t x) { return (x - kOnes * 14) & ~x & kHighs; }

inline uint64_t load8(const char *p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The first position at or after i of a byte below 14, or of a byte right
// above one; n when there is none. Eight bytes at a time.
inline size_t findLowByte(const char *p, size_t i, size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8)
            if (const uint64_t m = bytesBelow14(load8(p + i)))
                return i + std::countr_zero(m) / 8;
        if (i < n && n >= 8) {
            // The last eight bytes, without those before i.
            const size_t skip = i - (n - 8);
            const uint64_t m = bytesBelow14(load8(p + n - 8)) & (~uint64_t(0) << (8 * skip));
            return m ? n - 8 + std::countr_zero(m) / 8 : n;
        }
    }
    while (i < n && static_cast<unsigned char>(p[i]) >= 14)
        ++i;
    return i;
}

} // namespace

void appendAsOneLine(std::string &out, std::string_view piece)
{
    // Copied whole, then mended where a byte below 14 is: most pieces hold
    // none, or only blanks to put in place.
    const size_t start = out.size();
    const size_t n = piece.size();
    const char *p = piece.data();
    out.append(piece);
    char *to = out.data() + start;
    size_t merged = 0; // CR LF pairs made one blank so far: the copy lags behind by as many bytes
    for (size_t i = findLowByte(p, 0, n); i < n;) {
        const char c = p[i];
        size_t next = i + 1;
        if (c == '\r' || c == '\n' || c == '\t') {
            to[i - merged] = ' ';
            if (c == '\r' && next < n && p[next] == '\n') {
                ++next;
                ++merged;
            }
        } else {
            to[i - merged] = c;
        }
        const size_t low = findLowByte(p, next, n);
        if (merged)
            std::memmove(to + next - merged, p + next, low - next);
        i = low;
    }
    if (merged)
        out.resize(start + n - merged);
}

namespace {

struct LineStops {
    bool stops[256] = {};
    constexpr LineStops()
    {
        for (unsigned char c : std::string_view("\r\n/\"'\\()"))
            stops[c] = true;
    }
};
constexpr LineStops kLineStops;

} // namespace

size_t declarationLineEnd(std::string_view text, size_t i, bool crLfOnly, LineEnding *ending)
{
    const size_t n = text.size();
    LineEnding state;
    auto done = [&](size_t end) {
        if (ending)
            *ending = state;
        return end;
    };
    size_t j = i;
    for (;;) {
        j = skipToStop(text, j, kLineStops.stops);
        if (j >= n)
            return done(n);
        const char c = text[j];
        if (isLineBreak(c)) {
            const bool crLf = c == '\r' && j + 1 < n && text[j + 1] == '\n';
            if (state.openQuote && state.openParens) {
                // The break that ends a string inside parentheses is the
                // line's own: the group goes on after it.
                state.openQuote = 0;
                j += crLf ? 2 : 1;
                continue;
            }
            if (!crLfOnly || crLf)
                return done(j);
            state.openQuote = 0; // a lone CR or LF inside the line ended the string
            ++j;
        } else if (c == '/') {
            if (j + 1 < n && text[j + 1] == '*') {
                const size_t end = skipComment(text, j);
                if (!isClosedComment(text, j, end)) {
                    state.openComment = true;
                    return done(n);
                }
                j = end;
            } else {
                ++j;
            }
            state.openQuote = 0;
        } else if (c == '\\') {
            // An escape takes the next byte, but never the line break.
            j += j + 1 < n && !isLineBreak(text[j + 1]) ? 2 : 1;
            state.openQuote = 0;
        } else if (c == '(' || c == ')') {
            if (c == '(')
                ++state.openParens;
            else if (state.openParens > 0)
                --state.openParens;
            state.openQuote = 0;
            ++j;
        } else {
            // A string ends at its quote or its line's end: no line break of
            // a declarations text is escaped, as reading made each line one.
            size_t k = j + 1;
            while (k < n && text[k] != c && !isLineBreak(text[k]) && text[k] != '\f')
                k += text[k] == '\\' && k + 1 < n && !isLineBreak(text[k + 1]) ? 2 : 1;
            const bool closed = k < n && text[k] == c;
            j = closed ? k + 1 : k;
            // A form feed ends a string too, but no line.
            state.openQuote = closed || (j < n && text[j] == '\f') ? 0 : c;
        }
    }
}

bool holdsComment(std::string_view text)
{
    for (size_t i = text.find('*'); i != std::string_view::npos; i = text.find('*', i + 1))
        if ((i > 0 && text[i - 1] == '/') || (i + 1 < text.size() && text[i + 1] == '/'))
            return true;
    return false;
}

size_t findOutsideOpaque(std::string_view text, char c)
{
    for (size_t i = 0; i < text.size();) {
        if (text[i] == c)
            return i;
        i = opensOpaque(text, i) ? skipOpaque(text, i) : i + 1;
    }
    return std::string_view::npos;
}

bool onlyBlanksAndComments(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        if (i + 1 < text.size() && text[i] == '/' && text[i + 1] == '*')
            i = skipComment(text, i);
        else if (isBlank(text[i]))
            ++i;
        else
            return false;
    }
    return true;
}

bool isCommentLine(std::string_view line)
{
    const std::string_view rest = trimmedLeft(line);
    return rest.starts_with("/*") && onlyBlanksAndComments(rest);
}

bool holdsBrokenString(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            bool closed = false;
            i = skipString(text, i, closed);
            if (!closed && i < text.size() && !allBlank(text.substr(i)))
                return true;
        } else {
            i = opensOpaque(text, i) && c != '(' ? skipOpaque(text, i) : i + 1;
        }
    }
    return false;
}

namespace {

// Appends a string as one line: a backslash and the line break after it
// stand for nothing inside a string, so both go (as a blank the pair would
// become an escaped blank, a character of the string).
void appendStringAsOneLine(std::string &out, std::string_view string)
{
    size_t copyStart = 0;
    for (size_t i = 0; i < string.size(); ++i) {
        if (string[i] != '\\' || i + 1 >= string.size())
            continue;
        if (!isLineBreak(string[i + 1])) {
            ++i; // an escape of anything else
            continue;
        }
        appendAsOneLine(out, string.substr(copyStart, i - copyStart));
        i += string[i + 1] == '\r' && i + 2 < string.size() && string[i + 2] == '\n' ? 2 : 1;
        copyStart = i + 1;
    }
    appendAsOneLine(out, string.substr(copyStart));
}

} // namespace

void appendKeepingComments(std::string &out, std::string_view text)
{
    const size_t n = text.size();
    size_t copyStart = 0;
    size_t i = 0;
    while (i < n) {
        i = skipToStop(text, i, kStops.comment);
        if (i >= n)
            break;
        if (opensComment(text, i)) {
            appendAsOneLine(out, text.substr(copyStart, i - copyStart));
            const size_t end = skipComment(text, i);
            out.append(text.substr(i, end - i));
            if (!isClosedComment(text, i, end))
                closeComment(out);
            i = copyStart = end;
        } else if (text[i] == '"' || text[i] == '\'') {
            bool closed = false;
            const size_t end = skipString(text, i, closed);
            if (!closed && end < n && !allBlank(text.substr(end))) {
                // The break that ends a string left open stays: as a blank
                // it would let the string run into what follows.
                appendAsOneLine(out, text.substr(copyStart, end - copyStart));
                const size_t after = end + (text[end] == '\r' && end + 1 < n && text[end + 1] == '\n' ? 2 : 1);
                out.append(text.substr(end, after - end));
                i = copyStart = after;
                continue;
            }
            if (holdsEscapedBreak(text.substr(i, end - i))) {
                appendAsOneLine(out, text.substr(copyStart, i - copyStart));
                appendStringAsOneLine(out, text.substr(i, end - i));
                copyStart = end;
            }
            i = end;
        } else if (text[i] == '(') {
            bool needsCare = false;
            const size_t end = skipParens(text, i, needsCare);
            if (needsCare) {
                appendAsOneLine(out, text.substr(copyStart, i - copyStart));
                appendGroupAsOneLine(out, text.substr(i, end - i));
                copyStart = end;
            }
            i = end;
        } else if (opensOpaque(text, i)) {
            const size_t end = skipOpaque(text, i);
            if (text[end - 1] == '\r' && end < n && text[end] == '\n') {
                // An escaped CR: it and the LF after it are two line breaks.
                appendAsOneLine(out, text.substr(copyStart, end - copyStart));
                copyStart = end;
            }
            i = end;
        } else {
            ++i; // a "*" outside a comment
        }
    }
    appendAsOneLine(out, text.substr(copyStart));
}

std::string StripComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t copyStart = 0;
    size_t i = 0;
    while (i < n) {
        i = skipToStop(text, i, kStops.comment);
        if (i >= n)
            break;
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            out.append(text.substr(copyStart, i - copyStart));
            i = skipComment(text, i);
            copyStart = i;
        } else if (c == '*' && i + 1 < n && text[i + 1] == '/') {
            out.append(text.substr(copyStart, i - copyStart));
            i += 2;
            copyStart = i;
        } else if (opensOpaque(text, i)) {
            i = skipOpaque(text, i);
        } else {
            ++i;
        }
    }
    out.append(text.substr(copyStart));
    return out;
}

} // namespace velmora
