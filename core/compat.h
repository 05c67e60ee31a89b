#pragma once
// The browser-compatibility choice: 36 browser generations and CSS levels,
// each selecting one support column of the catalog.

#include "propertyrows.h"

#include <array>
#include <string>
#include <string_view>

namespace velmora {

struct CompatItem {
    std::string_view name; // component name, stored as "combosel"
    std::string_view caption;
    int t;    // support column of the catalog
    int icon; // toolbar image index
};

// The items in menu order.
extern const std::array<CompatItem, 36> kCompatItems;

// What the selector shows and which item carries the check mark.
struct CompatChoice {
    int checked = -1; // index into kCompatItems; -1: none (the designed state)
    int t = 0;
    int icon = 0;
    std::string caption = "Todos ";
};

// Choosing item `index` (0-based): the selector takes its number, icon and
// caption. Returns the component name to store as "combosel".
std::string_view chooseCompat(CompatChoice &choice, int index);

// The choice at start-up from the stored component name: the item of that
// name, or the designed state when it names none.
CompatChoice restoreCompat(std::string_view storedName);

// Recomputes Compatible for column t on every property row. A property the
// catalog lists twice has two rows, one per catalog row: the n-th row of a
// name takes the answer of the n-th catalog row of that name.
void recompat(PropertyRows &rows, int t);

} // namespace velmora
