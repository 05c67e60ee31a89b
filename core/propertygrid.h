#pragma once
// The rows of the property grid built from the catalog, and what the grid
// does with them without drawing anything: finding a row, the property
// filter, the completion lists of the source editor and the text colour.

#include "propertyrows.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// True when a catalog row's support column t holds "Y" (blanks aside).
bool supportsColumn(std::string_view catalogRow, int t);

// Rebuilds the grid rows from the catalog for compatibility column t: group
// rows in the order of their first property, each followed by its property
// rows in catalog order (depth-first order). Every Value is empty.
PropertyRows filltree(int compatibility);

// The first row (group or property, depth-first) whose PropName is exactly
// `name`; nullptr when none.
TPropertyRow *findnode(PropertyRows &rows, std::string_view name);

// The group row a property row belongs to (the last group row before it).
TPropertyRow *groupOf(PropertyRows &rows, const TPropertyRow &row);

// The source editor's completion proposals: what is inserted, and what the
// list shows, one entry per catalog row in catalog order.
struct CompletionLists {
    std::vector<std::string> insert;
    std::vector<std::string> display;
};
CompletionLists autofill_elem();

// The property filter: with a text, shows the rows whose name holds it
// (letter case ignored) and opens the groups of the properties shown; with
// none, shows every row and opens exactly the groups holding a value.
void tryfiltertree(PropertyRows &rows, std::string_view filter);

// What the value cell of a property row shows: its Value, or, when the
// picker cannot show the declaration, the declaration as written (the
// view sets it apart).
std::string_view shownValue(const TPropertyRow &row);
inline bool shownAsDeclared(const TPropertyRow &row) { return row.Value.empty() && !row.Declared.empty(); }

// True when the value calls a function the typed page of editor kind `kind`
// does not own: a colour page owns "rgb(", a picture page "url(", a
// rectangle page "rect(", the filter page every filter; any other ("var(",
// "calc(", "min(", ...) is only safe on the text page. Functions inside
// strings do not count.
bool holdsForeignFunction(std::string_view value, int kind);

// How editing a row goes: the property the result is written to (the row's
// own, or the shorthand that declares it), the text the value editor is
// handed and the page it opens on. The typed page gets the declaration
// (with its "!important", which the editor keeps aside) when it shows the
// whole of it; otherwise the text page gets the declaration as written, so
// that nothing the row does not show can be lost: a shorthand's other
// parts, a second layer, a function of its own, an "expression". `asText`:
// the text page in any case.
struct ValueEdit {
    std::string property;
    std::string value;
    int kind = 0;
};
ValueEdit valueEditFor(const TPropertyRow &row, bool asText);

// The wizards the grid leads to. A group row's right click opens one by its
// caption; a property row's popup offers those its group and name call for.
enum class GridWizard { None, Visual, Scrollbar, BorderAndBox, TextStyle };
GridWizard groupWizard(std::string_view caption);
struct RowWizards {
    bool scrollbar = false;
    bool borderAndBox = false;
    bool textStyle = false;
};
RowWizards rowWizards(const TPropertyRow &row);

// Text colour of a grid row.
enum class RowColour { Blue, Black, Red, Grey };
RowColour rowTextColour(const TPropertyRow &row);

} // namespace velmora
