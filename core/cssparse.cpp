#include "cssparse.h"

#include "cssscan.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora {

namespace {

// Bytes at which the structure scanners have to stop and look.
struct ByteClass {
    std::array<bool, 256> outside{}; // between rules: braces, opaque openers and "@"
    std::array<bool, 256> body{};    // inside a plain body: braces, opaque openers and ";"
    std::array<bool, 256> comment{}; // comment markers and opaque openers
    constexpr ByteClass()
    {
        for (unsigned char c : std::string_view("{}\"'\\(/")) {
            outside[c] = true;
            body[c] = true;
        }
        for (unsigned char c : std::string_view("/*\"'\\("))
            comment[c] = true;
        body[';'] = true;
        outside['@'] = true;
    }
};
constexpr ByteClass kBytes;

inline bool allBlank(std::string_view s)
{
    for (char c : s)
        if (!isBlank(c))
            return false;
    return true;
}

inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

inline bool opensComment(std::string_view text, size_t i)
{
    return i + 1 < text.size() && text[i] == '/' && text[i + 1] == '*';
}

// True when the text holds a backslash before a line break: in a string,
// the two continue it on the next line.
bool holdsEscapedBreak(std::string_view text)
{
    for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 2))
        if (i + 1 < text.size() && isLineEnd(text[i + 1]))
            return true;
    return false;
}

// Appends a string as one line: a backslash and the line break after it
// stand for nothing inside a string, so both go (as a blank the pair would
// become an escaped blank, a character of the string).
void appendStringAsOneLine(std::string &out, std::string_view string)
{
    size_t copyStart = 0;
    for (size_t i = 0; i < string.size(); ++i) {
        if (string[i] != '\\' || i + 1 >= string.size())
            continue;
        if (!isLineEnd(string[i + 1])) {
            ++i; // an escape of anything else
            continue;
        }
        appendAsOneLine(out, string.substr(copyStart, i - copyStart));
        i += string[i + 1] == '\r' && i + 2 < string.size() && string[i + 2] == '\n' ? 2 : 1;
        copyStart = i + 1;
    }
    appendAsOneLine(out, string.substr(copyStart));
}

// Appends `text` as one line (see appendAsOneLine) except its comments, which
// keep their bytes, line breaks included (a comment left open is closed),
// and the break that ends a string left open, when more text follows.
void appendKeepingComments(std::string &out, std::string_view text)
{
    const size_t n = text.size();
    size_t copyStart = 0;
    size_t i = 0;
    while (i < n) {
        i = skipToStop(text, i, kBytes.comment);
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

// Appends the lines of a declaration piece (the text between two ";") that
// holds comments: each comment before the declaration on a line of its own,
// then the declaration on one line with the comments inside it. Comments keep
// their bytes; nothing is left out but the blanks around the pieces.
void appendCommentedPiece(std::string &items, std::string_view piece)
{
    const size_t n = piece.size();
    size_t i = 0;
    for (;;) {
        while (i < n && isBlank(piece[i]))
            ++i;
        if (!opensComment(piece, i))
            break;
        const size_t end = skipComment(piece, i);
        items.append(piece.substr(i, end - i));
        if (!isClosedComment(piece, i, end))
            closeComment(items);
        items += kCrLf;
        i = end;
    }
    if (i >= n)
        return;
    appendKeepingComments(items, piece.substr(i));
    items += kCrLf;
}

// One line of comment normalisation, with the markers it holds.
struct CommentLine {
    std::string text;
    bool opener = false;
    bool closer = false;
};

// Cuts text so that every comment opener starts a line and every closer ends
// one; line breaks of the text separate lines too.
std::vector<CommentLine> cutAtComments(std::string_view text)
{
    std::vector<CommentLine> lines(1);
    auto appendPlain = [&](std::string_view piece) {
        size_t start = 0;
        for (size_t k = 0; k < piece.size(); ++k) {
            if (isLineEnd(piece[k])) {
                lines.back().text.append(piece.substr(start, k - start));
                if (piece[k] == '\r' && k + 1 < piece.size() && piece[k + 1] == '\n')
                    ++k;
                lines.emplace_back();
                start = k + 1;
            }
        }
        lines.back().text.append(piece.substr(start));
    };

    const size_t n = text.size();
    size_t plainStart = 0;
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            appendPlain(text.substr(plainStart, i - plainStart));
            lines.emplace_back();
            lines.back().opener = true;
            const size_t end = skipComment(text, i);
            const bool closed = end >= i + 4 && text.compare(end - 2, 2, "*/") == 0 &&
                                text.find("*/", i + 2) == end - 2;
            appendPlain(text.substr(i, end - i));
            if (closed) {
                lines.back().closer = true;
                lines.emplace_back();
            }
            i = end;
            plainStart = i;
        } else if (c == '*' && i + 1 < n && text[i + 1] == '/') {
            appendPlain(text.substr(plainStart, i + 2 - plainStart));
            lines.back().closer = true;
            lines.emplace_back();
            i += 2;
            plainStart = i;
        } else if (opensOpaque(text, i)) {
            i = skipOpaque(text, i);
        } else {
            ++i;
        }
    }
    appendPlain(text.substr(plainStart));
    if (lines.back().text.empty() && !lines.back().opener)
        lines.pop_back(); // the text after the last line break is no line

    // Every line of an open comment becomes a comment of its own.
    bool open = false;
    for (auto &line : lines) {
        open = open ? !line.closer : (line.opener && !line.closer);
        if (open) {
            if (line.opener)
                line.text += " */";
            else
                line.text = "/* " + line.text + " */";
        }
        if (line.closer && !line.opener)
            line.text.insert(0, "/*");
    }
    std::erase_if(lines, [](const CommentLine &l) { return l.text == "/**/"; });
    return lines;
}

