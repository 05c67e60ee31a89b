#include "shorthands.h"

#include "cssscan.h"
#include "declarations.h"
#include "pickers.h"
#include "propertysets.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace velmora {

namespace {

// The declared name of a line (before ":", after leading blanks, without
// comments), lower-cased; empty for a line that declares nothing.
std::string declaredName(std::string_view line)
{
    std::string plain;
    if (holdsComment(line)) {
        plain = StripComments(line);
        line = plain;
    }
    const std::string_view rest = trimmedLeft(line);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    return toLower(rest.substr(0, colon));
}

// The value of a line that declares a name; a line holding a comment is
// never taken apart nor merged, so callers never ask for its value.
std::string_view declaredValue(std::string_view line)
{
    const std::string_view rest = trimmedLeft(line);
    return trimmed(rest.substr(rest.find(':') + 1));
}

// "var(" or "env(", in any letter case: a value that may stand for several.
bool holdsVariable(std::string_view value)
{
    for (size_t i = value.find('('); i != std::string_view::npos; i = value.find('(', i + 1)) {
        if (i < 3)
            continue;
        const std::string_view name = value.substr(i - 3, 3);
        if (equalsNoCase(name, "var") || equalsNoCase(name, "env"))
            return true;
    }
    return false;
}

// Declarations that set some of what the family's longhands set.
bool overlapsFamily(std::string_view name, std::string_view family)
{
    // By what each one really sets: "border-radius" and "border-image" start
    // like the border family but set none of its longhands, while a
    // flow-relative "margin-inline-start" sets the physical margins.
    return propertiesShare(name, family);
}

int indexOf(std::string_view name, const std::string_view (&table)[4])
{
    for (int i = 0; i < 4; ++i)
        if (table[i] == name)
            return i;
    return -1;
}

// Walks the declarations of a family in order. `apply` takes a line's name
// and value and returns false when the line must stay as written. The lines
// taken are removed and `emit` gives the merged longhands, which take the
// place of the first line taken. Nothing changes when a line that stays
// follows a line taken, or a name is declared twice.
template <typename Apply, typename Emit>
void expandFamily(LineList &lines, std::string_view family, Apply &&apply, Emit &&emit)
{
    std::vector<size_t> taken;
    std::vector<std::string> names; // of the family's lines so far
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!startsWithNoCase(trimmedLeft(lines[i]), family))
            continue;
        std::string name = declaredName(lines[i]);
        if (name.empty() || !overlapsFamily(name, family))
            continue;
        // A name declared twice is a fallback ("margin-left: 1px;
        // margin-left: 1rem"): merging would keep only the last.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return;
        names.push_back(std::move(name));
        const std::string &declared = names.back();
        const std::string_view value = declaredValue(lines[i]);
        // "!important" and comments stay where the author wrote them.
        const bool take =
            value.find('!') == std::string_view::npos && !holdsComment(lines[i]) && apply(declared, value);
        if (take)
            taken.push_back(i);
        else if (!taken.empty())
            return;
    }
    if (taken.empty())
        return;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*it));
    // In the place of the first line taken, where saving puts the shorthand
    // back: the lines between declare nothing of the family.
    LineList merged;
    emit(merged);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(taken.front()), std::make_move_iterator(merged.begin()),
                 std::make_move_iterator(merged.end()));
}

// "a" + "b" + ... as one string, built in one allocation.
std::string concat(std::initializer_list<std::string_view> parts)
{
    size_t size = 0;
    for (auto part : parts)
        size += part.size();
    std::string out;
    out.reserve(size);
    for (auto part : parts)
        out += part;
    return out;
}

bool anyLineDeclaresFamily(const LineList &lines, std::string_view family)
{
    for (const auto &line : lines)
        if (startsWithNoCase(trimmedLeft(line), family))
            return true;
    return false;
}

