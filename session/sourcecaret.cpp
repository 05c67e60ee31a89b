#include "sourcecaret.h"

namespace velmora {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Positions count bytes of the whole text, before then after.
struct Whole {
    const CaretText &text;

    std::size_t caret() const { return text.before.size(); }
    std::size_t size() const { return text.before.size() + text.after.size(); }
    char at(std::size_t i) const { return i < caret() ? text.before[i] : text.after[i - caret()]; }

    // The first `c` at or after `from`.
    std::size_t find(char c, std::size_t from) const
    {
        for (; from < caret(); ++from) {
            if (text.before[from] == c)
                return from;
        }
        const std::size_t found = text.after.find(c, from - caret());
        return found == npos ? npos : caret() + found;
    }

    std::string between(std::size_t open, std::size_t close) const
    {
        if (open == npos || close == npos || close <= open)
            return {};
        std::string out;
        out.reserve(close - open - 1);
        for (std::size_t i = open + 1; i < close; ++i)
            out += at(i);
        return out;
    }

    // Where the scans start: the byte just before the caret (the first byte
    // when the caret is at the start).
    std::size_t scanStart() const { return caret() == 0 ? 0 : caret() - 1; }
};

} // namespace

bool inCarets(const CaretText &text)
{
    const std::size_t brace = text.before.find_last_of("{}");
    return brace != npos && text.before[brace] == '{';
}

std::string GetCurrentCss(const CaretText &text)
{
    const Whole whole{text};
    if (whole.size() == 0)
        return {};
    const std::size_t open = text.before.empty() ? (whole.at(0) == '{' ? 0 : npos) : text.before.rfind('{');
    if (open == npos)
        return {};
    return whole.between(open, whole.find('}', whole.scanStart()));
}

std::string GetCssNext(const CaretText &text)
{
    const Whole whole{text};
    if (whole.size() == 0)
        return {};
    const std::size_t open = whole.find('{', whole.scanStart());
    if (open == npos)
        return {};
    return whole.between(open, whole.find('}', open + 1));
}

} // namespace velmora
