#include "sourcecaret.h"

#include <algorithm>

namespace velmora {

namespace {

// Where the scans start: the character just before the caret (the first
// character when the caret is at the start).
qsizetype scanStart(const QString &text, qsizetype caret)
{
    return std::clamp<qsizetype>(caret - 1, 0, text.size() - 1);
}

QString between(const QString &text, qsizetype open, qsizetype close)
{
    if (open < 0 || close < 0 || close <= open)
        return {};
    return text.mid(open + 1, close - open - 1);
}

} // namespace

bool inCarets(const QString &text, qsizetype caret)
{
    if (text.isEmpty() || caret <= 0)
        return false;
    for (qsizetype i = std::min(caret, text.size()) - 1; i >= 0; --i) {
        if (text[i] == u'{')
            return true;
        if (text[i] == u'}')
            return false;
    }
    return false;
}

QString GetCurrentCss(const QString &text, qsizetype caret)
{
    if (text.isEmpty())
        return {};
    const qsizetype start = scanStart(text, caret);
    const qsizetype open = text.lastIndexOf(u'{', start);
    if (open < 0)
        return {};
    return between(text, open, text.indexOf(u'}', start));
}

QString GetCssNext(const QString &text, qsizetype caret)
{
    if (text.isEmpty())
        return {};
    const qsizetype open = text.indexOf(u'{', scanStart(text, caret));
    if (open < 0)
        return {};
    return between(text, open, text.indexOf(u'}', open + 1));
}

} // namespace velmora