// True when, after the line break at text[i], a declaration follows before
// the ";" or brace that ends the piece.
bool declarationFollows(std::string_view text, size_t i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i < text.size() && text[i] != ';' && text[i] != '}' && text[i] != '{';
}

// True when a string of the text is left open at a line break that more
// text follows: its selector is written as read, that break included.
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

// How a scan of a rule body ended.
enum class BodyEnd { Close, Nested, End };

// Appends the declaration and comment lines of the body that starts at
// text[start] to `items`, up to the "}" that closes it, a "{" that opens a
// nested block, or the end of the text. Returns the position of that brace
// (or the end). With `blankAtEnd`, a body running to the end of the text ends
// with one more blank (the line break a file read line by line ends with).
size_t scanBody(std::string_view text, size_t start, std::string &items, BodyEnd &how, bool blankAtEnd)
{
    // A piece (up to ";" or a brace) is copied whole once its end is found,
    // line breaks and TABs becoming blanks; a piece holding a comment is cut
    // at its comments instead.
    const size_t n = text.size();
    size_t pieceStart = start;
    size_t copyStart = start;        // bytes of the piece before it are in `items` already
    size_t lineStart = items.size(); // the piece's line in `items`
    bool hasComment = false; // or a string left open inside parentheses
    auto finishPiece = [&](size_t end, bool atEnd) {
        const std::string_view piece = text.substr(pieceStart, end - pieceStart);
        if (!hasComment && !allBlank(piece)) {
            appendAsOneLine(items, text.substr(copyStart, end - copyStart));
            if (atEnd && blankAtEnd)
                items.push_back(' ');
            items += kCrLf;
        } else {
            // Blanks stay blanks as one line: a blank piece is dropped.
            items.resize(lineStart);
            if (hasComment) {
                std::string copy(piece);
                if (atEnd && blankAtEnd)
                    copy.push_back(' ');
                appendCommentedPiece(items, copy);
            }
        }
        hasComment = false;
        pieceStart = copyStart = end + 1;
        lineStart = items.size();
    };

    size_t i = start;
    for (;;) {
        i = skipToStop(text, i, kBytes.body);
        if (i >= n) {
            finishPiece(n, true);
            how = BodyEnd::End;
            return n;
        }
        const char c = text[i];
        switch (c) {
        case ';':
            finishPiece(i, false);
            ++i;
            break;
        case '{':
        case '}':
            finishPiece(i, false);
            how = c == '}' ? BodyEnd::Close : BodyEnd::Nested;
            return i;
        default: {
            size_t end;
            if (c == '"' || c == '\'') {
                bool closed = false;
                end = skipString(text, i, closed);
                if (!closed && end < n && declarationFollows(text, end)) {
                    // A string left open ends at its line's end, and so does
                    // its declaration when another follows on the next line:
                    // written on one line, the string would run into it.
                    finishPiece(end, false);
                    i = end + 1;
                    break;
                }
                hasComment = hasComment || holdsEscapedBreak(text.substr(i, end - i));
            } else if (c == '(') {
                bool needsCare = false;
                end = skipParens(text, i, needsCare);
                hasComment = hasComment || needsCare; // a piece whose one line needs care
            } else {
                hasComment = hasComment || (c == '/' && i + 1 < n && text[i + 1] == '*');
                end = skipOpaque(text, i);
            }
            if (text[end - 1] == '\r' && end < n && text[end] == '\n') {
                // An escaped CR: it and the LF after it are two line breaks,
                // each one blank, not one CR LF.
                appendAsOneLine(items, text.substr(copyStart, end - copyStart));
                copyStart = end;
            }
            i = end;
            break;
        }
        }
    }
}

