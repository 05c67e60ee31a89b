/*
 * Checks user-typed selectors, values and definitions by walking their text outside comments and
 * strings, skipping escapes, and handing each other byte to a per-check visitor that can stop the
 * walk with a problem. Selectors and values share one bracket-stack check, which differs only in
 * whether open brackets hide "{", "}" and ";". Definitions only count brace depth. An unclosed
 * comment or string is reported at once, before any bracket or brace left open.
 */
#include "textchecks.h"

#include "cssscan.h"

#include <string>

namespace velmora {

namespace {

// Walks the text outside comments and strings, handing each other byte to
// `visit` (which returns a problem to stop at). Escapes are passed over.
template <typename Visit>
TextProblem walkStructure(std::string_view text, Visit visit)
{
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (opensComment(text, i)) {
            const size_t end = skipComment(text, i);
            if (!isClosedComment(text, i, end))
                return TextProblem::UnclosedComment;
            i = end;
        } else if (c == '"' || c == '\'') {
            bool closed = false;
            i = skipString(text, i, closed);
            if (!closed)
                return TextProblem::UnclosedString;
        } else if (c == '\\') {
            // The backslash and the byte it escapes are passed over unvisited, so "\{" is no
            // structure; a trailing backslash moves i past the end, which ends the loop.
            i += 2;
        } else {
            if (const TextProblem problem = visit(c); problem != TextProblem::None)
                return problem;
            ++i;
        }
    }
    return TextProblem::None;
}

// Brackets must pair up; "{", "}" and ";" are structure outside them, and
// also inside them unless `bracketsHideStructure`.
TextProblem bracketedProblem(std::string_view text, bool bracketsHideStructure)
{
    std::string open; // the brackets still open, innermost last
    const TextProblem problem = walkStructure(text, [&open, bracketsHideStructure](char c) {
        switch (c) {
        case '{':
        case '}':
        case ';':
            // For a value, "url(a;b)" passes because "(" is open at the ";"; as a selector the
            // same text is refused.
            if (bracketsHideStructure && !open.empty())
                break;
            return TextProblem::StructureCharacter;
        case '[':
        case '(':
            open += c;
            break;
        case ']':
        case ')':
            // A closer must match the innermost open bracket: "[)" fails, as does ")" with nothing
            // open.
            if (open.empty() || open.back() != (c == ']' ? '[' : '('))
                return TextProblem::UnbalancedBracket;
            open.pop_back();
            break;
        default:
            break;
        }
        return TextProblem::None;
    });
    // Brackets still open at the end, as in "a[href", count as unbalanced.
    if (problem == TextProblem::None && !open.empty())
        return TextProblem::UnbalancedBracket;
    return problem;
}

} // namespace

TextProblem selectorProblem(std::string_view selector) { return bracketedProblem(selector, false); }

TextProblem valueProblem(std::string_view value) { return bracketedProblem(value, true); }

TextProblem definitionProblem(std::string_view declarations)
{
    size_t depth = 0;
    const TextProblem problem = walkStructure(declarations, [&depth](char c) {
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // A "}" with no "{" open fails at once, so "}{" is refused even though the counts
            // match.
            if (depth == 0)
                return TextProblem::UnbalancedBrace;
            --depth;
        }
        return TextProblem::None;
    });
    if (problem == TextProblem::None && depth != 0)
        return TextProblem::UnbalancedBrace;
    return problem;
}

} // namespace velmora
