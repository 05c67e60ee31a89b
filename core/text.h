#pragma once
// Byte-string helpers shared by the whole core. Stylesheet text is never
// decoded: only ASCII letters are ever case-folded, every other byte is kept.

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A line list as the editor's memos hold it: reading a text splits at CR LF,
// LF or CR; the text of a list is every line followed by CR LF.
using LineList = std::vector<std::string>;

inline constexpr std::string_view kCrLf = "\r\n";

LineList splitLines(std::string_view text);

// Fills a line list from its start, reusing the strings it already holds;
// finish() drops the lines left over.
class LineFiller {
public:
    explicit LineFiller(LineList &lines)
        : m_lines(lines)
    {
    }
    void add(std::string_view line)
    {
        if (m_count < m_lines.size())
            m_lines[m_count].assign(line);
        else
            m_lines.emplace_back(line);
        ++m_count;
    }
    void finish() { m_lines.resize(m_count); }

private:
    LineList &m_lines;
    size_t m_count = 0;
};
// The same, reusing the strings already in `lines` (no allocation when the
// list held lines at least as long before).
void splitLinesInto(std::string_view text, LineList &lines);
std::string joinLines(const LineList &lines);
// The same into `text`, reusing its buffer.
void joinLinesInto(const LineList &lines, std::string &text);
// True when `text` is exactly the text of `lines`.
bool isTextOfLines(std::string_view text, const LineList &lines);

// A blank is any byte up to and including the space, as the classic trim
// functions treat them.
inline bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
inline bool allBlank(std::string_view s)
{
    for (char c : s)
        if (!isBlank(c))
            return false;
    return true;
}
inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);

inline std::string_view trimmedLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.substr(i);
}

inline std::string_view trimmedRight(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

inline std::string_view trimmed(std::string_view s) { return trimmedRight(trimmedLeft(s)); }

inline bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(s[i]) != lowerAscii(prefix[i]))
            return false;
    return true;
}
bool equalsNoCase(std::string_view a, std::string_view b);
// Position of the first occurrence of needle in hay, ASCII case ignored.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from = 0);
bool containsNoCase(std::string_view hay, std::string_view needle);

// Replaces every occurrence of `from` (non-overlapping, left to right).
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The n-th field (1-based) of a text split at one separator character. No
// trimming; out of range gives an empty text.
std::string FieldOf(std::string_view text, int n, char separator);

} // namespace velmora
