#pragma once
// Property grid rows and the moves of a rule's declarations between the
// declarations memo, the rows and the rule node.

#include "stylesheet.h"
#include "text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One row of the property grid: a group row (EditorIndex -1) or a property.
struct TPropertyRow {
    std::string PropName;   // lower-case property name; a group row holds its caption
    std::string ValueList;  // allowed values, "|"-separated
    std::string Shorthands; // shorthands that can carry this property, "|"-separated
    std::string Group;
    std::string Anchor; // reference anchor
    std::string Value;  // current value in the selected rule; empty: not set
    // The declaration behind Value as the rule writes it (trimmed, without
    // its ";"), which may say more than Value (an "!important", a shorthand's
    // other parts) or what no picker shows ("red", "var(--c)"); and the
    // shorthand that declares it, empty when the row's own name does.
    std::string Declared;
    std::string DeclaredBy;
    int32_t EditorCode = 0;
    int32_t EditorIndex = 0; // 1-based editor type; 0 unknown type; -1 group row
    int32_t Compatible = 1;
    int32_t IsExact = 0;

    bool Expanded = false; // group rows: shown open
    bool Visible = true;   // false while the property filter hides the row
    // Value was assigned since the last cssToTree by anything but cssToTree;
    // only such rows are written back to the declarations.
    bool Assigned = false;

    bool isGroup() const { return EditorIndex == -1; }
    // The rule declares the property, whether or not the picker shows it.
    bool isSet() const { return !Value.empty() || !Declared.empty(); }
    // Every assignment of a value except the load from the declarations.
    void assign(std::string value)
    {
        Value = std::move(value);
        Assigned = true;
    }
};

using PropertyRows = std::vector<TPropertyRow>;

// Loads every property row's Value from the declarations (the row's own
// name first, then its shorthands) and opens the groups holding set values.
// `updating`, when given, is set for the duration.
void cssToTree(PropertyRows &rows, const LineList &lines, bool *updating = nullptr);

// Writes the rows assigned since the last load back into the declarations,
// then stores the declarations in the selected node (when one is given and
// it is not a verbatim block).
void cssfromTree(const PropertyRows &rows, LineList &lines, TSelectorData *selected);

// Sets the Value of every row named exactly `name`.
void TouchValue(PropertyRows &rows, std::string_view name, std::string_view value);

// What selecting a rule does to it: the memo receives its declarations, box
// shorthands are expanded, the grid values are loaded, the lines trimmed,
// and the result is stored back in the node. A verbatim block is left
// untouched and loads nothing.
void loadRule(Stylesheet &sheet, TSelectorData &node, PropertyRows &rows, LineList &memo);

// What selecting every rule in turn, in tree order, leaves in the model.
void loadEveryRule(Stylesheet &sheet, PropertyRows &rows);

} // namespace velmora
