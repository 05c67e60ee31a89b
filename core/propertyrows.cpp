#include "propertyrows.h"

#include "declarations.h"
#include "shorthands.h"
#include "writer.h"

namespace velmora {

void cssToTree(PropertyRows &rows, const LineList &lines, bool *updating)
{
    if (updating)
        *updating = true;
    TPropertyRow *group = nullptr;
    for (auto &row : rows) {
        if (row.isGroup()) {
            group = &row;
            continue;
        }
        std::string value = LoadVal(lines, row.PropName, row.IsExact == 1, row.EditorIndex, row.ValueList);
        for (size_t start = 0; value.empty() && !row.Shorthands.empty() && start <= row.Shorthands.size();) {
            const size_t end = row.Shorthands.find('|', start);
            const std::string candidate =
                row.Shorthands.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!candidate.empty())
                value = LoadVal(lines, candidate, row.IsExact == 1, row.EditorIndex, row.ValueList);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        row.Value = std::move(value);
        row.Assigned = false;
        if (!row.Value.empty() && group)
            group->Expanded = true;
    }
    if (updating)
        *updating = false;
}

void cssfromTree(const PropertyRows &rows, LineList &lines, TSelectorData *selected)
{
    for (const auto &row : rows) {
        if (row.isGroup() || !row.Assigned)
            continue;
        if (row.Value == GetValue(lines, row.PropName))
            continue;
        if (!row.Value.empty())
            SetValue(lines, row.PropName, row.Value);
        else
            RemoveValue(lines, row.PropName);
    }
    if (selected && !selected->Verbatim && !isTextOfLines(selected->Definition, lines))
        joinLinesInto(lines, selected->Definition);
}

void TouchValue(PropertyRows &rows, std::string_view name, std::string_view value)
{
    for (auto &row : rows)
        if (row.PropName == name)
            row.assign(std::string(value));
}

void loadRule(Stylesheet &sheet, TSelectorData &node, PropertyRows &rows, LineList &memo)
{
    if (node.Verbatim) {
        memo.clear();
        cssToTree(rows, memo, &sheet.Updating);
        return;
    }
    splitLinesInto(node.Definition, memo);
    expandShorthands(memo);
    cssToTree(rows, memo, &sheet.Updating);
    doPretty(memo);
    cssfromTree(rows, memo, &node);
    ensureFinalCrLf(node.Definition);
}

void loadEveryRule(Stylesheet &sheet, PropertyRows &rows)
{
    LineList memo;
    for (TSelectorData *node : sheet.nodesInTreeOrder())
        loadRule(sheet, *node, rows, memo);
}

} // namespace velmora