// Appends the lines of a body handed over on its own: braces in it are text.
void appendBodyLines(std::string &items, std::string_view body)
{
    size_t pos = 0;
    BodyEnd how = BodyEnd::End;
    for (;;) {
        pos = scanBody(body, pos, items, how, false);
        if (how == BodyEnd::End)
            return;
        ++pos; // a stray brace only separates pieces
    }
}

// Appends the name of a rule: its selector text without comments, as one line.
void appendSelectorName(std::string &name, std::string_view selector)
{
    if (!holdsComment(selector)) {
        name.reserve(name.size() + selector.size());
        appendAsOneLine(name, selector);
    } else {
        appendAsOneLine(name, StripComments(selector));
    }
}

// Splits the text before a rule's "{" into the run of comments that leads it
// (kept byte for byte) and the selector: Name without comments, as one line,
// leading blanks removed; NameWithComments the same with its comments kept,
// only when it holds any.
void fillSelector(std::string &leading, std::string &nameWithComments, std::string &name,
                  std::string_view prelude)
{
    prelude = trimmedLeft(prelude);
    const bool quoted = prelude.find('"') != std::string_view::npos || prelude.find('\'') != std::string_view::npos;
    if (!holdsComment(prelude) && !(quoted && holdsBrokenString(prelude))) {
        name.reserve(name.size() + prelude.size());
        appendAsOneLine(name, prelude);
        return;
    }
    const size_t n = prelude.size();
    size_t i = 0;
    while (opensComment(prelude, i)) {
        const size_t end = skipComment(prelude, i);
        leading.assign(prelude.substr(0, end));
        if (!isClosedComment(prelude, i, end))
            closeComment(leading);
        i = end;
        while (i < n && isBlank(prelude[i]))
            ++i;
    }
    const std::string_view selector = prelude.substr(i);
    if (holdsComment(selector) || (quoted && holdsBrokenString(selector))) {
        appendKeepingComments(nameWithComments, selector);
        appendAsOneLine(name, StripComments(selector));
        name.erase(0, name.size() - trimmedLeft(name).size()); // blanks after a stray "*/"
    } else {
        appendAsOneLine(name, selector);
    }
}

// A rule as split off the text, its pieces still pointing into the text.
struct SplitRule {
    std::string_view prelude;            // from the end of the previous rule to "{" (or a stray "}")
    const std::string *items = nullptr;  // a plain block: its declaration and comment lines
    bool verbatim = false;
    std::string_view raw;                // a verbatim block: its bytes as kept
};

// The scanners look at most this many bytes past the closing brace of a
// rule (a CR LF pair, a comment opener): a rule ending that far from the end
// of a text that is only the first part of a file splits as it would in the
// whole file.
constexpr size_t kLookahead = 4;

// Given text[i] == '@', the position of the ";", "{" or "}" that ends the
// at-rule's prelude (outside strings, comments and parentheses), or the end.
size_t atRuleEnd(std::string_view text, size_t i)
{
    const size_t n = text.size();
    size_t j = i + 1;
    while (j < n && text[j] != ';' && text[j] != '{' && text[j] != '}')
        j = opensOpaque(text, j) ? skipOpaque(text, j) : j + 1;
    return j;
}

