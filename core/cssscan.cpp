#include "cssscan.h"

#include <cstring>

namespace velmora {

size_t skipComment(std::string_view text, size_t i)
{
    const size_t close = text.find("*/", i + 2);
    return close == std::string_view::npos ? text.size() : close + 2;
}

static size_t skipString(std::string_view text, size_t i)
{
    const char quote = text[i];
    const size_t n = text.size();
    size_t j = i + 1;
    while (j < n) {
        const char c = text[j];
        if (c == quote)
            return j + 1;
        if (c == '\\') {
            // An escaped line break continues the string; CR LF counts as one.
            if (j + 2 < n && text[j + 1] == '\r' && text[j + 2] == '\n')
                j += 3;
            else
                j += 2;
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\f')
            return j; // an unclosed string ends with its line
        ++j;
    }
    return n;
}

size_t skipOpaque(std::string_view text, size_t i)
{
    const size_t n = text.size();
    switch (text[i]) {
    case '"':
    case '\'':
        return skipString(text, i);
    case '\\':
        return i + 2 < n ? i + 2 : n;
    case '/':
        return skipComment(text, i);
    case '(': {
        int depth = 1;
        size_t j = i + 1;
        while (j < n) {
            const char c = text[j];
            if (c == ')') {
                if (--depth == 0)
                    return j + 1;
                ++j;
            } else if (c == '(') {
                ++depth;
                ++j;
            } else if (c == '"' || c == '\'' || c == '\\' || (c == '/' && j + 1 < n && text[j + 1] == '*')) {
                j = skipOpaque(text, j); // never another "(": no deep recursion
            } else {
                ++j;
            }
        }
        return n;
    }
    default:
        return i + 1;
    }
}

void appendAsOneLine(std::string &out, std::string_view piece)
{
    const size_t n = piece.size();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = piece[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            out.append(piece.data() + start, i - start);
            out.push_back(' ');
            if (c == '\r' && i + 1 < n && piece[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    out.append(piece.data() + start, n - start);
}

} // namespace velmora
