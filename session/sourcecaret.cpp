#include "sourcecaret.h"

#include "core/cssscan.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The bytes a scan for marks stops at: braces, parentheses, and the openers
// of comments, strings and escapes.
struct MarkStops {
    bool stop[256] = {};
    constexpr MarkStops()
    {
        for (unsigned char c : std::string_view("{}()\"'\\/"))
            stop[c] = true;
    }
};
constexpr MarkStops kMarkStops;

// What the first piece leaves open at its end, to be followed into the second.
struct Carry {
    enum Kind { None, Slash, Comment, String, Escape } kind = None;
    std::size_t start = 0;  // where the comment or string began
    bool starAtEnd = false; // a comment's last byte is a "*" (not its opener's)
};

// Scans `piece` (at `base` in the whole text) from `i`, visiting its marks.
// A comment, string or escape the piece ends inside is left in `carry`
// unless the piece is the last one, where it is visited as unclosed.
// Returns false when `visit` stopped the scan.
bool scanPiece(std::string_view piece, std::size_t base, std::size_t i, bool last,
               const std::function<bool(const TextMark &)> &visit, Carry &carry)
{
    const std::size_t n = piece.size();
    while ((i = skipToStop(piece, i, kMarkStops.stop)) < n) {
        const char c = piece[i];
        TextMark mark{base + i, c, base + i + 1, true};
        std::size_t end = i + 1;
        switch (c) {
        case '/':
            if (i + 1 == n && !last) {
                carry = {Carry::Slash, i, false};
                return true;
            }
            if (!opensComment(piece, i)) {
                ++i;
                continue;
            }
            end = skipComment(piece, i);
            mark.closed = isClosedComment(piece, i, end);
            if (!mark.closed && !last) {
                carry = {Carry::Comment, i, n - i >= 3 && piece[n - 1] == '*'};
                return true;
            }
            break;
        case '"':
        case '\'':
            end = skipString(piece, i, mark.closed);
            if (!mark.closed && end == n && !last) {
                carry = {Carry::String, i, false};
                return true;
            }
            break;
        case '\\':
            if (i + 1 == n && !last) {
                carry = {Carry::Escape, i, false};
                return true;
            }
            i = std::min(i + 2, n);
            continue;
        default: // a brace or parenthesis
            break;
        }
        mark.end = base + end;
        if (!visit(mark))
            return false;
        i = end;
    }
    return true;
}

// A string open at the caret: where it ends in `after`. The core's string
// rule is applied to the string's bytes before the caret joined with as much
// of the text after it as it needs (a string ends with its line at the
// latest, so this is rarely more than the rest of a line).
std::size_t stringEndAfterCaret(std::string_view opened, std::string_view after, bool &closed)
{
    std::string probe;
    for (std::size_t window = 256;; window *= 2) {
        const std::size_t take = std::min(window, after.size());
        probe.assign(opened);
        probe.append(after.substr(0, take));
        const std::size_t end = skipString(probe, 0, closed);
        if (closed || end < probe.size() || take == after.size())
            return end > opened.size() ? end - opened.size() : 0;
    }
}

// A comment open at the caret: where it ends in `after`, just past the first
// "*/" from the caret on; `starBefore` tells that the byte before the caret
// is a "*" that may begin the closer.
std::size_t commentEndAfterCaret(std::string_view after, std::size_t from, bool starBefore, bool &closed)
{
    closed = true;
    if (starBefore && !after.empty() && after[0] == '/')
        return 1;
    const std::size_t closer = after.find("*/", from);
    closed = closer != npos;
    return closed ? closer + 2 : after.size();
}

// The character before the caret, else the first one: where the scans of
// GetCurrentCss and GetCssNext start.
std::size_t scanStart(const CaretText &text) { return text.before.empty() ? 0 : text.before.size() - 1; }

std::string between(const CaretText &text, std::size_t open, std::size_t close)
{
    if (open == npos || close == npos || close <= open)
        return {};
    const std::size_t caret = text.before.size();
    std::string out;
    out.reserve(close - open - 1);
    for (std::size_t i = open + 1; i < close; ++i)
        out += i < caret ? text.before[i] : text.after[i - caret];
    return out;
}