// Splits rules off the text from `pos` on, starting between rules, and hands
// each to emit(const SplitRule &). After each rule it calls atBoundary
// (position of the next rule's first byte); false stops the scan there.
// A statement at-rule ("@import ...;") between rules is a verbatim rule of
// its own. With `partial` the text is only the start of what is read: a rule
// whose scan comes near its end is left for a later call with more text.
// Returns where the scan stopped: the first byte after the last rule (where
// the text after the last block begins), or the first byte of the rule not
// split.
template <typename Emit, typename AtBoundary>
size_t scanRules(std::string_view text, size_t pos, bool endsWithBreak, bool partial, Emit &&emit,
                 AtBoundary &&atBoundary)
{
    const size_t n = text.size();
    // The first position a rule of a partial text may not reach.
    const size_t limit = !partial ? n + 1 : n > kLookahead ? n - kLookahead : 0;
    std::string items; // reused: each rule gets a string of its exact size
    size_t i = pos;
    size_t selStart = i;
    while (i < n) {
        i = skipToStop(text, i, kBytes.outside);
        if (i >= n)
            break;
        const char c = text[i];
        SplitRule rule;
        if (c == '{') {
            rule.prelude = text.substr(selStart, i - selStart);
            items.clear();
            BodyEnd how = BodyEnd::End;
            size_t j = scanBody(text, i + 1, items, how, !endsWithBreak);
            if (how == BodyEnd::Nested) {
                // A block holding blocks is kept as it is, up to its closing brace.
                int depth = 1;
                while ((j = skipToStop(text, j, kBytes.outside)) < n) {
                    const char d = text[j];
                    if (d == '{') {
                        ++depth;
                        ++j;
                    } else if (d == '}') {
                        if (--depth == 0)
                            break;
                        ++j;
                    } else {
                        j = skipOpaque(text, j);
                    }
                }
                if (j >= limit)
                    return selStart;
                const size_t rawStart = selStart + (rule.prelude.size() - trimmedLeft(rule.prelude).size());
                rule.verbatim = true;
                const std::string_view raw = text.substr(rawStart, (j < n ? j + 1 : n) - rawStart);
                // A block left open runs to the end of the text; the blanks
                // there are not its own (the writer ends it with a line break).
                rule.raw = j < n ? raw : trimmedRight(raw);
            } else {
                if (j >= limit)
                    return selStart;
                rule.items = &items;
            }
            emit(rule);
            i = j < n ? j + 1 : n;
        } else if (c == '}') {
            if (i >= limit)
                return selStart;
            rule.prelude = text.substr(selStart, i - selStart);
            emit(rule);
            ++i;
        } else if (c == '@') {
            if (!onlyBlanksAndComments(text.substr(selStart, i - selStart))) {
                ++i;
                continue;
            }
            const size_t j = atRuleEnd(text, i);
            if (j >= limit)
                return selStart;
            if (j >= n)
                break; // no ";" and no block: text after the last block
            if (text[j] != ';') {
                i = j; // the prelude of a block
                continue;
            }
            // A statement is kept as written, with the comments before it.
            rule.prelude = text.substr(selStart, j - selStart);
            rule.verbatim = true;
            const size_t rawStart = selStart + (rule.prelude.size() - trimmedLeft(rule.prelude).size());
            rule.raw = text.substr(rawStart, j + 1 - rawStart);
            emit(rule);
            i = j + 1;
        } else {
            i = skipOpaque(text, i);
            continue;
        }
        selStart = i;
        if (!atBoundary(i))
            return i;
    }
    return selStart;
}

