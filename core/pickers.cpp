/*
 * Reduces a CSS declaration value to the word an editor page can show. splitValueWords normalises
 * blanks, and inside "rgb(" the comma spacing, then cuts the value at blanks outside parentheses.
 * The word tests for numbers, size units, colours and system colours are plain substring or
 * character checks. PickTyped and PickShorthandPart switch on the editor index and usually keep
 * the last word that passes the page's test. Any value holding "expression" is returned whole by
 * both. NumberPart and UnitPart split a size word into its number characters and everything else.
 */
#include "pickers.h"

#include "text.h"

namespace velmora {

const std::vector<std::string_view> kSystemColors = {"ActiveBorder",   "ActiveCaption",   "AppWorkspace",
                                                     "Background",     "ButtonFace",      "ButtonHighlight",
                                                     "ButtonShadow",   "ButtonText",      "CaptionText",
                                                     "GrayText",       "Highlight",       "HighlightText",
                                                     "InactiveBorder", "InactiveCaption", "InactiveCaptionText",
                                                     "InfoBackground", "InfoText",        "Menu",
                                                     "MenuText",       "Scrollbar",       "ThreeDDarkShadow",
                                                     "ThreeDFace",     "ThreeDHighlight", "ThreeDLightShadow",
                                                     "ThreeDShadow",   "Window",          "WindowFrame",
                                                     "WindowText"};

// A unit matches anywhere in a word and ignoring case: "12PX" holds "px", and "50%" holds "%".
static constexpr std::string_view kSizeUnits[] = {"px", "em", "ex", "in", "cm", "mm", "pt", "pc", "%"};

// A comma counts as a number character, so "1,5" is read as a number.
static bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ','; }

std::vector<std::string> splitValueWords(std::string_view value)
{
    // In a value with "rgb(", ", " becomes ","; elsewhere a pair of blanks
    // becomes one, left to right. Most values need neither.
    std::string working;
    std::string_view text = value;
    if (containsNoCase(value, "rgb(")) {
        working = replaceAll(value, ", ", ",");
        text = working;
    } else if (value.find("  ") != std::string_view::npos) {
        working.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            working.push_back(value[i]);
            if (value[i] == ' ' && i + 1 < value.size() && value[i + 1] == ' ')
                ++i;
        }
        text = working;
    }
    // Words are separated by blanks outside parentheses.
    std::vector<std::string> words;
    // An unmatched ')' is ignored, and an unclosed '(' keeps the rest of the value in one word.
    // Only ' ' separates words; tabs do not. Example: "rgb(1, 2, 3) red" becomes "rgb(1,2,3) red"
    // and then the words "rgb(1,2,3)" and "red".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == ' ' && depth == 0) {
            if (i > start)
                words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (text.size() > start)
        words.emplace_back(text.substr(start));
    return words;
}

bool isNumberOnly(std::string_view word)
{
    if (word.empty())
        return false;
    for (char c : word)
        if (!isNumberChar(c))
            return false;
    return true;
}

static bool hasSizeUnit(std::string_view word)
{
    for (auto unit : kSizeUnits)
        if (containsNoCase(word, unit))
            return true;
    return false;
}

bool isSizeWord(std::string_view word) { return hasSizeUnit(word) || isNumberOnly(word); }

bool isColorWord(std::string_view word)
{
    // Colour names such as "red" do not pass this test; only words holding '#' or "rgb(" do.
    return word.find('#') != std::string_view::npos || containsNoCase(word, "rgb(");
}

static bool isSystemColor(std::string_view word)
{
    for (auto name : kSystemColors)
        if (equalsNoCase(word, name))
            return true;
    return false;
}

template <typename Pred>
static std::string lastWord(const std::vector<std::string> &words, Pred pred)
{
    // A later match replaces an earlier one, so the last matching word is returned, or an empty
    // string when no word matches.
    std::string picked;
    for (const auto &w : words)
        if (pred(w))
            picked = w;
    return picked;
}

