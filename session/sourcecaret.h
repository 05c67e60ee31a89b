#pragma once
// Finding the rule around the caret of the source page, so the declarations
// memo can show it. The text is the source page's UTF-8 as the editor holds
// it, read in place in two pieces: the bytes before the caret and the bytes
// from the caret on (the editor keeps its text in two pieces around the
// place of the last edit, usually the caret, so reading it this way copies
// nothing). Braces are ASCII and never part of a longer UTF-8 sequence, so
// scanning bytes finds the same braces as scanning characters.

#include <string>
#include <string_view>

namespace velmora {

struct CaretText {
    std::string_view before; // the text before the caret
    std::string_view after;  // the text from the caret on
};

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

} // namespace velmora