// Reads the file's header into `prologue` and returns the position after
// it: the statement at-rules before the first block with the comments among
// them, or, without at-rules, the file's first comment. The comments after
// those lead the first rule. `reach` is set past the last byte the scan
// looked at.
size_t scanPrologue(std::string_view text, std::vector<std::string> &prologue, size_t &reach)
{
    const size_t n = text.size();
    std::vector<size_t> starts; // where each item begins
    size_t statements = 0;      // items up to the last statement
    size_t i = 0;
    reach = 0;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        reach = std::max(reach, i + 2);
        if (opensComment(text, i)) {
            const size_t end = skipComment(text, i);
            if (!isClosedComment(text, i, end)) {
                reach = n + 2; // left to the text after the last block, written last
                break;
            }
            starts.push_back(i);
            prologue.emplace_back(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (i < n && text[i] == '@') {
            const size_t j = atRuleEnd(text, i);
            reach = std::max(reach, j + 1);
            if (j < n && text[j] == ';') {
                starts.push_back(i);
                prologue.emplace_back(text.substr(i, j + 1 - i));
                statements = prologue.size();
                i = j + 1;
                continue;
            }
        }
        break;
    }
    const size_t keep = statements ? statements : std::min<size_t>(prologue.size(), 1);
    if (keep < prologue.size()) {
        i = starts[keep];
        prologue.resize(keep);
    }
    return i;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Files are split as they are read, a block of this size at a time.
constexpr size_t kReadBlock = size_t(1) << 20;

// A file read line by line ends its last line with a line break even when
// the bytes do not: a block left open at the end keeps that blank.
bool endsWithLineBreak(std::string_view text) { return text.empty() || isLineEnd(text.back()); }

// The rules of a text from `split` on, split by a second thread while the
// first thread splits from the start. The second thread starts after a "}"
// as if a rule ended there. Where the first thread reaches a rule boundary
// that the second one also started a rule at, both would split the rest
// alike (the split depends only on the text from there on), so the second
// thread's rules are taken from there. Were the guess wrong (the "}" sat in
// a comment, a string or a nested block), the boundaries meet again later,
// or the first thread simply goes on to the end.
template <typename Rule>
class SecondHalf {
public:
    // `expectedRules` is room reserved up front: memory reserved but never
    // written costs nothing, while growing would copy every rule again.
    SecondHalf(size_t split, size_t expectedRules) : m_split(split), m_starts{split}
    {
        m_rules.reserve(expectedRules);
        m_starts.reserve(expectedRules + 1);
    }
    ~SecondHalf()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    // Runs scan(emit, atBoundary) on the second thread: emit(Rule &&) for
    // each rule, atBoundary(next) with the position of the rule after it.
    // `heapBytes`: about what the rules will take.
    template <typename Scan>
    void start(Scan scan, size_t heapBytes)
    {
        m_worker = std::thread([this, scan, heapBytes] {
            try {
                reserveThreadHeap(heapBytes);
                scan([this](Rule &&rule) { m_rules.push_back(std::move(rule)); },
                     [this](size_t next) {
                         m_starts.push_back(next);
                         return true;
                     });
            } catch (...) {
                m_failed = true; // the first thread does all the work then
            }
        });
    }

    // The first thread's boundary test: false once `next` is where the
    // second thread started a rule, and the first thread stops there.
    bool goOn(size_t next)
    {
        if (next < m_split)
            return true; // the second thread's work is still ahead
        if (m_worker.joinable())
            m_worker.join();
        if (m_failed)
            return true;
        const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), next);
        if (it == m_starts.end() || *it != next)
            return true;
        m_adopted = static_cast<size_t>(it - m_starts.begin());
        m_adopt = true;
        return false;
    }

    // True once finish() has handed over the second thread's rules.
    bool adopted() const { return m_adopt; }

    // Once the first thread has stopped: hands the second thread's rules
    // from the meeting point on to take(Rule &&).
    template <typename Take>
    void finish(Take &&take)
    {
        if (m_worker.joinable())
            m_worker.join();
        if (m_adopt)
            for (size_t k = m_adopted; k < m_rules.size(); ++k)
                take(std::move(m_rules[k]));
    }

private:
    const size_t m_split;
    std::vector<size_t> m_starts; // m_starts[k]: first byte of m_rules[k]
    std::vector<Rule> m_rules;
    std::thread m_worker;
    bool m_failed = false;
    size_t m_adopted = 0;
    bool m_adopt = false;
};

// Room for a rule every this many bytes when a second thread splits.
constexpr size_t kBytesPerRuleGuess = 32;
// The heap a model takes for each byte of stylesheet text, about.
constexpr size_t kModelBytesPerTextByte = 2;

// Splits the rules of a whole text (after its prologue, from `i`). Large
// texts are split by two threads. make(const SplitRule &) turns a rule into
// a Rule (on either thread), and take(Rule &&) receives them in text order.
// Returns where the text after the last rule begins.
template <typename Rule, typename Make, typename Take>
size_t splitRules(std::string_view text, size_t i, size_t parallelThreshold, Make &&make, Take &&take)
{
    const size_t n = text.size();
    const bool endsWithBreak = endsWithLineBreak(text);
    auto always = [](size_t) { return true; };
    const void *brace =
        n - i >= parallelThreshold ? std::memchr(text.data() + i + (n - i) / 2, '}', (n - i) / 2) : nullptr;
    if (!brace)
        return scanRules(text, i, endsWithBreak, false, [&](const SplitRule &rule) { take(make(rule)); }, always);
    const size_t split = static_cast<const char *>(brace) - text.data() + 1;
    SecondHalf<Rule> second(split, (n - split) / kBytesPerRuleGuess);
    size_t secondTail = n; // written by the second thread, read once it has ended
    second.start(
        [&](auto &&emit, auto &&atBoundary) {
            secondTail = scanRules(text, split, endsWithBreak, false,
                                   [&](const SplitRule &rule) { emit(make(rule)); }, atBoundary);
        },
        kModelBytesPerTextByte * (n - split));
    const size_t firstTail = scanRules(text, i, endsWithBreak, false, [&](const SplitRule &rule) { take(make(rule)); },
                                       [&](size_t next) { return second.goOn(next); });
    second.finish(take);
    return second.adopted() ? secondTail : firstTail;
}

// What is kept of the text after the last block: from its first non-blank
// byte on; nothing when it is all blanks.
std::string epilogueOf(std::string_view tail) { return std::string(trimmedLeft(tail)); }

void fillSelectorOf(TSelectorData &node, std::string_view prelude)
{
    std::string leading, nameWithComments;
    fillSelector(leading, nameWithComments, node.Name, prelude);
    if (!leading.empty() || !nameWithComments.empty())
        node.setSelectorComments(std::move(leading), std::move(nameWithComments));
}