// Each '|'-separated keyword is trimmed only for the comparison and comes back as written, blanks
// included. An empty string means no keyword matched.
static std::string keywordOf(std::string_view text, std::string_view valueList)
{
    size_t start = 0;
    for (;;) {
        const size_t end = valueList.find('|', start);
        const std::string_view keyword = valueList.substr(start, end == std::string_view::npos ? end : end - start);
        if (equalsNoCase(trimmed(keyword), text))
            return std::string(keyword);
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
}

std::string PickTyped(std::string_view value, std::string_view valueList, int editorIndex, bool exact)
{
    const std::string_view t = trimmed(value);
    const auto words = splitValueWords(value);
    std::string p;
    switch (editorIndex) {
    case EdMList:
        // The whole trimmed value is tried first, then single words from the last one back.
        if (!t.empty())
            p = keywordOf(t, valueList);
        // A shorthand value ("font: italic bold 12px serif") holds the
        // keyword among other words: the last word that is a keyword.
        for (size_t i = words.size(); p.empty() && i > 0; --i)
            p = keywordOf(words[i - 1], valueList);
        // Without exact the fallback is the trimmed value, or the raw value when trimming leaves
        // nothing.
        if (!exact && p.empty())
            p = std::string(t.empty() ? value : t);
        break;
    case EdColor:
        p = lastWord(words, [](const std::string &w) { return isColorWord(w) || isSystemColor(w); });
        break;
    case EdImg:
        p = lastWord(words, [](const std::string &w) { return containsNoCase(w, "url("); });
        break;
    case EdSize:
        // Example "1px 2em" gives "2em". Quote characters are stripped only from words holding a
        // unit.
        for (const auto &w : words) {
            if (hasSizeUnit(w)) {
                p = w;
                std::erase(p, '"');
            } else if (isNumberOnly(w)) {
                p = w;
            }
        }
        if (!exact && p.empty())
            p = std::string(value);
        break;
    case EdASize:
        p = lastWord(
            words, [&](const std::string &w) { return hasSizeUnit(w) || valueList.find(w) != std::string_view::npos; });
        if (!exact && p.empty())
            p = std::string(value);
        break;
    case EdRect:
        p = lastWord(words, [](const std::string &w) { return containsNoCase(w, "rect("); });
        break;
    default: // Text, Font and every other editor show the whole value
        p = std::string(t);
        break;
    }
    // The test for "expression" is case-sensitive and runs after the switch, so it overrides every
    // pick.
    if (value.find("expression") != std::string_view::npos)
        p = std::string(value);
    return p;
}

std::string PickShorthandPart(std::string_view value, std::string_view keywords, int editorIndex, bool noFallback)
{
    const auto words = splitValueWords(value);
    std::string p;
    switch (editorIndex) {
    case EdMList:
        // As in PickTyped, a word counts when it occurs anywhere inside the keywords text.
        p = lastWord(words, [&](const std::string &w) { return keywords.find(w) != std::string_view::npos; });
        if (!noFallback && p.empty() && !value.empty())
            p = std::string(value);
        break;
    case EdColor:
        p = lastWord(words, [](const std::string &w) { return isColorWord(w); });
        break;
    case EdSize:
        p = lastWord(words, [](const std::string &w) { return isSizeWord(w); });
        break;
    default:
        break;
    }
    if (value.find("expression") != std::string_view::npos)
        p = std::string(value);
    return p;
}

// Example "-1,5em": NumberPart gives "-1,5" and UnitPart gives "em". The characters are sorted one
// by one, so interleaved text is split rather than cut at a single point.
std::string NumberPart(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (isNumberChar(c))
            out.push_back(c);
    return out;
}

std::string UnitPart(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (!isNumberChar(c))
            out.push_back(c);
    return out;
}

} // namespace velmora
