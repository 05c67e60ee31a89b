#pragma once
// Whether the writers may regroup rules into tags, classes and IDs without
// changing which declaration wins. Moving a rule ahead of an earlier one
// matters only when both set the same property at an equal specificity.

#include "stylesheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Specificity {
    int a = 0; // "#" names
    int b = 0; // "." names, attribute tests, pseudo-classes
    int c = 0; // type names, pseudo-elements
    bool operator==(const Specificity &) const = default;
};

// The specificities of the comma-separated selectors of a list. `unknown` is
// set when a selector holds "(" (its specificity then equals any other).
std::vector<Specificity> selectorSpecificities(std::string_view selectorList, bool &unknown);

// The family a property belongs to: its lower-cased name up to the first
// "-" ("border-top-color" is "border"); a vendor name keeps its prefix
// ("-moz-border-radius" is "-moz-border"); a custom property "--x" is its own.
std::string propertyFamily(std::string_view name);

// The families of the declarations of a Definition, without repeats.
std::vector<std::string> definitionFamilies(std::string_view definition);

// True when grouping the rules (tags, classes, IDs) cannot change the
// cascade: no verbatim block, and no rule would move ahead of an earlier
// rule sharing a property family at an equal specificity.
bool canRegroup(const Stylesheet &sheet);

} // namespace velmora