// A verbatim block's name: its prelude without comments, as one line; the
// comments before it are part of its raw text.
void fillVerbatimName(std::string &name, std::string_view prelude)
{
    appendSelectorName(name, trimmedLeft(prelude));
    if (!name.empty() && isBlank(name[0])) // blanks after a comment that was removed
        name.erase(0, name.size() - trimmedLeft(name).size());
}

// A rule of the parser named after its selector text: the name is the text
// without comments, as one line (leading blanks stay until the model takes
// it); the comments before it and the selector with its comments are kept.
TCssClass classNamed(std::string_view selector)
{
    TCssClass rule;
    rule.Name.clear();
    appendSelectorName(rule.Name, selector);
    std::string modelName; // the name without leading blanks, which the model takes
    fillSelector(rule.Leading, rule.NameWithComments, modelName, selector);
    return rule;
}

TCssClass classOf(const SplitRule &split)
{
    TCssClass rule = classNamed(split.prelude);
    if (split.verbatim) { // the raw text holds its comments
        rule.Leading.clear();
        rule.NameWithComments.clear();
    }
    if (split.items)
        rule.ItemsText = *split.items;
    rule.Verbatim = split.verbatim;
    rule.Raw = split.raw;
    return rule;
}

std::unique_ptr<TSelectorData> nodeOf(const SplitRule &split)
{
    auto node = std::make_unique<TSelectorData>();
    if (split.verbatim)
        fillVerbatimName(node->Name, split.prelude);
    else
        fillSelectorOf(*node, split.prelude);
    node->Kind = kindOfSelector(node->Name);
    if (split.items)
        node->Definition = *split.items;
    node->Verbatim = split.verbatim;
    node->Raw = split.raw;
    return node;
}

// The rules and prologue of a text, gathered before they replace a model.
struct ParsedSheet {
    // Filed as the model files them, each node touched once, while it is
    // still in the cache of the thread that takes it.
    std::vector<SelectorNode> children[3];
    std::vector<TSelectorData *> fileOrder;
    std::vector<std::string> prologue;
    std::string epilogue;
    bool hasBom = false;

    void take(SelectorNode node)
    {
        node->RuleIndex = static_cast<int32_t>(fileOrder.size());
        fileOrder.push_back(node.get());
        children[groupIndexOfKind(node->Kind)].push_back(std::move(node));
    }
    void moveInto(Stylesheet &sheet)
    {
        sheet.Updating = true;
        sheet.replaceNodes(children, std::move(fileOrder));
        sheet.HasBom = hasBom;
        sheet.Prologue = std::move(prologue);
        sheet.Epilogue = std::move(epilogue);
        sheet.Updating = false;
    }
};

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openForReading(const std::string &fileName)
{
    // A folder opens for reading on some systems, and its "size" is no size.
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        throw FileError(fileName + ": " + std::strerror(EISDIR));
    FilePtr f(std::fopen(fileName.c_str(), "rb"));
    if (!f)
        throw FileError(fileName + ": " + std::strerror(errno));
    return f;
}

// The size of an open file, or 0 when it cannot be told; leaves the file at its start.
size_t fileSize(std::FILE *f)
{
    size_t size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > 0)
            size = static_cast<size_t>(end);
    }
    std::fseek(f, 0, SEEK_SET);
    return size;
}

// Fills buffer[0, size) as far as the file goes; returns the bytes read.
size_t readInto(std::FILE *f, char *buffer, size_t size, const std::string &fileName)
{
    const size_t got = size ? std::fread(buffer, 1, size, f) : 0;
    if (got < size && std::ferror(f))
        throw FileError(fileName + ": " + std::strerror(errno));
    return got;
}

// One open file read by one or two threads, each from its own position:
// a read seeks first unless the file already stands there, so a file that
// is read in order (a pipe) is never asked to seek.
class SharedFile {
public:
    SharedFile(std::FILE *f, const std::string &fileName) : m_file(f), m_name(fileName) {}

    // Fills to[0, size) from `offset` on as far as the file goes; returns the bytes read.
    size_t readAt(uint64_t offset, char *to, size_t size)
    {
        std::lock_guard lock(m_mutex);
        if (offset != m_position) {
            if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
                throw FileError(m_name + ": " + std::strerror(errno));
            m_position = offset;
        }
        const size_t got = readInto(m_file, to, size, m_name);
        m_position += got;
        return got;
    }

private:
    std::FILE *m_file;
    const std::string &m_name;
    std::mutex m_mutex;
    uint64_t m_position = 0;
};

