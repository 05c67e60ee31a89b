#include "propertygrid.h"

#include "catalog.h"
#include "text.h"

#include <map>
#include <mutex>

namespace velmora {

namespace {

std::string field(std::string_view row, int n) { return FieldOf(row, n, '\t'); }

} // namespace

bool supportsColumn(std::string_view catalogRow, int t) { return trimmed(field(catalogRow, 10 + t)) == "Y"; }

namespace {

PropertyRows buildRows(int compatibility)
{
    // Groups in the order of their first rows, each with its properties.
    std::vector<PropertyRows> groups;
    for (std::string_view catalogRow : catalogRows()) {
        if (field(catalogRow, 3) == "*")
            continue;
        const std::string caption = field(catalogRow, 1);
        PropertyRows *group = nullptr;
        for (auto &g : groups)
            if (g.front().PropName == caption)
                group = &g;
        if (!group) {
            TPropertyRow header;
            header.PropName = caption;
            header.EditorCode = groupIconOfVendor(field(catalogRow, 7));
            header.EditorIndex = -1;
            header.Compatible = 1;
            groups.push_back({header});
            group = &groups.back();
        }
        TPropertyRow row;
        row.PropName = toLower(field(catalogRow, 2));
        row.ValueList = field(catalogRow, 6);
        row.Shorthands = field(catalogRow, 5);
        row.Group = caption;
        row.Anchor = field(catalogRow, 8);
        row.EditorIndex = editorIndexOf(field(catalogRow, 4));
        row.EditorCode = editorIconOf(row.EditorIndex);
        row.Compatible = supportsColumn(catalogRow, compatibility) ? 1 : 0;
        row.IsExact = trimmed(field(catalogRow, 3)) == "X" ? 1 : 0;
        group->push_back(std::move(row));
    }
    PropertyRows rows;
    for (auto &g : groups)
        for (auto &row : g)
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

PropertyRows filltree(int compatibility)
{
    // The rows depend on the catalog and the compatibility only: each
    // compatibility's are built once, and every rule loaded gets a copy.
    static std::mutex lock;
    static std::map<int, PropertyRows> built;
    const std::lock_guard<std::mutex> guard(lock);
    auto found = built.find(compatibility);
    if (found == built.end())
        found = built.emplace(compatibility, buildRows(compatibility)).first;
    return found->second;
}

TPropertyRow *findnode(PropertyRows &rows, std::string_view name)
{
    for (auto &row : rows)
        if (row.PropName == name)
            return &row;
    return nullptr;
}

TPropertyRow *groupOf(PropertyRows &rows, const TPropertyRow &row)
{
    TPropertyRow *group = nullptr;
    for (auto &candidate : rows) {
        if (&candidate == &row)
            return row.isGroup() ? nullptr : group;
        if (candidate.isGroup())
            group = &candidate;
    }
    return nullptr;
}

CompletionLists autofill_elem()
{
    CompletionLists lists;
    for (std::string_view catalogRow : catalogRows()) {
        const std::string name = field(catalogRow, 2);
        lists.insert.push_back(name + ":  ; ");
        lists.display.push_back("\\image{2}\\style{+B} " + name + "\\style{-B}");
    }
    return lists;
}

void tryfiltertree(PropertyRows &rows, std::string_view filter)
{
    if (!filter.empty()) {
        const std::string wanted = toLower(filter);
        TPropertyRow *group = nullptr;
        for (auto &row : rows) {
            if (row.isGroup())
                group = &row;
            row.Visible = toLower(row.PropName).find(wanted) != std::string::npos;
            if (row.Visible && !row.isGroup() && group)
                group->Expanded = true;
        }
        return;
    }
    TPropertyRow *group = nullptr;
    for (auto &row : rows) {
        row.Visible = true;
        if (row.isGroup()) {
            group = &row;
            group->Expanded = false;
        } else if (group && !row.Value.empty()) {
            group->Expanded = true;
        }
    }
}

RowColour rowTextColour(const TPropertyRow &row)
{
    const bool set = !row.Value.empty();
    if (row.Compatible)
        return set ? RowColour::Blue : RowColour::Black;
    return set ? RowColour::Red : RowColour::Grey;
}

} // namespace velmora
