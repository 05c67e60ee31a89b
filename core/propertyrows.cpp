#include "propertyrows.h"

#include "declarations.h"
#include "shorthands.h"
#include "writer.h"

#include <exception>
#include <thread>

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

namespace {

// The loading of one rule; `updating` is the model's flag, or nullptr when
// the caller holds it set.
void loadOne(TSelectorData &node, PropertyRows &rows, LineList &memo, bool *updating)
{
    if (node.Verbatim) {
        memo.clear();
        cssToTree(rows, memo, updating);
        return;
    }
    splitLinesInto(node.Definition, memo);
    expandShorthands(memo);
    cssToTree(rows, memo, updating);
    doPretty(memo);
    cssfromTree(rows, memo, &node);
    ensureFinalCrLf(node.Definition);
}

} // namespace

void loadRule(Stylesheet &sheet, TSelectorData &node, PropertyRows &rows, LineList &memo)
{
    loadOne(node, rows, memo, &sheet.Updating);
}

void loadEveryRule(Stylesheet &sheet, PropertyRows &rows)
{
    const std::vector<TSelectorData *> nodes = sheet.nodesInTreeOrder();
    // Each rule's loading touches only that rule, so a large sheet is shared
    // between two threads; the caller's rows end as the last rule left them.
    constexpr size_t kParallelFrom = 20000;
    const size_t half = nodes.size() >= kParallelFrom ? nodes.size() / 2 : 0;
    sheet.Updating = true;
    std::exception_ptr failure;
    std::thread worker;
    if (half > 0) {
        worker = std::thread([&nodes, half, rows, &failure]() mutable {
            try {
                LineList memo;
                for (size_t i = 0; i < half; ++i)
                    loadOne(*nodes[i], rows, memo, nullptr);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    try {
        LineList memo;
        for (size_t i = half; i < nodes.size(); ++i)
            loadOne(*nodes[i], rows, memo, nullptr);
    } catch (...) {
        if (worker.joinable())
            worker.join();
        sheet.Updating = false;
        throw;
    }
    if (worker.joinable())
        worker.join();
    sheet.Updating = false;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace velmora
