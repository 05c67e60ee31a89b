/*
 * Splits text into lines, joins lines back with CR LF, and provides ASCII case helpers and
 * substring and field searches. splitLinesInto accepts CR LF, lone CR and lone LF as line ends,
 * while joinLinesInto writes CR LF after every line. isTextOfLines therefore tells whether joining
 * the lines would give back the text byte for byte.
 */
#include "text.h"

#include <cstring>

namespace velmora {

void splitLinesInto(std::string_view text, LineList &lines)
{
    LineFiller filler(lines);
    size_t start = 0;
    const size_t n = text.size();
    const char *p = text.data();
    while (start < n) {
        // The first CR, then the first LF before it: both searches are fast.
        const void *cr = std::memchr(p + start, '\r', n - start);
        // Example: for "a\nb\r\nc" the line ends are found at 1 and 3, and the lines are "a", "b"
        // and "c". A final line break adds no empty last line, because the loop stops when start
        // reaches the end.
        size_t i = cr ? static_cast<const char *>(cr) - p : n;
        if (const void *lf = std::memchr(p + start, '\n', i - start))
            i = static_cast<const char *>(lf) - p;
        filler.add(text.substr(start, i - start));
        // A CR LF pair counts as one line end; a lone CR or LF ends a line by itself.
        if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    filler.finish();
}

LineList splitLines(std::string_view text)
{
    LineList lines;
    splitLinesInto(text, lines);
    return lines;
}

bool isTextOfLines(std::string_view text, const LineList &lines)
{
    size_t pos = 0;
    for (const auto &line : lines) {
        // Every line must be followed by CR LF. Any text after the last pair makes the final
        // position check fail.
        if (text.substr(pos, line.size()) != line || text.substr(pos + line.size(), 2) != kCrLf)
            return false;
        pos += line.size() + 2;
    }
    return pos == text.size();
}

void joinLinesInto(const LineList &lines, std::string &text)
{
    // Two bytes per line are added for CR LF, so the single reserve is the exact final size.
    size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    text.clear();
    text.reserve(total);
    for (const auto &l : lines) {
        text += l;
        text += kCrLf;
    }
}

std::string joinLines(const LineList &lines)
{
    std::string out;
    joinLinesInto(lines, out);
    return out;
}

std::string toLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = lowerAscii(c);
    return out;
}

std::string toUpper(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = upperAscii(c);
    return out;
}

// Equal lengths plus a case-insensitive prefix match mean the whole strings match.
bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

size_t findNoCase(std::string_view hay, std::string_view needle, size_t from)
{
    // An empty needle is found at `from` when `from` lies within the text or at its end.
    if (needle.empty())
        return from <= hay.size() ? from : std::string_view::npos;
    if (hay.size() < needle.size())
        return std::string_view::npos;
    // Both cases of the first character are compared cheaply before the full comparison. When
    // `from` is past `last`, the loop does not run and npos is returned.
    const char first = lowerAscii(needle[0]);
    const char firstUp = upperAscii(needle[0]);
    const size_t last = hay.size() - needle.size();
    for (size_t i = from; i <= last; ++i) {
        const char c = hay[i];
        if ((c == first || c == firstUp) && startsWithNoCase(hay.substr(i), needle))
            return i;
    }
    return std::string_view::npos;
}

bool containsNoCase(std::string_view hay, std::string_view needle)
{
    return findNoCase(hay, needle) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    // An empty `from` would match at every position, so the text is returned unchanged.
    if (from.empty())
        return std::string(text);
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search resumes after the match, so replaced text is never searched again. For
        // example, "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Fields are numbered from 1. FieldOf("a|b|c", 2, '|') gives "b". Field 4 of that text, an n below
// 1, or an empty field as in "a||c" all give an empty string. The last field runs to the end of
// the text.
std::string FieldOf(std::string_view text, int n, char separator)
{
    if (n < 1)
        return {};
    size_t start = 0;
    for (int field = 1;; ++field) {
        const size_t end = text.find(separator, start);
        if (field == n)
            return std::string(
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
}

} // namespace velmora