// True when splitting the word again gives the word itself, and reading it
// back as a value leaves it whole. Splitting merges blanks (and ", " in
// rgb()), inside parentheses too: a word it changes would change again at
// every load, so its value stays as written.
bool isSettledWord(const std::string &word)
{
    if (trimmed(word).size() != word.size())
        return false; // a control byte at its edge: reading the longhand back trims it
    // Splitting knows parentheses but not strings, escapes or braces: a word
    // holding one may be a piece of something else; nor is a word with "!",
    // or with "," outside parentheses, one value of a side.
    if (word.find_first_of("\"'\\{};!") != std::string::npos || findOutsideOpaque(word, ',') != std::string::npos)
        return false;
    LineEnding ending;
    declarationLineEnd(word, 0, true, &ending);
    if (ending.openParens || ending.openComment)
        return false;
    const auto again = splitValueWords(word);
    return again.size() == 1 && again[0] == word;
}

struct BorderParts {
    std::string width, style, color;
};

// Width, style and colour of a border shorthand value, when the value holds
// all three and nothing else.
bool splitBorderValue(std::string_view value, BorderParts &parts)
{
    if (holdsVariable(value))
        return false;
    parts.width = PickShorthandPart(value, "", EdSize, true);
    parts.color = PickShorthandPart(value, "", EdColor, true);
    parts.style = PickShorthandPart(value, kBorderStyles, EdMList, true);
    if (parts.width.empty() || parts.color.empty() || parts.style.empty())
        return false;
    for (const auto &word : splitValueWords(value))
        if ((word != parts.width && word != parts.color && word != parts.style) || !isSettledWord(word))
            return false;
    return true;
}

// The value is one word of the kind, as it is written.
bool isOneWord(std::string_view value, const std::function<bool(std::string_view)> &kind)
{
    const auto words = splitValueWords(value);
    return words.size() == 1 && words[0] == value && isSettledWord(words[0]) && !holdsVariable(value) && kind(words[0]);
}

bool isStyleWord(std::string_view word) { return kBorderStyles.find(word) != std::string_view::npos; }

} // namespace

void ExpandBorders(std::string_view family, LineList &lines)
{
    if (!anyLineDeclaresFamily(lines, family))
        return;
    // "border" also resets border-image, which its twelve longhands do not:
    // taken apart, it would no longer hide an image set before it.
    if (family == "border")
        for (const auto &line : lines)
            if (declaredName(line).starts_with("border-image"))
                return;
    const std::string f(family);
    std::array<BorderParts, 4> sides;
    auto apply = [&](const std::string &name, std::string_view value) {
        BorderParts parts;
        if (name == f) {
            if (!splitBorderValue(value, parts))
                return false;
            sides.fill(parts);
            return true;
        }
        const std::string_view rest = std::string_view(name).substr(f.size() + 1);
        if (rest == "width" || rest == "color" || rest == "style") {
            const bool ok = rest == "width"   ? isOneWord(value, isSizeWord)
                            : rest == "color" ? isOneWord(value, isColorWord)
                                              : isOneWord(value, isStyleWord);
            if (!ok)
                return false;
            for (auto &s : sides)
                (rest == "width" ? s.width : rest == "color" ? s.color : s.style) = std::string(value);
            return true;
        }
        if (const int side = indexOf(rest, kSides); side >= 0) {
            if (!splitBorderValue(value, parts))
                return false;
            sides[side] = parts;
            return true;
        }
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos)
            return false;
        const int side = indexOf(rest.substr(0, dash), kSides);
        const std::string_view part = rest.substr(dash + 1);
        if (side < 0 || (part != "width" && part != "color" && part != "style"))
            return false;
        const bool ok = part == "width"   ? isOneWord(value, isSizeWord)
                        : part == "color" ? isOneWord(value, isColorWord)
                                          : isOneWord(value, isStyleWord);
        if (!ok)
            return false;
        (part == "width"   ? sides[side].width
         : part == "color" ? sides[side].color
                           : sides[side].style) = std::string(value);
        return true;
    };
    auto emit = [&](LineList &out) {
        for (int s = 0; s < 4; ++s) {
            if (!sides[s].style.empty())
                out.push_back(concat({f, "-", kSides[s], "-style: ", sides[s].style}));
            if (!sides[s].color.empty())
                out.push_back(concat({f, "-", kSides[s], "-color: ", sides[s].color}));
            if (!sides[s].width.empty())
                out.push_back(concat({f, "-", kSides[s], "-width: ", sides[s].width}));
        }
    };
    expandFamily(lines, f, apply, emit);
}

