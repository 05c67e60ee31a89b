#include "ruleorder.h"

#include "text.h"

#include <algorithm>
#include <unordered_set>

namespace velmora {

namespace {

bool isIdentChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           u >= 0x80;
}

size_t skipIdent(std::string_view s, size_t i)
{
    while (i < s.size()) {
        if (s[i] == '\\')
            i += 2;
        else if (isIdentChar(s[i]))
            ++i;
        else
            break;
    }
    return std::min(i, s.size());
}

bool isLegacyPseudoElement(std::string_view name)
{
    for (std::string_view e : {"before", "after", "first-line", "first-letter"})
        if (equalsNoCase(name, e))
            return true;
    return false;
}

size_t skipQuoted(std::string_view s, size_t i)
{
    const char q = s[i++];
    while (i < s.size() && s[i] != q)
        i += s[i] == '\\' ? 2 : 1;
    return std::min(i + 1, s.size());
}

Specificity specificityOf(std::string_view sel)
{
    Specificity sp;
    bool compoundStart = true;
    size_t i = 0;
    while (i < sel.size()) {
        const char c = sel[i];
        if (c == '#' || c == '.') {
            (c == '#' ? sp.a : sp.b)++;
            i = skipIdent(sel, i + 1);
            compoundStart = false;
        } else if (c == '[') {
            ++sp.b;
            ++i;
            while (i < sel.size() && sel[i] != ']')
                i = (sel[i] == '"' || sel[i] == '\'') ? skipQuoted(sel, i) : i + 1;
            ++i;
            compoundStart = false;
        } else if (c == ':') {
            if (i + 1 < sel.size() && sel[i + 1] == ':') {
                ++sp.c;
                i = skipIdent(sel, i + 2);
            } else {
                const size_t end = skipIdent(sel, i + 1);
                (isLegacyPseudoElement(sel.substr(i + 1, end - i - 1)) ? sp.c : sp.b)++;
                i = end;
            }
            compoundStart = false;
        } else if (isBlank(c) || c == '>' || c == '+' || c == '~') {
            compoundStart = true;
            ++i;
        } else if (c == '*') {
            compoundStart = false;
            ++i;
        } else if (compoundStart && (isIdentChar(c) || c == '\\')) {
            ++sp.c;
            i = skipIdent(sel, i);
            compoundStart = false;
        } else {
            ++i;
        }
    }
    return sp;
}

} // namespace

std::vector<Specificity> selectorSpecificities(std::string_view list, bool &unknown)
{
    std::vector<Specificity> out;
    unknown = false;
    size_t start = 0;
    int bracket = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size()) {
            const char c = list[i];
            if (c == '"' || c == '\'') {
                i = skipQuoted(list, i) - 1;
                continue;
            }
            if (c == '[')
                ++bracket;
            else if (c == ']' && bracket > 0)
                --bracket;
            if (c != ',' || bracket > 0)
                continue;
        }
        const std::string_view sel = list.substr(start, i - start);
        if (sel.find('(') != std::string_view::npos)
            unknown = true;
        else
            out.push_back(specificityOf(sel));
        start = i + 1;
    }
    return out;
}

std::string propertyFamily(std::string_view name)
{
    const std::string lower = toLower(trimmed(name));
    if (lower.starts_with("--"))
        return lower;
    size_t from = 0;
    if (lower.starts_with("-")) {
        const size_t prefixEnd = lower.find('-', 1);
        if (prefixEnd == std::string::npos)
            return lower;
        from = prefixEnd + 1;
    }
    const size_t dash = lower.find('-', from);
    return dash == std::string::npos ? lower : lower.substr(0, dash);
}

std::vector<std::string> definitionFamilies(std::string_view definition)
{
    std::vector<std::string> families;
    for (const auto &line : splitLines(definition)) {
        const std::string_view rest = trimmedLeft(line);
        const size_t colon = rest.find(':');
        if (rest.starts_with("/*") || colon == std::string_view::npos || colon == 0)
            continue;
        std::string family = propertyFamily(rest.substr(0, colon));
        if (std::find(families.begin(), families.end(), family) == families.end())
            families.push_back(std::move(family));
    }
    return families;
}

bool canRegroup(const Stylesheet &sheet)
{
    for (int g = 0; g < 3; ++g)
        for (const auto &node : sheet.group(g).Children)
            if (node->Verbatim)
                return false;

    // What the rules of each group set, by family and specificity.
    struct Seen {
        std::unordered_set<std::string> bySpecificity; // family + specificity
        std::unordered_set<std::string> families;      // every family set
        std::unordered_set<std::string> unknown;       // families set at an unknown specificity
    };
    Seen seen[3];
    auto key = [](const std::string &family, const Specificity &s) {
        return family + '\0' + std::to_string(s.a) + ',' + std::to_string(s.b) + ',' + std::to_string(s.c);
    };

    for (const TSelectorData *node : sheet.nodesInFileOrder()) {
        const int g = groupIndexOfKind(node->Kind);
        const auto families = definitionFamilies(node->Definition);
        if (families.empty())
            continue;
        bool unknown = false;
        const auto specs = selectorSpecificities(node->Name, unknown);
        // Earlier rules of later groups would be written after this one.
        for (int h = g + 1; h < 3; ++h) {
            for (const auto &family : families) {
                if (seen[h].unknown.count(family) || (unknown && seen[h].families.count(family)))
                    return false;
                for (const auto &s : specs)
                    if (seen[h].bySpecificity.count(key(family, s)))
                        return false;
            }
        }
        for (const auto &family : families) {
            seen[g].families.insert(family);
            if (unknown)
                seen[g].unknown.insert(family);
            for (const auto &s : specs)
                seen[g].bySpecificity.insert(key(family, s));
        }
    }
    return true;
}

} // namespace velmora
