#include "propertysets.h"

#include "text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace velmora {

namespace detail {
// Defined in propertysets_rows.cpp, which the build generates from
// data/propertysets.tsv: "name TAB longhand longhand ...", lower-case.
extern const std::string_view kPropertySetRows[];
extern const std::size_t kPropertySetRowCount;
} // namespace detail

namespace {

// A name's ids: table.ids[begin, end), sorted.
struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
};

struct Table {
    // Keys and longhand names point into the compiled-in rows.
    std::unordered_map<std::string_view, Range> sets;
    std::vector<int> ids;
    std::vector<std::string_view> longhands; // the longhand of id i at i - 1
};

// "a b c" into its words, each passed to `take`.
template <typename Take>
void forEachWord(std::string_view text, Take &&take)
{
    while (!text.empty()) {
        const size_t blank = text.find(' ');
        if (blank != 0)
            take(text.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        text.remove_prefix(blank + 1);
    }
}

Table buildTable()
{
    Table t;
    std::unordered_map<std::string_view, int> idOf;
    for (size_t r = 0; r < detail::kPropertySetRowCount; ++r) {
        const std::string_view row = detail::kPropertySetRows[r];
        const size_t tab = row.find('\t');
        if (tab == std::string_view::npos)
            continue;
        Range range{uint32_t(t.ids.size()), 0};
        forEachWord(row.substr(tab + 1), [&](std::string_view longhand) {
            const auto [it, added] = idOf.try_emplace(longhand, int(t.longhands.size()) + 1);
            if (added)
                t.longhands.push_back(longhand);
            t.ids.push_back(it->second);
        });
        range.end = uint32_t(t.ids.size());
        std::sort(t.ids.begin() + range.begin, t.ids.end());
        t.sets.emplace(row.substr(0, tab), range);
    }
    return t;
}

// Built on first use; C++ makes that initialisation thread-safe.
const Table &table()
{
    static const Table t = buildTable();
    return t;
}

bool isCustom(std::string_view name) { return name.starts_with("--"); }

bool isAll(std::string_view name) { return equalsNoCase(name, "all"); }

// The standard name of a vendor name ("-webkit-box-shadow" gives
// "box-shadow"); empty for any other name.
std::string_view standardNameOf(std::string_view name)
{
    if (name.size() < 2 || name[0] != '-' || name[1] == '-')
        return {};
    const size_t dash = name.find('-', 1);
    return dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
}

// The table entry of `name` in any letter case; nullptr when there is none.
const Range *entryOf(const Table &t, std::string_view name)
{
    // Property names are short: lower-case them without allocating.
    char buffer[64];
    std::string longName;
    std::string_view key;
    if (name.size() <= sizeof buffer) {
        std::transform(name.begin(), name.end(), buffer, lowerAscii);
        key = std::string_view(buffer, name.size());
    } else {
        longName = toLower(name);
        key = longName;
    }
    const auto it = t.sets.find(key);
    return it == t.sets.end() ? nullptr : &it->second;
}

// The entry `name` stands for: its own, else its standard name's.
const Range *find(const Table &t, std::string_view name)
{
    if (isCustom(name))
        return nullptr;
    if (const Range *range = entryOf(t, name))
        return range;
    const std::string_view standard = standardNameOf(name);
    return standard.empty() ? nullptr : entryOf(t, standard);
}

// The longhand a name the table lacks sets: itself, or its standard name
// for a vendor name, so "-webkit-x" and "-moz-x" share with "x".
std::string_view ownLonghandOf(std::string_view name)
{
    const std::string_view standard = isCustom(name) ? std::string_view() : standardNameOf(name);
    return standard.empty() ? name : standard;
}

bool sameOwnLonghand(std::string_view a, std::string_view b)
{
    if (isCustom(a) || isCustom(b))
        return a == b;
    return equalsNoCase(ownLonghandOf(a), ownLonghandOf(b));
}

bool meet(const Table &t, const Range &a, const Range &b)
{
    auto i = t.ids.begin() + a.begin;
    auto j = t.ids.begin() + b.begin;
    const auto iEnd = t.ids.begin() + a.end;
    const auto jEnd = t.ids.begin() + b.end;
    while (i != iEnd && j != jEnd) {
        if (*i == *j)
            return true;
        if (*i < *j)
            ++i;
        else
            ++j;
    }
    return false;
}

} // namespace

bool propertiesShare(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    if (a.empty() || b.empty())
        return false;
    if (isAll(a) || isAll(b))
        return true;
    const Table &t = table();
    const Range *inA = find(t, a);
    const Range *inB = find(t, b);
    if (inA && inB)
        return meet(t, *inA, *inB);
    // A name outside the table sets a longhand no table name sets.
    if (inA || inB)
        return false;
    return sameOwnLonghand(a, b);
}

std::vector<std::string> longhandsSetBy(std::string_view name)
{
    name = trimmed(name);
    if (name.empty())
        return {};
    if (isAll(name))
        return {"all"};
    const Table &t = table();
    const Range *range = find(t, name);
    if (!range)
        return {isCustom(name) ? std::string(name) : toLower(ownLonghandOf(name))};
    std::vector<std::string> out;
    for (uint32_t i = range->begin; i < range->end; ++i)
        out.emplace_back(t.longhands[size_t(t.ids[i] - 1)]);
    std::sort(out.begin(), out.end());
    return out;
}

void PropertyIds::appendLonghands(std::string_view name, std::vector<int> &out)
{
    name = trimmed(name);
    if (name.empty())
        return;
    if (isAll(name)) {
        out.push_back(kAll);
        return;
    }
    const Table &t = table();
    if (const Range *range = find(t, name)) {
        out.insert(out.end(), t.ids.begin() + range->begin, t.ids.begin() + range->end);
        return;
    }
    // Ids past the table's for the names it lacks, one per longhand they set.
    const std::string_view own = ownLonghandOf(name);
    m_key.assign(own);
    if (!isCustom(name))
        std::transform(m_key.begin(), m_key.end(), m_key.begin(), lowerAscii);
    auto it = m_own.find(m_key);
    if (it == m_own.end())
        it = m_own.emplace(m_key, int(t.longhands.size() + m_own.size()) + 1).first;
    out.push_back(it->second);
}

} // namespace velmora