void ExpandBox(std::string_view family, LineList &lines)
{
    if (!anyLineDeclaresFamily(lines, family))
        return;
    const std::string f(family);
    std::array<std::string, 4> table; // top, left, right, bottom
    auto apply = [&](const std::string &name, std::string_view value) {
        if (name == f) {
            if (holdsVariable(value))
                return false;
            const auto words = splitValueWords(value);
            if (words.empty() || words.size() > 4)
                return false;
            for (const auto &w : words)
                if (!isSizeWord(w) || !isSettledWord(w))
                    return false;
            // CSS order: top, right, bottom, left.
            const std::string &top = words[0];
            const std::string &right = words.size() > 1 ? words[1] : top;
            const std::string &bottom = words.size() > 2 ? words[2] : top;
            const std::string &left = words.size() > 3 ? words[3] : right;
            table = {top, left, right, bottom};
            return true;
        }
        const int side = indexOf(std::string_view(name).substr(f.size() + 1), kSides);
        if (side < 0 || !isOneWord(value, isSizeWord))
            return false;
        table[side] = std::string(value);
        return true;
    };
    auto emit = [&](LineList &out) {
        for (int s = 0; s < 4; ++s)
            if (!table[s].empty())
                out.push_back(concat({f, "-", kSides[s], ": ", table[s]}));
    };
    expandFamily(lines, f, apply, emit);
}

void ExpandRadius(LineList &lines)
{
    const std::string f = "-moz-border-radius";
    if (!anyLineDeclaresFamily(lines, f))
        return;
    std::array<std::string, 4> table; // topleft, topright, bottomright, bottomleft
    auto apply = [&](const std::string &name, std::string_view value) {
        if (name == f) {
            if (holdsVariable(value))
                return false;
            const auto words = splitValueWords(value);
            if (words.size() != 1 && words.size() != 4)
                return false;
            for (const auto &w : words)
                if (!isSizeWord(w) || !isSettledWord(w))
                    return false;
            for (int c = 0; c < 4; ++c)
                table[c] = words.size() == 1 ? words[0] : words[c];
            return true;
        }
        const int corner = indexOf(std::string_view(name).substr(f.size() + 1), kCorners);
        if (corner < 0 || !isOneWord(value, isSizeWord))
            return false;
        table[corner] = std::string(value);
        return true;
    };
    auto emit = [&](LineList &out) {
        for (int c = 0; c < 4; ++c)
            if (!table[c].empty())
                out.push_back(concat({f, "-", kCorners[c], ": ", table[c]}));
    };
    expandFamily(lines, f, apply, emit);
}

void expandShorthands(LineList &lines)
{
    // One look at the first letter of every line tells which families to visit.
    bool b = false, p = false, m = false, dash = false;
    for (const auto &line : lines) {
        const std::string_view rest = trimmedLeft(line);
        const char first = rest.empty() ? '\0' : lowerAscii(rest[0]);
        b = b || first == 'b';
        p = p || first == 'p';
        m = m || first == 'm';
        dash = dash || first == '-';
    }
    if (b)
        ExpandBorders("border", lines);
    if (p)
        ExpandBox("padding", lines);
    if (m)
        ExpandBox("margin", lines);
    if (dash)
        ExpandRadius(lines);
}

