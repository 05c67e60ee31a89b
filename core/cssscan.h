#pragma once
// Regions of stylesheet text that hide braces, ";" and comment markers:
// comments, quoted strings, backslash escapes and parenthesised groups.
// Structure is always found on the text as read, before any line breaks
// are turned into blanks, because a quoted string ends at the end of its line.

#include <string>
#include <string_view>

namespace velmora {

// The first position at or after i whose byte `stops` marks (a table of 256
// flags); text.size() when there is none. The scanners' inner loop.
template <typename StopTable>
inline size_t skipToStop(std::string_view text, size_t i, const StopTable &stops)
{
    const size_t n = text.size();
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    // Four bytes a round: one test of the end for four of the table.
    for (; i + 4 <= n; i += 4) {
        if (stops[p[i]])
            return i;
        if (stops[p[i + 1]])
            return i + 1;
        if (stops[p[i + 2]])
            return i + 2;
        if (stops[p[i + 3]])
            return i + 3;
    }
    while (i < n && !stops[p[i]])
        ++i;
    return i;
}

// True for the bytes that break lines: CR and LF.
inline bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// True when text[i] begins a comment ("/*").
inline bool opensComment(std::string_view text, size_t i)
{
    return i + 1 < text.size() && text[i] == '/' && text[i + 1] == '*';
}

// True when text[i] begins an opaque region: "/*", a quote, a backslash or "(".
inline bool opensOpaque(std::string_view text, size_t i)
{
    const char c = text[i];
    return c == '"' || c == '\'' || c == '\\' || c == '(' || (c == '/' && i + 1 < text.size() && text[i + 1] == '*');
}

// Given text[i] opening an opaque region, the position just after it. A
// comment runs to the next "*/", a string to the next unescaped same quote
// or to its line end, an escape takes the next byte, and a parenthesised
// group (nesting counted) to its matching ")". Anything unclosed runs to the
// end of the text. Linear in the bytes skipped.
size_t skipOpaque(std::string_view text, size_t i);

// Given a quote at text[i], the position just after its string: after the
// next unescaped same quote, or at the line break or end of text where an
// unclosed string ends. `closed` tells which.
size_t skipString(std::string_view text, size_t i, bool &closed);

// Given "(" at text[i], the position just after its group (see skipOpaque).
// `needsCare` is set when a string inside it ends at a line break or the
// group is left open: it cannot simply be made one line.
size_t skipParens(std::string_view text, size_t i, bool &needsCare);

// Appends a parenthesised group as one line (see appendAsOneLine), except
// the line break that ends a string left open inside it: that one stays, as
// the group goes on after it and the string must not. A group left open at
// the end of the text is closed there, and a comment or string left open in
// it first.
void appendGroupAsOneLine(std::string &out, std::string_view group);

// Position just after the comment that starts at text[i] ("/*").
size_t skipComment(std::string_view text, size_t i);

// True when the comment text[start, end) (as skipComment found it) has its closer.
inline bool isClosedComment(std::string_view text, size_t start, size_t end)
{
    return end >= start + 4 && text[end - 2] == '*' && text[end - 1] == '/';
}

// Closes a comment left open at the end of `out`: whatever is written after
// it must not be swallowed by it.
inline void closeComment(std::string &out)
{
    out += !out.empty() && static_cast<unsigned char>(out.back()) <= ' ' ? "*/" : " */";
}

// Appends `piece` to `out` with every line break (CR LF, LF or CR) turned
// into one blank and every TAB into a blank, as a file read line by line
// and joined into one line.
void appendAsOneLine(std::string &out, std::string_view piece);

// True when the text holds a backslash before a line break: in a string,
// the two continue it on the next line.
inline bool holdsEscapedBreak(std::string_view text)
{
    for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 2))
        if (i + 1 < text.size() && isLineBreak(text[i + 1]))
            return true;
    return false;
}

// True when a string of the text is left open at a line break that more
// text follows: a selector holding one is written as read, that break included.
bool holdsBrokenString(std::string_view text);

// Appends `text` as one line (see appendAsOneLine) except its comments, which
// keep their bytes, line breaks included (a comment left open is closed),
// and the break that ends a string left open, when more text follows.
void appendKeepingComments(std::string &out, std::string_view text);

// True when the text holds "/*" or "*/" anywhere. Without either, removing
// comments leaves the text as it is.
bool holdsComment(std::string_view text);

// The position of the first `c` outside comments, strings, escapes and
// parentheses; npos when there is none.
size_t findOutsideOpaque(std::string_view text, char c);

// What a line of a declarations text leaves open at its end.
struct LineEnding {
    char openQuote = 0;       // the quote of a string that runs to the line's end
    bool openComment = false; // a comment without its closer
    int openParens = 0;       // parentheses without their ")"
};

// The end of the declaration line that starts at text[i]: the first line
// break (with `crLfOnly`, the first CR LF pair) outside a comment, or the end
// of the text. A comment's own line breaks belong to its line; a string ends
// at its line's end. `ending`, when given, tells what the line leaves open.
size_t declarationLineEnd(std::string_view text, size_t i, bool crLfOnly, LineEnding *ending = nullptr);

// True when the text holds comments and blanks only (or nothing).
bool onlyBlanksAndComments(std::string_view text);

// True when the line holds comments and blanks only, at least one comment.
bool isCommentLine(std::string_view line);

// Removes every comment. Comment markers inside strings, escapes and
// parentheses do not count; an opener without a closer removes the rest,
// a closer without an opener is removed alone.
std::string StripComments(std::string_view text);

} // namespace velmora
