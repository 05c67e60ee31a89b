#pragma once
// Checks of text the user hands the editor: a selector typed for a new or
// renamed rule, a definition pasted into a rule, a value edited in a dialog. The stylesheet
// is written as selector "{" declarations "}", so a selector holding a
// brace or ";", or either text leaving a comment, a string or a bracket
// open, would change how the rest of the file reads. Such text is refused
// instead of stored.

#include <string_view>

namespace velmora {

enum class TextProblem {
    None,
    StructureCharacter, // "{", "}" or ";" in a selector
    UnclosedComment,    // "/*" without its "*/"
    UnclosedString,     // a quote without its partner on the same line
    UnbalancedBracket,  // "[" or "(" without its partner, or the other way round
    UnbalancedBrace,    // "{" without its "}", or the other way round
};

// A selector is sound when it holds no "{", "}" or ";" outside strings and
// comments, and leaves no comment, string, "[" or "(" open.
TextProblem selectorProblem(std::string_view selector);

// A property's value is sound when it holds no "{", "}" or ";" outside
// strings, comments, parentheses and brackets ("url(a;b)" is one value),
// and leaves no comment, string, "(" or "[" open.
TextProblem valueProblem(std::string_view value);

// Declarations are sound when their braces (outside strings and comments)
// pair up and they leave no comment or string open.
TextProblem definitionProblem(std::string_view declarations);

} // namespace velmora