namespace {

// The value of a longhand for compressing: FindDecl + " ", ";" removed,
// trailing blanks removed.
std::string compressValue(std::string_view raw)
{
    std::string v(raw);
    v += ' ';
    std::erase(v, ';');
    return std::string(trimmedRight(v));
}

// The most frequent of four values (the first on ties); empty when the four
// split two and two, which no single shorthand can say shorter.
std::string mostFrequent(const std::array<std::string, 4> &values)
{
    int counts[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            counts[i] += values[i] == values[j] ? 1 : 0;
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (counts[i] > counts[best])
            best = i;
    if (counts[0] == 2 && counts[1] == 2 && counts[2] == 2 && counts[3] == 2)
        return {};
    return values[best];
}

// True when a declaration other than `longhands` (lower-case names) sets part
// of the family: inserting the shorthand ahead of it could change which one
// wins. Names are compared without letter case, as declaredName lower-cases.
bool hasOtherFamilyDeclaration(const LineList &lines, std::string_view family, std::span<const std::string> longhands)
{
    for (const auto &line : lines) {
        const std::string_view rest = trimmedLeft(line);
        if (!startsWithNoCase(rest, family))
            continue; // cannot overlap the family
        const std::string name = declaredName(line);
        if (!name.empty() && overlapsFamily(name, family) &&
            std::find(longhands.begin(), longhands.end(), name) == longhands.end())
            return true;
    }
    return false;
}

// The first line that declares one of `names`: where the shorthand goes, the
// place loading takes its longhands from and puts them back.
template <size_t N>
size_t firstDeclaring(const LineList &lines, const std::array<std::string, N> &names)
{
    for (size_t i = 0; i < lines.size(); ++i)
        for (const auto &name : names)
            if (declaresProperty(lines[i], name))
                return i;
    return 0;
}

// What FindDecl gives for each of `names` (all of them beginning with
// `family`), found in one pass over the lines. `keepAsWritten` is set when
// one of those lines holds a comment, or a name is declared twice (a
// fallback, or a line that loading could not take apart): merging them
// would lose one.
template <size_t N>
std::array<std::string, N> findFamilyDecls(const LineList &lines, std::string_view family,
                                           const std::array<std::string, N> &names, bool &keepAsWritten)
{
    std::array<const std::string *, N> last{};
    keepAsWritten = false;
    for (const auto &line : lines) {
        if (!startsWithNoCase(trimmedLeft(line), family))
            continue; // declares none of them
        for (size_t k = 0; k < N; ++k) {
            if (declaresProperty(line, names[k])) {
                keepAsWritten = keepAsWritten || last[k];
                last[k] = &line;
            }
        }
    }
    std::array<std::string, N> values;
    for (size_t k = 0; k < N; ++k) {
        if (last[k]) {
            keepAsWritten = keepAsWritten || holdsComment(*last[k]);
            values[k] = declaredValue(*last[k]);
        }
    }
    return values;
}

bool compressBorderPart(LineList &lines)
{
    static const std::array<std::string, 12> longhandNames = [] {
        std::array<std::string, 12> names;
        for (int s = 0; s < 4; ++s)
            for (int p = 0; p < 3; ++p)
                names[s * 3 + p] = concat({"border-", kSides[s], p == 0 ? "-width" : p == 1 ? "-style" : "-color"});
        return names;
    }();
    bool keepAsWritten = false;
    const std::array<std::string, 12> found = findFamilyDecls(lines, "border", longhandNames, keepAsWritten);
    if (keepAsWritten)
        return false;
    std::array<std::string, 4> triples;
    for (int s = 0; s < 4; ++s) {
        const std::string &w = found[s * 3], &st = found[s * 3 + 1], &c = found[s * 3 + 2];
        if (w.empty() || st.empty() || c.empty())
            return false; // a shorthand would reset what a side leaves out
        triples[s] = compressValue(concat({w, " ", st, " ", c}));
        if (holdsVariable(triples[s]) || triples[s].find('!') != std::string::npos)
            return false;
        // Only what loading takes apart into the same three again: saving a
        // saved file must change nothing.
        BorderParts parts;
        if (!splitBorderValue(triples[s], parts) || parts.width != compressValue(w) ||
            parts.style != compressValue(st) || parts.color != compressValue(c))
            return false;
    }
    if (hasOtherFamilyDeclaration(lines, "border", longhandNames))
        return false;
    const std::string common = mostFrequent(triples);
    if (common.empty())
        return false;
    size_t at = firstDeclaring(lines, longhandNames);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), "border: " + common);
    for (int s = 0; s < 4; ++s) {
        if (trimmed(triples[s]) != trimmed(common))
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++),
                         concat({"border-", kSides[s], ": ", triples[s]}));
        for (int p = 0; p < 3; ++p)
            DropDecl(longhandNames[s * 3 + p], lines);
    }
    return true;
}

