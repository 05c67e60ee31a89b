#pragma once
// Finding the rule around the caret of the source page, so the declarations
// memo can show it. Positions count characters of the whole text, line
// breaks included (CR LF is two); `caret` is the number of characters before
// the caret.

#include <QString>

namespace velmora {

// True when the caret is inside a rule: scanning back from the character
// before the caret, a "{" comes before any "}".
bool inCarets(const QString &text, qsizetype caret);

// The text between the nearest "{" before the caret and the first "}" from
// the character before the caret on; empty without such a "}".
QString GetCurrentCss(const QString &text, qsizetype caret);

// The body of the next rule: the text between the first "{" from the
// character before the caret on and the first "}" after it; empty when
// either is missing.
QString GetCssNext(const QString &text, qsizetype caret);

} // namespace velmora
