#pragma once
// Whether the writers may regroup rules into tags, classes and IDs without
// changing which declaration wins. Moving a rule ahead of an earlier one
// matters only when both set the same property at an equal specificity.

#include "stylesheet.h"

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

// True when grouping the rules (tags, classes, IDs) cannot change the
// cascade: no verbatim block, and no rule would move ahead of an earlier
// rule at an equal specificity whose declarations can override its own
// (they set a common longhand, see propertysets.h; `all` meets every one).
bool canRegroup(const Stylesheet &sheet);

} // namespace velmora
