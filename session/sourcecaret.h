#pragma once
// Finding the rule around the caret of the source page, so the declarations
// memo can show it. The text is the source page's UTF-8 as the editor holds
// it, read in place in two pieces: the bytes before the caret and the bytes
// from the caret on (the editor keeps its text in two pieces around the
// place of the last edit, usually the caret, so reading it this way copies
// nothing). Braces are ASCII and never part of a longer UTF-8 sequence, so
// scanning bytes finds the same braces as scanning characters.
//
// Only structural braces count: those outside comments, quoted strings and
// backslash escapes, by the core scanner's rules (core/cssscan.h). The text
// is read once from its start; a comment or string that runs across the
// caret is followed into the second piece.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

struct CaretText {
    std::string_view before; // the text before the caret
    std::string_view after;  // the text from the caret on
};

// A piece of structure of the text: a brace or parenthesis outside comments,
// strings and escapes, a quoted string or a comment. Positions count bytes of
// the whole text, before then after.
struct TextMark {
    std::size_t position = 0; // the byte; the opening quote or "/*"
    char byte = 0;            // '{', '}', '(', ')', the quote, or '/' for a comment
    std::size_t end = 0;      // just after it; for an unclosed string or comment, where it stops
    bool closed = true;       // a string with its closing quote, a comment with its "*/"
};

// Visits the marks of the text in order, from its start (outside any comment
// or string) on, until `visit` returns false.
void scanTextMarks(const CaretText &text, const std::function<bool(const TextMark &)> &visit);

// Where the caret stands.
struct CaretPlace {
    bool inRule = false;            // in a rule body: the last structural brace before it is "{"
    bool inCommentOrString = false; // inside a comment or a quoted string
};
CaretPlace caretPlace(const CaretText &text);

// True when the caret is inside a rule: scanning back from the character
// before the caret, a "{" comes before any "}".
bool inCarets(const CaretText &text);

// The text between the nearest "{" before the caret and the first "}" from
// the character before the caret on; empty without such a "}".
std::string GetCurrentCss(const CaretText &text);

// The body of the next rule: the text between the first "{" from the
// character before the caret on and the first "}" after it; empty when
// either is missing.
std::string GetCssNext(const CaretText &text);

// Where a new rule goes when the caret is at the split of the text.
struct RuleInsertion {
    bool inRule = false;         // the caret is in a rule body; else the rule replaces the selection
    std::size_t position = 0;    // in a rule body: where the new rule goes, past the body's "}"
    bool lineBreakFirst = false; // a line break goes before the new rule
};
// In a rule body, the new rule goes right after the body's "}" and the line
// break that follows it (blanks before that break are passed over); when
// other text follows the "}" on its line, or nothing does, it goes right
// after the "}" and starts with a line break. A body without its "}" gets
// the rule at the end of the text, on a new line.
RuleInsertion ruleInsertion(const CaretText &text);

} // namespace velmora
