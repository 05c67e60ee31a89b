/*
 * Moves declarations between a rule's line list and the grid rows. cssToTree fills each property
 * row from its own first declaration or, failing that, from the first listed shorthand that yields
 * a value. cssfromTree writes back only the rows assigned since then, through TouchValue. loadNode
 * chains the steps: it splits the rule into lines, expands shorthands, fills the rows,
 * pretty-prints and joins the lines back into the rule's Definition. loadEveryRule runs loadNode
 * over every rule, split into two parts.
 */
#include "propertyrows.h"

#include "declarations.h"
#include "pickers.h"
#include "shorthands.h"
#include "twohalves.h"
#include "writer.h"

#include <optional>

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
        row.Declared.clear();
        row.DeclaredBy.clear();
        std::string value;
        // Declared keeps the declaration even when the picker returns an empty string for it.
        if (std::optional<std::string> own = FirstDecl(lines, row.PropName)) {
            value = PickTyped(*own, row.ValueList, row.EditorIndex, row.IsExact == 1);
            row.Declared = trimmedRight(*own);
        }
        // Shorthands are '|'-separated and tried only while no value has been found, and empty
        // entries such as those in "a||b" are skipped. When the row's own declaration exists but
        // picks empty, a shorthand can supply Value while Declared stays the row's own.
        for (size_t start = 0; value.empty() && !row.Shorthands.empty() && start <= row.Shorthands.size();) {
            const size_t end = row.Shorthands.find('|', start);
            const std::string candidate =
                row.Shorthands.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!candidate.empty()) {
                if (std::optional<std::string> part = FirstDecl(lines, candidate)) {
                    value = PickTyped(*part, row.ValueList, row.EditorIndex, row.IsExact == 1);
                    if (row.Declared.empty()) {
                        row.Declared = trimmedRight(*part);
                        row.DeclaredBy = toLower(candidate);
                    }
                }
            }
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        row.Value = std::move(value);
        // The row starts unassigned, so cssfromTree writes nothing for it until TouchValue assigns
        // it.
        row.Assigned = false;
        if (row.isSet() && group)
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
        // A value that already matches the line list is not rewritten.
        if (row.Value == GetValue(lines, row.PropName))
            continue;
        // An assigned empty value removes the declaration.
        if (!row.Value.empty())
            SetValue(lines, row.PropName, row.Value);
        else
            RemoveValue(lines, row.PropName);
    }
    // The Definition is rewritten only when it is not verbatim and its text differs from the
    // lines.
    if (selected && !selected->Verbatim && !isTextOfLines(selected->Definition, lines))
        joinLinesInto(lines, selected->Definition);
}

void TouchValue(PropertyRows &rows, std::string_view name, std::string_view value)
{
    for (auto &row : rows)
        if (row.PropName == name)
            row.assign(std::string(value));
}

namespace {

// loadRule on the node alone; `updating` as for cssToTree.
void loadNode(TSelectorData &node, PropertyRows &rows, LineList &memo, bool *updating)
{
    // A verbatim rule only clears the rows, using empty lines, and its Definition is left as it
    // is.
    if (node.Verbatim) {
        memo.clear();
        cssToTree(rows, memo, updating);
        return;
    }
    declarationLinesInto(node.Definition, memo);
    expandShorthands(memo);
    cssToTree(rows, memo, updating);
    // cssToTree has just cleared every Assigned flag, so cssfromTree writes no values here. It
    // only joins the pretty-printed lines back into the Definition when they differ.
    doPretty(memo);
    cssfromTree(rows, memo, &node);
    ensureFinalCrLf(node.Definition);
}

} // namespace

void loadRule(Stylesheet &sheet, TSelectorData &node, PropertyRows &rows, LineList &memo)
{
    loadNode(node, rows, memo, &sheet.Updating);
}

void loadEveryRule(Stylesheet &sheet, PropertyRows &rows)
{
    // Each load touches its own node only, so a large sheet is loaded by two
    // threads. The rows end as the last rule leaves them, so the part that
    // holds the last rule works on them and the other on a copy.
    const std::vector<TSelectorData *> nodes = sheet.nodesInTreeOrder();
    // With split 0 no copy of the rows is made.
    const size_t split = halfwayByDefinitions(nodes, kParallelThreshold);
    PropertyRows firstRows = split ? rows : PropertyRows();
    // The flag is set once around both parts instead of by each load, which is why loadNode gets
    // nullptr.
    sheet.Updating = true;
    inTwoHalves(nodes.size(), split, [&](size_t begin, size_t end) {
        // The part ending at the last node works on the caller's rows, so they end as that rule
        // leaves them.
        PropertyRows &mine = end == nodes.size() ? rows : firstRows;
        LineList memo;
        for (size_t k = begin; k < end; ++k)
            loadNode(*nodes[k], mine, memo, nullptr);
    });
    sheet.Updating = false;
}

} // namespace velmora