// A reader's way through a SharedFile, from a start offset on.
struct FileCursor {
    SharedFile &file;
    uint64_t position;
    size_t read(char *to, size_t size)
    {
        const size_t got = file.readAt(position, to, size);
        position += got;
        return got;
    }
};

// Splits the rules of a file a block at a time, from the cursor (which
// stands between rules) to the end, so that the file is never held whole:
// only the rules not yet complete are kept from one block to the next.
// take(const SplitRule &) gets each rule; atBoundary(file offset of the next
// rule) false stops the split. With `head`, the cursor stands at the start of
// the file, whose byte-order mark and prologue go to `head` first. `sizeLeft`
// (0 when unknown) sizes the buffer. A split that reaches the end of the
// file stores the text after the last rule in `tail`.
template <typename Take, typename AtBoundary>
void splitFileRules(FileCursor cursor, size_t blockSize, size_t sizeLeft, ParsedSheet *head, Take &&take,
                    AtBoundary &&atBoundary, std::string &tail)
{
    // One more byte than the file holds, so that a single read meets its end
    // (a file whose size cannot be told is read in whole blocks).
    size_t capacity = std::max<size_t>(1, sizeLeft ? std::min(sizeLeft + 1, blockSize) : blockSize);
    std::unique_ptr<char[]> buffer(new char[capacity]);
    uint64_t bufferAt = cursor.position; // the file offset of buffer[0]
    size_t filled = cursor.read(buffer.get(), capacity);
    bool atEnd = filled < capacity;

    size_t from = 0;                    // the first byte of the text in the buffer
    bool inPrologue = head != nullptr;  // the prologue is read from one block
    size_t pos = 0;                     // where splitting goes on, in the text
    bool stopped = false;               // atBoundary said so
    for (;;) {
        std::string_view text(buffer.get() + from, filled - from);
        bool needMore = false;
        if (inPrologue) {
            // The prologue is read again from the start until a block holds it.
            head->prologue.clear();
            head->hasBom = text.starts_with(kBom);
            const size_t bom = head->hasBom ? kBom.size() : 0;
            size_t reach = 0;
            pos = scanPrologue(text.substr(bom), head->prologue, reach);
            if (!atEnd && bom + reach + kLookahead > text.size()) {
                needMore = true;
            } else {
                inPrologue = false;
                from = bom;
                text.remove_prefix(bom);
            }
        }
        if (!needMore) {
            const uint64_t textAt = bufferAt + from;
            pos = scanRules(text, pos, endsWithLineBreak(text), !atEnd, take, [&](size_t next) {
                stopped = !atBoundary(textAt + next);
                return !stopped;
            });
            if (atEnd && !stopped)
                tail = text.substr(pos);
            if (atEnd || stopped)
                return;
        }
        // Keep what is not split yet at the start of the buffer (in a larger
        // one when it fills half of it) and read on behind it.
        const size_t keepFrom = inPrologue ? 0 : from + pos;
        const size_t kept = filled - keepFrom;
        if (kept > capacity / 2) {
            const size_t larger = capacity * 2;
            std::unique_ptr<char[]> grown(new char[larger]);
            std::memcpy(grown.get(), buffer.get() + keepFrom, kept);
            buffer = std::move(grown);
            capacity = larger;
        } else {
            std::memmove(buffer.get(), buffer.get() + keepFrom, kept);
        }
        bufferAt += keepFrom;
        filled = kept + cursor.read(buffer.get() + kept, capacity - kept);
        atEnd = filled < capacity;
        from = 0;
        pos = 0;
    }
}

// Where a second thread may start splitting a file of `size` bytes: just
// after the first "}" of its second half; 0 when there is none.
uint64_t secondHalfStart(SharedFile &file, uint64_t size)
{
    char chunk[1 << 14];
    for (uint64_t at = size / 2; at < size;) {
        const size_t got = file.readAt(at, chunk, static_cast<size_t>(std::min<uint64_t>(sizeof chunk, size - at)));
        if (got == 0)
            break;
        if (const void *brace = std::memchr(chunk, '}', got))
            return at + static_cast<uint64_t>(static_cast<const char *>(brace) - chunk) + 1;
        at += got;
    }
    return 0;
}

} // namespace

std::string readFileBytes(const std::string &fileName)
{
    const FilePtr f = openForReading(fileName);
    std::string data;
    // Straight into the string, then whatever the file grew by meanwhile.
    data.resize(fileSize(f.get()));
    data.resize(readInto(f.get(), data.data(), data.size(), fileName));
    char buffer[1 << 14];
    while (size_t got = readInto(f.get(), buffer, sizeof buffer, fileName))
        data.append(buffer, got);
    return data;
}

