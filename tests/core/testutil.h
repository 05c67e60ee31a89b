#pragma once
// Small helpers shared by the core tests.

#include "core/cssparse.h"
#include "core/propertyrows.h"
#include "core/stylesheet.h"
#include "core/text.h"
#include "core/writer.h"

#include <string>
#include <vector>

namespace velmora::test {

// What the source page shows after opening `text`.
inline std::string formatted(std::string_view text)
{
    Stylesheet sheet;
    Parse(sheet, text);
    return getCss(sheet);
}

// Open, select every rule, save (to memory).
inline std::string roundTripped(std::string_view text)
{
    Stylesheet sheet;
    Parse(sheet, text);
    PropertyRows rows;
    loadEveryRule(sheet, rows);
    return savedCssText(sheet);
}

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

// The whole model as one comparable text: prologue, byte-order mark,
// every node in file order with its index, and the text after the last block.
inline std::string modelText(const Stylesheet &sheet)
{
    std::string out = sheet.HasBom ? "bom\n" : "no bom\n";
    for (const auto &item : sheet.Prologue)
        out += "prologue [" + item + "]\n";
    for (const TSelectorData *n : sheet.nodesInFileOrder())
        out += std::to_string(n->Kind) + " " + std::to_string(n->RuleIndex) + " [" + n->leading() + "] [" + n->Name +
               "] [" + n->nameWithComments() + "] [" + n->Definition + "] " + (n->Verbatim ? "verbatim" : "plain") +
               " [" + n->Raw + "]\n";
    out += "epilogue [" + sheet.Epilogue + "]\n";
    return out;
}

// The model Parse builds with a second thread splitting texts from
// `parallelThreshold` bytes on (0: always, SIZE_MAX: never), as modelText.
inline std::string parsedWith(std::string_view text, size_t parallelThreshold)
{
    Stylesheet sheet;
    Parse(sheet, text, parallelThreshold);
    return modelText(sheet);
}

// A stylesheet of more than a megabyte, large enough for the core to share
// its work between two threads: a header comment, then rules of every kind,
// with box and border longhands to compress, shorthands to expand, comments,
// empty rules and, when `nested`, @media blocks kept verbatim.
inline std::string largeSheetText(bool nested)
{
    std::string text = "/* head */\r\n";
    for (int i = 0; text.size() < (size_t(5) << 18); ++i) {
        const std::string n = std::to_string(i);
        text += ".c" + n +
                " { border-top-width: 1px; border-top-style: solid; border-top-color: red;"
                " border-right-width: 1px; border-right-style: solid; border-right-color: red;"
                " border-bottom-width: 1px; border-bottom-style: solid; border-bottom-color: red;"
                " border-left-width: 1px; border-left-style: solid; border-left-color: red }\n"
                "/* rule " +
                n + " */ #id" + n +
                " { padding: 1px 2px; margin: 0 auto; color: #123 }\r\n"
                "p.t" +
                n +
                ", a:hover { border: 2px dashed blue; /* note */ font: 12px serif }\n"
                "div" +
                n +
                " {}\n"
                "span { padding-top: 1px; padding-right: 2px; padding-bottom: 3px; padding-left: " +
                n + "px }\n";
        if (nested && i % 50 == 0)
            text += "@media print { .m" + n + " { color: red } }\n";
    }
    return text;
}

} // namespace velmora::test
