#pragma once
// Small helpers shared by the core tests.

#include "core/stylesheet.h"
#include "core/text.h"

#include <string>
#include <vector>

namespace velmora::test {

// A declarations text: every line followed by CR LF.
inline std::string def(const std::vector<std::string> &lines) { return joinLines(lines); }

// One rule node in a compact, comparable form.
struct NodeView {
    int kind;
    std::string name;
    std::vector<std::string> lines; // Definition lines (plain rules)
    bool verbatim = false;
    std::string raw = {};
    bool operator==(const NodeView &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const NodeView &n)
{
    os << "{kind " << n.kind << ", name \"" << n.name << "\", lines [";
    for (const auto &l : n.lines)
        os << "\"" << l << "\" ";
    os << "]" << (n.verbatim ? ", verbatim \"" + n.raw + "\"" : std::string()) << "}";
    return os;
}

// Every rule node in tree order (tags, classes, IDs).
inline std::vector<NodeView> nodesOf(const Stylesheet &sheet)
{
    std::vector<NodeView> out;
    for (const TSelectorData *n : sheet.nodesInTreeOrder())
        out.push_back({n->Kind, n->Name, splitLines(n->Definition), n->Verbatim, n->Raw});
    return out;
}

} // namespace velmora::test