bool compressBoxPart(LineList &lines, const std::string &family)
{
    std::array<std::string, 4> longhandNames;
    for (int s = 0; s < 4; ++s)
        longhandNames[s] = concat({family, "-", kSides[s]});
    bool keepAsWritten = false;
    std::array<std::string, 4> values = findFamilyDecls(lines, family, longhandNames, keepAsWritten);
    if (keepAsWritten)
        return false;
    for (auto &value : values) {
        value = compressValue(value);
        // Only a size loading takes apart again: saving a saved file must change nothing.
        if (value.empty() || !isOneWord(value, isSizeWord))
            return false;
    }
    if (hasOtherFamilyDeclaration(lines, family, longhandNames))
        return false;
    const std::string common = mostFrequent(values);
    if (common.empty())
        return false;
    const size_t at = firstDeclaring(lines, longhandNames);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), family + ": " + common);
    for (int s = 0; s < 4; ++s)
        if (trimmed(values[s]) == trimmed(common))
            DropDecl(longhandNames[s], lines);
    return true;
}

// Which families declare all the longhands a shorthand would replace: the
// width, style and colour of every border side; the four sides of padding and
// of margin. Only those can be compressed.
void declaresLonghands(std::string_view text, bool &border, bool &padding, bool &margin)
{
    unsigned borderParts = 0, paddingSides = 0, marginSides = 0;
    auto sideOf = [](std::string_view rest, size_t &length) {
        for (int s = 0; s < 4; ++s) {
            if (startsWithNoCase(rest, kSides[s])) {
                length = kSides[s].size();
                return s;
            }
        }
        return -1;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmedLeft(text.substr(start, end - start));
        start = end + 1;
        size_t length = 0;
        if (startsWithNoCase(line, "padding-")) {
            const int side = sideOf(line.substr(8), length);
            if (side >= 0 && line.substr(8 + length, 1) == ":")
                paddingSides |= 1u << side;
        } else if (startsWithNoCase(line, "margin-")) {
            const int side = sideOf(line.substr(7), length);
            if (side >= 0 && line.substr(7 + length, 1) == ":")
                marginSides |= 1u << side;
        } else if (startsWithNoCase(line, "border-")) {
            const int side = sideOf(line.substr(7), length);
            const std::string_view part = side >= 0 ? line.substr(7 + length) : std::string_view();
            const int kind = startsWithNoCase(part, "-width:")   ? 0
                             : startsWithNoCase(part, "-style:") ? 1
                             : startsWithNoCase(part, "-color:") ? 2
                                                                 : -1;
            if (kind >= 0)
                borderParts |= 1u << (side * 3 + kind);
        }
    }
    border = borderParts == 0xFFFu;
    padding = paddingSides == 0xFu;
    margin = marginSides == 0xFu;
}

} // namespace

bool compressBordersIn(std::string &text)
{
    bool border = false, padding = false, margin = false;
    declaresLonghands(text, border, padding, margin);
    if (!border && !padding && !margin)
        return false;
    // Kept from one rule to the next: the lines keep their buffers.
    thread_local LineList lines;
    declarationLinesInto(text, lines);
    bool changed = border && compressBorderPart(lines);
    changed = (padding && compressBoxPart(lines, "padding")) || changed;
    changed = (margin && compressBoxPart(lines, "margin")) || changed;
    if (changed) {
        // Built aside first: the Definition stays whole if memory runs out.
        std::string joined;
        joinLinesInto(lines, joined);
        text = std::move(joined);
    }
    return changed;
}

std::string CompressBorders(std::string_view text)
{
    std::string out(text);
    compressBordersIn(out);
    return out;
}

} // namespace velmora
