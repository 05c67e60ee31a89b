/*
 * Holds the compatibility menu, turns a menu index or a stored component name into the selector's
 * state, and recomputes each property row's Compatible flag for one support column. recompat walks
 * the catalog in order, skipping shorthand-only rows ("*"), and pairs the n-th catalog row of a
 * lowercased name with the n-th property row of that name, counting in `seen`.
 */
#include "compat.h"

#include "catalog.h"
#include "propertygrid.h"
#include "text.h"

#include <map>

namespace velmora {

namespace {

// The row named `name` that comes after `skip` others of that name, or
// nullptr when there are not that many.
TPropertyRow *nthRowNamed(PropertyRows &rows, std::string_view name, int skip)
{
    // The && short-circuits, so only rows of that name count skip down; rows of other names never
    // use it up.
    for (auto &row : rows)
        if (row.PropName == name && skip-- == 0)
            return &row;
    return nullptr;
}

} // namespace

const std::array<CompatItem, 36> kCompatItems = {{
    {"tbAll", "Todos", 0, 0},
    {"tbCSS1", "CSS 1.0", 1, 1},
    {"tbCSS2", "CSS 2.0", 2, 2},
    {"TBXItem4", "MSIE 3.0", 3, 3},
    {"TBXItem5", "MSIE 4.0", 4, 21},
    {"TBXItem6", "MSIE 5.0", 5, 22},
    {"TBXItem7", "MSIE 5.5", 6, 6},
    {"TBXItem8", "MSIE 6.0", 7, 7},
    {"TBXItem9", "Mozilla 0.x", 13, 8},
    {"TBXItem10", "Mozilla 1.x", 14, 8},
    {"TBXItem16", "Mozilla 1.5+", 15, 8},
    {"TBXItem21", "Firefox 1.0+", 15, 14},
    {"TBXItem11", "Netscape 4.x", 10, 9},
    {"TBXItem12", "Netscape 6.x", 11, 10},
    {"TBXItem13", "Netscape 7.x", 12, 11},
    {"TBXItem22", "Netscape 8.x", 15, 12},
    {"TBXItem14", "Opera 3.5", 16, 13},
    {"TBXItem15", "Opera 4.x", 17, 13},
    {"TBXItem20", "Opera 5.x", 18, 13},
    {"TBXItem19", "Opera 6.x", 19, 13},
    {"TBXItem18", "Opera 7.x", 20, 13},
    {"TBXItem17", "Opera 8.x", 21, 13},
    {"tbi1", "Safari 1.0", 13, 16},
    {"tbi2", "Safari 1.2", 13, 16},
    {"tbi3", "Konqueror 3.4", 13, 15},
    {"tbi4", "OmniWeb 4", 1, 18},
    {"tbi10", "OmniWeb 4.5", 1, 18},
    {"tbi9", "OmniWeb 5", 13, 18},
    {"tbi16", "MSIE 4.0 Mac", 4, 4},
    {"tbi15", "MSIE 4.5 Mac", 4, 4},
    {"tbi8", "MSIE 5 Mac", 4, 4},
    {"tbi5", "MSIE 5.2+ Mac", 5, 21},
    {"tbi12", "Camino 0.8", 15, 17},
    {"tbi7", "iCab 2.6+", 1, 19},
    {"tbi11", "iCab 3.0", 13, 19},
    {"tbi6", "Msn OSX", 6, 20},
}};

std::string_view chooseCompat(CompatChoice &choice, int index)
{
    // at() throws std::out_of_range for an index outside 0..35 before the choice is touched.
    const CompatItem &item = kCompatItems.at(static_cast<size_t>(index));
    choice.checked = index;
    choice.t = item.t;
    choice.icon = item.icon;
    choice.caption = std::string(item.caption);
    return item.name;
}

CompatChoice restoreCompat(std::string_view storedName)
{
    CompatChoice choice;
    for (size_t i = 0; i < kCompatItems.size(); ++i)
        if (kCompatItems[i].name == storedName)
            chooseCompat(choice, static_cast<int>(i));
    return choice;
}

void recompat(PropertyRows &rows, int t)
{
    // How many catalog rows of each name came before: the rows of a name are
    // in catalog order, as filltree builds them.
    std::map<std::string, int> seen;
    for (std::string_view catalogRow : catalogRows()) {
        if (FieldOf(catalogRow, kCatalogFlag, '\t') == "*")
            continue;
        const std::string name = toLower(FieldOf(catalogRow, kCatalogName, '\t'));
        // seen[name]++ passes the count before this row and then raises it: the first catalog row
        // of a name updates the first property row (skip 0), the second the second; a catalog row
        // with no such property row changes nothing.
        if (TPropertyRow *row = nthRowNamed(rows, name, seen[name]++))
            row->Compatible = supportsColumn(catalogRow, t) ? 1 : 0;
    }
}

} // namespace velmora