void TCssParse::AddRule(std::string_view selector, std::string_view body)
{
    TCssClass rule = classNamed(selector);
    appendBodyLines(rule.ItemsText, body);
    ClassList.push_back(std::move(rule));
}

void TCssParse::ParseFile(const std::string &fileName) { ParseText(readFileBytes(fileName)); }

void TCssParse::ParseText(std::string_view text)
{
    ParseText(text, [this](TCssClass &&rule) { ClassList.push_back(std::move(rule)); });
}

void TCssParse::ParseText(std::string_view text, const std::function<void(TCssClass &&)> &onRule)
{
    if (text.starts_with(kBom)) {
        HasBom = true;
        text.remove_prefix(kBom.size());
    }
    size_t reach = 0;
    const size_t i = scanPrologue(text, Prologue, reach);
    const size_t tail = splitRules<TCssClass>(text, i, ParallelThreshold, classOf,
                                              [&](TCssClass &&rule) { onRule(std::move(rule)); });
    Epilogue = epilogueOf(text.substr(tail));
}

std::string StripComments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t copyStart = 0;
    size_t i = 0;
    while (i < n) {
        i = skipToStop(text, i, kBytes.comment);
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

std::string SplitComments(std::string_view text)
{
    std::string out;
    for (const auto &line : cutAtComments(text)) {
        out += line.text;
        out += kCrLf;
    }
    return out;
}

int32_t kindOfSelector(std::string_view selectorName)
{
    std::string stripped;
    std::string_view classifying = selectorName;
    if (holdsComment(selectorName)) {
        stripped = StripComments(selectorName);
        classifying = stripped;
    }
    classifying = trimmedLeft(classifying);
    if (!classifying.empty() && classifying[0] == '.')
        return KindClass;
    if (!classifying.empty() && classifying[0] == '#')
        return KindId;
    return KindTag;
}

void Parse(Stylesheet &sheet, std::string_view text)
{
    ParsedSheet parsed;
    if (text.starts_with(kBom)) {
        parsed.hasBom = true;
        text.remove_prefix(kBom.size());
    }
    size_t reach = 0;
    const size_t i = scanPrologue(text, parsed.prologue, reach);
    const size_t tail = splitRules<std::unique_ptr<TSelectorData>>(
        text, i, kParallelThreshold, nodeOf, [&](std::unique_ptr<TSelectorData> &&node) { parsed.take(std::move(node)); });
    parsed.epilogue = epilogueOf(text.substr(tail));
    parsed.moveInto(sheet);
}

void ParseFile(Stylesheet &sheet, const std::string &fileName) { ParseFile(sheet, fileName, kReadBlock, kParallelThreshold); }

void ParseFile(Stylesheet &sheet, const std::string &fileName, size_t blockSize, size_t parallelThreshold)
{
    // The model is replaced only once the whole file has been read.
    const FilePtr f = openForReading(fileName);
    const size_t size = fileSize(f.get());
    SharedFile file(f.get(), fileName);
    ParsedSheet parsed;
    auto take = [&](const SplitRule &rule) { parsed.take(nodeOf(rule)); };
    const uint64_t split = size && size >= parallelThreshold ? secondHalfStart(file, size) : 0;
    std::string tail;
    if (!split) {
        splitFileRules(FileCursor{file, 0}, blockSize, size, &parsed, take, [](uint64_t) { return true; }, tail);
    } else {
        using Node = std::unique_ptr<TSelectorData>;
        SecondHalf<Node> second(split, (size - split) / kBytesPerRuleGuess);
        std::string secondTail; // written by the second thread, read once it has ended
        second.start(
            [&](auto &&emit, auto &&atBoundary) {
                splitFileRules(FileCursor{file, split}, blockSize, size - split, nullptr,
                               [&](const SplitRule &rule) { emit(nodeOf(rule)); }, atBoundary, secondTail);
            },
            kModelBytesPerTextByte * (size - split));
        std::string firstTail;
        splitFileRules(FileCursor{file, 0}, blockSize, size, &parsed, take,
                       [&](uint64_t next) { return second.goOn(next); }, firstTail);
        second.finish([&](Node &&node) { parsed.take(std::move(node)); });
        tail = second.adopted() ? std::move(secondTail) : std::move(firstTail);
    }
    parsed.epilogue = epilogueOf(tail);
    parsed.moveInto(sheet);
}

} // namespace velmora