// The structural brace of `byte` at or after `from`, and after `after` when
// given; npos when there is none.
std::size_t findBrace(const CaretText &text, char byte, std::size_t from)
{
    std::size_t found = npos;
    scanTextMarks(text, [&](const TextMark &mark) {
        if (mark.byte != byte || mark.position < from)
            return true;
        found = mark.position;
        return false;
    });
    return found;
}

} // namespace

void scanTextMarks(const CaretText &text, const std::function<bool(const TextMark &)> &visit)
{
    const std::size_t caret = text.before.size();
    Carry carry;
    if (!scanPiece(text.before, 0, 0, false, visit, carry))
        return;
    const std::string_view after = text.after;
    TextMark open{carry.start, '/', 0, true};
    std::size_t end = 0; // in `after`
    switch (carry.kind) {
    case Carry::None:
        break;
    case Carry::Slash:
        if (after.empty() || after[0] != '*')
            break;
        end = commentEndAfterCaret(after, 1, false, open.closed);
        open.end = caret + end;
        if (!visit(open))
            return;
        break;
    case Carry::Comment:
        end = commentEndAfterCaret(after, 0, carry.starAtEnd, open.closed);
        open.end = caret + end;
        if (!visit(open))
            return;
        break;
    case Carry::String:
        open.byte = text.before[carry.start];
        end = stringEndAfterCaret(text.before.substr(carry.start), after, open.closed);
        open.end = caret + end;
        if (!visit(open))
            return;
        break;
    case Carry::Escape:
        end = std::min<std::size_t>(1, after.size());
        break;
    }
    scanPiece(after, caret, end, true, visit, carry);
}

CaretPlace caretPlace(const CaretText &text)
{
    const std::size_t caret = text.before.size();
    CaretPlace place;
    scanTextMarks(text, [&](const TextMark &mark) {
        if (mark.position >= caret)
            return false;
        if (mark.byte == '{' || mark.byte == '}') {
            place.inRule = mark.byte == '{';
        } else if (mark.byte != '(' && mark.byte != ')') {
            // Inside from after its opener ("/*" or the quote): right after a
            // closed string or comment is outside it, at the end of an open
            // one (its line's end, the text's end) is in it.
            const std::size_t opener = mark.byte == '/' ? 2 : 1;
            place.inCommentOrString =
                caret >= mark.position + opener && (caret < mark.end || (caret == mark.end && !mark.closed));
        }
        return true;
    });
    return place;
}

bool inCarets(const CaretText &text) { return caretPlace(text).inRule; }

std::string GetCurrentCss(const CaretText &text)
{
    if (text.before.empty() && text.after.empty())
        return {};
    std::size_t open = npos;
    if (text.before.empty()) {
        open = text.after[0] == '{' ? 0 : npos;
    } else {
        scanTextMarks(text, [&](const TextMark &mark) {
            if (mark.position >= text.before.size())
                return false;
            if (mark.byte == '{')
                open = mark.position;
            return true;
        });
    }
    if (open == npos)
        return {};
    return between(text, open, findBrace(text, '}', scanStart(text)));
}

std::string GetCssNext(const CaretText &text)
{
    if (text.before.empty() && text.after.empty())
        return {};
    const std::size_t open = findBrace(text, '{', scanStart(text));
    if (open == npos)
        return {};
    return between(text, open, findBrace(text, '}', open + 1));
}

RuleInsertion ruleInsertion(const CaretText &text)
{
    RuleInsertion insertion;
    insertion.inRule = caretPlace(text).inRule;
    if (!insertion.inRule)
        return insertion;
    const std::size_t caret = text.before.size();
    const std::size_t size = caret + text.after.size();
    const std::size_t close = findBrace(text, '}', caret);
    if (close == npos) {
        insertion.position = size;
        const char last = text.after.empty() ? text.before.back() : text.after.back();
        insertion.lineBreakFirst = !isLineBreak(last);
        return insertion;
    }
    // The "}" is in the text after the caret: the rest of its line is too.
    const std::string_view rest = text.after.substr(close + 1 - caret);
    const std::size_t next = rest.find_first_not_of(" \t");
    if (next == npos || !isLineBreak(rest[next])) {
        insertion.position = close + 1;
        insertion.lineBreakFirst = true;
        return insertion;
    }
    const std::size_t breakLength = rest.substr(next).starts_with("\r\n") ? 2 : 1;
    insertion.position = close + 1 + next + breakLength;
    return insertion;
}

} // namespace velmora
