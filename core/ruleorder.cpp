#include "ruleorder.h"

#include "cssscan.h"
#include "propertysets.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <string>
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

namespace {

// A specificity in 32 bits, to key a hash set together with a longhand id.
// Counts past a field's width saturate: two such selectors then count as
// equal, which can only keep more rules in file order.
uint32_t packed(const Specificity &s)
{
    const auto field = [](int count, int bits) { return uint32_t(std::clamp(count, 0, (1 << bits) - 1)); };
    return field(s.a, 10) << 22 | field(s.b, 11) << 11 | field(s.c, 11);
}

uint64_t keyOf(int id, uint32_t specificity) { return uint64_t(uint32_t(id)) << 32 | specificity; }

// The longhand ids a Definition sets, sorted, without repeats. Comments are
// removed from the whole text first: one may span lines, sit inside a name
// ("font-size/**/: big") or fill a line, and none of them declares anything.
void definitionLonghands(std::string_view definition, PropertyIds &propertyIds, LineList &lines,
                         std::string &uncommented, std::vector<int> &ids)
{
    ids.clear();
    if (definition.find("/*") != std::string_view::npos) {
        uncommented = StripComments(definition);
        definition = uncommented;
    }
    splitLinesInto(definition, lines);
    for (const auto &line : lines) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            propertyIds.appendLonghands(trimmed(std::string_view(line).substr(0, colon)), ids);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Stands for "any longhand": every rule that declares something sets it,
// and a rule declaring `all` looks for it.
constexpr int kAnyId = -1;

// What the rules of one group read so far set.
struct GroupSets {
    std::unordered_set<uint64_t> atSpecificity; // keyOf(id, packed specificity)
    std::unordered_set<int> ids;                // every id set
    std::unordered_set<int> atUnknown;          // ids set by a selector holding "("

    // True when one of `ids` was set at one of `specs`, or at an unknown
    // specificity, or at all when `unknown`.
    bool setsAny(const std::vector<int> &probe, const std::vector<uint32_t> &specs, bool unknown) const
    {
        for (const int id : probe) {
            if (atUnknown.count(id) || (unknown && ids.count(id)))
                return true;
            for (const uint32_t s : specs)
                if (atSpecificity.count(keyOf(id, s)))
                    return true;
        }
        return false;
    }

    void add(const std::vector<int> &set, const std::vector<uint32_t> &specs, bool unknown)
    {
        for (const int id : set) {
            ids.insert(id);
            if (unknown)
                atUnknown.insert(id);
            for (const uint32_t s : specs)
                atSpecificity.insert(keyOf(id, s));
        }
    }
};

} // namespace

bool canRegroup(const Stylesheet &sheet)
{
    for (int g = 0; g < 3; ++g)
        for (const auto &node : sheet.group(g).Children)
            if (node->Verbatim)
                return false;

    // Reused from rule to rule: the walk runs on every write of the source.
    PropertyIds propertyIds;
    LineList lines;
    std::string uncommented;
    std::vector<int> ids;   // what the rule sets
    std::vector<int> probe; // what an earlier rule must have set to conflict
    std::vector<uint32_t> specs;
    GroupSets seen[3];

    for (const TSelectorData *node : sheet.nodesInFileOrder()) {
        definitionLonghands(node->Definition, propertyIds, lines, uncommented, ids);
        if (ids.empty())
            continue;
        bool unknown = false;
        specs.clear();
        for (const Specificity &s : selectorSpecificities(node->Name, unknown))
            specs.push_back(packed(s));

        probe = ids;
        probe.push_back(PropertyIds::kAll); // an earlier `all` meets anything
        if (std::binary_search(ids.begin(), ids.end(), PropertyIds::kAll))
            probe.push_back(kAnyId); // and this `all` meets anything earlier
        // Earlier rules of later groups would be written after this one.
        const int g = groupIndexOfKind(node->Kind);
        for (int h = g + 1; h < 3; ++h)
            if (seen[h].setsAny(probe, specs, unknown))
                return false;

        ids.push_back(kAnyId);
        seen[g].add(ids, specs, unknown);
    }
    return true;
}

} // namespace velmora
